#pragma once
// A controller that hands every call to its parent: sub-controllers derive from it
// and override only what they change.
#include "lyrgui/uidescription/icontroller.h"

namespace LYRGUI {

class DelegationController : public IController {
public:
    // The parent is not owned and outlives this controller.
    explicit DelegationController(IController* parent) : parentController(parent) {}

    void onValueChanged(CControl* control) override { parentController->onValueChanged(control); }
    int32_t onModifierClick(CControl* control, CButtonState buttons) override
    {
        return parentController->onModifierClick(control, buttons);
    }
    void onBeginEdit(CControl* control) override { parentController->onBeginEdit(control); }
    void onEndEdit(CControl* control) override { parentController->onEndEdit(control); }
    void onTagWillChange(CControl* control) override { parentController->onTagWillChange(control); }
    void onTagDidChange(CControl* control) override { parentController->onTagDidChange(control); }
    int32_t tagForName(std::string_view name, int32_t registeredTag) const override
    {
        return parentController->tagForName(name, registeredTag);
    }
    IControlListener* listenerForName(std::string_view name) override
    {
        return parentController->listenerForName(name);
    }
    CView* createCustomView(const UIAttributes& attributes, const IUIDescription* description) override
    {
        return parentController->createCustomView(attributes, description);
    }
    CView* verifyView(CView* view, const UIAttributes& attributes, const IUIDescription* description) override
    {
        return parentController->verifyView(view, attributes, description);
    }
    IController* createSubController(std::string_view name, const IUIDescription* description) override
    {
        return parentController->createSubController(name, description);
    }

protected:
    IController* const parentController;
};

} // namespace LYRGUI
