/*
 * Loads a description tree from JSON and writes one back. For reading, readDescriptionJson lets
 * rapidjson pull bytes from a JsonContentProviderStream and send events to UIJsonReader, which
 * keeps two stacks: states says which container is open, nodes which tree node receives strings
 * and children. A handler method that returns false ends the parse, and no tree is returned. For
 * writing, TreeWriter walks the tree and drives a rapidjson writer whose bytes go through
 * JsonOutputStreamAdapter. Both sides share one layout, so a change to what section writes needs a
 * matching state or key in startObject, startSection or string.
 */
#include "lyrgui/uidescription/detail/uijsonpersistence.h"

#include "lyrgui/lib/assertion.h"

// rapidjson's own checks go to the library's hook instead of aborting the host.
#define RAPIDJSON_ASSERT(x) LYRGUI_ASSERT_TEXT(x, #x, nullptr)

#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/detail/uibitmapnode.h"
#include "lyrgui/uidescription/detail/uicolornode.h"
#include "lyrgui/uidescription/detail/uicontroltagnode.h"
#include "lyrgui/uidescription/detail/uifontnode.h"
#include "lyrgui/uidescription/detail/uigradientnode.h"
#include "lyrgui/uidescription/detail/uivariablenode.h"
#include "lyrgui/uidescription/icontentprovider.h"
#include "lyrgui/uidescription/streams.h"

namespace LYRGUI::Detail {

// The container the parser is in, which decides what the next string or object means. Gradient is
// the one state that an array opens and closes; the others belong to objects, apart from Start.
enum class UIJsonReaderState : int32_t {
    Start = 0,
    Document = 1,
    Root = 2,
    Bitmaps = 3,
    Fonts = 4,
    Colors = 5,
    Gradients = 6,
    ControlTags = 7,
    Custom = 8,
    Variables = 9,
    Templates = 10,
    Bitmap = 11,
    Font = 12,
    Gradient = 13,
    Template = 14,
    Children = 15,
    View = 16,
    Entry = 17,
    TemplateAttributes = 18,
};

// The provider as rapidjson's input: 1024 bytes at a time, a 0 byte at the end.
class JsonContentProviderStream {
public:
    using Ch = char;

    // The first fill runs after all members have their initial values, so Peek has a byte before
    // the first Take.
    explicit JsonContentProviderStream(IContentProvider& provider) : provider(provider) { fill(); }

    Ch Peek() const { return current; }
    // unread counts the current byte too. With 3 bytes filled, current is buffer[0]; the first
    // Take leaves unread at 2 and moves to buffer[3 - 2], and the third leaves 0 and fetches the
    // next block. At the end of input it returns 0 again and again, and Tell stands still.
    Ch Take()
    {
        const Ch c = current;
        if (unread > 0) {
            ++consumed;
            --unread;
            if (unread > 0)
                current = buffer[filled - unread];
            else
                fill();
        }
        return c;
    }
    size_t Tell() const { return consumed; }

    // The reader never writes into its input.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch*) { return 0; }

    bool exceededLimit() const { return tooLarge; }

private:
    void fill()
    {
        uint32_t count = tooLarge ? 0 : provider.readRawData(buffer, sizeof(buffer));
        // An error or an impossible count is treated as the end of input, which keeps the index in
        // Take inside the buffer.
        if (count == streamError || count > sizeof(buffer))
            count = 0;
        total += count;
        // The block that crosses the limit is dropped whole and the parser sees the end of input.
        // Take refills as soon as a block's last byte is taken, so this can also happen after the
        // document's closing brace; that is why readDescriptionJson asks exceededLimit besides the
        // parse result.
        if (total > kMaxDocumentBytes) {
            tooLarge = true;
            count = 0;
        }
        filled = unread = count;
        current = count > 0 ? buffer[0] : 0;
    }

