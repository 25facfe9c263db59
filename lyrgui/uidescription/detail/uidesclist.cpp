#include "lyrgui/uidescription/detail/uidesclist.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include "lyrgui/uidescription/detail/uinode.h"

namespace LYRGUI::Detail {
namespace {

// Up to this many children a walk is as quick as a map and needs no memory.
constexpr size_t kWalkedListSize = 8;

uint64_t nextRevision()
{
    // Shared by all lists, so that a list made where another was never repeats its number.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return Fnv1aHash{}(text); }
};

template <class Value>
using NameMap = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

template <class Value>
Value* findIn(NameMap<Value>& map, std::string_view name)
{
    const auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

// The first child, in order, under each key; made one map at a time as asked for.
struct UIDescList::Lookups {
    bool hasNodeNames{false};
    bool hasNames{false};
    NameMap<UINode*> byNodeName;
    NameMap<UINode*> byName;
    NameMap<NameMap<UINode*>> byNodeNameThenName;
};

UIDescList::UIDescList(bool ownsChildren) : owner(ownsChildren), stamp(nextRevision()) {}

UIDescList::UIDescList(const UIDescList& other)
    : PlainReferenceCounted(), children(other.children), owner(false), stamp(nextRevision())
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
    forgetLookups();
}

void UIDescList::eraseChild(UINode* node)
{
    const auto it = std::find(children.begin(), children.end(), node);
    if (it == children.end())
        return;
    children.erase(it);
    forgetLookups();
    node->release();
}

void UIDescList::releaseAll()
{
    // Last first. A child released for the last time releases its own children; those
    // of a deep tree wait on the outermost release's stack instead of nesting calls.
    static thread_local std::vector<UINode*>* pending = nullptr;
    forgetLookups();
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

void UIDescList::forgetLookups()
{
    found.reset();
    stamp = nextRevision();
}

UIDescList::Lookups& UIDescList::lookups() const
{
    if (!found)
        found = std::make_unique<Lookups>();
    return *found;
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
    if (children.size() <= kWalkedListSize) {
        for (UINode* child : children) {
            countVisits(1);
            if (child->name().size() == name.size() && child->name() == name)
                return child;
        }
        return nullptr;
    }
    Lookups& maps = lookups();
    if (!maps.hasNodeNames) {
        for (UINode* child : children)
            maps.byNodeName.emplace(child->name(), child);
        countVisits(children.size());
        maps.hasNodeNames = true;
    }
    countVisits(1);
    UINode** child = findIn(maps.byNodeName, name);
    return child ? *child : nullptr;
}

UINode* UIDescList::findChildByAttribute(std::string_view attributeName, std::string_view value) const
{
    if (attributeName == "name" && children.size() > kWalkedListSize) {
        Lookups& maps = lookups();
        if (!maps.hasNames) {
            for (UINode* child : children) {
                if (const std::string* name = child->nameAttribute())
                    maps.byName.emplace(*name, child);
            }
            countVisits(children.size());
            maps.hasNames = true;
        }
        countVisits(1);
        UINode** child = findIn(maps.byName, value);
        return child ? *child : nullptr;
    }
    for (UINode* child : children) {
        countVisits(1);
        const std::string* text = child->attributes()->findValue(attributeName);
        if (text && *text == value)
            return child;
    }
    return nullptr;
}

UINode* UIDescList::findChildByNodeNameAndName(std::string_view nodeName, std::string_view name) const
{
    if (children.size() <= kWalkedListSize) {
        for (UINode* child : children) {
            countVisits(1);
            const std::string* childName = child->name() == nodeName ? child->nameAttribute() : nullptr;
            if (childName && *childName == name)
                return child;
        }
        return nullptr;
    }
    Lookups& maps = lookups();
    NameMap<UINode*>* ofKind = findIn(maps.byNodeNameThenName, nodeName);
    if (!ofKind) {
        ofKind = &maps.byNodeNameThenName.emplace(std::string(nodeName), NameMap<UINode*>()).first->second;
        for (UINode* child : children) {
            const std::string* childName = child->name() == nodeName ? child->nameAttribute() : nullptr;
            if (childName)
                ofKind->emplace(*childName, child);
        }
        countVisits(children.size());
    }
    countVisits(1);
    UINode** child = findIn(*ofKind, name);
    return child ? *child : nullptr;
}

void UIDescList::onChildAttributeChange(UINode*, std::string_view attributeName, std::string_view)
{
    if (attributeName == "name")
        forgetLookups();
}

void UIDescList::sortByName()
{
    forgetLookups();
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
    countVisits(1);
    const auto it = index.find(std::string(value));
    return it == index.end() ? nullptr : it->second;
}

void UIDescListWithFastFindAttributeNameChild::onChildAttributeChange(UINode* child,
                                                                     std::string_view attributeName,
                                                                     std::string_view oldValue)
{
    if (attributeName != "name")
        return;
    forgetLookups();
    index.erase(std::string(oldValue));
    // Only a child of this list may be indexed: the entry is a plain pointer.
    if (child && contains(child))
        addToIndex(child);
}

} // namespace LYRGUI::Detail
