#include "lyrgui/uidescription/uidescriptionviewswitchcontroller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/uidescription/detail/viewbuild.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/uidescription.h"

namespace LYRGUI {

namespace {

// The direct children first; deep also searches every container below. Without deep
// the search goes on with each ancestor's direct children.
CControl* findControlForTag(CViewContainer* container, int32_t tag, bool deep)
{
    for (CViewContainer* level = container; level;) {
        for (const auto& child : level->getChildren()) {
            if (auto* control = dynamic_cast<CControl*>(child.get())) {
                if (control->getTag() == tag)
                    return control;
            } else if (deep) {
                if (CViewContainer* inner = child->asViewContainer()) {
                    if (CControl* found = findControlForTag(inner, tag, true))
                        return found;
                }
            }
        }
        if (deep)
            return nullptr;
        CView* parent = level->getParentView();
        level = parent ? parent->asViewContainer() : nullptr;
    }
    return nullptr;
}

} // namespace

UIDescriptionViewSwitchController::UIDescriptionViewSwitchController(
    UIViewSwitchContainer* container, const IUIDescription* description, IController* uiController)
    : IViewSwitchController(container), description(description), uiController(uiController)
{
    if (container)
        container->setController(this);
}

UIDescriptionViewSwitchController::~UIDescriptionViewSwitchController() noexcept
{
    // The control outlives us: it must not call a listener that is gone.
    forgetSwitchControl();
}

void UIDescriptionViewSwitchController::setTemplateNames(const char* text)
{
    names.clear();
    if (!text)
        return;
    const std::string all(text);
    size_t start = 0;
    for (;;) {
        const size_t comma = all.find(',', start);
        names.push_back(all.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

void UIDescriptionViewSwitchController::templateNamesText(std::string& text) const
{
    text = UIAttributes::stringListToText(names);
}

CView* UIDescriptionViewSwitchController::createViewForIndex(int32_t index)
{
    if (!description || index < 0 || static_cast<size_t>(index) >= names.size())
        return nullptr;
    const std::string& name = names[static_cast<size_t>(index)];
    if (buildOrigin && buildOrigin->description)
        return buildOrigin->description->createPage(name, uiController, *buildOrigin);
    return description->createView(name, uiController);
}

void UIDescriptionViewSwitchController::setBuildOrigin(std::shared_ptr<const Detail::BuildOrigin> origin)
{
    buildOrigin = std::move(origin);
}

void UIDescriptionViewSwitchController::switchContainerAttached()
{
    if (switchControlTag == -1 || !switchContainer)
        return;
    CView* parent = switchContainer->getParentView();
    CControl* control =
        findControlForTag(parent ? parent->asViewContainer() : nullptr, switchControlTag, false);
    if (!control)
        control = findControlForTag(switchContainer->getFrame(), switchControlTag, true);
    if (control != switchControl) {
        forgetSwitchControl();
        if (!control)
            return;
        control->retain();
        control->registerControlListener(this);
        switchControl = control;
    }
    onValueChanged(switchControl);
}

void UIDescriptionViewSwitchController::switchContainerRemoved()
{
    if (!switchControl)
        return;
    forgetSwitchControl();
    currentIndex = -1;
}

void UIDescriptionViewSwitchController::forgetSwitchControl()
{
    if (!switchControl)
        return;
    CControl* control = switchControl;
    switchControl = nullptr;
    control->unregisterControlListener(this);
    control->release();
}

void UIDescriptionViewSwitchController::onValueChanged(CControl* control)
{
    if (!control)
        return;
    const auto count = static_cast<int32_t>(names.size());
    float value = control->getValueNormalized();
    // Whatever the control holds, the page is one of the names.
    if (!(value >= 0.f))
        value = 0.f;
    value = std::min(value, 1.f);
    const auto index =
        std::min(count - 1, static_cast<int32_t>(static_cast<float>(count) * value));
    if (index == currentIndex)
        return;
    if (switchContainer)
        switchContainer->setCurrentViewIndex(index);
    currentIndex = index;
}

} // namespace LYRGUI
