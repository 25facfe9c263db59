/*
 * Registers itself with the view factory on construction and supplies a bare CKickButton. The
 * inherited overrides do the attribute work, reaching the button through its IMultiBitmapControl
 * side rather than its concrete type.
 */
#pragma once
// The creator of kick buttons: the multi-bitmap attributes only.
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/multibitmapcontrolcreator.h"

namespace LYRGUI::UIViewCreator {

class KickButtonCreator final : public MultiBitmapControlCreator {
public:
    KickButtonCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CKickButton"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Kick Button"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
