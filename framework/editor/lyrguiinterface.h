#pragma once
// The GUI adapter between a plug-in view and the GUI library: it takes the effect's
// editor description, opens and closes the frame on the host's window, builds the
// effect's template, keeps the zoom and the size limits, negotiates size changes with
// the host and forwards keys. It is also the controller through which the description
// builds the view tree: controls with a tag are linked to the parameter of that id.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/controller/functionparameterlistener.h"
#include "framework/editor/callbackguard.h"
#include "framework/editor/editordescription.h"
#include "framework/editor/parametercontrollink.h"
#include "framework/interfaces/iplugview.h"
#include "lyrgui/lib/frameobservers.h"
#include "lyrgui/lib/lyrguieditorinterface.h"
#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/lib/platform/platformfwd.h"
#include "lyrgui/uidescription/icontroller.h"

namespace LYR3::UI::LYRGUIAdapter::Detail {

// The host's key record.
struct KeyRecord {
    char16_t character = 0;
    int16_t virtualKey = 0;
    int16_t modifiers = 0;
};

// Width and height.
struct SizePair {
    int64_t width = 0;
    int64_t height = 0;
    friend bool operator==(const SizePair&, const SizePair&) = default;
};

class LYRGUIInterface : public LYRGUI::LYRGUIEditorInterface, public LYRGUI::IController {
public:
    using ResizeRequest = std::function<bool(const Rect& newRect, const Rect& oldRect)>;
    static constexpr ParamID kZoomParameterId = 0x7A6F6F6D; // 'zoom'
    // No side of the frame may grow past this.
    static constexpr double kMaxFrameSide = 32767.;

    LYRGUIInterface();
    ~LYRGUIInterface() override;
    LYRGUIInterface(const LYRGUIInterface&) = delete;
    LYRGUIInterface& operator=(const LYRGUIInterface&) = delete;

    // --- LYRGUIEditorInterface ---
    int32_t queryKnobMode() const override;
    void onBeginEdit(int32_t controlTag) override;
    void onEndEdit(int32_t controlTag) override;
    bool approveSizeChange(const LYRGUI::CRect& newRect, const LYRGUI::CRect& currentRect) override;

    // True when the template exists.
    virtual bool setup(const EditorDescription& description);
    virtual bool openFrame(void* parent, LYRGUI::PlatformType platformType);
    virtual void closeFrame();
    virtual void setSize(const Rect& rect);
    virtual bool canResize() const;
    virtual void constrainSize(int64_t& width, int64_t& height) const;
    virtual bool findParameter(int64_t x, int64_t y, ParamID& id) const;
    virtual bool onKeyDown(const KeyRecord& key);
    virtual bool onKeyUp(const KeyRecord& key);
    virtual void setUserZoom(double factor);
    virtual void createEditorView();
    virtual bool loadDescription(LYRGUI::UIDescription& description);

    void setPlugView(IPlugView* view) { plugView = view; }
    void setResizeRequest(ResizeRequest request) { resizeRequest = std::move(request); }
    void setHostScale(double factor);
    Rect viewRect() const;
    void readSizeLimits();
    bool showContextMenu(const LYRGUI::CPoint& where);
    // The sub-controllers' items of the views under the point, then the "Zoom" submenu;
    // null when there is no frame or the effect's hook refuses the menu.
    virtual LYRGUI::SharedPointer<LYRGUI::COptionMenu> createContextMenu(const LYRGUI::CPoint& where);
    // A check-mark item per zoom factor, the current one checked.
    virtual LYRGUI::SharedPointer<LYRGUI::COptionMenu> createZoomMenu();
    // The zoom parameter's edit to the factor at index, at once or after the menu's delay;
    // a delayed one does nothing once the adapter is gone.
    void selectZoomIndex(size_t index);
    void selectZoomIndexLater(size_t index);

    // The host's knob and slider modes; true when the pair is known.
    static bool applyUiBehavior(std::string_view key, std::string_view value);
    // Runs the function once, after the delay, on the UI thread.
    static void callAfterDelay(std::function<void()> function, uint32_t milliseconds);

    // The end of the owning view: closes the frame and deletes the adapter, at once or,
    // when the host does it from inside one of the editor's calls, once they returned.
    // Nothing of the view is reached afterwards.
    void dispose();

