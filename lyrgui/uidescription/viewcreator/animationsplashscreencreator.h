/*
 * Declares a creator that registers itself with the view factory on construction and then answers
 * for "CAnimationSplashScreen". create() makes the view, applyAttributes() fills it from a
 * document and readAttributeValue() turns its state back into text.
 */
#pragma once
// The creator of animation splash screens: the splash view's bitmap and rect, and the
// animation's index and time.
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::UIViewCreator {

class AnimationSplashScreenCreator final : public ViewCreatorAdapter {
public:
    // The factory is given this very object from inside the constructor, so the instance has to
    // live as long as lookups can reach it.
    AnimationSplashScreenCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CAnimationSplashScreen"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "Animation Splash Screen"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace LYRGUI::UIViewCreator
