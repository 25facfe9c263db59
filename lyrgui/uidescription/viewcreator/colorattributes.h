#pragma once
// A creator's colour attributes as a table of setters and getters of the class they
// reach: each named colour read from a document into the view, and read back out.
#include <cstddef>
#include <string>
#include <string_view>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/viewcreator/uiviewcreator.h"

namespace LYRGUI::UIViewCreator {

template <class Target>
struct ColorAttribute {
    const char* name;
    void (Target::*set)(const CColor&);
    const CColor& (Target::*get)() const;
};

// Every colour of the table the attributes name and the description resolves.
template <class Target, size_t N>
void applyColorAttributes(Target& target, const ColorAttribute<Target> (&table)[N], const UIAttributes& attributes,
                          const IUIDescription* description)
{
    for (const ColorAttribute<Target>& entry : table)
        if (CColor color; textToColor(attributes.findValue(entry.name), color, description))
            (target.*entry.set)(color);
}

// The table's entry of that name, or null.
template <class Target, size_t N>
const ColorAttribute<Target>* findColorAttribute(const ColorAttribute<Target> (&table)[N], std::string_view name)
{
    for (const ColorAttribute<Target>& entry : table)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

} // namespace LYRGUI::UIViewCreator
