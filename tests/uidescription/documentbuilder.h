#pragma once
// Hand-made documents for description tests, given to a description the way loading
// gives it the tree it read.
#include <initializer_list>
#include <string>
#include <utility>

#include "lyrgui/uidescription/detail/uinode.h"
#include "lyrgui/uidescription/uidescription.h"

namespace LYRGUI {

struct UIDescriptionTestAccess {
    static bool adoptRoot(UIDescription& description, const SharedPointer<Detail::UINode>& root)
    {
        return description.adoptRootNode(root);
    }
    // The private state, for what a test counts.
    static const UIDescription::Impl& state(const UIDescription& description) { return *description.impl; }
};

namespace TestPlatform {

using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

inline SharedPointer<UIAttributes> attributeSet(Pairs pairs)
{
    auto set = adoptNew<UIAttributes>();
    for (const auto& [key, value] : pairs)
        set->storeValue(key, value);
    return set;
}

inline SharedPointer<Detail::UINode> makeRoot()
{
    return adoptNew<Detail::UINode>("lyrgui-ui-description");
}

// The section of that name below the root, made (with a name index) when missing.
inline Detail::UINode& section(Detail::UINode& root, const char* name)
{
    if (Detail::UINode* found = root.children().findChildByNodeName(name))
        return *found;
    auto* node = new Detail::UINode(name, nullptr, true);
    root.children().addChild(node);
    return *node;
}

// Appends a node of kind Node; the section holds it.
template <class Node = Detail::UINode>
Node& addNode(Detail::UINode& parent, const char* nodeName, Pairs pairs)
{
    auto* node = new Node(nodeName, attributeSet(pairs));
    parent.children().addChild(node);
    return *node;
}

inline std::vector<std::string> texts(const UIDescriptionNameList& names)
{
    std::vector<std::string> result;
    for (const std::string* name : names)
        result.push_back(*name);
    return result;
}

} // namespace TestPlatform
} // namespace LYRGUI
