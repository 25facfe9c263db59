/*
 * Builds bitmap-strip knobs and moves their attributes between documents and the view by joining
 * three sources: the inverse flag handled here, the multi-bitmap part and KnobBaseCreator. Each
 * method deals with its own piece and passes the rest on, so an attribute added here needs a
 * branch in apply, list, type and read alike.
 */
#include "lyrgui/uidescription/viewcreator/animknobcreator.h"

#include "lyrgui/lib/controls/cknob.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/multibitmapcontrolcreator.h"

namespace LYRGUI::UIViewCreator {

CView* AnimKnobCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CAnimKnob(CRect(), nullptr, -1, nullptr);
}

bool AnimKnobCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                      const IUIDescription* description) const
{
    auto* knob = dynamic_cast<CAnimKnob*>(view);
    // A view of another class is refused before anything on it changes.
    if (!knob)
        return false;
    if (bool inverse = false; attributes.readBool("inverse-bitmap", inverse))
        knob->setInverseBitmap(inverse);
    // The height first: the knob derives a count from it, which an explicit count replaces.
    MultiBitmapControlCreator::applyPart(view, attributes);
    return KnobBaseCreator::applyAttributes(view, attributes, description);
}

bool AnimKnobCreator::listAttributeNames(std::vector<std::string>& names) const
{
    names.emplace_back("inverse-bitmap");
    MultiBitmapControlCreator::listPart(names);
    return KnobBaseCreator::listAttributeNames(names);
}

AttributeValueType AnimKnobCreator::attributeTypeOf(const std::string& name) const
{
    if (name == "inverse-bitmap")
        return Boolean;
    // The knob base answers first; the multi-bitmap part is asked only about a name the base calls
    // Unknown.
    const AttributeValueType type = KnobBaseCreator::attributeTypeOf(name);
    return type != Unknown ? type : MultiBitmapControlCreator::typeOfPart(name);
}

bool AnimKnobCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                         const IUIDescription* description) const
{
    auto* knob = dynamic_cast<CAnimKnob*>(view);
    if (!knob)
        return false;
    if (name == "inverse-bitmap") {
        value = boolText(knob->getInverseBitmap());
        return true;
    }
    // The same precedence as in attributeTypeOf(): the part is tried only after the base has
    // returned false.
    return KnobBaseCreator::readAttributeValue(view, name, value, description) ||
           MultiBitmapControlCreator::readPart(view, name, value);
}

} // namespace LYRGUI::UIViewCreator