    Ch current{0};
    size_t consumed{0};
    IContentProvider& provider;
    char buffer[1024];
    uint32_t unread{0};
    uint32_t filled{0};
    uint64_t total{0};
    bool tooLarge{false};
};

// The event handler that builds the tree. current equals states.back() between events, and key
// holds the latest key until a value uses it up. A node goes on the stack when its object or array
// opens and comes off when that closes.
class UIJsonReader {
public:
    using State = UIJsonReaderState;
    using Ch = char;

    // Returns a further reference, so the tree outlives the handler.
    SharedPointer<UINode> takeRoot() { return root; }
    ~UIJsonReader() noexcept
    {
        nodes.clear();
        root.reset();
    }

    // Values in this format are strings, objects and gradient arrays. "size": "12" loads, while
    // "size": 12 reaches one of these methods and ends the parse.
    bool Null() { return false; }
    bool Bool(bool) { return false; }
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const Ch*, rapidjson::SizeType, bool) { return false; }

    bool Key(const Ch* text, rapidjson::SizeType length, bool)
    {
        if (holdsNul(text, length) || !isUtf8(text, length))
            return false;
        // Copied because rapidjson's text is only good during the call, while the key is needed at
        // the next event.
        key.assign(text, length);
        return true;
    }

    bool StartObject()
    {
        const bool accepted = startObject();
        // Cleared so that an object inside an array, which has no key of its own, does not inherit
        // an older one; the Gradient state checks for an empty key.
        key.clear();
        return accepted;
    }

    bool StartArray()
    {
        bool accepted = false;
        // The key in front of the array is the gradient's name; the objects inside it become its
        // stops.
        if (current == State::Gradients)
            accepted = push(new UIGradientNode("gradient", named(key))) && enter(State::Gradient);
        key.clear();
        return accepted;
    }

    bool String(const Ch* text, rapidjson::SizeType length, bool)
    {
        if (holdsNul(text, length) || !isUtf8(text, length))
            return false;
        const std::string_view value(text, length);
        const bool accepted = string(value);
        key.clear();
        return accepted;
    }

    bool EndObject(rapidjson::SizeType)
    {
        // Start is never popped, so states.back() below has an element.
        if (states.size() <= 1)
            return false;
        const State ending = current;
        states.pop_back();
        current = states.back();
        // These states were entered without a push, so no node may be popped for them. Closing a
        // template's "children" leaves the template current until its own object ends.
        if (ending == State::Templates || ending == State::Children ||
            ending == State::TemplateAttributes)
            return true;
        // The root's object has popped the last node, so the one object that may still close is
        // the outermost, which leads back to Start.
        if (nodes.empty())
            return current == State::Start;
        nodes.pop_back();
        return true;
    }

    bool EndArray(rapidjson::SizeType)
    {
        if (current != State::Gradient || nodes.empty() || states.size() <= 1)
            return false;
        states.pop_back();
        current = states.back();
        nodes.pop_back();
        return true;
    }

private:
    // An escaped NUL is valid JSON but no text of the tree can hold it.
    static bool holdsNul(const Ch* text, rapidjson::SizeType length)
    {
        return std::memchr(text, 0, length) != nullptr;
    }

    // rapidjson checks the document's bytes but not what an escape decodes to: an
    // escaped lone low surrogate comes out as three bytes that are not UTF-8. The
    // text is held to the same check as the bytes.
    static bool isUtf8(const Ch* text, rapidjson::SizeType length)
    {
        // Validate copies what it reads to an output; only its verdict matters here.
        struct Discard {
            void Put(Ch) {}
        } discard;
        rapidjson::MemoryStream stream(text, length);
        // Each turn checks one code point. A sequence cut off at the end of the text meets the 0
        // byte that the stream gives there and fails.
        while (stream.Tell() < length) {
            if (!rapidjson::UTF8<Ch>::Validate(stream, discard))
                return false;
        }
        return true;
    }

    static SharedPointer<UIAttributes> named(const std::string& name)
    {
        auto set = adoptNew<UIAttributes>();
        set->storeValue("name", name);
        return set;
    }

