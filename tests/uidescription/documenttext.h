#pragma once
// Document texts for the reader and writer tests: output streams that collect or
// refuse bytes, and a compact rendering of a node tree to compare trees by.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/detail/uinode.h"
#include "lyrgui/uidescription/streams.h"

namespace LYRGUI::TestPlatform {

// Collects what is written; after `capacity` bytes it takes no more.
class StringOutputStream : public OutputStream {
public:
    explicit StringOutputStream(size_t capacity = SIZE_MAX) : capacity(capacity) {}
    bool writeString(const std::string& text) override
    {
        return writeRaw(text.data(), static_cast<uint32_t>(text.size())) == text.size();
    }
    uint32_t writeRaw(const void* bytes, uint32_t count) override
    {
        ++writes;
        const size_t room = capacity - std::min(capacity, text.size());
        const size_t taken = std::min<size_t>(room, count);
        text.append(static_cast<const char*>(bytes), taken);
        return static_cast<uint32_t>(taken);
    }
    std::string text;
    size_t capacity;
    int writes{0};
};

// Name, attributes in their stored order, data text and children, one line each.
inline void dumpTree(const Detail::UINode& node, std::string& out, int level = 0)
{
    out.append(static_cast<size_t>(level) * 2, ' ');
    out += node.name();
    for (const auto& [key, value] : *node.attributes())
        out += " " + key + "=" + value;
    if (!node.dataText().empty())
        out += " [" + node.dataText() + "]";
    out += "\n";
    for (const Detail::UINode* child : node.children())
        dumpTree(*child, out, level + 1);
}

inline std::string dumpTree(const SharedPointer<Detail::UINode>& node)
{
    std::string out;
    if (node)
        dumpTree(*node, out);
    else
        out = "(none)";
    return out;
}

} // namespace LYRGUI::TestPlatform
