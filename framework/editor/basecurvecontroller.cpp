/*
 * Keeps the newest curve view and up to two effect parameters in step, in both directions. A
 * gesture runs through onBeginEdit, onValueChanged and onEndEdit, which write the view's values
 * into the parameters and pass them on to the host; calls for other controls go to the parent. The
 * other way, showDragValue moves the view to a parameter's value. Derived controllers fill
 * dragEdits and register parameters through listenTo; until they do, gestures change nothing.
 */
#include "framework/editor/basecurvecontroller.h"

#include <algorithm>
#include <cmath>

#include "framework/editor/effecteditor.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/uiattributes.h"

namespace Corvane::Lyr {

using namespace LYRGUI;

namespace {
// The curve unit keeps its own release of the shared description at module exit.
const LYR3::UI::SharedUIDescriptionExitRegistration sharedUIDescriptionExitRegistration;

constexpr CColor kDefaultCurve1Color{121, 207, 240, 255};
constexpr CColor kDefaultCurve2Color{60, 140, 180, 255};
} // namespace

BaseCurveController::BaseCurveController(IController* parent, const LYR3::ComponentHandler& componentHandler)
    : DelegationController(parent), componentHandler(componentHandler)
{
}

BaseCurveController::~BaseCurveController()
{
    // Leaving the parameters first, so that nothing an edit's end sets off reaches the
    // effect's part, which is already gone.
    for (auto it = listened.rbegin(); it != listened.rend(); ++it)
        (*it)->removeListener(this);
    if (editOpen)
        endEdits();
    for (CurveView* view : madeViews) {
        view->unregisterViewListener(this);
        // Another listener may have been set on the view since; only this controller's own entry
        // is cleared.
        if (view->getListener() == this)
            view->setListener(nullptr);
    }
}

CView* BaseCurveController::createCustomView(const UIAttributes& attributes, const IUIDescription* description)
{
    const std::string* name = attributes.findValue("custom-view-name");
    if (!name || *name != "CurveView")
        return nullptr;
    auto* view = new CurveView();
    // A second view takes over as the current one, while the earlier stays in madeViews so that it
    // is still unregistered later.
    curveView = view;
    configureCurveView(*view);
    CColor color = kDefaultCurve1Color;
    if (description)
        description->colorByName("curve1.frame", color);
    view->setCurveColor(0, color);
    // Reset before the second lookup, or the first curve's colour would serve as the second one's
    // fallback.
    color = kDefaultCurve2Color;
    if (description)
        description->colorByName("curve2.frame", color);
    view->setCurveColor(1, color);
    if (description && description->colorByName("curve.fill", color))
        view->setFillColor(color);
    // Both listeners are attached last, so nothing that configuring the view sets off comes back
    // here.
    view->registerViewListener(this);
    view->setListener(this);
    madeViews.push_back(view);
    return view;
}

void BaseCurveController::onViewWillDelete(CView* view)
{
    const auto found = std::find(madeViews.begin(), madeViews.end(), view);
    if (found == madeViews.end())
        return;
    view->unregisterViewListener(this);
    madeViews.erase(found);
    // An older view does not move up: curveView stays null until another view is made.
    if (view == curveView)
        curveView = nullptr;
}

void BaseCurveController::onViewSizeChanged(CView* view, const CRect&)
{
    if (view != curveView)
        return;
    // The view starts a drag from its own values: they follow the parameters, or the
    // first drag jumps.
    showDragValues();
    updateCurves();
}

bool BaseCurveController::isOwnView(const CControl* control) const
{
    // The null check comes first, as a null control would otherwise equal a null curveView.
    return control && control == curveView;
}

void BaseCurveController::onValueChanged(CControl* control)
{
    if (!isOwnView(control))
        return DelegationController::onValueChanged(control);
    // Both values are read before either parameter is set, because setting x can notify listeners
    // that move the view.
    const float x = curveView->getXValue();
    const float y = curveView->getYValue();
    // Not-a-number counts as 0.
    auto set = [](LYR3::Controller::Parameter* parameter, float value) {
        // The NaN test is needed because std::clamp would hand NaN through; 1.3 becomes 1 and -0.2
        // becomes 0.
        if (parameter)
            parameter->setNormalizedValue(std::isnan(value) ? 0. : std::clamp(double(value), 0., 1.));
    };
    set(dragEdits.x, x);
    set(dragEdits.y, y);
    // hostPerformEdit reads the value back from the parameter, so calling it before set would send
    // the old one.
    hostPerformEdit(dragEdits.x);
    hostPerformEdit(dragEdits.y);
}

void BaseCurveController::onBeginEdit(CControl* control)
{
    if (!isOwnView(control))
        return DelegationController::onBeginEdit(control);
    // A repeated begin is ignored, so the host gets one begin for each open bracket.
    if (editOpen)
        return;
    editOpen = true;
    for (LYR3::Controller::Parameter* parameter : dragEdits.begin)
        hostBeginEdit(parameter);
}

void BaseCurveController::onEndEdit(CControl* control)
{
    if (!isOwnView(control))
        return DelegationController::onEndEdit(control);
    if (editOpen)
        endEdits();
}

void BaseCurveController::endEdits()
{
    // Cleared before the host is called, so that an end arriving from inside those calls finds the
    // bracket closed.
    editOpen = false;
    for (LYR3::Controller::Parameter* parameter : dragEdits.hostEnd)
        hostEndEdit(parameter);
}

void BaseCurveController::hostBeginEdit(LYR3::Controller::Parameter* parameter)
{
    if (parameter && componentHandler)
        componentHandler.beginEdit(parameter->id());
}

void BaseCurveController::hostEndEdit(LYR3::Controller::Parameter* parameter)
{
    if (parameter && componentHandler)
        componentHandler.endEdit(parameter->id());
}

void BaseCurveController::hostPerformEdit(LYR3::Controller::Parameter* parameter)
{
    if (parameter && componentHandler)
        componentHandler.performEdit(parameter->id(), parameter->normalizedValue());
}

// Asking for the same id twice adds and records the listener twice; the destructor removes it once
// per record.
LYR3::Controller::Parameter* BaseCurveController::listenTo(LYR3::Controller::ParameterContainer& container,
                                                           LYR3::ParamID id)
{
    LYR3::Controller::Parameter* parameter = container.parameterById(id);
    if (parameter) {
        parameter->addListener(this);
        listened.push_back(parameter);
    }
    return parameter;
}

void BaseCurveController::showDragValues()
{
    if (!curveView)
        return;
    if (dragEdits.x)
        showDragValue(*dragEdits.x);
    if (dragEdits.y)
        showDragValue(*dragEdits.y);
}

// Parameters are compared by address, x first: one parameter used for both would move only x.
// Without a view the answer is false even for a drag parameter.
bool BaseCurveController::showDragValue(const LYR3::Controller::Parameter& parameter)
{
    if (!curveView)
        return false;
    if (&parameter == dragEdits.x)
        curveView->setXValue(float(parameter.normalizedValue()));
    else if (&parameter == dragEdits.y) {
        curveView->setYValue(float(parameter.normalizedValue()));
        if (dragEdits.scaleFollowsY)
            curveView->setCurveScale(float(parameter.normalizedValue()));
    } else
        return false;
    return true;
}

} // namespace Corvane::Lyr