    bool canAdd()
    {
        // The root is on the stack too, so the depth includes it. A refused node is not counted.
        if (nodes.size() >= kMaxNestingDepth || nodeCount >= kMaxDocumentNodes)
            return false;
        ++nodeCount;
        return true;
    }

    // Appends the node to the current one and makes it current; takes the reference.
    bool push(UINode* node)
    {
        if (nodes.empty() || !canAdd()) {
            // The caller's new left one reference, and nobody else has taken it yet.
            node->release();
            return false;
        }
        // The parent's list now keeps the node alive, so the stack can hold a plain pointer.
        nodes.back()->children().addChild(node);
        nodes.push_back(node);
        return true;
    }

    // As push, but the node does not become current: its value was a string, so no closing event
    // would take it off the stack.
    bool append(UINode* node)
    {
        if (nodes.empty() || !canAdd()) {
            node->release();
            return false;
        }
        nodes.back()->children().addChild(node);
        return true;
    }

    bool enter(State state)
    {
        // Each node opens at most two states, so this bound is never the first hit.
        if (states.size() > 2 * kMaxNestingDepth + 4)
            return false;
        states.push_back(state);
        current = state;
        return true;
    }

    bool startObject()
    {
        switch (current) {
        case State::Start: return enter(State::Document);
        case State::Document:
            LYRGUI_ASSERT_TEXT(key == "lyrgui-ui-description" || key == "lyrgui-ui-description-view-list",
                               "keyStr == \"lyrgui-ui-description\" || keyStr == "
                               "\"lyrgui-ui-description-view-list\"",
                               nullptr);
            // Nodes still open here would mix two trees.
            if (!nodes.empty())
                return false;
            root = adoptNew<UINode>(key, adoptNew<UIAttributes>());
            nodes.push_back(root.get());
            // A further object beside the first replaces root, but the count goes on, so the limit
            // covers the whole document.
            nodeCount = std::max<size_t>(nodeCount, 1);
            return enter(State::Root);
        case State::Root: return startSection();
        case State::Bitmaps: return push(new UIBitmapNode("bitmap", named(key))) && enter(State::Bitmap);
        case State::Fonts: return push(new UIFontNode("font", named(key))) && enter(State::Font);
        case State::Custom: return push(new UINode("attributes", named(key))) && enter(State::Entry);
        case State::Templates:
            return push(new UINode("template", named(key))) && enter(State::Template);
        case State::Bitmap:
            LYRGUI_ASSERT_TEXT(key == "data", "keyStr == keyDataStr", nullptr);
            // A bitmap's "data" object becomes a child node of that name; its strings are handled
            // in the Entry state.
            return push(new UINode(key)) && enter(State::Entry);
        case State::Gradient:
            LYRGUI_ASSERT_TEXT(key.empty(), "keyStr.empty ()", nullptr);
            return push(new UINode("color-stop")) && enter(State::Entry);
        case State::Template:
            // Neither "attributes" nor "children" makes a node, so strings in the first land in
            // the template and objects in the second become its views.
            if (key == "attributes")
                return enter(State::TemplateAttributes);
            if (key == "children")
                return enter(State::Children);
            // Any other object would leave its nodes on the stack.
            return false;
        case State::Children:
            // The key is not kept: a view's class has to be among its attributes, where nodeObject
            // writes it.
            return push(new UINode("view", adoptNew<UIAttributes>())) && enter(State::View);
        // Both "attributes" and "children" of a view lead here. Strings inside are stored in the
        // view, as nodes.back() is still the view, and objects inside become child views.
        case State::View: return enter(State::Children);
        default: return false;
        }
    }

