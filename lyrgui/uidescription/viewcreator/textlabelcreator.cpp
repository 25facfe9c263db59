#include "lyrgui/uidescription/viewcreator/textlabelcreator.h"

#include "lyrgui/lib/controls/ctextlabel.h"
#include "lyrgui/uidescription/viewcreator/creatorsupport.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

constexpr AttributeSpec kAttributes[] = {{"title", String}, {"truncate-mode", List}};

// Documents write a line feed as a backslash and an n.
std::string replaceAll(const std::string& text, std::string_view from, std::string_view to)
{
    std::string result;
    size_t start = 0;
    for (size_t found; (found = text.find(from, start)) != std::string::npos; start = found + from.size())
        result.append(text, start, found - start).append(to);
    result.append(text, start, std::string::npos);
    return result;
}

} // namespace

CView* TextLabelCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CTextLabel(CRect(0, 0, 100, 20), nullptr, nullptr, 0);
}

bool TextLabelCreator::applyAttributes(CView* view, const UIAttributes& attributes, const IUIDescription*) const
{
    auto* label = dynamic_cast<CTextLabel*>(view);
    if (!label)
        return false;
    if (const std::string* title = attributes.findValue("title"))
        label->setText(Utf8Text(replaceAll(*title, "\\n", "\n")));
    if (const std::string* mode = attributes.findValue("truncate-mode"))
        label->setTextTruncateMode(textToTruncateMode(*mode));
    return true;
}

bool TextLabelCreator::listAttributeNames(std::vector<std::string>& names) const
{
    return appendNames(kAttributes, names);
}

AttributeValueType TextLabelCreator::attributeTypeOf(const std::string& name) const
{
    return typeIn(kAttributes, name);
}

bool TextLabelCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                          const IUIDescription*) const
{
    auto* label = dynamic_cast<CTextLabel*>(view);
    if (!label)
        return false;
    if (name == "title") {
        value = replaceAll(label->getText().getString(), "\n", "\\n");
    } else if (name == "truncate-mode") {
        const char* text = truncateModeText(label->getTextTruncateMode());
        value = text ? text : "";
    } else {
        return false;
    }
    return true;
}

bool TextLabelCreator::listPossibleValues(const std::string& name, std::vector<const std::string*>& values) const
{
    return name == "truncate-mode" && collectSharedListValues(name, values);
}

} // namespace LYRGUI::UIViewCreator
