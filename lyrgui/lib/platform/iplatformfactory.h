#pragma once
// The one platform factory through which the portable library makes or reaches
// every platform object. Each creation hands the caller its own reference.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/platform/platformfwd.h"
#include "lyrgui/lib/resourcedescription.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

class IPlatformFactory {
public:
    virtual ~IPlatformFactory() noexcept = default;

    // Milliseconds of a monotonic clock.
    virtual uint64_t getTicks() const = 0;

    // A platform frame on a child window of the parent; the configuration may be null.
    virtual SharedPointer<IPlatformFrame> createFrame(IPlatformFrameCallback* frame,
                                                      const CRect& size, void* parent,
                                                      PlatformType parentType,
                                                      PlatformFrameConfig* config) const = 0;
    // Style bits: 2 bold, 4 italic, 8 underline, 16 strike-through.
    virtual SharedPointer<IPlatformFont> createFont(const Utf8Text& name, double size,
                                                    int32_t style) const = 0;
    // Calls the function with each family name; true when listed.
    virtual bool getAllFontFamilies(const std::function<bool(const Utf8Text&)>& proc) const = 0;

    // Null when loading fails.
    virtual SharedPointer<IPlatformBitmap> createBitmap(const ResourceDescription& desc) const = 0;
    // An empty bitmap of that pixel size with scale factor 1.
    virtual SharedPointer<IPlatformBitmap> createBitmapWithSize(const CPoint& size) const = 0;
    virtual SharedPointer<IPlatformBitmap> createBitmapFromPath(const char* utf8Path) const = 0;
    virtual SharedPointer<IPlatformBitmap> createBitmapFromMemory(const void* data,
                                                                  uint32_t dataSize) const = 0;
    // Empty when the bitmap cannot be encoded.
    virtual std::vector<uint8_t> createMemoryPNGRepresentation(
        const SharedPointer<IPlatformBitmap>& bitmap) const = 0;

    virtual std::unique_ptr<IPlatformResourceInputStream> createResourceInputStream(
        const ResourceDescription& desc) const = 0;
    virtual SharedPointer<IPlatformString> createString(const char* utf8String) const = 0;
    // Not yet started; the callback is not owned.
    virtual SharedPointer<IPlatformTimer> createTimer(IPlatformTimerCallback* callback) const = 0;

    virtual bool setClipboard(const SharedPointer<IDataPackage>& data) const = 0;
    // Null when the clipboard cannot be read.
    virtual SharedPointer<IDataPackage> getClipboard() const = 0;

    // A gradient with no stops, or null.
    virtual std::unique_ptr<IPlatformGradient> createGradient() const = 0;
    virtual std::shared_ptr<IPlatformFileSelector> createFileSelector(
        FileSelectorStyle style, IPlatformFrame* frame) const = 0;
    virtual const IPlatformGraphicsDeviceFactory& getGraphicsDeviceFactory() const = 0;

    // The Windows factory, or null on another platform.
    virtual const Win32Factory* asWin32Factory() const = 0;
};

} // namespace LYRGUI