    bool startSection()
    {
        // No section node is made: templates hang directly on the root. Objects under "views"
        // become "template" nodes as well, with the key as their name.
        if (key == "templates" || key == "views")
            return enter(State::Templates);
        static constexpr std::pair<std::string_view, State> kSections[] = {
            {"bitmaps", State::Bitmaps},   {"fonts", State::Fonts},
            {"colors", State::Colors},     {"gradients", State::Gradients},
            {"control-tags", State::ControlTags}, {"custom", State::Custom},
            {"variables", State::Variables},
        };
        for (const auto& [name, state] : kSections) {
            if (key != name)
                continue;
            // Entries of these sections are kept in a list with a name index; string reports a
            // later change of name to it.
            const bool indexed = state == State::Bitmaps || state == State::Colors ||
                                 state == State::ControlTags;
            return push(new UINode(key, nullptr, indexed)) && enter(state);
        }
        // An unknown section ends the parse instead of being skipped.
        return false;
    }

    // For sections whose entries are plain strings. In "colors", "red": "#ff0000ff" becomes a
    // "color" node with "name" red and "rgba" #ff0000ff.
    template <class Node>
    bool appendEntry(const char* nodeName, const char* valueName, std::string_view value)
    {
        auto set = named(key);
        set->storeValue(valueName, value);
        return append(new Node(nodeName, set));
    }

    bool string(std::string_view value)
    {
        switch (current) {
        // There is no node yet that could take a string.
        case State::Start:
        case State::Document: return false;
        case State::Colors: return appendEntry<UIColorNode>("color", "rgba", value);
        case State::ControlTags: return appendEntry<UIControlTagNode>("control-tag", "tag", value);
        case State::Variables: return appendEntry<UIVariableNode>("var", "value", value);
        default: break;
        }
        if (nodes.empty())
            return false;
        UINode* node = nodes.back();
        // In an Entry "data" is the node's text and not an attribute. Elsewhere, as directly in a
        // font or bitmap, it is stored like any other key.
        if (current == State::Entry && key == "data") {
            node->setDataText(std::string(value));
            return true;
        }
        // The old name is copied before storeValue replaces it. In "bitmaps", an entry opened as
        // "a" that contains "name": "b" was added under a, and the section must learn that a
        // became b.
        const std::string* old = key == "name" ? node->attributes()->findValue(key) : nullptr;
        const std::string oldName = old ? *old : std::string();
        node->attributes()->storeValue(key, value);
        // A renamed entry stays findable in an indexed section.
        if (key == "name" && nodes.size() >= 2)
            nodes[nodes.size() - 2]->notifyChildAttributeChange(node, key, oldName);
        return true;
    }

    SharedPointer<UINode> root;
    // The path from the root to the open node. The pointers own nothing: root and the parents'
    // child lists do.
    std::deque<UINode*> nodes;
    std::deque<State> states{State::Start};
    State current{State::Start};
    std::string key;
    // Counts over the whole document and does not fall when a node closes.
    size_t nodeCount{0};
};

SharedPointer<UINode> readDescriptionJson(IContentProvider& provider)
{
    JsonContentProviderStream stream(provider);
    UIJsonReader handler;
    // With the iterative flag nesting does not deepen the call stack. Parsing stops after the
    // outermost object, so text behind it is not judged.
    rapidjson::Reader reader;
    // The document is UTF-8: a string that is not stops the reading.
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag |
                                rapidjson::kParseValidateEncodingFlag;
    const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, handler);
    if (result.IsError() || stream.exceededLimit())
        return nullptr;
    // Still null for an empty outermost object, which parses without error but never makes a root.
    return handler.takeRoot();
}

namespace {

// rapidjson's output, one byte at a time; the first failed write is remembered.
class JsonOutputStreamAdapter {
public:
    using Ch = char;
    explicit JsonOutputStreamAdapter(OutputStream& stream) : stream(stream) {}
    void Put(Ch c)
    {
        // Put cannot report a failure to rapidjson, so later bytes are dropped and ok() tells the
        // outcome at the end.
        if (good && stream.writeRaw(&c, 1) != 1)
            good = false;
    }
    void Flush() {}
    bool ok() const { return good; }

private:
    OutputStream& stream;
    bool good{true};
};

// Writes through either rapidjson writer with the same code. The results of the writer's calls are
// not checked; a false from write means that the tree itself was refused, and part of the text may
// already be in the stream.
template <class Writer>
class TreeWriter {
public:
    explicit TreeWriter(Writer& writer) : writer(writer) {}

