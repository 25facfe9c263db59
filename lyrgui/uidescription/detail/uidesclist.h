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

    // The first child, in order, of that node name whose "name" attribute is name.
    UINode* findChildByNodeNameAndName(std::string_view nodeName, std::string_view name) const;

    // Children looked at by the lookups above so far: what finding costs.
    uint64_t lookupVisits() const { return visits; }
    // Another number whenever the children, their order or a reported name change.
    uint64_t revision() const { return stamp; }

    // Named children first, by name as unsigned bytes; not stable.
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
    // After any change that could alter what a lookup finds.
    void forgetLookups();
    void countVisits(uint64_t count) const { visits += count; }

private:
    struct Lookups;
    Lookups& lookups() const;

    Container children;
    bool owner;
    // Made at the first lookup and dropped at the next change, so that a section
    // searched again and again is walked once; it answers as the walk would.
    mutable std::unique_ptr<Lookups> found;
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

    // The child added first under a name keeps the entry.
    std::unordered_map<std::string, UINode*, Fnv1aHash> index;
};

} // namespace LYRGUI::Detail
