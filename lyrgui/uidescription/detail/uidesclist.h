#pragma once
// The ordered children of a UI description node, and the variant that also finds
// its children by their "name" attribute through an index.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lyrgui/lib/ireference.h"
#include "lyrgui/uidescription/detail/fnv1ahash.h"

namespace LYRGUI::Detail {

class UINode;

// Each child is held by one reference of the list. A list that owns its children
// takes over the reference a caller hands to addChild; one that does not (a copy)
// takes its own.
class UIDescList : public PlainReferenceCounted {
public:
    using Container = std::vector<UINode*>;

    explicit UIDescList(bool ownsChildren = true);
    // Shares the same nodes, taking a reference to each.
    UIDescList(const UIDescList& other);
    UIDescList& operator=(const UIDescList&) = delete;
    ~UIDescList() noexcept override;

    virtual void addChild(UINode* node);
    // A node that is not a child changes nothing.
    virtual void removeChild(UINode* node);
    virtual void removeAllChildren();
    virtual UINode* findChildByNodeName(std::string_view name) const;
    virtual UINode* findChildByAttribute(std::string_view attributeName, std::string_view value) const;
    virtual void onChildAttributeChange(UINode* child, std::string_view attributeName,
                                        std::string_view oldValue);

    // The first child, in order, whose "name" attribute is name: what a walk finds,
    // whatever index a derived list keeps.
    UINode* findChildByName(std::string_view name) const;
    // The first child, in order, of that node name whose "name" attribute is name.
    UINode* findChildByNodeNameAndName(std::string_view nodeName, std::string_view name) const;

    // Children looked at so far by the lookups above and by keeping their maps in
    // order through changes: what finding and changing cost.
    uint64_t lookupVisits() const { return visits; }
    // Another number whenever the children, their order or a name change.
    uint64_t revision() const { return stamp; }

    // Named children first, by name as unsigned bytes; children of equal names (and
    // the unnamed ones) keep their order.
    void sortByName();

    Container::const_iterator begin() const { return children.begin(); }
    Container::const_iterator end() const { return children.end(); }
    size_t size() const { return children.size(); }
    bool empty() const { return children.empty(); }
    bool contains(const UINode* node) const;
    bool ownsChildren() const { return owner; }

protected:
    void appendChild(UINode* node);
    // Takes the node out of the sequence and releases it.
    void eraseChild(UINode* node);
    void releaseAll();
    void countVisits(uint64_t count) const { visits += count; }

private:
    class Member;
    struct Maps;
    using Members = std::vector<Member*>;

    // The maps are made at the first lookup of a list too long to walk, and from then
    // on kept up to date with every change, a name stored in a child's attributes
    // included; they answer as the walk would.
    Maps* maps() const;
    void dropMaps() const;
    // Puts the member under its node name and its name in the maps, or takes it out.
    void link(Member& member);
    void unlink(const Member& member);
    void linkName(Member& member, const std::string* name);
    void unlinkName(const Member& member, const std::string* name);
    void addMember(size_t at);
    void removeMember(size_t at);
    void nameChanged(Member& member, const std::string* oldName);
    static void insertByOrder(Members& members, Member* member);
    static void eraseByOrder(Members& members, const Member* member);
    size_t indexOf(const Member& member) const;
    void giveOrder(size_t at) const;
    // Whether the child at that place stands in order with its neighbours.
    bool inPlace(size_t at) const;
    // Moves the one child out of order to where a stable sort puts it.
    void moveIntoPlace(size_t at);
    void bump() { stamp = nextRevision(); }
    static uint64_t nextRevision();

    Container children;
    bool owner;
    mutable std::unique_ptr<Maps> kept;
    mutable uint64_t visits{0};
    uint64_t stamp;
};

class UIDescListWithFastFindAttributeNameChild : public UIDescList {
public:
    UIDescListWithFastFindAttributeNameChild();
    ~UIDescListWithFastFindAttributeNameChild() noexcept override;

    void addChild(UINode* node) override;
    void removeChild(UINode* node) override;
    void removeAllChildren() override;
    UINode* findChildByAttribute(std::string_view attributeName, std::string_view value) const override;
    void onChildAttributeChange(UINode* child, std::string_view attributeName,
                                std::string_view oldValue) override;

private:
    void addToIndex(UINode* node);
    void eraseFromIndex(std::unordered_map<std::string, UINode*, Fnv1aHash>::iterator entry);

    // The child added first under a name keeps the entry.
    std::unordered_map<std::string, UINode*, Fnv1aHash> index;
    // How many entries lead to each child: a child renamed without notice may still
    // have one under its old name.
    std::unordered_map<const UINode*, uint32_t> entriesTo;
};

} // namespace LYRGUI::Detail
