/*
 * Keeps one step view and a set of host parameters in agreement, in both directions. Parameter
 * changes arrive in onValueChanged and go to the view through pushToView, which raises a flag so
 * that the view's echo is not taken for a user edit. User edits run from onBeginEdit through
 * onStepValueEdited to onEndEdit and reach the host as one group. Step parameters are bound only
 * while a view exists, because onValueChanged returns early without one; createCustomView
 * therefore replays the current values. The position in stepParameters is the step index used
 * everywhere.
 */
#include "source/brisano/stepview/stepviewcontroller.h"

#include <algorithm>
#include <cmath>

#include "lyrgui/lib/controls/cmenuitem.h"
#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "source/brisano/brisanoparameters.h"
#include "source/brisano/stepview/stepview.h"

namespace Corvane::Lyr::Brisano {

using LYR3::Controller::Parameter;
using namespace LYRGUI;

namespace {

// Step indices sent to the view run from 0 to 15, while the active count may be 16 itself.
constexpr uint32_t kViewStepCount = 16;

// Answers null when there is no container or it lacks the id, so each pointer obtained here needs
// a null test before use.
Parameter* listen(LYR3::Controller::ParameterContainer* container, LYR3::ParamID id,
                  LYR3::Controller::IParameterListener* listener)
{
    Parameter* parameter = container ? container->parameterById(id) : nullptr;
    if (parameter)
        parameter->addListener(listener);
    return parameter;
}

void stopListening(Parameter* parameter, LYR3::Controller::IParameterListener* listener)
{
    if (parameter)
        parameter->removeListener(listener);
}

// A parameter's plain value as a whole number within the range asked for; not-a-number
// counts as the lowest.
int64_t wholePlain(const Parameter& parameter, int64_t low, int64_t high)
{
    const double plain = parameter.toPlain(parameter.normalizedValue());
    // Written as a negated comparison because any comparison with not-a-number is false, which
    // sends that case to low as well.
    if (!(plain >= double(low)))
        return low;
    // The limit is applied before the cast, since converting a double too large for int64_t is
    // undefined. With low 0 and high 15, a plain value of 7.9 gives 7 and 20.0 gives 15.
    return std::min<int64_t>(int64_t(std::min(plain, double(high))), high);
}

} // namespace

// The initializers read this->parameters because the constructor argument of the same name has
// already been moved from. That relies on the member being declared before the parameter pointers.
// Any lane other than kCutoffLane gets the resonance parameters.
StepViewController::StepViewController(IController* parent, int32_t lane,
                                       std::shared_ptr<LYR3::Controller::ParameterContainer> parameters,
                                       const LYR3::ComponentHandler& componentHandler)
    : DelegationController(parent), lane(lane), parameters(std::move(parameters)),
      componentHandler(componentHandler),
      pattern(listen(this->parameters.get(), kPatternId, this)),
      bandLocation(listen(this->parameters.get(), kBandLocationId, this)),
      numberOfSteps(listen(this->parameters.get(), kNumberOfStepsId, this)),
      randomness(listen(this->parameters.get(), lane == kCutoffLane ? kCutoffRandomnessId : kResonanceRandomnessId,
                        this)),
      actualValue(listen(this->parameters.get(), lane == kCutoffLane ? kActualFrequencyId : kActualResonanceId,
                         this)),
      self(std::make_shared<StepViewController*>(this))
{
}

StepViewController::~StepViewController()
{
    *self = nullptr;
    // An edit can still be open here, for instance when the view was deleted in mid-drag and its
    // end never matched stepView. Closing it gives the host an end for each begin it received.
    if (editOpen)
        endStepEdit();
    if (stepView) {
        stepView->unregisterViewListener(this);
        // The listener is cleared only if it is still this controller, so one set later by someone
        // else stays in place.
        if (stepView->getListener() == this)
            stepView->setListener(nullptr);
    }
    unbindStepParameters();
    stopListening(actualValue, this);
    stopListening(randomness, this);
    stopListening(numberOfSteps, this);
    stopListening(pattern, this);
    stopListening(bandLocation, this);
}

// The earlier flag value is restored rather than set to false, so a push nested in another does
// not end the outer one's protection.
template <class F>
void StepViewController::pushToView(F&& update)
{
    if (!stepView)
        return;
    const bool wasPushing = pushing;
    pushing = true;
    update(*stepView);
    pushing = wasPushing;
}

CView* StepViewController::createCustomView(const UIAttributes& attributes, const IUIDescription* description)
{
    const std::string* name = attributes.findValue("custom-view-name");
    if (!name || *name != "StepView")
        return DelegationController::createCustomView(attributes, description);
    CBitmap* indicator = description ? description->bitmapByName("stepindicator") : nullptr;
    auto* view = new StepView(CRect(), this, -1, indicator, kViewStepCount);
    if (stepView)
        stepView->unregisterViewListener(this);
    stepView = view;
    view->registerViewListener(this);
    // Pattern comes first, as its handler binds the step parameters and fills in their values. A
    // view created after an earlier one was deleted also catches up here with pattern changes
    // missed in between.
    for (Parameter* parameter : {pattern, numberOfSteps, randomness, actualValue})
        if (parameter)
            onValueChanged(*parameter);
    if (description) {
        CColor color;
        if (description->colorByName("brisano.column.indicator", color))
            view->setPlayingColumnColor(color);
        if (description->colorByName("brisano.stepfocus", color))
            view->setFocusColor(color);
        if (description->colorByName("brisano.actualvalue", color))
            view->setActualValueColor(color);
        if (CGradient* gradient = description->gradientByName("brisano.randomness"))
            view->setRandomGradient(gradient);
    }
    return view;
}

void StepViewController::onViewWillDelete(CView* view)
{
    view->unregisterViewListener(this);
    if (view == stepView)
        stepView = nullptr;
}

void StepViewController::onValueChanged(const Parameter& parameter)
{
    if (!stepView)
        return;
    if (&parameter == bandLocation) {
        const auto step = int32_t(wholePlain(parameter, 0, kViewStepCount - 1));
        pushToView([&](StepView& view) { view.setPlayingStep(step); });
    } else if (&parameter == pattern) {
        bindPatternParameters(int32_t(wholePlain(parameter, 0, kPatternCount - 1)));
    } else if (&parameter == numberOfSteps) {
        const auto count = uint64_t(wholePlain(parameter, 0, kViewStepCount));
        pushToView([&](StepView& view) { view.setActiveStepCount(count); });
    } else if (&parameter == randomness) {
        pushToView([&](StepView& view) { view.setRandomRange(parameter.normalizedValue()); });
    } else if (&parameter == actualValue) {
        // The value carries no step of its own: it belongs to the step bandLocation holds at this
        // moment. With bandLocation at 5, it is shown on step 5; without that parameter there is
        // nowhere to put it.
        if (!bandLocation)
            return;
        const auto step = uint32_t(wholePlain(*bandLocation, 0, kViewStepCount - 1));
        pushToView([&](StepView& view) { view.setStepActualValue(step, float(parameter.normalizedValue())); });
    } else {
        const auto found = std::find(stepParameters.begin(), stepParameters.end(), &parameter);
        if (found == stepParameters.end())
            return;
        const auto index = uint32_t(found - stepParameters.begin());
        pushToView([&](StepView& view) { view.setStepValue(index, float(parameter.normalizedValue())); });
    }
}

void StepViewController::unbindStepParameters()
{
    for (Parameter* parameter : stepParameters)
        parameter->removeListener(this);
    stepParameters.clear();
}

void StepViewController::bindPatternParameters(int32_t patternIndex)
{
    // The old pattern's parameters must be released first, or their later changes would still call
    // this controller.
    unbindStepParameters();
    for (int32_t k = 0; k < kStepCount; ++k) {
        const LYR3::ParamID id =
            lane == kCutoffLane ? cutoffStepId(patternIndex, k) : resonanceStepId(patternIndex, k);
        Parameter* parameter = parameters ? parameters->parameterById(id) : nullptr;
        if (!parameter)
            continue;
        // The index is the position among the parameters found, not k. If the id for k = 1 is
        // missing, the parameter for k = 2 gets index 1.
        const auto index = uint32_t(stepParameters.size());
        stepParameters.push_back(parameter);
        parameter->addListener(this);
        if (index < kViewStepCount)
            pushToView([&](StepView& view) { view.setStepValue(index, float(parameter->normalizedValue())); });
    }
}

std::vector<LYR3::ParamID> StepViewController::boundStepIds() const
{
    std::vector<LYR3::ParamID> ids;
    for (const Parameter* parameter : stepParameters)
        ids.push_back(parameter->id());
    return ids;
}

void StepViewController::onStepValueEdited(uint32_t stepIndex, float value)
{
    // Drops values the controller pushed itself, changes outside a user edit, and steps with no
    // bound parameter.
    if (pushing || !stepView || !stepView->isEditing() || stepIndex >= stepParameters.size())
        return;
    // Tested before the clamp, because std::clamp would let not-a-number through to the host.
    if (!std::isfinite(value))
        return;
    const double normalized = std::clamp(double(value), 0., 1.);
    Parameter* parameter = stepParameters[stepIndex];
    parameter->setNormalizedValue(normalized);
    if (componentHandler)
        componentHandler.performEdit(parameter->id(), normalized);
}

// The interface is queried on first use and kept; a null answer is not remembered, so the next
// call asks again.
LYR3::InterfacePtr<LYR3::IGroupEditHandler> StepViewController::groupEditHandler()
{
    if (!groupEdit)
        groupEdit = componentHandler.queryInterface<LYR3::IGroupEditHandler>();
    return groupEdit;
}

void StepViewController::onBeginEdit(CControl* control)
{
    if (!control || control != stepView || editOpen)
        return;
    // The group opens before the single edits begin, and endStepEdit closes them in the reverse
    // nesting. The ids are copied because stepParameters may be rebound before the edit ends.
    editOpen = true;
    if (LYR3::InterfacePtr<LYR3::IGroupEditHandler> group = groupEditHandler())
        group->startGroupEdit();
    begunIds = boundStepIds();
    if (componentHandler)
        for (LYR3::ParamID id : begunIds)
            componentHandler.beginEdit(id);
}

void StepViewController::onEndEdit(CControl* control)
{
    if (!control || control != stepView || !editOpen)
        return;
    endStepEdit();
}

void StepViewController::endStepEdit()
{
    // The flag and the id list are reset before the host is called, so a call back into onEndEdit
    // finds no open edit.
    editOpen = false;
    // A pattern change during the edit bound other ids; the host ends the ones it began.
    const std::vector<LYR3::ParamID> ids = std::move(begunIds);
    begunIds.clear();
    if (componentHandler)
        for (LYR3::ParamID id : ids)
            componentHandler.endEdit(id);
    if (LYR3::InterfacePtr<LYR3::IGroupEditHandler> group = groupEditHandler())
        group->finishGroupEdit();
}

// Leaves id untouched when it answers false, which happens without a view, outside the steps, or
// on a step with no bound parameter.
bool StepViewController::findParameterAt(const CPoint& where, LYR3::ParamID& id) const
{
    if (!stepView)
        return false;
    const int32_t index = stepView->stepIndexAt(where);
    if (index < 0 || size_t(index) >= stepParameters.size())
        return false;
    id = stepParameters[size_t(index)]->id();
    return true;
}

void StepViewController::appendContextMenuItems(COptionMenu& menu, CView*, const CPoint&)
{
    for (const StepCommandEntry& entry : kStepCommands) {
        CCommandMenuItem::Desc desc;
        desc.title = entry.title;
        auto* item = new CCommandMenuItem(std::move(desc));
        // The host may keep the menu longer than this controller lives.
        item->setActions([action = commandAction(entry.command)](CCommandMenuItem*) { action(); },
                         [](CCommandMenuItem*) {});
        menu.addEntry(item, -1);
    }
}

// Works on the view, not on the parameters; resulting values reach the host through
// onStepValueEdited only if the view reports that it is editing.
void StepViewController::runStepCommand(StepCommand command)
{
    if (!stepView)
        return;
    switch (command) {
    case StepCommand::Randomize:
        stepView->randomizeSteps(false);
        break;
    case StepCommand::RandomizeSlightly:
        stepView->randomizeSteps(true);
        break;
    case StepCommand::Reset:
        stepView->resetSteps();
        break;
    }
}

StepViewController::CommandAction StepViewController::commandAction(StepCommand command) const
{
    // The weak handle does not prolong the cell's life. Both tests are needed: lock fails once the
    // cell is gone, and a null *owner means the destructor has started while another copy still
    // holds the cell.
    return [handle = std::weak_ptr<StepViewController*>(self), command] {
        if (const std::shared_ptr<StepViewController*> owner = handle.lock(); owner && *owner)
            (*owner)->runStepCommand(command);
    };
}

} // namespace Corvane::Lyr::Brisano
