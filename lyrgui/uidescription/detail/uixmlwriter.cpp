/*
 * Writes a node tree as XML in two passes. Checker first walks the whole tree and applies the
 * reader's rules on names, characters, sections, nesting and node count; only then does Writer
 * send out the declaration and the elements. Both passes skip built-in nodes with everything below
 * them and leave out attributes with empty values, so a change to what one skips must be made in
 * the other. A failed write is remembered in Writer, which then sends nothing more.
 */
#include "lyrgui/uidescription/detail/uixmlwriter.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/detail/uicommentnode.h"
#include "lyrgui/uidescription/detail/uinode.h"
#include "lyrgui/uidescription/detail/uixmlparser.h"
#include "lyrgui/uidescription/streams.h"

namespace LYRGUI::Detail {
namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Counted in characters of data, before escaping and without the tabs.
constexpr size_t kDataLineLength = 82;

// ASCII names only: every XML parser reads them the same way.
bool isXmlName(std::string_view name)
{
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
        const bool inner = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        // The first character has the stricter rule: "view-2" passes, "2view" and "-view" do not.
        if (!(i == 0 ? start : inner))
            return false;
    }
    return true;
}

// Well-formed UTF-8 of characters that XML allows.
bool isXmlText(std::string_view text)
{
    // Unsigned bytes, so that lead bytes from 0x80 up compare as written below.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p;
        uint32_t c = 0;
        int extra = 0;
        if (lead < 0x80) {
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            c = lead & 0x1F;
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            c = lead & 0x0F;
            extra = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            c = lead & 0x07;
            extra = 3;
        } else {
            return false;
        }
        // The sequence needs extra + 1 bytes: E2 82 at the end of the text leaves 2 with extra 2,
        // and is refused before p[2] is read.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            c = (c << 6) | (p[i] & 0x3F);
        }
        // Refuses characters coded longer than needed, such as E0 80 80 for 0, and values past the
        // last code point: F4 90 80 80 gives 0x110000. Two-byte sequences need no test here, since
        // a lead of at least C2 already gives 0x80 or more.
        if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)))
            return false;
        // Leaves out the other control characters, the surrogates D800 to DFFF, and FFFE and FFFF.
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
        if (!allowed)
            return false;
        p += extra + 1;
    }
    return true;
}

// The reader keeps only these bytes of character data.
bool isDataText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x21 && byte <= 0x7F;
    });
}

bool isFixedSection(std::string_view name, const char*& entryName)
{
    // These pairs must match the entry names that UIXMLParser::makeNode accepts. entryName is set
    // only when a section is found.
    static constexpr std::pair<std::string_view, const char*> kSections[] = {
        {"bitmaps", "bitmap"},         {"fonts", "font"}, {"colors", "color"},
        {"control-tags", "control-tag"}, {"variables", "var"}, {"gradients", "gradient"},
    };
    for (const auto& [section, entry] : kSections) {
        if (name == section) {
            entryName = entry;
            return true;
        }
    }
    return false;
}

bool isRootSection(std::string_view name)
{
    const char* entry = nullptr;
    // Together the same eight names that the reader allows directly below the root.
    return isFixedSection(name, entry) || name == "template" || name == "custom";
}

// Told by type and not by name; null for any other node.
const UICommentNode* asComment(const UINode* node) { return dynamic_cast<const UICommentNode*>(node); }

std::vector<const UIAttributes::Entry*> sortedAttributes(const UINode& node)
{
    std::vector<const UIAttributes::Entry*> entries;
    for (const auto& entry : *node.attributes()) {
        // The pointers lead into the node's own attribute set and hold only while that set is
        // unchanged.
        if (!entry.second.empty())
            entries.push_back(&entry);
    }
    // Sorting by name makes the output independent of the order in which the set is walked.
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    return entries;
}

// Everything the reader would refuse or read differently, found before a byte is
// written.
class Checker {
public:
    // Meant for one call per object, since count is not set back.
    bool check(const UINode& root)
    {
        viewList = root.name() == kViewListRootName;
        if (root.isBuiltIn() || (!viewList && root.name() != kDescriptionRootName))
            return false;
        return checkNode(root, nullptr, 1);
    }

private:
    bool checkNode(const UINode& node, const UINode* parent, size_t level)
    {
        // The root is level 1, which matches the size of the reader's stack once a node is pushed.
        // Comment nodes count here although the reader makes none.
        if (++count > kMaxDocumentNodes || level > kMaxNestingDepth)
            return false;
        // A comment may stand anywhere below the root, so the section rules are not applied to it,
        // and its name, attributes and children are not looked at because none of them is written.
        if (const UICommentNode* comment = asComment(&node))
            return isXmlText(comment->dataText());
        if (!isXmlName(node.name()) || !isDataText(node.dataText()))
            return false;
        for (const auto& [name, value] : *node.attributes()) {
            if (!value.empty() && (!isXmlName(name) || !isXmlText(value)))
                return false;
        }
        if (parent) {
            const char* entryName = nullptr;
            // The same order of cases as in the reader: a view list takes only views at every
            // level, then come the sections below the root, then the entries of fixed sections at
            // any depth.
            if (viewList) {
                if (node.name() != "view" && node.name() != "custom")
                    return false;
            } else if (level == 2) {
                if (!isRootSection(node.name()))
                    return false;
            } else if (isFixedSection(parent->name(), entryName) && node.name() != entryName) {
                return false;
            }
        }
        for (const UINode* child : node.children()) {
            if (!child->isBuiltIn() && !checkNode(*child, &node, level + 1))
                return false;
        }
        return true;
    }

