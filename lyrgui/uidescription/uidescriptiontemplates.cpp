#include <cstdlib>
#include <cstring>
#include <string>

#include "lyrgui/lib/controlqueries.h"
#include "lyrgui/lib/startphases.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/detail/uidescriptionimpl.h"
#include "lyrgui/uidescription/icontroller.h"
#include "lyrgui/uidescription/iviewfactory.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI {

using namespace Detail;

namespace {

// A view owns the controller made for it: one that is counted is released, any
// other deleted. Installed once at load, keeping what other layers installed.
void disposeController(IController* controller)
{
    if (auto* counted = dynamic_cast<IReference*>(controller))
        counted->release();
    else
        delete controller;
}

[[maybe_unused]] const bool controllerDisposalInstalled = [] {
    ControlQueries queries = setControlQueries(ControlQueries{});
    queries.disposeController = disposeController;
    setControlQueries(queries);
    return true;
}();

// Ids whose data the library reads as pointers or as its own bookkeeping; a
// document may not set them.
bool isLibraryAttribute(CViewAttributeID id)
{
    for (const char* reserved : {"ictr", "cvcr", "uitl", "uicv", "uisc", "uilb"}) {
        const auto code = static_cast<CViewAttributeID>((static_cast<uint8_t>(reserved[0]) << 24) |
                                                        (static_cast<uint8_t>(reserved[1]) << 16) |
                                                        (static_cast<uint8_t>(reserved[2]) << 8) |
                                                        static_cast<uint8_t>(reserved[3]));
        if (id == code)
            return true;
    }
    return ViewAttribute::isReserved(id);
}

bool attributeId(const std::string& text, CViewAttributeID& id)
{
    if (text.size() == 4) {
        id = (static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24) |
             (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16) |
             (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) |
             static_cast<uint32_t>(static_cast<uint8_t>(text[3]));
        return true;
    }
    id = static_cast<CViewAttributeID>(std::strtol(text.c_str(), nullptr, 10));
    return true;
}

struct Restore {
    IController*& slot;
    IController* value;
    ~Restore() { slot = value; }
};

} // namespace

CView* UIDescription::createView(std::string_view templateName, IController* controller) const
{
    const StartPhaseScope phase(StartPhase::Views);
    const Restore restore{impl->controller, impl->controller};
    impl->controller = controller;
    UINode* templateNode = findTemplateNode(templateName);
    if (!templateNode)
        return nullptr;
    const bool outermost = impl->buildDepth == 0;
    if (outermost) {
        impl->buildViews = 0;
        impl->buildFailed = false;
        impl->templatesInBuild.clear();
    }
    const std::string name(templateName);
    for (const std::string& building : impl->templatesInBuild) {
        // A template inside itself would never end.
        if (building == name) {
            impl->buildFailed = true;
            return nullptr;
        }
    }
    // The node stays alive even if a controller edits the tree meanwhile.
    const SharedPointer<UINode> keep(templateNode);
    impl->templatesInBuild.push_back(name);
    CView* view = buildViewFromNode(templateNode);
    impl->templatesInBuild.pop_back();
    if (view && outermost && impl->buildFailed) {
        view->release();
        view = nullptr;
    }
    if (view)
        view->setAttribute(templateNameAttribute, static_cast<uint32_t>(name.size() + 1), name.c_str());
    return view;
}

CView* UIDescription::createViewFromNode(UINode* node) const
{
    if (!node)
        return nullptr;
    // Called on its own (not below createView), it starts a build of its own: what an
    // earlier build counted or failed must not carry over.
    if (impl->buildDepth > 0 || !impl->templatesInBuild.empty())
        return buildViewFromNode(node);
    impl->buildViews = 0;
    impl->buildFailed = false;
    CView* view = buildViewFromNode(node);
    if (view && impl->buildFailed) {
        view->release();
        view = nullptr;
    }
    return view;
}

CView* UIDescription::buildViewFromNode(UINode* node) const
{
    if (impl->buildFailed)
        return nullptr;
    if (impl->buildDepth >= kMaxNestingDepth || impl->buildViews >= kMaxViewsPerBuild) {
        impl->buildFailed = true;
        return nullptr;
    }
    ++impl->buildDepth;
    ++impl->buildViews;
    struct DepthGuard {
        size_t& depth;
        ~DepthGuard() { --depth; }
    } depthGuard{impl->buildDepth};

    const SharedPointer<UINode> keep(node);
    const SharedPointer<UIAttributes> attributes = node->sharedAttributes();
    IController* controller = impl->controller;
    const IViewFactory* factory = impl->viewFactory;

    if (const std::string* templateName = attributes->findValue("template")) {
        CView* view = createView(std::string(*templateName), controller);
        if (view && factory)
            factory->applyViewAttributes(view, *attributes, this);
        return view;
    }

    IController* subController = nullptr;
    if (controller) {
        if (const std::string* name = attributes->findValue("sub-controller")) {
            subController = controller->createSubController(*name, this);
            if (subController) {
                impl->controllerStack.push_back(controller);
                impl->controller = subController;
                controller = subController;
            }
        }
    }

    CView* view = nullptr;
    if (controller) {
        view = controller->createCustomView(*attributes, this);
        const std::string* className = attributes->findValue("class");
        if (view && className && factory)
            factory->applyAttributesAsClass(view, *className, *attributes, this);
    }
    if (!view && factory) {
        view = factory->createView(*attributes, this);
        if (!view) {
            view = new CViewContainer(CRect());
            factory->applyAttributesAsClass(view, "CViewContainer", *attributes, this);
        }
    }

    if (view) {
        auto* container = dynamic_cast<CViewContainer*>(view);
        const std::vector<UINode*> children(node->children().begin(), node->children().end());
        for (UINode* child : children) {
            if (child->name() == "view") {
                if (!container)
                    continue;
                if (CView* childView = buildViewFromNode(child)) {
                    if (!container->addView(childView))
                        childView->release();
                }
            } else if (child->name() == "attribute") {
                const std::string* idText = child->attributes()->findValue("id");
                const std::string* value = child->attributes()->findValue("value");
                CViewAttributeID id = 0;
                if (!idText || !value || !attributeId(*idText, id) || id == 0 || isLibraryAttribute(id))
                    continue;
                view->setAttribute(id, static_cast<uint32_t>(value->size() + 1), value->c_str());
            }
        }
        if (controller)
            view = controller->verifyView(view, *attributes, this);
    }

    if (subController) {
        if (view)
            view->setViewController(subController);
        else
            disposeController(subController);
        impl->controller = impl->controllerStack.back();
        impl->controllerStack.pop_back();
    }
    return view;
}

bool UIDescription::templateNameOfView(const CView* view, std::string& name)
{
    if (!view)
        return false;
    uint32_t size = 0;
    if (!view->getAttributeSize(templateNameAttribute, size) || size == 0)
        return false;
    std::string text(size, '\0');
    if (!view->getAttribute(templateNameAttribute, size, text.data(), size))
        return false;
    text.resize(std::strlen(text.c_str()));
    name = text;
    return true;
}

} // namespace LYRGUI
