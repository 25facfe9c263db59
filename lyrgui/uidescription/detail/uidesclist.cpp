#include "lyrgui/uidescription/detail/uidesclist.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include "lyrgui/uidescription/detail/uinode.h"

namespace LYRGUI::Detail {
namespace {

// Up to this many children a walk is as quick as a map and needs no memory.
constexpr size_t kWalkedListSize = 8;
// The gap between the order numbers of neighbours after they were numbered afresh.
constexpr uint64_t kOrderStep = uint64_t{1} << 32;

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

// Named children first, by name as unsigned bytes.
bool comesBefore(const UINode* a, const UINode* b)
{
    const std::string* nameA = a->nameAttribute();
    if (!nameA)
        return false;
    const std::string* nameB = b->nameAttribute();
    if (!nameB)
        return true;
    return nameA->compare(*nameB) < 0;
}

size_t log2Ceil(size_t n)
{
    size_t bits = 0;
    while ((size_t{1} << bits) < n)
        ++bits;
    return bits;
}

} // namespace

// A child while the list keeps maps: its place as a number that grows along the
// children, so that children of one key are kept in order without looking for them.
class UIDescList::Member final : public UIAttributes::NameObserver {
public:
    Member(UIDescList& list, UINode* node) : list(list), node(node), name(node->nameAttribute())
    {
        node->attributes()->addNameObserver(this);
    }
    ~Member() { node->attributes()->removeNameObserver(this); }
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;

    void nameChanged(const std::string* oldName) override
    {
        name = node->nameAttribute();
        list.nameChanged(*this, oldName);
    }

    UIDescList& list;
    UINode* const node;
    // The child's "name", or null; the set tells when it changes.
    const std::string* name;
    uint64_t order{0};
};

// Under each key, the children of that key in order: the first answers.
struct UIDescList::Maps {
    // One per child, at the child's place; owned here.
    Members members;
    NameMap<Members> byName;
    // Made at the first lookup by node name: the children of a section are mostly of
    // one node name, and only the root's are looked up so.
    bool hasNodeNames{false};
    NameMap<Members> byNodeName;
    // Made for a node name at its first lookup.
    NameMap<NameMap<Members>> byNodeNameThenName;
    // What sorting by name would do: nothing, move the one child out of order into
    // place, or a whole sort.
    enum class Order { Sorted, OneOut, Unknown } order{Order::Unknown};
    size_t outOfOrder{0};

    NameMap<Members>& namesOfKind(std::string_view nodeName, const UIDescList& list)
    {
        if (NameMap<Members>* made = findIn(byNodeNameThenName, nodeName))
            return *made;
        NameMap<Members> names;
        for (const auto& member : members) {
            const std::string* name = member->node->name() == nodeName ? member->node->nameAttribute() : nullptr;
            if (name)
                names[*name].push_back(member);
        }
        list.countVisits(members.size());
        return byNodeNameThenName.emplace(std::string(nodeName), std::move(names)).first->second;
    }

    Maps() = default;
    Maps(const Maps&) = delete;
    Maps& operator=(const Maps&) = delete;
    ~Maps()
    {
        for (Member* member : members)
            delete member;
    }

