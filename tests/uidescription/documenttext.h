#pragma once
// Document texts for the reader and writer tests: output streams that collect or
// refuse bytes, a compact rendering of a node tree to compare trees by, and documents
// loaded from the body of their root.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/detail/uinode.h"
#include "lyrgui/uidescription/streams.h"
#include "lyrgui/uidescription/uidescription.h"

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

// A description loaded from the elements of its root, its provider let go; none when
// it does not load.
template <class Description = UIDescription>
SharedPointer<Description> loadXml(const std::string& body)
{
    const std::string xml = "<?xml version=\"1.0\"?>\n<lyrgui-ui-description>" + body + "</lyrgui-ui-description>\n";
    MemoryContentProvider provider(xml.data(), static_cast<uint32_t>(xml.size()));
    auto description = adoptNew<Description>(&provider);
    const bool loaded = description->load();
    description->setContentProvider(nullptr);
    return loaded ? description : nullptr;
}

// The piece count times, with the separator between them.
inline std::string repeated(std::string_view piece, size_t count, std::string_view separator)
{
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i)
            text += separator;
        text += piece;
    }
    return text;
}

inline std::string repeat(int count, const std::function<std::string(int)>& part)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part(i);
    return text;
}

} // namespace LYRGUI::TestPlatform
