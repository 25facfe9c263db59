#pragma once
// The creator of rocker switches: the multi-bitmap attributes only.
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/multibitmapcontrolcreator.h"

namespace LYRGUI::UIViewCreator {

class RockerSwitchCreator final : public MultiBitmapControlCreator {
public:
    RockerSwitchCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CRockerSwitch"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Rocker Switch"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
