#include "lyrgui/uidescription/uidescriptionviewswitchcontroller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/uidescription/detail/viewbuild.h"
#include "lyrgui/uidescription/iuidescription.h"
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

// What the searches for switch controls in one frame found, shared by the containers
// attached to it, so that containers following one knob do not each walk the tree.
// A tag's answers hold until the frame's stamp of the tag moves; an ancestor's answer
// also until a container leaves the frame, so that no container's place is taken by
// another at its address. The controls found are held, so that none goes meanwhile.
class UIDescriptionViewSwitchController::SwitchControlSearches {
public:
    explicit SwitchControlSearches(CFrame& frame) : frame(frame) {}

    const CFrame& getFrame() const { return frame; }

    // As findControlForTag: the parent's and each ancestor's direct children, then the
    // whole tree.
    CControl* find(CViewContainer* parent, int32_t tag)
    {
        TagAnswers& answers = answersFor(tag);
        if (answers.containerStamp != frame.containerRemovalStamp()) {
            answers.levels.clear();
            answers.containerStamp = frame.containerRemovalStamp();
        }
        for (CViewContainer* level = parent; level;) {
            auto known = answers.levels.find(level);
            if (known == answers.levels.end())
                known = answers.levels.emplace(level, firstChildOfTag(*level, tag)).first;
            if (known->second)
                return known->second;
            CView* up = level->getParentView();
            level = up ? up->asViewContainer() : nullptr;
        }
        if (!answers.searched) {
            answers.inTree = findControlForTag(&frame, tag, true);
            answers.searched = true;
        }
        return answers.inTree;
    }

private:
    struct TagAnswers {
        uint64_t stamp{0};
        uint64_t containerStamp{0};
        // A level's first direct child of the tag, or none.
        std::unordered_map<const CViewContainer*, SharedPointer<CControl>> levels;
        bool searched{false};
        SharedPointer<CControl> inTree;
    };

    // Of one level's direct children only.
    static CControl* firstChildOfTag(const CViewContainer& level, int32_t tag)
    {
        for (const auto& child : level.getChildren())
            if (auto* control = dynamic_cast<CControl*>(child.get()); control && control->getTag() == tag)
                return control;
        return nullptr;
    }

    TagAnswers& answersFor(int32_t tag)
    {
        TagAnswers& answers = tags[tag];
        const uint64_t stamp = frame.controlTagStamp(tag);
        if (answers.stamp != stamp)
            answers = TagAnswers{stamp};
        return answers;
    }

    CFrame& frame;
    std::unordered_map<int32_t, TagAnswers> tags;
};

namespace {

// The pages of the budget's build shown in the container now, and those inside them,
// stop counting: the view for another index may take their place. Answers them.
std::vector<const CView*> setAsidePagesShown(Detail::BuildBudget& budget, const CViewContainer& container)
{
    std::vector<const CView*> setAside;
    std::vector<const CView*> pending;
    for (const auto& child : container.getChildren())
        pending.push_back(child.get());
    while (!pending.empty()) {
        const CView* view = pending.back();
        pending.pop_back();
        if (budget.setAside(view))
            setAside.push_back(view);
        if (const auto* inner = dynamic_cast<const CViewContainer*>(view))
            for (const auto& child : inner->getChildren())
                pending.push_back(child.get());
    }
    return setAside;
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
    namesText = text ? text : "";
    nameCount = text ? static_cast<size_t>(std::count(namesText.begin(), namesText.end(), ',')) + 1 : 0;
}

void UIDescriptionViewSwitchController::templateNamesText(std::string& text) const
{
    // The names joined again are the text they came from.
    text = namesText;
}

std::vector<std::string> UIDescriptionViewSwitchController::templateNames() const
{
    std::vector<std::string> names;
    for (size_t start = 0; names.size() < nameCount;) {
        const size_t comma = std::min(namesText.find(',', start), namesText.size());
        names.push_back(namesText.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

CView* UIDescriptionViewSwitchController::createViewForIndex(int32_t index)
{
    if (!description || index < 0 || static_cast<size_t>(index) >= nameCount)
        return nullptr;
    // Just past the index-th comma, in one pass over the bytes before it.
    size_t start = 0;
    for (int32_t commas = 0; commas < index; ++start)
        commas += namesText[start] == ',';
    const std::string name = namesText.substr(start, namesText.find(',', start) - start);
    if (!buildOrigin || !buildOrigin->description || !buildOrigin->budget)
        return description->createView(name, uiController);
    // What is shown goes when the new page comes: the new one is measured without it,
    // and it counts again when the new one cannot be built. Within an animation both
    // exist for its time, the outgoing one no longer counted.
    Detail::BuildBudget& budget = *buildOrigin->budget;
    const std::vector<const CView*> outgoing =
        switchContainer ? setAsidePagesShown(budget, *switchContainer) : std::vector<const CView*>{};
    CView* page = buildOrigin->description->createPage(name, uiController, *buildOrigin);
    if (!page)
        for (const CView* view : outgoing)
            budget.takeBack(view);
    return page;
}

std::shared_ptr<UIDescriptionViewSwitchController::SwitchControlSearches>
UIDescriptionViewSwitchController::sharedSearches(CFrame& frame)
{
    // One frame's at a time: the containers of a frame attach together.
    static std::weak_ptr<SwitchControlSearches> current;
    std::shared_ptr<SwitchControlSearches> shared = current.lock();
    if (!shared || &shared->getFrame() != &frame) {
        shared = std::make_shared<SwitchControlSearches>(frame);
        current = shared;
    }
    return shared;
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
    CViewContainer* parentContainer = parent ? parent->asViewContainer() : nullptr;
    CControl* control = nullptr;
    if (CFrame* frame = switchContainer->getFrame()) {
        searches = sharedSearches(*frame);
        control = searches->find(parentContainer, switchControlTag);
    } else {
        control = findControlForTag(parentContainer, switchControlTag, false);
    }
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
    searches.reset();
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
    const auto count = static_cast<int32_t>(std::min<size_t>(nameCount, INT32_MAX));
    float value = control->getValueNormalized();
    // Whatever the control holds, the page is one of the names.
    if (!(value >= 0.f))
        value = 0.f;
    value = std::min(value, 1.f);
    const auto index =
        std::min(count - 1, static_cast<int32_t>(static_cast<float>(count) * value));
    if (index == currentIndex)
        return;
    if (!switchContainer) {
        currentIndex = index;
        return;
    }
    // A page that cannot be built leaves the one shown, and its index.
    switchContainer->setCurrentViewIndex(index);
    currentIndex = switchContainer->getCurrentViewIndex();
}

} // namespace LYRGUI
