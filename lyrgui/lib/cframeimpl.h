#pragma once
// The private state of a frame, shared by the files that implement it.
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "lyrgui/lib/animation/animator.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/listenerlist.h"
#include "lyrgui/lib/tooltipsupport.h"

#define FRAME_ASSERT(cond, text, message)                                                         \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::LYRGUI::reportAssertion("lib/cframe", LYRGUI_STRINGIFY(__LINE__), text, message);    \
    } while (false)

namespace LYRGUI {

struct CFrame::ModalViewSession {
    ModalViewSessionID identifier;
    SharedPointer<CView> view;
};

struct CFrame::Impl {
    SharedPointer<IPlatformFrame> platformFrame;
    LYRGUIEditorInterface* editorInterface{nullptr};
    IViewTreeObserver* viewTreeObserver{nullptr};
    SharedPointer<CTooltipSupport> tooltipSupport;
    SharedPointer<Animation::Animator> animator;
    std::optional<ModalViewSessionID> legacyModalViewSessionID;
    // Not retained: a view leaves these when it leaves the tree.
    CView* focusView{nullptr};
    CView* savedFocusView{nullptr};
    InvalidRectCollector* invalidRectCollector{nullptr};
    ViewList mouseViews;
    std::vector<ModalViewSession> modalViewSessionStack;
    ListenerList<CView> windowActivationViews;
    ListenerList<IScaleFactorChangedListener> scaleFactorListeners;
    ListenerList<IMouseObserver> mouseObservers;
    ListenerList<IFocusViewObserver> focusObservers;
    ListenerList<IKeyboardHook> keyboardHooks;
    std::deque<std::function<void()>> deferredFunctions;
    uint32_t lastModalSessionId{0};
    double zoomFactor{1.};
    double platformScale{1.};
    bool active{false};
    bool windowActive{false};
    bool inEventHandling{false};
    // Set while the frame is torn down: nothing new (animator, tooltips) is made then.
    bool tearingDown{false};
    BitmapQuality bitmapQuality{0};
    uint64_t drawNumber{0};
    // The view-tree stamps, taken from one count of all frames so that they only grow.
    std::unordered_map<int32_t, uint64_t> controlTagStamps;
    uint64_t childOrderStamp{0};
    uint64_t containerRemovalStamp{0};
};

} // namespace LYRGUI
