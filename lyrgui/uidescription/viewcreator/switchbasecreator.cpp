#include "lyrgui/uidescription/viewcreator/switchbasecreator.h"

#include "lyrgui/lib/controls/cswitch.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/multibitmapcontrolcreator.h"

namespace LYRGUI::UIViewCreator {

bool SwitchBaseCreator::applyAttributes(CView* view, const UIAttributes& attributes, const IUIDescription*) const
{
    auto* control = dynamic_cast<CSwitchBase*>(view);
    if (!control)
        return false;
    if (bool inverse = false; attributes.readBool("inverse-bitmap", inverse))
        control->setInverseBitmap(inverse);
    return MultiBitmapControlCreator::applyPart(view, attributes);
}

bool SwitchBaseCreator::listAttributeNames(std::vector<std::string>& names) const
{
    names.emplace_back("inverse-bitmap");
    MultiBitmapControlCreator::listPart(names);
    return true;
}

AttributeValueType SwitchBaseCreator::attributeTypeOf(const std::string& name) const
{
    return name == "inverse-bitmap" ? Boolean : MultiBitmapControlCreator::typeOfPart(name);
}

bool SwitchBaseCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                           const IUIDescription*) const
{
    auto* control = dynamic_cast<CSwitchBase*>(view);
    if (!control)
        return false;
    if (name == "inverse-bitmap") {
        value = boolText(control->getInverseBitmap());
        return true;
    }
    return MultiBitmapControlCreator::readPart(view, name, value);
}

} // namespace LYRGUI::UIViewCreator
