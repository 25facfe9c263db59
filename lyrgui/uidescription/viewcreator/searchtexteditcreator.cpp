#include "lyrgui/uidescription/viewcreator/searchtexteditcreator.h"

#include "lyrgui/lib/controls/csearchtextedit.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"

namespace LYRGUI::UIViewCreator {

CView* SearchTextEditCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CSearchTextEdit(CRect(0, 0, 100, 20), nullptr, -1, nullptr, 0);
}

bool SearchTextEditCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                            const IUIDescription*) const
{
    auto* edit = dynamic_cast<CSearchTextEdit*>(view);
    if (!edit)
        return false;
    if (CPoint inset; attributes.readPoint("clearmark-inset", inset))
        edit->setClearMarkInset(inset);
    return true;
}

bool SearchTextEditCreator::listAttributeNames(std::vector<std::string>& names) const
{
    names.emplace_back("clearmark-inset");
    return true;
}

AttributeValueType SearchTextEditCreator::attributeTypeOf(const std::string& name) const
{
    return name == "clearmark-inset" ? Point : Unknown;
}

bool SearchTextEditCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                               const IUIDescription*) const
{
    auto* edit = dynamic_cast<CSearchTextEdit*>(view);
    if (!edit || name != "clearmark-inset")
        return false;
    value = UIAttributes::pointToText(edit->getClearMarkInset());
    return true;
}

} // namespace LYRGUI::UIViewCreator
