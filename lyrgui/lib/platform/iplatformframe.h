#pragma once
// The platform window of one frame.
#include <cstdint>
#include <optional>

#include "lyrgui/lib/cbuttonstate.h"
#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/dragging.h"
#include "lyrgui/lib/platform/iplatformopenglview.h"
#include "lyrgui/lib/platform/iplatformoptionmenu.h"
#include "lyrgui/lib/platform/iplatformtextedit.h"
#include "lyrgui/lib/platform/iplatformviewlayer.h"
#include "lyrgui/lib/platform/paintpath.h"
#include "lyrgui/lib/platform/platformfwd.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/lib/utf8text.h"

namespace LYRGUI {

// 0 the default arrow; the platform maps the others to its system cursors (any
// other value shows the arrow).
enum class CursorType : int32_t {
    Arrow = 0,
    Busy = 1,
    ResizeHorizontal = 2,
    ResizeVertical = 3,
    Move = 4,
    ResizeDiagonalRising = 5,  // north-east to south-west
    ResizeDiagonalFalling = 6, // north-west to south-east
    Forbidden = 8,
    PointingHand = 9,
    // Over editable text; Windows shows the arrow.
    IBeam = 10,
    Cross = 11,
};

// Opaque settings for frame creation; none are defined yet.
struct PlatformFrameConfig {
    virtual ~PlatformFrameConfig() noexcept = default;
};

class IPlatformFrame : public AtomicReferenceCounted {
public:
    // The window's origin on the screen.
    virtual bool getGlobalPosition(CPoint& pos) const = 0;
    virtual bool setSize(const CRect& newSize) = 0;
    virtual bool getSize(CRect& size) const = 0;
    // In window client coordinates; false when the window is gone.
    virtual bool getCurrentMousePosition(CPoint& mousePosition) const = 0;
    // Adds the bits of the buttons and keys held now.
    virtual bool getCurrentMouseButtons(CButtonState& buttons) const = 0;
    // ModifierKey bits.
    virtual bool getCurrentModifiers(uint32_t& modifiers) const = 0;
    virtual bool setMouseCursor(CursorType type) = 0;
    // A rectangle in window coordinates to repaint.
    virtual bool invalidRect(const CRect& rect) = 0;
    virtual bool scrollRect(const CRect& src, const CPoint& distance) = 0;
    virtual bool showTooltip(const CRect& rect, const char* utf8Text) = 0;
    virtual bool hideTooltip() = 0;
    // The native window (an HWND on Windows).
    virtual void* getNativeHandle() const = 0;
    virtual SharedPointer<IPlatformTextEdit> createPlatformTextEdit(
        IPlatformTextEditCallback* textEdit) = 0;
    virtual SharedPointer<IPlatformOptionMenu> createPlatformOptionMenu() = 0;
    virtual SharedPointer<IPlatformOpenGLView> createPlatformOpenGLView() = 0;
    virtual SharedPointer<IPlatformViewLayer> createPlatformViewLayer(
        IPlatformViewLayerDelegate* drawDelegate, IPlatformViewLayer* parentLayer) = 0;
    virtual bool doDrag(const DragDescription& dragDescription,
                        const SharedPointer<IDragCallback>& callback) = 0;
    // The legacy drag result.
    virtual int32_t doLegacyDrag(IDataPackage* source, const CPoint& offset,
                                 CBitmap* dragBitmap) = 0;
    // From now on the platform frame no longer calls its frame.
    virtual void onFrameClosed() = 0;
    virtual std::optional<Utf8Text> convertCurrentKeyEventToText() = 0;
    virtual bool setGenericOptionMenuTheme(bool enable, const GenericOptionMenuTheme* theme) = 0;
    virtual PaintPath getPaintPath() const { return PaintPath::Undecided; }
};

} // namespace LYRGUI
