#pragma once
// A controller that hands every question to the controller it was made over and
// gives its answer back; sub-controllers derive from it and override what they
// handle themselves. The parent is not owned and must outlive it. Without a parent
// it answers as the interface's defaults do.
#include <cstdint>
#include <string_view>

#include "lyrgui/uidescription/icontroller.h"

namespace LYRGUI {

class DelegationController : public IController {
public:
    explicit DelegationController(IController* parent) : parent(parent) {}

    void onValueChanged(CControl* control) override
    {
        if (parent)
            parent->onValueChanged(control);
    }
    int32_t onModifierClick(CControl* control, CButtonState buttons) override
    {
        return parent ? parent->onModifierClick(control, buttons) : 0;
    }
    void onBeginEdit(CControl* control) override
    {
        if (parent)
            parent->onBeginEdit(control);
    }
    void onEndEdit(CControl* control) override
    {
        if (parent)
            parent->onEndEdit(control);
    }
    void onTagWillChange(CControl* control) override
    {
        if (parent)
            parent->onTagWillChange(control);
    }
    void onTagDidChange(CControl* control) override
    {
        if (parent)
            parent->onTagDidChange(control);
    }
    int32_t tagForName(std::string_view name, int32_t registeredTag) const override
    {
        return parent ? parent->tagForName(name, registeredTag) : registeredTag;
    }
    IControlListener* listenerForName(std::string_view name) override
    {
        return parent ? parent->listenerForName(name) : this;
    }
    CView* createCustomView(const UIAttributes& attributes, const IUIDescription* description) override
    {
        return parent ? parent->createCustomView(attributes, description) : nullptr;
    }
    CView* verifyView(CView* view, const UIAttributes& attributes, const IUIDescription* description) override
    {
        return parent ? parent->verifyView(view, attributes, description) : view;
    }
    IController* createSubController(std::string_view name, const IUIDescription* description) override
    {
        return parent ? parent->createSubController(name, description) : nullptr;
    }

protected:
    IController* parent;
};

} // namespace LYRGUI
