/*
 * Registers itself with the view factory on construction and supplies a bare CMovieButton. Its
 * attributes are handled by the inherited overrides, which find the button's IMultiBitmapControl
 * side by a cast.
 */
#pragma once
// The creator of movie buttons: the multi-bitmap attributes only.
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/multibitmapcontrolcreator.h"

namespace LYRGUI::UIViewCreator {

class MovieButtonCreator final : public MultiBitmapControlCreator {
public:
    MovieButtonCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CMovieButton"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Movie Button"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
