/*
 * Registers itself with the view factory on construction and supplies a bare CMovieBitmap.
 * Applying, listing, typing and reading attributes run through the inherited overrides, which need
 * the view to implement IMultiBitmapControl.
 */
#pragma once
// The creator of movie bitmaps: the multi-bitmap attributes only.
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/multibitmapcontrolcreator.h"

namespace LYRGUI::UIViewCreator {

class MovieBitmapCreator final : public MultiBitmapControlCreator {
public:
    MovieBitmapCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CMovieBitmap"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Movie Bitmap"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
