/*
 * Registers itself with the view factory on construction and supplies a bare CHorizontalSwitch. It
 * overrides just the names and create, so applying, listing and reading attributes stay with
 * SwitchBaseCreator.
 */
#pragma once
// The creator of horizontal switches.
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/switchbasecreator.h"

namespace LYRGUI::UIViewCreator {

class HorizontalSwitchCreator final : public SwitchBaseCreator {
public:
    HorizontalSwitchCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CHorizontalSwitch"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Horizontal Switch"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
