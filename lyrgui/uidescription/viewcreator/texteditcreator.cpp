#include "lyrgui/uidescription/viewcreator/texteditcreator.h"

#include "lyrgui/lib/controls/ctextedit.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {
    {"secure-style", Boolean},
    {"immediate-text-change", Boolean},
    {"style-doubleclick", Boolean},
    {"placeholder-title", String},
};

} // namespace

CView* TextEditCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CTextEdit(CRect(0, 0, 100, 20), nullptr, -1, nullptr, nullptr, 0);
}

bool TextEditCreator::applyAttributes(CView* view, const UIAttributes& attributes, const IUIDescription*) const
{
    auto* edit = dynamic_cast<CTextEdit*>(view);
    if (!edit)
        return false;
    bool flag = false;
    if (attributes.readBool("secure-style", flag))
        edit->setSecureStyle(flag);
    if (attributes.readBool("immediate-text-change", flag))
        edit->setImmediateTextChange(flag);
    uint32_t style = static_cast<uint32_t>(edit->getStyle());
    setFlagFromBoolText(attributes.findValue("style-doubleclick"), CTextEdit::kDoubleClickStyle, style);
    edit->setStyle(static_cast<int32_t>(style));
    if (const std::string* text = attributes.findValue("placeholder-title"))
        edit->setPlaceholderString(Utf8Text(*text));
    return true;
}

bool TextEditCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType TextEditCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool TextEditCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                         const IUIDescription*) const
{
    auto* edit = dynamic_cast<CTextEdit*>(view);
    if (!edit)
        return false;
    if (name == "secure-style")
        value = boolText(edit->getSecureStyle());
    else if (name == "immediate-text-change")
        value = boolText(edit->getImmediateTextChange());
    else if (name == "style-doubleclick")
        value = boolText((edit->getStyle() & CTextEdit::kDoubleClickStyle) != 0);
    else if (name == "placeholder-title")
        value = edit->getPlaceholderString().getString();
    else
        return false;
    return true;
}

} // namespace LYRGUI::UIViewCreator
