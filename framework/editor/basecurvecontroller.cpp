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
    for (CurveView* view : madeViews) {
        view->unregisterViewListener(this);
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
    curveView = view;
    configureCurveView(*view);
    CColor color = kDefaultCurve1Color;
    if (description)
        description->colorByName("curve1.frame", color);
    view->setCurveColor(0, color);
    color = kDefaultCurve2Color;
    if (description)
        description->colorByName("curve2.frame", color);
    view->setCurveColor(1, color);
    if (description && description->colorByName("curve.fill", color))
        view->setFillColor(color);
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
    if (view == curveView)
        curveView = nullptr;
}

bool BaseCurveController::isOwnView(const CControl* control) const
{
    return control && control == curveView;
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

void BaseCurveController::setParameterValue(LYR3::Controller::Parameter* parameter, float value)
{
    if (parameter)
        parameter->setNormalizedValue(std::isnan(value) ? 0. : std::clamp(double(value), 0., 1.));
}

void BaseCurveController::hostPerformEdit(LYR3::Controller::Parameter* parameter)
{
    if (parameter && componentHandler)
        componentHandler.performEdit(parameter->id(), parameter->normalizedValue());
}

LYR3::Controller::Parameter* BaseCurveController::listenTo(LYR3::Controller::ParameterContainer& container,
                                                           LYR3::ParamID id,
                                                           LYR3::Controller::IParameterListener* listener)
{
    LYR3::Controller::Parameter* parameter = container.parameterById(id);
    if (parameter)
        parameter->addListener(listener);
    return parameter;
}

void BaseCurveController::stopListening(LYR3::Controller::Parameter* parameter,
                                        LYR3::Controller::IParameterListener* listener)
{
    if (parameter)
        parameter->removeListener(listener);
}

} // namespace Corvane::Lyr
