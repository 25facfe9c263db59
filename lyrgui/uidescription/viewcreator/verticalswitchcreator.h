#pragma once
// The creator of vertical switches.
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/switchbasecreator.h"

namespace LYRGUI::UIViewCreator {

class VerticalSwitchCreator final : public SwitchBaseCreator {
public:
    VerticalSwitchCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CVerticalSwitch"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Vertical Switch"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
