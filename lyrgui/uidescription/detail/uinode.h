#pragma once
// A node of the UI description tree: an element name, an attribute set, a data text,
// flags and ordered children. The resource kinds derive from it.
#include <cstdint>
#include <string>
#include <string_view>

#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/uidescription/detail/uidesclist.h"
#include "lyrgui/uidescription/uiattributes.h"

namespace LYRGUI::Detail {

class UINode : public PlainReferenceCounted {
public:
    enum Flags : uint32_t {
        // Added by the description itself: never written, changed or removed.
        kBuiltIn = 1 << 0,
    };

    // Null attributes make an empty set; the name index chooses an indexed list.
    explicit UINode(std::string_view name, const SharedPointer<UIAttributes>& attributes = nullptr,
                    bool nameIndex = false);
    // The children list is shared with whoever else holds it.
    UINode(std::string_view name, const SharedPointer<UIDescList>& children,
           const SharedPointer<UIAttributes>& attributes);
    // Same name, data text and flags, a copy of the attributes, and a new list that
    // shares the same children.
    UINode(const UINode& other);
    UINode& operator=(const UINode&) = delete;
    ~UINode() noexcept override;

    // Drops a bitmap, font or gradient made from the attributes.
    virtual void freePlatformResources() {}

    const std::string& name() const { return nodeName; }
    const std::string& dataText() const { return data; }
    void setDataText(std::string text) { data = std::move(text); }
    void appendDataText(std::string_view text) { data.append(text); }
    UIAttributes* attributes() const { return attrs.get(); }
    const SharedPointer<UIAttributes>& sharedAttributes() const { return attrs; }
    UIDescList& children() const { return *childList; }
    uint32_t flags() const { return nodeFlags; }
    void setFlags(uint32_t flags) { nodeFlags = flags; }
    bool isBuiltIn() const { return nodeFlags & kBuiltIn; }

    bool hasChildren() const { return !childList->empty(); }
    // After the child's attribute changed, so that a name index follows.
    void notifyChildAttributeChange(UINode* child, std::string_view attributeName,
                                    std::string_view oldValue);
    void sortChildrenByName();

    // The "name" attribute, or null.
    const std::string* nameAttribute() const { return attrs->findValue("name"); }

private:
    std::string nodeName;
    std::string data;
    SharedPointer<UIAttributes> attrs;
    SharedPointer<UIDescList> childList;
    uint32_t nodeFlags{0};
};

} // namespace LYRGUI::Detail
