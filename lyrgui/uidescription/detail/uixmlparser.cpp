/*
 * Turns the parser's callbacks into a tree of nodes. startElement has makeNode choose the node
 * kind by the parent, hangs the node under the top of nodeStack and pushes it; characterData
 * appends to that top node and endElement pops it. A wrong element name or an exceeded bound goes
 * through stop, after which the callbacks do nothing and readDocument returns no root.
 */
#include "lyrgui/uidescription/detail/uixmlparser.h"

#include <cstring>
#include <string_view>

#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/detail/uibitmapnode.h"
#include "lyrgui/uidescription/detail/uicolornode.h"
#include "lyrgui/uidescription/detail/uicontroltagnode.h"
#include "lyrgui/uidescription/detail/uifontnode.h"
#include "lyrgui/uidescription/detail/uigradientnode.h"
#include "lyrgui/uidescription/detail/uivariablenode.h"

namespace LYRGUI::Detail {
namespace {

// Entities may expand the text; twice the plain limit still bounds the tree.
constexpr uint64_t kMaxDeliveredBytes = 2 * kMaxDocumentBytes;

SharedPointer<UIAttributes> attributeSet(const char** attributes, uint64_t& delivered)
{
    if (!attributes)
        return adoptNew<UIAttributes>();
    // Names and values alternate in the array, so both count towards the bound.
    for (const char** p = attributes; *p; ++p)
        delivered += std::strlen(*p);
    return SharedPointer<UIAttributes>::adopt(new UIAttributes(attributes));
}

bool isIndexedSection(std::string_view name)
{
    return name == "bitmaps" || name == "colors" || name == "control-tags";
}

bool isPlainSection(std::string_view name)
{
    return name == "fonts" || name == "template" || name == "custom" || name == "variables" ||
           name == "gradients";
}

} // namespace

UIXMLParser::UIXMLParser() = default;

UIXMLParser::~UIXMLParser() noexcept
{
    // The stack holds plain pointers to nodes that the tree under root keeps alive, so it is
    // emptied first.
    nodeStack.clear();
    root.reset();
}

SharedPointer<UINode> UIXMLParser::readDocument(IContentProvider* provider)
{
    bool parsed = false;
    {
        Xml::Parser parser;
        parsed = parser.parseProvider(provider, this);
    }
    nodeStack.clear();
    SharedPointer<UINode> result;
    // A halted parse leaves a partial tree, which must not be handed out.
    if (parsed && !halted)
        result = root;
    root.reset();
    return result;
}

void UIXMLParser::stop(Xml::Parser* parser)
{
    // The flag is needed besides halt(), because expat may still deliver a callback after it was
    // told to stop, such as the end of an empty element.
    halted = true;
    if (parser)
        parser->halt();
}

// Returns null only after stop() was called. The attributes are copied and counted only once the
// name is accepted.
UINode* UIXMLParser::makeNode(Xml::Parser* parser, const char* elementName, const char** attributes)
{
    const std::string_view name(elementName);
    UINode* parent = nodeStack.back();
    if (viewList) {
        if (name != "view" && name != "custom") {
            stop(parser);
            return nullptr;
        }
        return new UINode(name, attributeSet(attributes, deliveredBytes));
    }
    if (parent == root.get()) {
        if (isIndexedSection(name))
            return new UINode(name, attributeSet(attributes, deliveredBytes), true);
        if (isPlainSection(name))
            return new UINode(name, attributeSet(attributes, deliveredBytes));
        stop(parser);
        return nullptr;
    }
    // From here the parent's name alone decides, at whatever depth: below any element named
    // "colors" only "color" is accepted. Other parents, such as "template", take any name.
    const std::string& parentName = parent->name();
    const auto entry = [&](const char* entryName, auto make) -> UINode* {
        if (name != entryName) {
            stop(parser);
            return nullptr;
        }
        return make(attributeSet(attributes, deliveredBytes));
    };
    using Set = const SharedPointer<UIAttributes>&;
    if (parentName == "bitmaps")
        return entry("bitmap", [&](Set set) { return new UIBitmapNode(name, set); });
    if (parentName == "fonts")
        return entry("font", [&](Set set) { return new UIFontNode(name, set); });
    if (parentName == "colors")
        return entry("color", [&](Set set) { return new UIColorNode(name, set); });
    if (parentName == "control-tags")
        return entry("control-tag", [&](Set set) { return new UIControlTagNode(name, set); });
    if (parentName == "variables")
        return entry("var", [&](Set set) { return new UIVariableNode(name, set); });
    if (parentName == "gradients")
        return entry("gradient", [&](Set set) { return new UIGradientNode(name, set); });
    return new UINode(name, attributeSet(attributes, deliveredBytes));
}

void UIXMLParser::startElement(Xml::Parser* parser, const char* elementName, const char** attributes)
{
    if (halted || !elementName)
        return;
    // No node is open: either the root has not come yet or it is closed already. A root may sit
    // inside foreign elements, which are only counted; a second root is ignored like them.
    if (!root || nodeStack.empty()) {
        const std::string_view name(elementName);
        if (!root && (name == kDescriptionRootName || name == kViewListRootName)) {
            root = adoptNew<UINode>(name, attributeSet(attributes, deliveredBytes));
            nodeStack.push_back(root.get());
            viewList = name == kViewListRootName;
            nodeCount = 1;
        } else {
            ++ignoredDepth;
        }
        return;
    }
    // The new node would be at level size() + 1, so a full stack already refuses it.
    if (nodeStack.size() >= kMaxNestingDepth || nodeCount >= kMaxDocumentNodes) {
        stop(parser);
        return;
    }
    UINode* node = makeNode(parser, elementName, attributes);
    if (!node)
        return;
    ++nodeCount;
    nodeStack.back()->children().addChild(node);
    nodeStack.push_back(node);
    if (deliveredBytes > kMaxDeliveredBytes)
        stop(parser);
}

void UIXMLParser::endElement(Xml::Parser*, const char*)
{
    if (halted)
        return;
    // Every element opened inside the root got a node or halted the parse, so an end tag belongs
    // to an ignored element only while the stack is empty.
    if (nodeStack.empty()) {
        if (ignoredDepth > 0)
            --ignoredDepth;
        return;
    }
    if (nodeStack.back() == root.get())
        viewList = false;
    nodeStack.pop_back();
}

void UIXMLParser::characterData(Xml::Parser* parser, const char* text, int32_t length)
{
    if (halted || nodeStack.empty() || !text || length <= 0)
        return;
    // Counted before filtering, so dropped white space uses up the bound too.
    deliveredBytes += static_cast<uint64_t>(length);
    if (deliveredBytes > kMaxDeliveredBytes) {
        stop(parser);
        return;
    }
    UINode* node = nodeStack.back();
    const char* runStart = nullptr;
    // Appends runs of kept bytes and drops the rest: "ab cd" adds "abcd". The loop goes one step
    // past the text, where byte is 0, so that a run reaching the end is appended as well. Text
    // split over several calls joins up the same way.
    for (int32_t i = 0; i <= length; ++i) {
        const auto byte = i < length ? static_cast<unsigned char>(text[i]) : 0;
        const bool kept = i < length && byte >= 0x21 && byte <= 0x7F;
        if (kept && !runStart)
            runStart = text + i;
        else if (!kept && runStart) {
            node->appendDataText(std::string_view(runStart, static_cast<size_t>(text + i - runStart)));
            runStart = nullptr;
        }
    }
}

// Comments make no node, so a tree that was read holds none.
void UIXMLParser::comment(Xml::Parser*, const char*) {}

} // namespace LYRGUI::Detail
