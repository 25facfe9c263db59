#pragma once
// The editor object the host gets for the view "editor": the five host-facing view
// interfaces on one count, each host call turned into a call of the GUI adapter that
// holds the frame, and our own diagnostics for the stand-in host. It keeps no GUI
// objects of its own.
#include "framework/base/implementsimpl.h"
#include "framework/editor/editordescription.h"
#include "framework/interfaces/ieditordiagnostics.h"
#include "framework/interfaces/iplugview.h"

namespace LYR3::UI {

namespace LYRGUIAdapter::Detail {
class LYRGUIInterface;
}

// Host rectangles and the adapter's, converted in 64 bits; back to the host each side
// is cut to 32 bits.
Rect toAdapterRect(const ViewRect& rect);
ViewRect toHostRect(const Rect& rect);

class PlugView : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>,
                                            QIM::Directly<IPlugView, IParameterFinder, IPlugViewContentScaleSupport,
                                                          IUIBehavior, IPlugViewRenderScaleSupport,
                                                          IEditorDiagnostics>> {
public:
    using Adapter = LYRGUIAdapter::Detail::LYRGUIInterface;

    // The adapter is the view's from now on (a test may give its own).
    explicit PlugView(Adapter* adapter);

    // IPlugView
    int32_t supportsPlatformType(const char* type) override;
    int32_t attachToParent(void* parent, const char* type) override;
    int32_t detach() override;
    int32_t onWheel(float distance) override;
    int32_t handleKeyDown(char16_t character, int16_t virtualKey, int16_t modifiers) override;
    int32_t handleKeyUp(char16_t character, int16_t virtualKey, int16_t modifiers) override;
    int32_t querySize(ViewRect* rect) override;
    int32_t applySize(ViewRect* rect) override;
    int32_t onFocus(bool state) override;
    int32_t setHostFrame(IHostViewFrame* frame) override;
    int32_t canBeResized() override;
    int32_t constrainSize(ViewRect* rect) override;
    // IParameterFinder
    int32_t findParameterAt(int32_t x, int32_t y, uint32_t* id) override;
    // IPlugViewContentScaleSupport
    int32_t setContentScale(float factor) override;
    // IUIBehavior
    int32_t setBehavior(const char* key, const char* value) override;
    // IPlugViewRenderScaleSupport
    int32_t setRenderScale(double factor) override;
    // IEditorDiagnostics
    const char* paintPath() override;
    int32_t startPhases(double* milliseconds, int32_t count) override;

    Adapter& adapter() const { return *adapter_; }
    bool isAttached() const { return attached_; }
    double contentScale() const { return contentScale_; }
    double renderScale() const { return renderScale_; }
    IHostViewFrame* hostFrame() const { return hostFrame_; }

protected:
    ~PlugView() override;

private:
    Adapter* adapter_;
    IHostViewFrame* hostFrame_ = nullptr;
    bool attached_ = false;
    double contentScale_ = 1.;
    double renderScale_ = 1.;
};

// The view for an editor description, carrying one reference; null when it cannot be
// made. The description is copied from.
IPlugView* createPlugView(const EditorDescription& description);

} // namespace LYR3::UI
