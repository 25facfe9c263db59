#pragma once
// The controller a description consults while it builds views: it may map control
// tag names, give listeners, make custom views and sub-controllers, and check or
// replace each view built. The defaults change nothing.
#include <cstdint>
#include <string_view>

#include "lyrgui/lib/controls/icontrollistener.h"

namespace LYRGUI {

class CView;
class IUIDescription;
class UIAttributes;

class IController : public IControlListener {
public:
    virtual int32_t tagForName(std::string_view name, int32_t registeredTag) const
    {
        (void)name;
        return registeredTag;
    }
    virtual IControlListener* listenerForName(std::string_view name)
    {
        (void)name;
        return this;
    }
    virtual CView* createCustomView(const UIAttributes& attributes, const IUIDescription* description)
    {
        (void)attributes;
        (void)description;
        return nullptr;
    }
    virtual CView* verifyView(CView* view, const UIAttributes& attributes,
                              const IUIDescription* description)
    {
        (void)attributes;
        (void)description;
        return view;
    }
    virtual IController* createSubController(std::string_view name, const IUIDescription* description)
    {
        (void)name;
        (void)description;
        return nullptr;
    }
};

} // namespace LYRGUI