    bool write(const UINode& root)
    {
        writer.StartObject();
        key(root.name());
        writer.StartObject();
        attributes(root, {});

        std::vector<const UINode*> templates;
        std::vector<const UINode*> views;
        static constexpr const char* kSectionOrder[] = {"variables", "bitmaps",      "fonts", "colors",
                                                        "gradients", "control-tags", "custom"};
        // Children are sorted into slots first, so the output order follows kSectionOrder and not
        // the order in the tree.
        const UINode* sections[std::size(kSectionOrder)] = {};
        for (const UINode* child : root.children()) {
            const std::string& name = child->name();
            if (name == "template") {
                templates.push_back(child);
                continue;
            }
            if (name == "view") {
                views.push_back(child);
                continue;
            }
            if (name == "comment")
                continue;
            const auto* found = std::find(std::begin(kSectionOrder), std::end(kSectionOrder), name);
            // A child that has no place in the format fails the whole write rather than vanishing
            // from the output.
            if (found == std::end(kSectionOrder))
                return false;
            sections[found - std::begin(kSectionOrder)] = child;
        }
        for (size_t i = 0; i < std::size(kSectionOrder); ++i) {
            if (sections[i])
                section(kSectionOrder[i], *sections[i]);
        }
        if (!views.empty() && !nodeList("views", views, "class"))
            return false;
        if (!templates.empty() && !nodeList("templates", templates, "name"))
            return false;
        writer.EndObject();
        writer.EndObject();
        return true;
    }

private:
    void key(std::string_view text) { writer.Key(text.data(), static_cast<rapidjson::SizeType>(text.size())); }
    void string(std::string_view text)
    {
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }
    // The view points into the node's attributes and must not outlive a change to them. A missing
    // attribute reads as empty.
    static std::string_view textOf(const UINode& node, const char* name)
    {
        const std::string* value = node.attributes()->findValue(name);
        return value ? std::string_view(*value) : std::string_view();
    }

    // Sorted by name, empty values left out, and the names given left out.
    void attributes(const UINode& node, std::initializer_list<std::string_view> leftOut)
    {
        std::vector<const UIAttributes::Entry*> entries;
        for (const auto& entry : *node.attributes()) {
            if (entry.second.empty() ||
                std::find(leftOut.begin(), leftOut.end(), entry.first) != leftOut.end())
                continue;
            entries.push_back(&entry);
        }
        // Byte order gives the same text for the same attributes, whatever order the set yields.
        // "Zoom" comes before "alpha".
        std::sort(entries.begin(), entries.end(),
                  [](const auto* a, const auto* b) { return a->first < b->first; });
        for (const auto* entry : entries) {
            key(entry->first);
            string(entry->second);
        }
    }

    void entryKey(const UINode& entry, bool assertName)
    {
        const std::string* name = entry.nameAttribute();
        if (assertName)
            LYRGUI_ASSERT_TEXT(name != nullptr, "name", nullptr);
        key(name ? std::string_view(*name) : std::string_view());
    }

