#include "lyrgui/uidescription/detail/uidesclist.h"

#include <algorithm>

#include "lyrgui/uidescription/detail/uinode.h"

namespace LYRGUI::Detail {

UIDescList::UIDescList(bool ownsChildren) : owner(ownsChildren) {}

UIDescList::UIDescList(const UIDescList& other)
    : PlainReferenceCounted(), children(other.children), owner(false)
{
    for (UINode* child : children)
        child->retain();
}

UIDescList::~UIDescList() noexcept { releaseAll(); }

void UIDescList::appendChild(UINode* node)
{
    if (!node)
        return;
    if (!owner)
        node->retain();
    children.push_back(node);
}

void UIDescList::eraseChild(UINode* node)
{
    const auto it = std::find(children.begin(), children.end(), node);
    if (it == children.end())
        return;
    children.erase(it);
    node->release();
}

void UIDescList::releaseAll()
{
    // Last first. A child released for the last time releases its own children; those
    // of a deep tree wait on the outermost release's stack instead of nesting calls.
    static thread_local std::vector<UINode*>* pending = nullptr;
    if (pending) {
        pending->insert(pending->end(), children.begin(), children.end());
        children.clear();
        return;
    }
    std::vector<UINode*> stack;
    stack.swap(children);
    pending = &stack;
    while (!stack.empty()) {
        UINode* child = stack.back();
        stack.pop_back();
        child->release();
    }
    pending = nullptr;
}

bool UIDescList::contains(const UINode* node) const
{
    return std::find(children.begin(), children.end(), node) != children.end();
}

void UIDescList::addChild(UINode* node) { appendChild(node); }

void UIDescList::removeChild(UINode* node) { eraseChild(node); }

void UIDescList::removeAllChildren() { releaseAll(); }

UINode* UIDescList::findChildByNodeName(std::string_view name) const
{
    for (UINode* child : children) {
        if (child->name().size() == name.size() && child->name() == name)
            return child;
    }
    return nullptr;
}

UINode* UIDescList::findChildByAttribute(std::string_view attributeName, std::string_view value) const
{
    for (UINode* child : children) {
        const std::string* text = child->attributes()->findValue(attributeName);
        if (text && *text == value)
            return child;
    }
    return nullptr;
}

void UIDescList::onChildAttributeChange(UINode*, std::string_view, std::string_view) {}

void UIDescList::sortByName()
{
    std::sort(children.begin(), children.end(), [](const UINode* a, const UINode* b) {
        const std::string* nameA = a->nameAttribute();
        if (!nameA)
            return false;
        const std::string* nameB = b->nameAttribute();
        if (!nameB)
            return true;
        return nameA->compare(*nameB) < 0;
    });
}

UIDescListWithFastFindAttributeNameChild::UIDescListWithFastFindAttributeNameChild()
    : UIDescList(true), index(kInitialBucketCount)
{
}

UIDescListWithFastFindAttributeNameChild::~UIDescListWithFastFindAttributeNameChild() noexcept
{
    index.clear();
}

void UIDescListWithFastFindAttributeNameChild::addToIndex(UINode* node)
{
    if (const std::string* name = node->nameAttribute())
        index.emplace(*name, node);
}

void UIDescListWithFastFindAttributeNameChild::addChild(UINode* node)
{
    if (!node)
        return;
    appendChild(node);
    addToIndex(node);
}

void UIDescListWithFastFindAttributeNameChild::removeChild(UINode* node)
{
    if (!node || !contains(node))
        return;
    if (const std::string* name = node->nameAttribute())
        index.erase(*name);
    // An entry under an old name that was changed without notice must not outlive
    // the node either.
    std::erase_if(index, [node](const auto& entry) { return entry.second == node; });
    eraseChild(node);
}

void UIDescListWithFastFindAttributeNameChild::removeAllChildren()
{
    index.clear();
    releaseAll();
}

UINode* UIDescListWithFastFindAttributeNameChild::findChildByAttribute(std::string_view attributeName,
                                                                      std::string_view value) const
{
    if (attributeName != "name")
        return UIDescList::findChildByAttribute(attributeName, value);
    const auto it = index.find(std::string(value));
    return it == index.end() ? nullptr : it->second;
}

void UIDescListWithFastFindAttributeNameChild::onChildAttributeChange(UINode* child,
                                                                     std::string_view attributeName,
                                                                     std::string_view oldValue)
{
    if (attributeName != "name")
        return;
    index.erase(std::string(oldValue));
    // Only a child of this list may be indexed: the entry is a plain pointer.
    if (child && contains(child))
        addToIndex(child);
}

} // namespace LYRGUI::Detail
