#pragma once
// A platform frame without a window: it logs what the frame asks of it, keeps the
// callback so that tests can paint and send events, and answers pointer and key
// state that tests set.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lyrgui/lib/platform/iplatformframe.h"
#include "lyrgui/lib/platform/iplatformframecallback.h"
#include "tests/gui/support/recordingpopups.h"
#include "tests/gui/support/recordingviewlayer.h"

namespace LYRGUI::TestPlatform {

class RecordingPlatformFrame : public IPlatformFrame {
public:
    RecordingPlatformFrame(IPlatformFrameCallback* callback, const CRect& size, void* parent);

    bool getGlobalPosition(CPoint& pos) const override;
    bool setSize(const CRect& newSize) override;
    bool getSize(CRect& size) const override;
    bool getCurrentMousePosition(CPoint& mousePosition) const override;
    bool getCurrentMouseButtons(CButtonState& buttons) const override;
    bool getCurrentModifiers(uint32_t& modifiers) const override;
    bool setMouseCursor(CursorType type) override;
    bool invalidRect(const CRect& rect) override;
    bool scrollRect(const CRect& src, const CPoint& distance) override;
    bool showTooltip(const CRect& rect, const char* utf8Text) override;
    bool hideTooltip() override;
    void* getNativeHandle() const override { return parent; }
    SharedPointer<IPlatformTextEdit> createPlatformTextEdit(IPlatformTextEditCallback*) override;
    SharedPointer<IPlatformOptionMenu> createPlatformOptionMenu() override;
    SharedPointer<IPlatformOpenGLView> createPlatformOpenGLView() override;
    SharedPointer<IPlatformViewLayer> createPlatformViewLayer(IPlatformViewLayerDelegate*,
                                                              IPlatformViewLayer*) override;
    bool doDrag(const DragDescription& dragDescription,
                const SharedPointer<IDragCallback>& callback) override;
    int32_t doLegacyDrag(IDataPackage* source, const CPoint& offset, CBitmap* dragBitmap) override;
    void onFrameClosed() override;
    std::optional<Utf8Text> convertCurrentKeyEventToText() override;
    bool setGenericOptionMenuTheme(bool enable, const GenericOptionMenuTheme* theme) override;

    // Null after onFrameClosed.
    IPlatformFrameCallback* getCallback() const { return callback; }
    void* getParent() const { return parent; }
    const std::vector<std::string>& calls() const { return log; }
    const std::vector<CRect>& invalidRects() const { return invalidated; }
    void clearRecords();

    // What the queries answer.
    CPoint globalPosition;
    CPoint mousePosition;
    bool mousePositionAvailable{true};
    int32_t mouseButtons{0};
    uint32_t modifiers{0};
    bool acceptSize{true};
    bool acceptDrag{false};
    CursorType cursor{CursorType::Arrow};
    // Off: no layers, like a window painted without a compositor.
    bool makeViewLayers{false};
    // Every layer made, in order; kept so tests can look at released ones.
    std::vector<SharedPointer<RecordingViewLayer>> viewLayers;
    // Off: no pop-ups, like a platform that cannot make them.
    bool makeOptionMenus{false};
    // The answer a new menu gives at once; none leaves it pending.
    std::optional<PlatformOptionMenuResult> optionMenuAnswer;
    std::vector<SharedPointer<RecordingOptionMenu>> optionMenus;
    bool makeTextEdits{false};
    std::vector<SharedPointer<RecordingTextEdit>> textEdits;
    // When set, makes the pop-ups instead (for the library's own ones).
    std::function<SharedPointer<IPlatformOptionMenu>()> optionMenuFactory;
    std::function<SharedPointer<IPlatformTextEdit>(IPlatformTextEditCallback*)> textEditFactory;
    // The text convertCurrentKeyEventToText answers.
    std::optional<Utf8Text> currentKeyEventText;

private:
    IPlatformFrameCallback* callback;
    CRect size;
    void* parent;
    std::vector<std::string> log;
    std::vector<CRect> invalidated;
};

} // namespace LYRGUI::TestPlatform
