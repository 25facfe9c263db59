/*
 * Creates multi-line labels and maps line layout, automatic height and vertical centring to them.
 * The layout travels as an index into one list of texts, which applying, reading and listing the
 * choices all share.
 */
#include "lyrgui/uidescription/viewcreator/multilinetextlabelcreator.h"

#include "lyrgui/lib/controls/cmultilinetextlabel.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"line-layout", List}, {"auto-height", Boolean}, {"vertical-centered", Boolean},
};

// Positions in this list are cast to and from CMultiLineTextLabel::LineLayout, so their order must
// match that enum. "truncate" is at index 1 and is applied as the layout with value 1.
const ListTexts& layoutTexts()
{
    // Static, so the strings outlive the call; listPossibleValues hands out pointers to strings.
    static const ListTexts texts{"clip", "truncate", "wrap"};
    return texts;
}

} // namespace

CView* MultiLineTextLabelCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CMultiLineTextLabel(CRect(0, 0, 100, 20));
}

bool MultiLineTextLabelCreator::applyAttributes(CView* view, const UIAttributes& attributes,
                                                const IUIDescription*) const
{
    auto* label = dynamic_cast<CMultiLineTextLabel*>(view);
    if (!label)
        return false;
    // A negative index means no text of the list was matched, and the label keeps its layout.
    if (const int32_t index = listIndexOf(layoutTexts(), attributes.findValue("line-layout")); index >= 0)
        label->setLineLayout(static_cast<CMultiLineTextLabel::LineLayout>(index));
    // Shared by both switches; each is set only when its own attribute could be read.
    bool flag = false;
    if (attributes.readBool("auto-height", flag))
        label->setAutoHeight(flag);
    if (attributes.readBool("vertical-centered", flag))
        label->setVerticalCentered(flag);
    return true;
}

bool MultiLineTextLabelCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType MultiLineTextLabelCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool MultiLineTextLabelCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                                   const IUIDescription*) const
{
    auto* label = dynamic_cast<CMultiLineTextLabel*>(view);
    if (!label)
        return false;
    // Returns the lookup's own result, so a layout without a text can be reported as a failure.
    if (name == "line-layout")
        return listTextAt(layoutTexts(), static_cast<int32_t>(label->getLineLayout()), value);
    if (name == "auto-height")
        value = boolText(label->getAutoHeight());
    else if (name == "vertical-centered")
        value = boolText(label->getVerticalCentered());
    else
        return false;
    return true;
}

bool MultiLineTextLabelCreator::listPossibleValues(const std::string& name,
                                                   std::vector<const std::string*>& values) const
{
    // The other two attributes are Booleans and have no list of choices.
    if (name != "line-layout")
        return false;
    appendListTexts(layoutTexts(), values);
    return true;
}

} // namespace LYRGUI::UIViewCreator
