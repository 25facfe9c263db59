#pragma once
// The view factory: a process-wide registry of view creators by class name, and the
// walk that applies a node's attributes along a view's creator chain.
#include <string_view>
#include <vector>

#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/uidescription/iviewfactory.h"

namespace LYRGUI {

class IViewCreator;

// The creator that made a view, or whose class was applied to it: a pointer to its
// class name text.
inline constexpr CViewAttributeID creatorNameAttribute = makeViewAttributeID("cvcr");

class UIViewFactory : public ReferenceCounted<int32_t>, public IViewFactory {
public:
    // The first creator registered under a name keeps it.
    static void registerCreator(const IViewCreator& creator);
    // Removes whichever creator holds the name.
    static void unregisterCreator(const IViewCreator& creator);
    static const IViewCreator* findCreator(const char* className);
    static const IViewCreator* findCreator(std::string_view className);
    static const char* creatorNameOfView(const CView* view);
    // Every registered creator, in the order it registered.
    static std::vector<const IViewCreator*> registeredCreators();

    CView* createView(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool applyViewAttributes(CView* view, const UIAttributes& attributes,
                             const IUIDescription* description) const override;
    bool applyAttributesAsClass(CView* view, std::string_view className, const UIAttributes& attributes,
                                const IUIDescription* description) const override;

private:
    CView* createViewOfClass(std::string_view className, const UIAttributes& attributes,
                             const IUIDescription* description) const;
    // False when a creator refused the view.
    static bool walk(const IViewCreator* creator, CView* view, const UIAttributes& resolved,
                     const IUIDescription* description);
    static void resolveAttributes(const UIAttributes& attributes, UIAttributes& resolved,
                                  const IUIDescription* description);
};

// Serves every description given no factory of its own; lives until the process ends.
UIViewFactory* defaultViewFactory();

} // namespace LYRGUI
