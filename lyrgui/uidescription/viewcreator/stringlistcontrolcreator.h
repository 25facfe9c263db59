#pragma once
// The creator of "CStringListControl": a list control with a text drawer and a
// configurator that gives every row the same height and flags.
#include "lyrgui/lib/controls/clistcontrol.h"
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI {

class StaticListControlConfigurator : public IListControlConfigurator, public ReferenceCounted<int32_t> {
public:
    StaticListControlConfigurator(double rowHeight, uint32_t rowFlags) : rowHeight(rowHeight), rowFlags(rowFlags) {}
    ListControlRowDesc getRowDesc(int32_t) const override { return {rowHeight, rowFlags}; }
    std::optional<ListControlRowDesc> getUniformRowDesc() const override
    {
        return ListControlRowDesc{rowHeight, rowFlags};
    }

    double rowHeight;
    uint32_t rowFlags;
};

namespace UIViewCreator {

class StringListControlCreator final : public ViewCreatorAdapter {
public:
    StringListControlCreator() { UIViewFactory::registerCreator(*this); }
    const char* viewClassName() const override { return "CStringListControl"; }
    const char* baseClassName() const override { return "CControl"; }
    const char* displayName() const override { return "String List Control"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyAttributes(CView* view, const UIAttributes& attributes,
                         const IUIDescription* description) const override;
    bool listAttributeNames(std::vector<std::string>& names) const override;
    AttributeValueType attributeTypeOf(const std::string& name) const override;
    bool readAttributeValue(CView* view, const std::string& name, std::string& value,
                            const IUIDescription* description) const override;
};

} // namespace UIViewCreator
} // namespace LYRGUI
