#pragma once
// The creator of on/off buttons, which have no attributes of their own.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class OnOffButtonCreator final : public ViewCreatorAdapter {
public:
    OnOffButtonCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "COnOffButton"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "OnOff Button"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