    bool viewList{false};
    size_t count{0};
};

class Writer {
public:
    explicit Writer(OutputStream& stream) : stream(stream) {}

    bool ok() const { return good; }

    void text(std::string_view bytes)
    {
        if (!good || bytes.empty())
            return;
        const auto count = static_cast<uint32_t>(bytes.size());
        // A short write counts as a failure; good never becomes true again.
        if (stream.writeRaw(bytes.data(), count) != count)
            good = false;
    }
    void byte(char c) { text(std::string_view(&c, 1)); }
    void tabs(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            byte('\t');
    }

    void attributeValue(std::string_view value)
    {
        // Both kinds of quote are escaped, though node() encloses values in double quotes.
        for (char c : value) {
            switch (c) {
            case '&': text("&amp;"); break;
            case '<': text("&lt;"); break;
            case '>': text("&gt;"); break;
            case '\'': text("&apos;"); break;
            case '"': text("&quot;"); break;
            // Literal white space would read back as blanks.
            case '\t': text("&#9;"); break;
            case '\n': text("&#10;"); break;
            case '\r': text("&#13;"); break;
            default: byte(c); break;
            }
        }
    }

    void dataBlock(std::string_view data, int32_t level)
    {
        tabs(level);
        size_t onLine = 0;
        for (char c : data) {
            switch (c) {
            case '&': text("&amp;"); break;
            case '<': text("&lt;"); break;
            // So that "]]>" never appears in character data.
            case '>': text("&gt;"); break;
            default: byte(c); break;
            }
            // Breaks the line after every 82 characters of data, so 100 characters give lines of
            // 82 and 18. The breaks and tabs do no harm because the reader drops white space from
            // data. Counting after a whole character is written keeps an entity from being split.
            if (++onLine == kDataLineLength) {
                byte('\n');
                tabs(level);
                onLine = 0;
            }
        }
        byte('\n');
    }

    void comment(std::string_view body)
    {
        text("<!--");
        // The body "a--b-" comes out as "a- -b- ".
        for (size_t i = 0; i < body.size(); ++i) {
            byte(body[i]);
            // "--" may not appear inside a comment, nor "-" before its end.
            if (body[i] == '-' && (i + 1 == body.size() || body[i + 1] == '-'))
                byte(' ');
        }
        text("-->\n");
    }

    // level is the indentation of this node and is back at its old value on return, also after a
    // failed write.
    void node(const UINode& node, int32_t& level)
    {
        if (node.isBuiltIn() || !good)
            return;
        tabs(level);
        if (const UICommentNode* c = asComment(&node)) {
            comment(c->dataText());
            return;
        }
        byte('<');
        text(node.name());
        for (const auto* entry : sortedAttributes(node)) {
            byte(' ');
            text(entry->first);
            text("=\"");
            attributeValue(entry->second);
            byte('"');
        }
        // The short form is only for nodes without any child; one whose children are all built in
        // still gets a start and an end tag.
        if (!node.hasChildren() && node.dataText().empty()) {
            text("/>\n");
            return;
        }
        text(">\n");
        ++level;
        if (!node.dataText().empty())
            dataBlock(node.dataText(), level);
        // The recursion is no deeper than the nesting limit that Checker enforced.
        for (const UINode* child : node.children())
            this->node(*child, level);
        --level;
        tabs(level);
        text("</");
        text(node.name());
        text(">\n");
    }

private:
    OutputStream& stream;
    bool good{true};
};

} // namespace

bool writeDescriptionXml(int32_t& level, OutputStream& stream, const UINode* root)
{
    level = 0;
    // The check is complete before the first byte, so a refused tree leaves the stream untouched.
    if (!root || !Checker().check(*root))
        return false;
    Writer writer(stream);
    writer.text(kDeclaration);
    writer.node(*root, level);
    return writer.ok();
}

} // namespace LYRGUI::Detail
