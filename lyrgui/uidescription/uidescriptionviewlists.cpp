// View lists: the nodes that describe some built views, written as a compact JSON
// document and built again from one; and the way from a built view to its node.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/detail/uidescriptionimpl.h"
#include "lyrgui/uidescription/detail/uijsonpersistence.h"
#include "lyrgui/uidescription/detail/uixmlparser.h"
#include "lyrgui/uidescription/streams.h"
#include "lyrgui/uidescription/uidescription.h"

namespace LYRGUI {

using namespace Detail;

namespace {

// From built views to their nodes: a view's node sits at the view's position among
// its container's children, level by level down from the template's top. Where many
// views are asked about, each container's children are walked once for all of them.
class NodeFinder {
public:
    using TemplateNodes = std::function<UINode*(std::string_view name)>;
    explicit NodeFinder(TemplateNodes templateNodes) : templateNodes(std::move(templateNodes)) {}

    UINode* nodeFor(const CView* view)
    {
        if (!view)
            return nullptr;
        const CView* top = view;
        std::string templateName;
        while (top && !UIDescription::templateNameOfView(top, templateName))
            top = top->getParentView();
        if (!top)
            return nullptr;
        UINode* node = templateNodes(templateName);
        if (!node || top == view)
            return node;
        const CViewContainer* container = top->asViewContainer();
        if (!container) {
            LYRGUI_ASSERT_TEXT(container != nullptr, "container != nullptr", nullptr);
            return nullptr;
        }
        // The views between the top and the view, the outermost last.
        path.clear();
        for (const CView* step = view; step != top; step = step->getParentView())
            path.push_back(step);
        // Child views and child nodes go in step, position by position.
        for (auto step = path.rbegin(); step != path.rend(); ++step) {
            const size_t position = positionOf(*container, *step);
            if (position >= node->children().size())
                return nullptr;
            node = *(node->children().begin() + static_cast<std::ptrdiff_t>(position));
            if (*step == view)
                return node;
            container = (*step)->asViewContainer();
            if (!container)
                return nullptr;
        }
        return nullptr;
    }

private:
    static constexpr size_t kNotAChild = static_cast<size_t>(-1);
    // Children up to this many are searched; more are indexed once.
    static constexpr size_t kSearchedChildren = 32;

    size_t positionOf(const CViewContainer& container, const CView* child)
    {
        const auto& children = container.getChildren();
        auto known = positions.find(&container);
        if (known == positions.end()) {
            if (children.size() <= kSearchedChildren) {
                for (size_t i = 0; i < children.size(); ++i)
                    if (children[i].get() == child)
                        return i;
                return kNotAChild;
            }
            known = positions.emplace(&container, std::unordered_map<const CView*, size_t>()).first;
            known->second.reserve(children.size());
            for (size_t i = 0; i < children.size(); ++i)
                known->second.emplace(children[i].get(), i);
        }
        const auto found = known->second.find(child);
        return found == known->second.end() ? kNotAChild : found->second;
    }

    TemplateNodes templateNodes;
    std::vector<const CView*> path;
    std::unordered_map<const CViewContainer*, std::unordered_map<const CView*, size_t>> positions;
};

} // namespace

UINode* UIDescription::nodeForView(const CView* view) const
{
    if (!impl->root)
        return nullptr;
    return NodeFinder([this](std::string_view name) { return findTemplateNode(name); }).nodeFor(view);
}

bool UIDescription::storeViews(const ViewList& views, OutputStream& stream,
                               const SharedPointer<UIAttributes>& customAttributes) const
{
    // The nodes are shared with the tree, not copied.
    auto list = adoptNew<UIDescList>(false);
    if (impl->root) {
        NodeFinder finder([this](std::string_view name) { return findTemplateNode(name); });
        for (const auto& view : views) {
            if (UINode* node = finder.nodeFor(view))
                list->addChild(node);
        }
    }
    if (list->empty())
        return false;
    if (customAttributes) {
        auto custom = adoptNew<UINode>(kCustomSection, customAttributes);
        list->addChild(custom);
    }
    const auto root = adoptNew<UINode>(kViewListRootName, list, adoptNew<UIAttributes>());
    return writeDescriptionJson(stream, root.get(), false);
}

bool UIDescription::restoreViews(InputStream& stream, ViewList& views,
                                 SharedPointer<UIAttributes>* customAttributes)
{
    InputStreamContentProvider provider(stream);
    const SharedPointer<UINode> root = readDescriptionJson(provider);
    if (root) {
        for (UINode* child : root->children()) {
            if (child->name() == kCustomSection) {
                if (customAttributes)
                    *customAttributes = child->sharedAttributes();
                continue;
            }
            if (CView* view = createViewFromNode(child))
                views.push_back(SharedPointer<CView>::adopt(view));
        }
    }
    return !views.empty();
}

} // namespace LYRGUI
