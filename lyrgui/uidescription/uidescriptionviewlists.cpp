// View lists: the nodes that describe some built views, written as a compact JSON
// document and built again from one; and the way from a built view to its node.
#include <string>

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

UINode* UIDescription::nodeForView(const CView* view) const
{
    if (!view || !impl->root)
        return nullptr;
    const CView* top = view;
    std::string templateName;
    while (top && !templateNameOfView(top, templateName))
        top = top->getParentView();
    if (!top)
        return nullptr;
    UINode* node = findTemplateNode(templateName);
    if (!node || top == view)
        return node;
    const CViewContainer* container = top->asViewContainer();
    if (!container) {
        LYRGUI_ASSERT_TEXT(container != nullptr, "container != nullptr", nullptr);
        return nullptr;
    }
    // Child views and child nodes go in step, position by position.
    for (;;) {
        const CViewContainer* next = nullptr;
        UINode* nextNode = nullptr;
        auto childNode = node->children().begin();
        for (const auto& child : container->getChildren()) {
            if (childNode == node->children().end())
                return nullptr;
            if (child.get() == view)
                return *childNode;
            if (const CViewContainer* inner = child->asViewContainer();
                inner && inner->isChild(const_cast<CView*>(view), true)) {
                next = inner;
                nextNode = *childNode;
                break;
            }
            ++childNode;
        }
        if (!next)
            return nullptr;
        container = next;
        node = nextNode;
    }
}

bool UIDescription::storeViews(const ViewList& views, OutputStream& stream,
                               const SharedPointer<UIAttributes>& customAttributes) const
{
    // The nodes are shared with the tree, not copied.
    auto list = adoptNew<UIDescList>(false);
    for (const auto& view : views) {
        if (UINode* node = nodeForView(view))
            list->addChild(node);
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
