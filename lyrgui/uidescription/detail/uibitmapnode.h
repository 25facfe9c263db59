#pragma once
// A "bitmap" entry: a plain, nine-part tiled or multi-frame bitmap made on first use
// from its "path" (resource folder, then beside the description file) or from its
// embedded base64 "data" child.
#include <optional>
#include <string>
#include <string_view>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cmultiframebitmap.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/uidescription/detail/filterpixelbudget.h"
#include "lyrgui/uidescription/detail/uinode.h"

namespace LYRGUI::Detail {

class UIBitmapNode : public UINode {
public:
    UIBitmapNode(std::string_view name, const SharedPointer<UIAttributes>& attributes);
    ~UIBitmapNode() noexcept override;

    // Null without "path". The node holds the bitmap; a bitmap that found no image is
    // kept as it is.
    CBitmap* bitmap(const std::string& descriptionPath);
    // Null when there is no usable "data" child.
    SharedPointer<IPlatformBitmap> createPlatformBitmapFromEmbeddedData() const;
    bool hasEmbeddedData() const;
    // Makes sure a "data" child holds the current image.
    void createEmbeddedData(const std::string& descriptionPath);
    void removeEmbeddedData();

    void setFilePath(std::string_view path);
    // None removes the offsets; a nine-part bitmap takes new offsets in place.
    void setNinePartOffsets(const std::optional<CRect>& offsets);
    // None removes the description; a multi-frame bitmap takes a new one in place.
    void setMultiFrameDescription(const std::optional<MultiFrameDesc>& description);

    // For a bitmap made otherwise (a bitmap creator).
    void setBitmap(const SharedPointer<CBitmap>& newBitmap)
    {
        made = newBitmap;
        filterShare.giveBack();
    }
    // The pixels of the filtered bitmap kept, held until the bitmap is let go.
    void keepFilterShare(FilterPixelShare share) { filterShare = std::move(share); }
    void resetFilteredBitmap();
    bool isFiltered() const { return filtered; }
    void setFiltered(bool state) { filtered = state; }
    bool isMerged() const { return merged; }
    void setMerged(bool state) { merged = state; }

    void freePlatformResources() override;

    // A path that names a file below a folder: not absolute, without drive, UNC
    // prefix or ".." step.
    static bool isContainedPath(std::string_view path);
    // Equal size, scale factor and premultiplied pixels.
    static bool samePixels(IPlatformBitmap* a, IPlatformBitmap* b);

private:
    void dropBitmap();

    SharedPointer<CBitmap> made;
    FilterPixelShare filterShare;
    bool filtered{false};
    bool merged{false};
};

} // namespace LYRGUI::Detail
