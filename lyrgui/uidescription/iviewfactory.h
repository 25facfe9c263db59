#pragma once
// Turns a view node's attribute set into a live view through the registered view
// creators, and applies attribute sets to views along their creator chain.
#include <string_view>

namespace LYRGUI {

class CView;
class IUIDescription;
class UIAttributes;

class IViewFactory {
public:
    virtual ~IViewFactory() noexcept = default;
    // The caller owns the new view, or null.
    virtual CView* createView(const UIAttributes& attributes, const IUIDescription* description) const = 0;
    virtual bool applyViewAttributes(CView* view, const UIAttributes& attributes,
                                     const IUIDescription* description) const = 0;
    virtual bool applyAttributesAsClass(CView* view, std::string_view className,
                                        const UIAttributes& attributes,
                                        const IUIDescription* description) const = 0;
};

} // namespace LYRGUI
