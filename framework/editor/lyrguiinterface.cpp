/*
 * Runs one editor's life between a host view and the GUI library. A set-up copies the hooks and
 * loads the template description; opening a frame then builds the view tree, during which controls
 * come back through the tag callbacks and get linked to parameters. The zoom member combines the
 * user's factor with the host's scale, and the size limits are derived from it, so they are read
 * again when it changes. Calls that may run outside code hold a guard scope, and many steps test
 * the frame again afterwards because such code can close it. A frame closed in that state is
 * queued, and settling finishes the close and any pending deletion later.
 */
#include "framework/editor/lyrguiinterface.h"

#include <cmath>
#include <limits>

#include "framework/base/textfield.h"
#include "framework/editor/hostmenucopy.h"
#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/clyrguitimer.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/cmenuitem.h"
#include "lyrgui/lib/controls/icontextmenucontroller.h"
#include "lyrgui/lib/controls/cslider.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/uidescription/uiattributes.h"

namespace LYR3::UI::LYRGUIAdapter::Detail {

namespace {

// Toward zero; NaN gives 0 and what does not fit stops at the range's ends.
int64_t truncate64(double x)
{
    // The tests come before the cast because converting NaN or an out-of-range double to an
    // integer is undefined in C++.
    if (!(x == x))
        return 0;
    // This bound is the largest double below 2^63, so from here up the result is pinned to the
    // maximum; the negative bound below is exactly -2^63. In between the cast drops the fraction:
    // 2.7 gives 2 and -2.7 gives -2.
    if (x >= 9.2233720368547748e18)
        return std::numeric_limits<int64_t>::max();
    if (x <= -9.2233720368547758e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

// Factors are multiplied and divided by one another, so zero, negative, infinite and NaN values
// are kept out before they reach the zoom or the host scale.
bool usableFactor(double f) { return std::isfinite(f) && f > 0.; }

Rect toRect(const LYRGUI::CRect& r)
{
    // The width is cut from the real difference, not taken between the cut edges: left 0.6 and
    // right 10.5 give x 0 and width 9, although the cut edges lie 10 apart.
    return {truncate64(r.left), truncate64(r.top), truncate64(r.right - r.left), truncate64(r.bottom - r.top)};
}

// Tolerance for comparing zoom / hostScale with a listed factor, since that division can be off in
// the last bit.
constexpr double kZoomEpsilon = 2.220446049250313e-16;

} // namespace

LYRGUIInterface::LYRGUIInterface()
{
    // This is a variable of the library, not of the adapter, so it stays set after this editor is
    // gone.
    LYRGUI::immediateInvalidation = true;
    // When the guard becomes idle it calls back into settle, which finishes closes put off while
    // callbacks were running.
    guard.setIdleFunction(settleWhenIdle, this);
}

// weakSelf is emptied first, so timers, menu actions and deferred settles that still hold it find
// null instead of a dead adapter. The links are cleared only after the frames have closed, so a
// tag callback made during the close can still look one up.
LYRGUIInterface::~LYRGUIInterface()
{
    *weakSelf = nullptr;
    openFrameToken.reset();
    // A frame still open would keep calling an editor that is gone.
    if (frame) {
        // The member is cleared before close, so calls coming back while the frame shuts down see
        // no open frame.
        LYRGUI::CFrame* closing = frame;
        frame = nullptr;
        closing->unregisterMouseObserver(&mouseObserver);
        closing->close();
    }
    for (LYRGUI::CFrame* closing : closingFrames)
        closing->close();
    closingFrames.clear();
    links.clear();
    if (zoomListener)
        zoomParameter.removeListener(zoomListener.get());
}

// --- LYRGUIEditorInterface ---

int32_t LYRGUIInterface::queryKnobMode() const { return knobModeHook ? knobModeHook() : -1; }

void LYRGUIInterface::onBeginEdit(int32_t) {}

void LYRGUIInterface::onEndEdit(int32_t) {}

bool LYRGUIInterface::approveSizeChange(const LYRGUI::CRect& newRect, const LYRGUI::CRect& currentRect)
{
    // A size change raised while the host is still answering an earlier one is refused, which
    // stops the two sides from calling each other without end.
    if (inResizeRequest)
        return false;
    // The host may replace or drop the request from inside it.
    const ResizeRequest request = resizeRequest;
    if (!request)
        return false;
    inResizeRequest = true;
    bool answer = false;
    {
        CallbackGuard::Scope scope(guard);
        answer = request(toRect(newRect), toRect(currentRect));
    }
    inResizeRequest = false;
    return answer;
}

// --- set-up ---

bool LYRGUIInterface::setup(const EditorDescription& description)
{
    // A description object that differs from the current one replaces it, and a file name is used
    // only when no object is given. With neither, the description from an earlier set-up stays in
    // use, and set-up fails if there is none.
    if (description.uiDescription && description.uiDescription != uiDescription)
        uiDescription = description.uiDescription;
    else if (!description.uiDescription && !description.uiDescriptionFile.empty())
        uiDescription = LYRGUI::adoptNew<LYRGUI::UIDescription>(
            LYRGUI::ResourceDescription(description.uiDescriptionFile.c_str()));
    if (!uiDescription)
        return false;
    uiDescription->setController(this);

    templateName = description.templateName;
    contextMenuHost = description.contextMenuHost;
    // Unusable factors are dropped here, so zoom indices elsewhere count the kept entries: {0.5,
    // 0, 1} becomes {0.5, 1}, and index 1 means 1.
    zoomFactors.clear();
    for (double f : description.zoomFactors)
        if (usableFactor(f))
            zoomFactors.push_back(f);
    knobModeHook = description.knobModeHook;
    parameters = description.parameters;
    createCustomViewHook = description.createCustomViewHook;
    verifyViewHook = description.verifyViewHook;
    createSubControllerHook = description.createSubControllerHook;
    findParameterHook = description.findParameterHook;
    initialZoomHook = description.initialZoomHook;
    zoomChangedHook = description.zoomChangedHook;
    frameOpenedHook = description.frameOpenedHook;
    frameWillCloseHook = description.frameWillCloseHook;
    constrainSizeHook = description.constrainSizeHook;
    setSizeHook = description.setSizeHook;
    contextMenuHook = description.contextMenuHook;
    uiParameters = description.uiParameters;
    tooltips = description.tooltips;

    // The flag is a member, so repeated failing set-ups of the same adapter report only once.
    auto reportOnce = [this] {
        if (missingTemplateReported)
            return;
        missingTemplateReported = true;
        LYRGUI::reportAssertion(__FILE__, LYRGUI_STRINGIFY(__LINE__), "editor template", templateName.c_str());
    };
    if (!loadDescription(*uiDescription)) {
        reportOnce();
        return false;
    }

    // The zoom starts over at 1 with each set-up that gets this far; an unusable answer from the
    // hook leaves it at 1.
    zoom = 1.;
    if (initialZoomHook) {
        const double initial = initialZoomHook();
        if (usableFactor(initial))
            zoom = initial;
    }

    // Done once per adapter: zoomListener also serves as the sign that the zoom parameter is
    // ready, which selectZoomIndex relies on.
    if (!zoomFactors.empty() && !zoomListener) {
        zoomParameter.setId(kZoomParameterId);
        std::vector<std::string> labels;
        // Index of the factor that equals the starting zoom. With {0.75, 1, 1.5} and zoom 1 it
        // ends as 1; without an exact match it stays 0, the first entry.
        size_t kept = 0;
        for (size_t i = 0; i < zoomFactors.size(); ++i) {
            labels.push_back(zoomLabel(zoomFactors[i]));
            if (zoomFactors[i] == zoom)
                kept = i;
        }
        // A list needs two entries; one factor still gets its parameter.
        if (labels.size() == 1)
            labels.push_back(labels.front());
        zoomParameter.makeStringList(labels);
        zoomListener = Controller::ParameterListener::bind([this](const Controller::Parameter& p) {
            const double plain = p.toPlain(p.normalizedValue());
            // Written so that NaN fails as well as negative values. The cap on the next step keeps
            // the conversion to an integer defined for huge values.
            if (!(plain >= 0.))
                return;
            const auto index = static_cast<uint64_t>(std::min(plain, 1e18));
            // The doubled entry of a one-factor list arrives as index 1 with a size of 1 and is
            // ignored here.
            if (index < zoomFactors.size())
                setUserZoom(zoomFactors[index]);
        });
        // The start value is set before the listener is added, so it does not come back as a
        // user's zoom change.
        zoomParameter.setNormalizedValue(zoomParameter.toNormalized(double(kept)));
        zoomParameter.addListener(zoomListener.get());
        // Storing the link under the zoom tag in advance makes makeLink find it first, so a
        // control with that tag drives this parameter and the effect's own parameters are not
        // searched.
        auto link = std::make_unique<ParameterControlLink>(zoomParameter, &guard);
        links[static_cast<int32_t>(kZoomParameterId)] = std::move(link);
        // The tag gets a name only when the description has none for it, so a name chosen in the
        // description is kept.
        if (!uiDescription->nameOfControlTag(static_cast<int32_t>(kZoomParameterId)))
            uiDescription->changeControlTag("Zoom", "'zoom'", true);
    }

    if (!uiDescription->findTemplateAttributes(templateName)) {
        reportOnce();
        return false;
    }
    // Needs the template name and the zoom, both settled above.
    readSizeLimits();
    return true;
}

bool LYRGUIInterface::loadDescription(LYRGUI::UIDescription& description) { return description.load(); }

std::string LYRGUIInterface::zoomLabel(double factor)
{
    // The cut through truncate64 means 1.25 reads "125%" and 1.255 also reads "125%".
    return std::to_string(truncate64(factor * 100.)) + "%";
}

// --- size ---

bool LYRGUIInterface::contentSize(double& width, double& height) const
{
    // The view's own rectangle does not include the zoom, because that sits in the frame's
    // transform. Callers multiply it by the zoom themselves.
    if (frame && frame->getNbViews() > 0) {
        const LYRGUI::CRect r = frame->getView(0)->getViewRect();
        width = r.getWidth();
        height = r.getHeight();
        return true;
    }
    const LYRGUI::UIAttributes* attributes =
        uiDescription ? uiDescription->findTemplateAttributes(templateName) : nullptr;
    LYRGUI::CPoint size;
    if (!attributes || !attributes->readPoint("size", size))
        return false;
    width = size.x;
    height = size.y;
    return true;
}

bool LYRGUIInterface::zoomFits(double newZoom) const
{
    if (!usableFactor(newZoom))
        return false;
    double width = 0., height = 0.;
    // With no known content size there is nothing to measure, so the zoom is accepted. Otherwise
    // both sides must stay within the limit: content 1000 wide fits at zoom 32 (32000) but not at
    // 33 (33000).
    if (!contentSize(width, height))
        return true;
    return width * newZoom <= kMaxFrameSide && height * newZoom <= kMaxFrameSide;
}

// Before a frame exists the answer comes from the template's "size" times the zoom, which is what
// openFrame uses for the new frame. Without that attribute the rectangle is empty.
Rect LYRGUIInterface::viewRect() const
{
    if (frame)
        return toRect(frame->getViewRect());
    const LYRGUI::UIAttributes* attributes =
        uiDescription ? uiDescription->findTemplateAttributes(templateName) : nullptr;
    LYRGUI::CPoint size;
    if (!attributes || !attributes->readPoint("size", size))
        return {};
    return {0, 0, truncate64(size.x * zoom), truncate64(size.y * zoom)};
}

// The limits are stored already multiplied by the zoom, so this has to run again after a zoom
// change. They are reset first, so a missing attribute leaves a zero pair, which constrainSize
// takes as no limit given.
void LYRGUIInterface::readSizeLimits()
{
    minSize = {};
    maxSize = {};
    const LYRGUI::UIAttributes* attributes =
        uiDescription ? uiDescription->findTemplateAttributes(templateName) : nullptr;
    if (!attributes)
        return;
    LYRGUI::CPoint point;
    if (attributes->readPoint("minSize", point))
        minSize = {truncate64(point.x * zoom), truncate64(point.y * zoom)};
    if (attributes->readPoint("maxSize", point))
        maxSize = {truncate64(point.x * zoom), truncate64(point.y * zoom)};
}

void LYRGUIInterface::setSize(const Rect& rect)
{
    if (!frame || rect.width < 0 || rect.height < 0)
        return;
    CallbackGuard::Scope scope(guard);
    // True from the hook means the effect has dealt with the size itself, and the frame is then
    // left alone.
    if (setSizeHook && setSizeHook(rect, frame))
        return;
    frame->setSize(double(rect.width), double(rect.height));
}

bool LYRGUIInterface::canResize() const
{
    // Equal limits mean a fixed size; this includes the case where neither is given and both are
    // zero. A constrain hook makes the editor resizable whatever the limits say.
    return static_cast<bool>(constrainSizeHook) || !(minSize == maxSize);
}

void LYRGUIInterface::constrainSize(int64_t& width, int64_t& height) const
{
    // With an open frame the hook decides alone, and the template's limits are not applied on top
    // of its answer.
    if (frame && constrainSizeHook) {
        constrainSizeHook(width, height, frame);
        return;
    }
    // Unless both limits are given the size is pinned to the current frame's; with no frame the
    // host's values pass unchanged.
    if (minSize == SizePair{} || maxSize == SizePair{}) {
        if (frame) {
            const Rect current = toRect(frame->getViewRect());
            width = current.width;
            height = current.height;
        }
        return;
    }
    // Each side is clamped separately. With widths limited to 400 and 800, a request for 900
    // becomes 800 and one for 300 becomes 400.
    if (width < minSize.width)
        width = minSize.width;
    else if (width > maxSize.width)
        width = maxSize.width;
    if (height < minSize.height)
        height = minSize.height;
    else if (height > maxSize.height)
        height = maxSize.height;
}

// --- frame ---

bool LYRGUIInterface::openFrame(void* parent, LYRGUI::PlatformType platformType)
{
    closeFrame();
    // While this scope is held, retire only hides and queues a frame that a callback closes, so
    // the local pointer stays usable until the method returns.
    CallbackGuard::Scope scope(guard);
    const Rect r = viewRect();
    auto* opened = new LYRGUI::CFrame(
        LYRGUI::CRect(double(r.x), double(r.y), double(r.x) + double(r.width), double(r.y) + double(r.height)),
        this);
    // Set before open, so callbacks made during the opening already find the frame. The token is
    // new for each frame, which leaves menu targets of an earlier one dead.
    frame = opened;
    openFrameToken = std::make_shared<int>(0);
    opened->setTransparency(true);
    opened->registerMouseObserver(&mouseObserver);
    if (!opened->open(parent, platformType)) {
        // No host will detach a view it failed to attach: the frame goes now.
        frame = nullptr;
        openFrameToken.reset();
        opened->unregisterMouseObserver(&mouseObserver);
        opened->close();
        return false;
    }
    opened->enableTooltips(tooltips, 1000);
    createEditorView();
    // Building the view runs the effect's code, which may have closed the frame; then the hook is
    // skipped and the result is false.
    if (frame && frameOpenedHook)
        frameOpenedHook(frame);
    return frame != nullptr;
}

void LYRGUIInterface::createEditorView()
{
    if (!frame)
        return;
    CallbackGuard::Scope scope(guard);
    // Old content and the old transform go first, so the new view is built and measured unzoomed.
    frame->removeAll();
    frame->setTransform(LYRGUI::AffineMatrix());
    readSizeLimits();
    LYRGUI::CView* view = uiDescription ? uiDescription->createView(templateName, this) : nullptr;
    // createView may run hooks that close the frame. The view has no parent yet, so its reference
    // is given back here; after a successful addView the frame is responsible for it.
    if (!view || !frame) {
        if (view)
            view->release();
        return;
    }
    if (!frame->addView(view)) {
        view->release();
        return;
    }
    const LYRGUI::CRect size = view->getViewRect();
    const double width = double(truncate64(size.getWidth()));
    const double height = double(truncate64(size.getHeight()));
    // The hook is offered the unzoomed size. When it accepts, the zoom has to be applied through
    // setUserZoom, which returns early for the factor already in force; going to 1 first makes the
    // second call take effect.
    if (setSizeHook && setSizeHook(Rect{0, 0, int64_t(width), int64_t(height)}, frame)) {
        if (zoom != 1.) {
            const double z = zoom;
            setUserZoom(1.);
            setUserZoom(z);
        }
    } else if (zoomFits(zoom)) {
        // The transform already scales the content, so children must not also be resized with the
        // frame. A 400 by 300 view at zoom 1.5 keeps its size inside a 600 by 450 frame.
        // Autosizing is turned on again for later resizes.
        frame->enableChildAutosizing(false);
        frame->setTransform(LYRGUI::AffineMatrix::scaling(zoom, zoom));
        frame->setSize(width * zoom, height * zoom);
        if (frame)
            frame->enableChildAutosizing(true);
    }
    if (!frame)
        return;
    const LYRGUI::UIDescription::FocusDrawingSettings focus = uiDescription->focusDrawingSettings();
    frame->setFocusDrawingEnabled(focus.enabled);
    if (focus.enabled) {
        LYRGUI::CColor color;
        // A colour name the description does not know leaves the frame's focus colour as it was.
        if (uiDescription->colorByName(focus.colorName.getString(), color))
            frame->setFocusColor(color);
        frame->setFocusWidth(focus.width);
    }
}

void LYRGUIInterface::closeFrame()
{
    if (!frame)
        return;
    // The hook still sees the frame as open. It is outside code, so the member is tested again
    // afterwards.
    if (frameWillCloseHook)
        frameWillCloseHook(frame);
    if (!frame)
        return;
    // The member and the token are cleared before the frame is retired, so calls arriving
    // meanwhile act as with no editor open and host menu items no longer run.
    LYRGUI::CFrame* closing = frame;
    frame = nullptr;
    openFrameToken.reset();
    closing->unregisterMouseObserver(&mouseObserver);
    retire(closing);
}

void LYRGUIInterface::retire(LYRGUI::CFrame* closing)
{
    if (!guard.busy() && !closing->inEventHandling()) {
        closing->close();
        return;
    }
    // Closed from inside one of its own calls: hidden now, gone when they returned.
    closing->setVisible(false);
    // The frame waits in the list. If the guard is busy, settle returns at once and runs again
    // when the guard goes idle; if only the frame's event handling is in the way, settle arranges
    // to be called at its end.
    closingFrames.push_back(closing);
    settle();
}

void LYRGUIInterface::settleWhenIdle(void* adapter) { static_cast<LYRGUIInterface*>(adapter)->settle(); }

// Finishes put-off work in one go: all queued frames are closed together, then the adapter is
// deleted if dispose asked for it. A single frame still handling an event holds back the whole
// batch. As the adapter may be gone on return, callers must not touch members afterwards unless
// they know no deletion is pending.
void LYRGUIInterface::settle()
{
    if (guard.busy() || (closingFrames.empty() && !deletePending))
        return;
    for (LYRGUI::CFrame* closing : closingFrames) {
        if (!closing->inEventHandling())
            continue;
        // One deferred call is enough for the batch; the flag keeps repeated settles from queueing
        // more, and the deferred call clears it before trying again.
        if (!settleQueued) {
            settleQueued = true;
            // The adapter may be gone by then (deleted directly by its owner).
            closing->deferUntilEventEnd([self = weakSelf] {
                if (LYRGUIInterface* adapter = *self) {
                    adapter->settleQueued = false;
                    adapter->settle();
                }
            });
        }
        return;
    }
    // The list is moved out before closing, so a call back into this class during close neither
    // alters the loop's list nor closes a frame twice.
    const std::vector<LYRGUI::CFrame*> closing = std::move(closingFrames);
    closingFrames.clear();
    for (LYRGUI::CFrame* f : closing)
        f->close();
    if (deletePending)
        delete this;
}

void LYRGUIInterface::dispose()
{
    // The ties to the view and the host are cut before the frame closes, so nothing run by the
    // close reaches them.
    resizeRequest = nullptr;
    plugView = nullptr;
    contextMenuHost = nullptr;
    closeFrame();
    // deletePending is set only after closeFrame, so a settle inside that call cannot delete the
    // adapter while this method still runs. From here on the last settle does the deletion.
    if (guard.busy() || !closingFrames.empty()) {
        deletePending = true;
        return;
    }
    delete this;
}

bool LYRGUIInterface::frameHasContent() const { return frame && frame->getNbViews() > 0; }

// --- zoom ---

bool LYRGUIInterface::applyZoom()
{
    // The limits are renewed before the frame changes size, so a size check made during the change
    // uses the new zoom. Callers must make sure a frame exists.
    readSizeLimits();
    return frame->setZoom(zoom);
}

void LYRGUIInterface::setHostScale(double factor)
{
    if (!usableFactor(factor))
        return;
    // Takes the old host scale out and puts the new one in, keeping the user's factor. Zoom 1.5 at
    // scale 1 becomes 3 at scale 2, and then 1.875 at scale 1.25. If the result is too large, both
    // the zoom and the scale stay as they were.
    const double newZoom = zoom / hostScale * factor;
    if (!zoomFits(newZoom))
        return;
    zoom = newZoom;
    hostScale = factor;
    // Without content only the numbers are stored; createEditorView applies the zoom when it
    // builds the view.
    if (frameHasContent()) {
        CallbackGuard::Scope scope(guard);
        applyZoom();
    }
}

void LYRGUIInterface::setUserZoom(double factor)
{
    if (!usableFactor(factor) || std::fabs(zoom / hostScale - factor) <= kZoomEpsilon)
        return;
    // With nothing built yet the factor is just remembered: no hook is called and no size is
    // checked here.
    if (!frameHasContent()) {
        zoom = factor;
        return;
    }
    if (!zoomFits(factor * hostScale))
        return;
    CallbackGuard::Scope scope(guard);
    // While the hook runs, zoom holds the bare user factor; the host's scale is multiplied in
    // afterwards. The hook may also close the frame, hence the test before applying.
    zoom = factor;
    if (zoomChangedHook)
        zoomChangedHook(factor);
    zoom = factor * hostScale;
    if (frame)
        applyZoom();
}

void LYRGUIInterface::selectZoomIndex(size_t index)
{
    if (index >= zoomFactors.size() || !zoomListener)
        return;
    CallbackGuard::Scope scope(guard);
    // The zoom is not set directly: the parameter change reaches the listener bound in setup,
    // which calls setUserZoom. The edit is bracketed like one made with a control.
    zoomParameter.startEdit();
    zoomParameter.setNormalizedValue(zoomParameter.toNormalized(double(index)));
    zoomParameter.finishEdit();
}

void LYRGUIInterface::selectZoomIndexLater(size_t index)
{
    // The callback holds weakSelf rather than this, since the adapter can be deleted during the
    // delay.
    callAfterDelay(
        [self = weakSelf, index] {
            if (*self)
                (*self)->selectZoomIndex(index);
        },
        10);
}

void LYRGUIInterface::callAfterDelay(std::function<void()> function, uint32_t milliseconds)
{
    auto* timer = new LYRGUI::CLYRGUITimer(
        [function = std::move(function)](LYRGUI::CLYRGUITimer* t) {
            // Stopped before the function runs, so the timer cannot fire a second time if the
            // function takes long or runs an event loop of its own.
            t->stop();
            function();
            // The timer keeps itself alive until it fired once.
            t->release();
        },
        milliseconds, true);
    (void)timer;
}

// --- keys and behaviour ---

bool LYRGUIInterface::dispatchKey(const KeyRecord& key, bool down)
{
    if (!frame)
        return false;
    LYRGUI::KeyboardEvent event;
    LYRGUI::Event::init(event);
    event.type = down ? LYRGUI::EventType::KeyDown : LYRGUI::EventType::KeyUp;
    // Negative key codes count as 0, and codes above 57 are passed on as no virtual key.
    const int16_t virtualKey = key.virtualKey < 0 ? 0 : key.virtualKey;
    event.character = key.character;
    event.virt = virtualKey <= 57 ? static_cast<LYRGUI::VirtualKey>(virtualKey) : LYRGUI::VirtualKey::None;
    if (event.character == 0) {
        // Without a character one is derived from the low byte of the key code: 128 gives 48, the
        // digit 0, and 145 gives 65, the letter A. Code 7 gives 32, a space; others leave the
        // character at 0.
        const auto c = static_cast<uint8_t>(virtualKey & 0xFF);
        if (c >= 128)
            event.character = c - 80u;
        else if (c == 7)
            event.character = 32;
    }
    // Only the lowest four modifier bits are passed on.
    event.modifiers = static_cast<uint32_t>(key.modifiers) & 0xFu;
    CallbackGuard::Scope scope(guard);
    frame->dispatchEvent(event);
    // The answer tells the caller whether the editor used the key.
    return event.isConsumed();
}

bool LYRGUIInterface::onKeyDown(const KeyRecord& key) { return dispatchKey(key, true); }

bool LYRGUIInterface::onKeyUp(const KeyRecord& key) { return dispatchKey(key, false); }

bool LYRGUIInterface::applyUiBehavior(std::string_view key, std::string_view value)
{
    if (key == "KnobMode") {
        const std::pair<std::string_view, int32_t> modes[] = {
            {"Circular", 0}, {"Relative Circular", 1}, {"Linear", 2}};
        for (const auto& [name, mode] : modes)
            if (value == name) {
                // The modes are static in the library, so they are not limited to one editor.
                // Names must match exactly, including case; an unknown one changes nothing.
                LYRGUI::CFrame::kDefaultKnobMode = mode;
                return true;
            }
        return false;
    }
    if (key == "SliderMode") {
        const std::pair<std::string_view, int32_t> modes[] = {{"Touch", 0}, {"Relative", 1}, {"Jump", 2}, {"Ramp", 3}};
        for (const auto& [name, mode] : modes)
            if (value == name) {
                LYRGUI::CSliderBase::setGlobalMode(static_cast<LYRGUI::CSliderMode>(mode));
                return true;
            }
        return false;
    }
    return false;
}

// --- controller side ---

ParameterControlLink* LYRGUIInterface::linkForTag(int32_t tag) const
{
    const auto it = links.find(tag);
    return it == links.end() ? nullptr : it->second.get();
}

ParameterControlLink* LYRGUIInterface::makeLink(int32_t tag)
{
    // The search order is an existing link, then the effect's parameters, then the UI-only ones.
    // An effect parameter therefore hides a UI-only one with the same id.
    if (ParameterControlLink* link = linkForTag(tag))
        return link;
    const auto id = static_cast<ParamID>(tag);
    Controller::Parameter* parameter = parameters ? parameters->parameterById(id) : nullptr;
    bool uiOnly = false;
    if (!parameter && uiParameters) {
        for (Controller::Parameter& p : *uiParameters)
            if (p.id() == id) {
                parameter = &p;
                uiOnly = true;
                break;
            }
    }
    if (!parameter)
        return nullptr;
    auto link = std::make_unique<ParameterControlLink>(*parameter, &guard);
    // The mark keeps findParameter from reporting such a parameter through its control.
    link->setUiOnly(uiOnly);
    ParameterControlLink* made = link.get();
    links[tag] = std::move(link);
    return made;
}

void LYRGUIInterface::onValueChanged(LYRGUI::CControl*) {}

void LYRGUIInterface::onBeginEdit(LYRGUI::CControl*) {}

void LYRGUIInterface::onEndEdit(LYRGUI::CControl*) {}

// Runs while the control still has its old tag, so the old link can be found and left;
// onTagDidChange then joins the link of the new tag.
void LYRGUIInterface::onTagWillChange(LYRGUI::CControl* control)
{
    if (!control)
        return;
    if (ParameterControlLink* link = linkForTag(control->getTag()))
        link->removeControl(control);
}

void LYRGUIInterface::onTagDidChange(LYRGUI::CControl* control)
{
    // Tag -1 stands for no tag. A tag without a matching parameter gets no link, and the control
    // stays unconnected.
    if (!control || control->getTag() == -1)
        return;
    if (ParameterControlLink* link = makeLink(control->getTag()))
        link->addControl(control);
}

LYRGUI::CView* LYRGUIInterface::createCustomView(const LYRGUI::UIAttributes& attributes,
                                                 const LYRGUI::IUIDescription* description)
{
    // Without the hook or the "custom-view-name" attribute the result is null.
    if (!createCustomViewHook)
        return nullptr;
    const std::string* name = attributes.findValue("custom-view-name");
    return name ? createCustomViewHook(*name, attributes, description) : nullptr;
}

LYRGUI::CView* LYRGUIInterface::verifyView(LYRGUI::CView* view, const LYRGUI::UIAttributes& attributes,
                                           const LYRGUI::IUIDescription* description)
{
    // The link is refreshed before the effect's hook sees the control. Only an existing link is
    // used; none is created here. Whatever the hook returns takes the view's place.
    if (auto* control = dynamic_cast<LYRGUI::CControl*>(view))
        if (ParameterControlLink* link = linkForTag(control->getTag()))
            link->rebind(control);
    return verifyViewHook ? verifyViewHook(view, attributes, description) : view;
}

LYRGUI::IController* LYRGUIInterface::createSubController(std::string_view name,
                                                          const LYRGUI::IUIDescription* description)
{
    return createSubControllerHook ? createSubControllerHook(name, description, this) : nullptr;
}

bool LYRGUIInterface::findParameter(int64_t x, int64_t y, ParamID& id) const
{
    if (!frame)
        return false;
    const LYRGUI::CPoint where{double(x), double(y)};
    LYRGUI::CViewContainer::ViewList views;
    if (!frame->getViewsAt(where, views, LYRGUI::kGetViewDeep) || views.empty())
        return false;
    const LYRGUI::CControl* found = nullptr;
    for (const auto& view : views) {
        // Only a control that takes the mouse and has a tag counts. Otherwise the search goes on
        // through transparent views and ends at the first opaque one.
        if (auto* control = dynamic_cast<const LYRGUI::CControl*>(view.get());
            control && control->getMouseEnabled() && control->getTag() != -1) {
            found = control;
            break;
        }
        if (!view->getTransparency())
            break;
    }
    // A control with no link, or with a UI-only parameter, does not settle the question; the
    // effect's hook is asked instead.
    if (found)
        if (const ParameterControlLink* link = linkForTag(found->getTag()); link && !link->isUiOnly()) {
            id = static_cast<ParamID>(found->getTag());
            return true;
        }
    return findParameterHook ? findParameterHook(where, frame, id) : false;
}

// --- context menu ---

void LYRGUIInterface::LYRGUIMouseObserver::onMouseEvent(LYRGUI::MouseButtonEvent& event, LYRGUI::CFrame* frame)
{
    if (event.type != LYRGUI::EventType::MouseDown || event.buttonState != LYRGUI::MouseButton::Right)
        return;
    if (frame)
        frame->flushPendingInvalidRects();
    // The click is consumed only when a menu was shown; otherwise it stays available to others.
    if (owner->showContextMenu(event.mousePosition))
        event.consume();
}

bool LYRGUIInterface::showContextMenu(const LYRGUI::CPoint& where)
{
    if (!frame)
        return false;
    CallbackGuard::Scope scope(guard);
    // The mapped point serves to build the menu, find the parameter and place the host's menu,
    // while the library's own popup further down takes the original point.
    const LYRGUI::CPoint mapped = frame->getTransform().transform(where);
    const LYRGUI::SharedPointer<LYRGUI::COptionMenu> menu = createContextMenu(mapped);
    // The controllers and the hook asked for items may have closed the frame, so it is tested
    // again.
    if (!menu || !frame)
        return false;
    if (contextMenuHost) {
        ParamID id = ParamID(-1);
        const bool found = findParameter(truncate64(mapped.x), truncate64(mapped.y), id);
        // The host gets a null id when no parameter lies under the point. If it returns no menu,
        // the editor's own popup is used instead.
        if (IHostContextMenu* hostMenu = contextMenuHost->createContextMenu(plugView, found ? &id : nullptr)) {
            if (frame)
                frame->flushPendingInvalidRects();
            // The token ties the copied items to this frame: chosen after it has closed, they do
            // nothing.
            copyMenuToHost(*menu, *hostMenu, openFrameToken);
            // The host takes 32-bit positions, so larger values stop at the ends of that range
            // instead of wrapping.
            hostMenu->popup(static_cast<int32_t>(std::clamp<int64_t>(truncate64(mapped.x), INT32_MIN, INT32_MAX)),
                            static_cast<int32_t>(std::clamp<int64_t>(truncate64(mapped.y), INT32_MIN, INT32_MAX)));
            hostMenu->release();
            return true;
        }
    }
    // An empty menu is not shown by the library, although the host's path above accepts one.
    if (!frame || menu->getNbEntries() == 0)
        return false;
    menu->setStyle(LYRGUI::COptionMenu::kPopupStyle | LYRGUI::COptionMenu::kMultipleCheckStyle);
    // The frame holds the menu as one of its views while it is shown; a frame closed
    // before the answer lets go of that reference, so the menu keeps one of its own
    // until the answer comes.
    menu->retain();
    // When the popup does not start, the extra reference is released here instead of in the
    // answer.
    if (!menu->popup(frame, where, [](LYRGUI::COptionMenu* shown) { shown->release(); }))
        menu->release();
    return true;
}

LYRGUI::SharedPointer<LYRGUI::COptionMenu> LYRGUIInterface::createContextMenu(const LYRGUI::CPoint& where)
{
    if (!frame)
        return nullptr;
    auto menu = LYRGUI::adoptNew<LYRGUI::COptionMenu>();
    LYRGUI::CViewContainer::ViewList views;
    frame->getViewsAt(where, views, LYRGUI::kGetViewDeep | LYRGUI::kGetViewIncludeContainers);
    for (const auto& view : views) {
        LYRGUI::IController* controller = view->getViewController();
        if (!controller)
            continue;
        // Each controller gets the point in the coordinates of its own view, so the copy starts
        // anew from the original for each one.
        LYRGUI::CPoint local = where;
        view->frameToLocal(local);
        // The second interface is tried first, so a controller that offers both adds its items
        // once.
        if (auto* second = dynamic_cast<LYRGUI::IContextMenuController2*>(controller))
            second->appendContextMenuItems(*menu, view.get(), local);
        else if (auto* first = dynamic_cast<LYRGUI::IContextMenuController*>(controller))
            first->appendContextMenuItems(*menu, local);
    }
    if (!zoomFactors.empty())
        if (LYRGUI::SharedPointer<LYRGUI::COptionMenu> zoomMenu = createZoomMenu()) {
            // The separator is added only when items stand before the zoom entry.
            if (menu->getNbEntries() > 0)
                menu->addSeparator();
            menu->addEntry(zoomMenu.get(), "Zoom");
        }
    // The hook runs last and sees the complete menu, which it can change; false drops the menu
    // altogether.
    if (contextMenuHook && !contextMenuHook(where, menu.get()))
        return nullptr;
    return menu;
}

LYRGUI::SharedPointer<LYRGUI::COptionMenu> LYRGUIInterface::createZoomMenu()
{
    auto menu = LYRGUI::adoptNew<LYRGUI::COptionMenu>();
    menu->setStyle(LYRGUI::COptionMenu::kMultipleCheckStyle);
    // The host's scale is divided out before comparing: with zoom 3 at host scale 2, the item for
    // 1.5 is checked.
    const double userZoom = zoom / hostScale;
    for (size_t i = 0; i < zoomFactors.size(); ++i) {
        LYRGUI::CCommandMenuItem::Desc desc;
        desc.title = LYRGUI::Utf8Text(zoomLabel(zoomFactors[i]));
        auto* item = new LYRGUI::CCommandMenuItem(std::move(desc));
        item->setChecked(std::fabs(userZoom - zoomFactors[i]) <= kZoomEpsilon);
        // The choice waits until the menu has closed.
        item->setActions([self = weakSelf, i](LYRGUI::CCommandMenuItem*) {
            if (LYRGUIInterface* adapter = *self)
                adapter->selectZoomIndexLater(i);
        },
                         [](LYRGUI::CCommandMenuItem*) {});
        menu->addEntry(item);
    }
    return menu;
}

} // namespace LYR3::UI::LYRGUIAdapter::Detail
