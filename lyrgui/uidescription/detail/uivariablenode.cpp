/*
 * Settles a variable's type and number once, on construction, from the "type" and "value"
 * attributes, while valueText looks the text up again on each call.
 */
#include "lyrgui/uidescription/detail/uivariablenode.h"

#include <cstring>

#include "lyrgui/uidescription/detail/numbertext.h"

namespace LYRGUI::Detail {

UIVariableNode::UIVariableNode(std::string_view name, const SharedPointer<UIAttributes>& attributes)
    : UINode(name, attributes)
{
    if (const std::string* typeText = this->attributes()->findValue("type")) {
        if (*typeText == "number")
            type = VariableType::Number;
        else if (*typeText == "string")
            type = VariableType::String;
    }
    const std::string* value = this->attributes()->findValue("value");
    if (!value || type == VariableType::String)
        return;
    const char* begin = value->c_str();
    const char* end = begin + std::strlen(begin);
    double read = 0.;
    // stop marks how far the reading got. Without a known "type", "12" is read to its end and
    // becomes a number, while "12px" stops short and becomes a string.
    const char* stop = readCDouble(begin, end, read);
    if (stop == begin)
        read = 0.;
    if (type == VariableType::Unknown)
        type = stop == end ? VariableType::Number : VariableType::String;
    if (type == VariableType::Number)
        number = read;
}

const std::string& UIVariableNode::valueText() const
{
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string empty;
    const std::string* value = attributes()->findValue("value");
    return value ? *value : empty;
}

} // namespace LYRGUI::Detail
