/*
 * Sets up tree nodes so that each starts with an attribute set and a child list, whatever the
 * caller passed. Changes that concern the children as a group are handed on to that list.
 */
#include "lyrgui/uidescription/detail/uinode.h"

#include "lyrgui/lib/assertion.h"

namespace LYRGUI::Detail {
namespace {

SharedPointer<UIAttributes> orNewSet(const SharedPointer<UIAttributes>& attributes)
{
    // A given set is shared with the caller, not copied.
    return attributes ? attributes : adoptNew<UIAttributes>();
}

} // namespace

UINode::UINode(std::string_view name, const SharedPointer<UIAttributes>& attributes, bool nameIndex)
    : nodeName(name), attrs(orNewSet(attributes))
{
    if (nameIndex)
        childList = SharedPointer<UIDescList>::adopt(new UIDescListWithFastFindAttributeNameChild);
    else
        childList = adoptNew<UIDescList>(true);
}

UINode::UINode(std::string_view name, const SharedPointer<UIDescList>& children,
               const SharedPointer<UIAttributes>& attributes)
    : nodeName(name), attrs(orNewSet(attributes)), childList(children)
{
    LYRGUI_ASSERT_TEXT(children != nullptr, "children != nullptr", nullptr);
    // Backs up the assertion: a null list is replaced by an empty one.
    if (!childList)
        childList = adoptNew<UIDescList>(true);
}

// The copy gets its own attribute set and list object instead of sharing them.
UINode::UINode(const UINode& other)
    : PlainReferenceCounted(), nodeName(other.nodeName), data(other.data),
      attrs(adoptNew<UIAttributes>(*other.attrs)), childList(adoptNew<UIDescList>(*other.childList)),
      nodeFlags(other.nodeFlags)
{
}

UINode::~UINode() noexcept = default;

void UINode::notifyChildAttributeChange(UINode* child, std::string_view attributeName,
                                        std::string_view oldValue)
{
    // The old value is passed along because the child may already hold the new one.
    childList->onChildAttributeChange(child, attributeName, oldValue);
}

void UINode::sortChildrenByName() { childList->sortByName(); }

} // namespace LYRGUI::Detail