    // The shape depends on the section, to suit the reader's states: a string per entry for
    // variables, control tags and colors, an array of stops for gradients, and an object for the
    // rest.
    void section(std::string_view name, const UINode& node)
    {
        key(name);
        writer.StartObject();
        // Strings directly in a section are its own attributes.
        if (!node.attributes()->empty())
            attributes(node, {});
        for (const UINode* entry : node.children()) {
            if (entry->isBuiltIn())
                continue;
            if (name == "variables" || name == "control-tags") {
                entryKey(*entry, true);
                string(textOf(*entry, name == "variables" ? "value" : "tag"));
            } else if (name == "colors") {
                const std::string* rgba = entry->attributes()->findValue("rgba");
                const auto* colorNode = dynamic_cast<const UIColorNode*>(entry);
                LYRGUI_ASSERT_TEXT(rgba || colorNode, "colorNode", nullptr);
                if (!rgba && !colorNode)
                    continue;
                entryKey(*entry, true);
                // Both branches yield a temporary string that lives until the call returns, so the
                // view passed on stays valid.
                string(rgba ? *rgba : colorToString(colorNode->color()));
            } else if (name == "gradients") {
                entryKey(*entry, true);
                writer.StartArray();
                for (const UINode* stop : entry->children()) {
                    LYRGUI_ASSERT_TEXT(!stop->hasChildren(), "child->getChildren ().empty ()", nullptr);
                    writer.StartObject();
                    // The reader takes a stop's "data" as its text.
                    attributes(*stop, {"data"});
                    writer.EndObject();
                }
                writer.EndArray();
            } else {
                entryKey(*entry, false);
                writer.StartObject();
                // The name is already the key. A custom entry is read in the Entry state, where
                // "data" would come back as text, so that attribute is left out.
                if (name == "custom")
                    attributes(*entry, {"name", "data"});
                else
                    attributes(*entry, {"name"});
                // Only a bitmap's object may hold objects for the reader.
                if (name == "bitmaps") {
                    for (const UINode* child : entry->children()) {
                        LYRGUI_ASSERT_TEXT(!child->hasChildren(), "child->getChildren ().empty ()",
                                           nullptr);
                        key(child->name());
                        writer.StartObject();
                        attributes(*child, {"data"});
                        // The text takes the "data" key, which attributes was told to leave free,
                        // so the key appears once.
                        if (!child->dataText().empty()) {
                            key("data");
                            string(child->dataText());
                        }
                        writer.EndObject();
                    }
                }
                writer.EndObject();
            }
        }
        writer.EndObject();
    }

    bool nodeList(std::string_view name, const std::vector<const UINode*>& nodes, const char* keyName)
    {
        key(name);
        writer.StartObject();
        for (const UINode* node : nodes) {
            key(textOf(*node, keyName));
            // The root is level 1, so templates and views start at 2.
            if (!nodeObject(*node, 2))
                return false;
        }
        writer.EndObject();
        return true;
    }

    bool nodeObject(const UINode& node, size_t level)
    {
        // Bounds the recursion by the same depth the reader accepts: canAdd lets the stack grow to
        // kMaxNestingDepth nodes, and level counts the same nodes.
        if (level > kMaxNestingDepth)
            return false;
        writer.StartObject();
        key("attributes");
        writer.StartObject();
        attributes(node, {"name"});
        writer.EndObject();
        if (node.hasChildren()) {
            key("children");
            writer.StartObject();
            for (const UINode* child : node.children()) {
                // Siblings of one class give the same key twice. The reader makes a view per
                // object event, so neither is lost.
                key(textOf(*child, "class"));
                if (!nodeObject(*child, level + 1))
                    return false;
            }
            writer.EndObject();
        }
        writer.EndObject();
        return true;
    }

    Writer& writer;
};

} // namespace

bool writeDescriptionJson(OutputStream& stream, const UINode* root, bool indented)
{
    if (!root)
        return false;
    JsonOutputStreamAdapter out(stream);
    bool written = false;
    if (indented) {
        rapidjson::PrettyWriter<JsonOutputStreamAdapter> writer(out);
        writer.SetIndent('\t', 1);
        written = TreeWriter(writer).write(*root);
    } else {
        rapidjson::Writer<JsonOutputStreamAdapter> writer(out);
        written = TreeWriter(writer).write(*root);
    }
    // Both are needed: write cannot see failed bytes, and the adapter cannot see a refused tree.
    return written && out.ok();
}

} // namespace LYRGUI::Detail