    NameMap<Members>& nodeNames(const UIDescList& list)
    {
        if (!hasNodeNames) {
            for (const auto& member : members)
                byNodeName[member->node->name()].push_back(member);
            list.countVisits(members.size());
            hasNodeNames = true;
        }
        return byNodeName;
    }
};

uint64_t UIDescList::nextRevision()
{
    // Shared by all lists, so that a list made where another was never repeats its number.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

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
    if (kept)
        addMember(children.size() - 1);
    bump();
}

void UIDescList::eraseChild(UINode* node)
{
    const auto it = std::find(children.begin(), children.end(), node);
    if (it == children.end())
        return;
    if (kept)
        removeMember(static_cast<size_t>(it - children.begin()));
    children.erase(it);
    bump();
    node->release();
}

void UIDescList::releaseAll()
{
    // Last first. A child released for the last time releases its own children; those
    // of a deep tree wait on the outermost release's stack instead of nesting calls.
    static thread_local std::vector<UINode*>* pending = nullptr;
    dropMaps();
    bump();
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

void UIDescList::dropMaps() const { kept.reset(); }

UIDescList::Maps* UIDescList::maps() const
{
    if (kept || children.size() <= kWalkedListSize)
        return kept.get();
    kept = std::make_unique<Maps>();
    Maps& made = *kept;
    made.members.reserve(children.size());
    bool sorted = true;
    for (size_t i = 0; i < children.size(); ++i) {
        UINode* child = children[i];
        Member* member = made.members.emplace_back(new Member(const_cast<UIDescList&>(*this), child));
        member->order = (i + 1) * kOrderStep;
        if (const std::string* name = child->nameAttribute())
            made.byName[*name].push_back(member);
        sorted = sorted && (i == 0 || !comesBefore(child, children[i - 1]));
    }
    made.order = sorted ? Maps::Order::Sorted : Maps::Order::Unknown;
    countVisits(children.size());
    return kept.get();
}

void UIDescList::insertByOrder(Members& members, Member* member)
{
    const auto at = std::upper_bound(members.begin(), members.end(), member->order,
                                     [](uint64_t order, const Member* m) { return order < m->order; });
    members.insert(at, member);
}

void UIDescList::eraseByOrder(Members& members, const Member* member)
{
    const auto at = std::lower_bound(members.begin(), members.end(), member->order,
                                     [](const Member* m, uint64_t order) { return m->order < order; });
    if (at != members.end() && *at == member)
        members.erase(at);
}

namespace {

template <class Key, class Map, class Member>
void eraseUnder(Map& map, const Key& key, const Member* member, void (*erase)(std::vector<Member*>&, const Member*))
{
    const auto it = map.find(key);
    if (it == map.end())
        return;
    erase(it->second, member);
    if (it->second.empty())
        map.erase(it);
}

} // namespace

void UIDescList::giveOrder(size_t at) const
{
    auto& members = kept->members;
    const uint64_t before = at > 0 ? members[at - 1]->order : 0;
    const bool last = at + 1 == members.size();
    if (last && before <= UINT64_MAX - 2 * kOrderStep) {
        members[at]->order = before + kOrderStep;
        return;
    }
    if (!last) {
        const uint64_t after = members[at + 1]->order;
        if (after - before >= 2) {
            members[at]->order = before + (after - before) / 2;
            return;
        }
    }
    // No number left between the neighbours: number them all afresh, in the same order.
    for (size_t i = 0; i < members.size(); ++i)
        members[i]->order = (i + 1) * kOrderStep;
    countVisits(members.size());
}

void UIDescList::linkName(Member& member, const std::string* name)
{
    if (!name)
        return;
    Maps& made = *kept;
    insertByOrder(made.byName[*name], &member);
    if (NameMap<Members>* ofKind = findIn(made.byNodeNameThenName, member.node->name()))
        insertByOrder((*ofKind)[*name], &member);
}

void UIDescList::unlinkName(const Member& member, const std::string* name)
{
    if (!name)
        return;
    Maps& made = *kept;
    eraseUnder(made.byName, *name, &member, &eraseByOrder);
    if (NameMap<Members>* ofKind = findIn(made.byNodeNameThenName, member.node->name()))
        eraseUnder(*ofKind, *name, &member, &eraseByOrder);
}

void UIDescList::link(Member& member)
{
    if (kept->hasNodeNames)
        insertByOrder(kept->byNodeName[member.node->name()], &member);
    linkName(member, member.name);
}

void UIDescList::unlink(const Member& member)
{
    if (kept->hasNodeNames)
        eraseUnder(kept->byNodeName, member.node->name(), &member, &eraseByOrder);
    unlinkName(member, member.name);
}

void UIDescList::addMember(size_t at)
{
    Maps& made = *kept;
    UINode* child = children[at];
    Member* member = *made.members.emplace(made.members.begin() + static_cast<std::ptrdiff_t>(at),
                                           new Member(*this, child));
    giveOrder(at);
    link(*member);
    countVisits(1);
    if (made.order == Maps::Order::Sorted && !inPlace(at)) {
        made.order = Maps::Order::OneOut;
        made.outOfOrder = at;
    } else if (made.order == Maps::Order::OneOut) {
        made.order = Maps::Order::Unknown;
    }
}

void UIDescList::removeMember(size_t at)
{
    Maps& made = *kept;
    Member* member = made.members[at];
    unlink(*member);
    countVisits(1);
    if (made.order == Maps::Order::OneOut) {
        if (made.outOfOrder == at)
            made.order = Maps::Order::Sorted;
        else if (made.outOfOrder > at)
            --made.outOfOrder;
    }
    made.members.erase(made.members.begin() + static_cast<std::ptrdiff_t>(at));
    delete member;
}

size_t UIDescList::indexOf(const Member& member) const
{
    const auto& members = kept->members;
    const auto at = std::lower_bound(members.begin(), members.end(), member.order,
                                     [](const Member* m, uint64_t order) { return m->order < order; });
    countVisits(log2Ceil(members.size()) + 1);
    return static_cast<size_t>(at - members.begin());
}

bool UIDescList::inPlace(size_t at) const
{
    return (at == 0 || !comesBefore(children[at], children[at - 1])) &&
           (at + 1 == children.size() || !comesBefore(children[at + 1], children[at]));
}

void UIDescList::nameChanged(Member& member, const std::string* oldName)
{
    Maps& made = *kept;
    unlinkName(member, oldName);
    linkName(member, member.name);
    const size_t at = indexOf(member);
    const bool fits = inPlace(at);
    if (made.order == Maps::Order::Sorted || (made.order == Maps::Order::OneOut && made.outOfOrder == at)) {
        made.order = fits ? Maps::Order::Sorted : Maps::Order::OneOut;
        made.outOfOrder = at;
    } else if (made.order == Maps::Order::OneOut) {
        made.order = Maps::Order::Unknown;
    }
    bump();
}

void UIDescList::moveIntoPlace(size_t from)
{
    Maps& made = *kept;
    auto& members = made.members;
    Member* moved = members[from];
    // comesBefore over the names the members keep, without looking them up again.
    const auto before = [](const Member* a, const Member* b) {
        return a->name && (!b->name || a->name->compare(*b->name) < 0);
    };
    // The others are in order. Among children of its name it keeps its place, as a
    // stable sort leaves it: after those before it, before those after it.
    const auto at = [&](size_t i) { return members.begin() + static_cast<std::ptrdiff_t>(i); };
    const auto place = [&](size_t i) { return children.begin() + static_cast<std::ptrdiff_t>(i); };
    size_t to = from;
    if (from > 0 && before(moved, members[from - 1]))
        to = static_cast<size_t>(std::upper_bound(members.begin(), at(from), moved, before) - members.begin());
    else if (from + 1 < members.size() && before(members[from + 1], moved))
        to = static_cast<size_t>(std::lower_bound(at(from + 1), members.end(), moved, before) - members.begin()) - 1;
    countVisits(log2Ceil(members.size()) + 2);
    if (to == from)
        return;
    UINode* child = children[from];
    unlink(*moved);
    if (to < from) {
        std::move_backward(at(to), at(from), at(from + 1));
        std::move_backward(place(to), place(from), place(from + 1));
    } else {
        std::move(at(from + 1), at(to + 1), at(from));
        std::move(place(from + 1), place(to + 1), place(from));
    }
    members[to] = moved;
    children[to] = child;
    giveOrder(to);
    link(*moved);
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
    if (Maps* made = maps()) {
        NameMap<Members>& nodeNames = made->nodeNames(*this);
        countVisits(1);
        Members* found = findIn(nodeNames, name);
        return found ? found->front()->node : nullptr;
    }
    for (UINode* child : children) {
        countVisits(1);
        if (child->name().size() == name.size() && child->name() == name)
            return child;
    }
    return nullptr;
}

UINode* UIDescList::findChildByAttribute(std::string_view attributeName, std::string_view value) const
{
    if (attributeName == "name")
        return findChildByName(value);
    for (UINode* child : children) {
        countVisits(1);
        const std::string* text = child->attributes()->findValue(attributeName);
        if (text && *text == value)
            return child;
    }
    return nullptr;
}

UINode* UIDescList::findChildByName(std::string_view name) const
{
    if (Maps* made = maps()) {
        countVisits(1);
        Members* found = findIn(made->byName, name);
        return found ? found->front()->node : nullptr;
    }
    for (UINode* child : children) {
        countVisits(1);
        const std::string* childName = child->nameAttribute();
        if (childName && *childName == name)
            return child;
    }
    return nullptr;
}

UINode* UIDescList::findChildByNodeNameAndName(std::string_view nodeName, std::string_view name) const
{
    if (Maps* made = maps()) {
        NameMap<Members>& ofKind = made->namesOfKind(nodeName, *this);
        countVisits(1);
        Members* found = findIn(ofKind, name);
        return found ? found->front()->node : nullptr;
    }
    for (UINode* child : children) {
        countVisits(1);
        const std::string* childName = child->name() == nodeName ? child->nameAttribute() : nullptr;
        if (childName && *childName == name)
            return child;
    }
    return nullptr;
}

void UIDescList::onChildAttributeChange(UINode*, std::string_view attributeName, std::string_view)
{
    // The maps followed the set itself; the revision tells those who keep their own.
    if (attributeName == "name")
        bump();
}

void UIDescList::sortByName()
{
    if (Maps* made = kept.get()) {
        // The maps see every name change, so they know how far from sorted it is.
        if (made->order == Maps::Order::Sorted)
            return;
        if (made->order == Maps::Order::OneOut) {
            moveIntoPlace(made->outOfOrder);
            made->order = Maps::Order::Sorted;
            bump();
            return;
        }
    }
    std::stable_sort(children.begin(), children.end(), comesBefore);
    countVisits(children.size());
    dropMaps();
    maps();
    bump();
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
    const std::string* name = node->nameAttribute();
    if (name && index.emplace(*name, node).second)
        ++entriesTo[node];
}

void UIDescListWithFastFindAttributeNameChild::eraseFromIndex(
    std::unordered_map<std::string, UINode*, Fnv1aHash>::iterator entry)
{
    const auto count = entriesTo.find(entry->second);
    if (count != entriesTo.end() && --count->second == 0)
        entriesTo.erase(count);
    index.erase(entry);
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
    if (const std::string* name = node->nameAttribute()) {
        if (const auto entry = index.find(*name); entry != index.end())
            eraseFromIndex(entry);
    }
    // An entry under an old name that was changed without notice must not outlive
    // the node either.
    if (entriesTo.count(node)) {
        for (auto entry = index.begin(); entry != index.end();) {
            const auto next = std::next(entry);
            if (entry->second == node)
                eraseFromIndex(entry);
            entry = next;
        }
    }
    eraseChild(node);
}

void UIDescListWithFastFindAttributeNameChild::removeAllChildren()
{
    index.clear();
    entriesTo.clear();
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
    UIDescList::onChildAttributeChange(child, attributeName, oldValue);
    if (const auto entry = index.find(std::string(oldValue)); entry != index.end())
        eraseFromIndex(entry);
    // Only a child of this list may be indexed: the entry is a plain pointer.
    if (child && contains(child))
        addToIndex(child);
}

} // namespace LYRGUI::Detail
