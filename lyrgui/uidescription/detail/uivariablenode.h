#pragma once
// A "var" entry: a number or a text, by its "type" or, without one, by whether its
// "value" reads wholly as a number.
#include <string>
#include <string_view>

#include "lyrgui/uidescription/detail/uinode.h"

namespace LYRGUI::Detail {

class UIVariableNode : public UINode {
public:
    enum class VariableType : int32_t { Number = 0, String = 1, Unknown = 2 };

    UIVariableNode(std::string_view name, const SharedPointer<UIAttributes>& attributes);

    VariableType valueType() const { return type; }
    double numberValue() const { return number; }
    // The empty text without "value".
    const std::string& valueText() const;

private:
    VariableType type{VariableType::Unknown};
    double number{0.};
};

} // namespace LYRGUI::Detail