    // --- IController ---
    void onValueChanged(LYRGUI::CControl* control) override;
    void onBeginEdit(LYRGUI::CControl* control) override;
    void onEndEdit(LYRGUI::CControl* control) override;
    void onTagWillChange(LYRGUI::CControl* control) override;
    void onTagDidChange(LYRGUI::CControl* control) override;
    LYRGUI::CView* createCustomView(const LYRGUI::UIAttributes& attributes,
                                    const LYRGUI::IUIDescription* description) override;
    LYRGUI::CView* verifyView(LYRGUI::CView* view, const LYRGUI::UIAttributes& attributes,
                              const LYRGUI::IUIDescription* description) override;
    LYRGUI::IController* createSubController(std::string_view name,
                                             const LYRGUI::IUIDescription* description) override;

    // What the adapter holds, for its owner and for inspection.
    double getZoom() const { return zoom; }
    double getHostScale() const { return hostScale; }
    const LYRGUI::SharedPointer<LYRGUI::UIDescription>& getUIDescription() const { return uiDescription; }
    ParameterControlLink* linkForTag(int32_t tag) const;
    Controller::Parameter& getZoomParameter() { return zoomParameter; }
    const std::vector<double>& getZoomFactors() const { return zoomFactors; }

    // The zoom label of a factor: the factor in percent, cut toward zero, and "%".
    static std::string zoomLabel(double factor);

private:
    class LYRGUIMouseObserver : public LYRGUI::IMouseObserver {
    public:
        explicit LYRGUIMouseObserver(LYRGUIInterface* owner) : owner(owner) {}
        void onMouseEntered(LYRGUI::CView*, LYRGUI::CFrame*) override {}
        void onMouseExited(LYRGUI::CView*, LYRGUI::CFrame*) override {}
        void onMouseEvent(LYRGUI::MouseButtonEvent& event, LYRGUI::CFrame* frame) override;

    private:
        LYRGUIInterface* owner;
    };

    bool dispatchKey(const KeyRecord& key, bool down);
    // Unzoomed content size: the built view's, else the template's "size".
    bool contentSize(double& width, double& height) const;
    bool zoomFits(double newZoom) const;
    bool frameHasContent() const;
    ParameterControlLink* makeLink(int32_t tag);
    bool applyZoom();
    // A frame may go only when none of its calls, nor one of ours, is on the stack.
    void retire(LYRGUI::CFrame* closing);
    static void settleWhenIdle(void* adapter);
    void settle();

    ResizeRequest resizeRequest;
    KnobModeHook knobModeHook;
    CreateCustomViewHook createCustomViewHook;
    VerifyViewHook verifyViewHook;
    CreateSubControllerHook createSubControllerHook;
    FindParameterHook findParameterHook;
    InitialZoomHook initialZoomHook;
    ZoomChangedHook zoomChangedHook;
    FrameHook frameOpenedHook;
    FrameHook frameWillCloseHook;
    ConstrainSizeHook constrainSizeHook;
    SetSizeHook setSizeHook;
    ContextMenuHook contextMenuHook;
    IContextMenuHost* contextMenuHost = nullptr;
    IPlugView* plugView = nullptr;
    LYRGUI::SharedPointer<LYRGUI::UIDescription> uiDescription;
    std::string templateName;
    LYRGUIMouseObserver mouseObserver{this};
    SizePair minSize;
    SizePair maxSize;
    double hostScale = 1.;
    double zoom = 1.;
    std::vector<double> zoomFactors;
    bool tooltips = false;
    bool inResizeRequest = false;
    Controller::Parameter zoomParameter;
    std::shared_ptr<Controller::ParameterContainer> parameters;
    std::shared_ptr<std::vector<Controller::Parameter>> uiParameters;
    std::shared_ptr<Controller::ParameterListener> zoomListener;
    std::unordered_map<int32_t, std::unique_ptr<ParameterControlLink>> links;

    // Closing and deleting put off while the editor's calls run.
    CallbackGuard guard;
    std::vector<LYRGUI::CFrame*> closingFrames;
    bool deletePending = false;
    bool settleQueued = false;
    bool missingTemplateReported = false;
    // What a late timer or menu target holds: cleared by the destructor.
    std::shared_ptr<LYRGUIInterface*> weakSelf = std::make_shared<LYRGUIInterface*>(this);
    // Lives while one frame is open: the host's menu targets run their items only then.
    std::shared_ptr<int> openFrameToken;
};

} // namespace LYR3::UI::LYRGUIAdapter::Detail
