#include "lyrgui/uidescription/uiviewfactory.h"

#include <string>
#include <unordered_map>

#include "lyrgui/uidescription/detail/fnv1ahash.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/viewcreator/builtinviewcreators.h"

namespace LYRGUI {
namespace {

struct Registry {
    std::unordered_map<std::string, const IViewCreator*, Detail::Fnv1aHash> byName;
    // The same creators in the order they registered.
    std::vector<const IViewCreator*> inOrder;
};

Registry& getCreatorRegistry()
{
    static Registry registry;
    return registry;
}

// Every use but a registration: the library's own creators join on the first, after
// those registered while the library started.
Registry& registryInUse()
{
    UIViewCreator::builtInViewCreators();
    return getCreatorRegistry();
}

void storeCreatorName(CView* view, const IViewCreator& creator)
{
    const char* name = creator.viewClassName();
    view->setAttribute(creatorNameAttribute, sizeof(name), &name);
}

} // namespace

void UIViewFactory::registerCreator(const IViewCreator& creator)
{
    const char* name = creator.viewClassName();
    if (!name)
        return;
    Registry& registry = getCreatorRegistry();
    if (registry.byName.emplace(name, &creator).second)
        registry.inOrder.push_back(&creator);
}

void UIViewFactory::unregisterCreator(const IViewCreator& creator)
{
    const char* name = creator.viewClassName();
    if (!name)
        return;
    Registry& registry = registryInUse();
    const auto it = registry.byName.find(name);
    if (it == registry.byName.end())
        return;
    std::erase(registry.inOrder, it->second);
    registry.byName.erase(it);
}

const IViewCreator* UIViewFactory::findCreator(const char* className)
{
    return className ? findCreator(std::string_view(className)) : nullptr;
}

const IViewCreator* UIViewFactory::findCreator(std::string_view className)
{
    const Registry& registry = registryInUse();
    const auto it = registry.byName.find(std::string(className));
    return it == registry.byName.end() ? nullptr : it->second;
}

std::vector<const IViewCreator*> UIViewFactory::registeredCreators()
{
    return registryInUse().inOrder;
}

const char* UIViewFactory::creatorNameOfView(const CView* view)
{
    if (!view)
        return nullptr;
    const char* name = nullptr;
    uint32_t size = 0;
    if (!view->getAttribute(creatorNameAttribute, sizeof(name), &name, size) || size != sizeof(name))
        return nullptr;
    return name;
}

void UIViewFactory::resolveAttributes(const UIAttributes& attributes, UIAttributes& resolved,
                                      const IUIDescription* description)
{
    std::string variable;
    for (const auto& [name, value] : attributes) {
        if (description && description->variableText(value, variable))
            resolved.storeValue(name, variable);
        else
            resolved.storeValue(name, value);
    }
}

bool UIViewFactory::walk(const IViewCreator* creator, CView* view, const UIAttributes& resolved,
                         const IUIDescription* description)
{
    // A chain that comes back to a class already applied ends there.
    size_t steps = 0;
    while (creator && steps++ < 64) {
        if (!creator->applyAttributes(view, resolved, description))
            return false;
        creator = findCreator(creator->baseClassName());
    }
    return true;
}

CView* UIViewFactory::createView(const UIAttributes& attributes, const IUIDescription* description) const
{
    const std::string* className = attributes.findValue("class");
    return createViewOfClass(className ? std::string_view(*className) : "CViewContainer", attributes,
                             description);
}

CView* UIViewFactory::createViewOfClass(std::string_view className, const UIAttributes& attributes,
                                        const IUIDescription* description) const
{
    const IViewCreator* creator = findCreator(className);
    if (!creator)
        return nullptr;
    CView* view = creator->create(attributes, description);
    if (!view)
        return nullptr;
    storeCreatorName(view, *creator);
    UIAttributes resolved;
    resolveAttributes(attributes, resolved, description);
    walk(creator, view, resolved, description);
    return view;
}

bool UIViewFactory::applyViewAttributes(CView* view, const UIAttributes& attributes,
                                        const IUIDescription* description) const
{
    if (!view)
        return false;
    const IViewCreator* creator = findCreator(creatorNameOfView(view));
    if (!creator)
        return false;
    UIAttributes resolved;
    resolveAttributes(attributes, resolved, description);
    return walk(creator, view, resolved, description);
}

bool UIViewFactory::applyAttributesAsClass(CView* view, std::string_view className,
                                           const UIAttributes& attributes,
                                           const IUIDescription* description) const
{
    if (!view)
        return false;
    const IViewCreator* creator = findCreator(className);
    if (!creator)
        return false;
    storeCreatorName(view, *creator);
    UIAttributes resolved;
    resolveAttributes(attributes, resolved, description);
    return walk(creator, view, resolved, description);
}

UIViewFactory* defaultViewFactory()
{
    static UIViewFactory factory;
    return &factory;
}

} // namespace LYRGUI
