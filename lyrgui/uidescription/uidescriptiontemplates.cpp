#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "lyrgui/lib/controlqueries.h"
#include "lyrgui/lib/startphases.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/lib/iviewlistener.h"
#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/detail/uidescriptionimpl.h"
#include "lyrgui/uidescription/detail/uivariablenode.h"
#include "lyrgui/uidescription/detail/viewbuild.h"
#include "lyrgui/uidescription/icontroller.h"
#include "lyrgui/uidescription/iviewfactory.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/uidescription/uidescriptionviewswitchcontroller.h"
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/uiviewswitchcontainer.h"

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

// A page's views and bytes count against its build's bounds until the page goes.
class PageShare : public ViewListenerAdapter {
public:
    explicit PageShare(std::shared_ptr<BuildBudget> budget) : budget(std::move(budget)) {}
    void onViewWillDelete(CView* view) override
    {
        budget->pageGone(view);
        view->unregisterViewListener(this);
        delete this;
    }

private:
    std::shared_ptr<BuildBudget> budget;
};

// Sets the build under way aside for another and puts it back, on every path.
struct BuildScope {
    BuildScope(BuildState& slot, BuildState state) : slot(slot), saved(std::exchange(slot, std::move(state)))
    {
    }
    ~BuildScope() { slot = std::move(saved); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

    BuildState& slot;
    BuildState saved;
};

// A build of its own, from nothing.
BuildState freshBuild()
{
    BuildState state;
    state.underWay = true;
    state.budget = std::make_shared<BuildBudget>();
    return state;
}

// A build that failed anywhere below gives no view at all.
CView* unlessFailed(CView* view, const BuildState& build)
{
    if (view && build.failed) {
        view->release();
        return nullptr;
    }
    return view;
}

// The bytes the factory hands to the view of a node: every value, a variable's text in
// place of its name. Out of line, as the other pieces of a node's build below, so that
// the frame that recurses for every level of a tree stays small.
[[gnu::noinline]] uint64_t valueBytes(const UIAttributes& attributes, UINode* variables)
{
    uint64_t bytes = 0;
    for (const auto& [key, value] : attributes) {
        bytes += key.size() + value.size();
        if (variables && !value.empty()) {
            UINode* entry = variables->children().findChildByAttribute("name", value);
            if (auto* variable = dynamic_cast<UIVariableNode*>(entry))
                bytes += variable->valueText().size();
        }
    }
    return bytes;
}

// A raw view attribute of an "attribute" child; false when its bytes would pass the
// build's budget.
[[gnu::noinline]] bool setRawAttribute(CView& view, UINode& child, BuildState& build)
{
    const std::string* idText = child.attributes()->findValue("id");
    const std::string* value = child.attributes()->findValue("value");
    CViewAttributeID id = 0;
    if (!idText || !value || !attributeId(*idText, id) || id == 0 || isLibraryAttribute(id))
        return true;
    if (value->size() + 1 > kMaxBuildBytes - build.budget->bytes)
        return false;
    build.budget->bytes += value->size() + 1;
    build.bytes += value->size() + 1;
    view.setAttribute(id, static_cast<uint32_t>(value->size() + 1), value->c_str());
    return true;
}

// The pages of a view-switch container this build made are this build's, one level
// below the container.
[[gnu::noinline]] void claimPages(CView& view, const UIDescription* description, const BuildState& build)
{
    auto* switchContainer = dynamic_cast<UIViewSwitchContainer*>(&view);
    if (!switchContainer)
        return;
    auto* pages = dynamic_cast<UIDescriptionViewSwitchController*>(switchContainer->getController());
    if (pages && pages->getDescription() == description)
        pages->setBuildOrigin(std::make_shared<const BuildOrigin>(
            BuildOrigin{description, build.budget, build.depth, build.templates}));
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
    if (impl->build.underWay)
        return buildTemplate(templateName);
    const BuildScope scope(impl->build, freshBuild());
    return unlessFailed(buildTemplate(templateName), impl->build);
}

CView* UIDescription::createPage(std::string_view templateName, IController* controller,
                                 const BuildOrigin& origin) const
{
    if (origin.description != this || !origin.budget)
        return nullptr;
    const StartPhaseScope phase(StartPhase::Views);
    const Restore restore{impl->controller, impl->controller};
    impl->controller = controller;
    const BuildScope scope(impl->build,
                           BuildState{true, origin.budget, origin.templates, origin.depth, 0, 0, false});
    CView* view = unlessFailed(buildTemplate(templateName), impl->build);
    BuildState& page = impl->build;
    if (!view) {
        page.budget->views -= page.views;
        page.budget->bytes -= page.bytes;
        return nullptr;
    }
    page.budget->addPage(view, page.views, page.bytes);
    view->registerViewListener(new PageShare(page.budget));
    return view;
}

CView* UIDescription::buildTemplate(std::string_view templateName) const
{
    UINode* templateNode = findTemplateNode(templateName);
    if (!templateNode)
        return nullptr;
    BuildState& build = impl->build;
    const bool referenced = std::exchange(build.referenced, false);
    // A template inside itself would never end.
    if (TemplateChain::holds(build.templates.get(), templateName)) {
        build.failed = true;
        return nullptr;
    }
    // The node stays alive even if a controller edits the tree meanwhile.
    const SharedPointer<UINode> keep(templateNode);
    const std::string name(templateName);
    auto outer = build.templates;
    build.templates = std::make_shared<const TemplateChain>(TemplateChain{name, outer});
    build.referenced = referenced;
    CView* view = buildViewFromNode(templateNode);
    impl->build.templates = std::move(outer);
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
    if (impl->build.underWay)
        return buildViewFromNode(node);
    const BuildScope scope(impl->build, freshBuild());
    return unlessFailed(buildViewFromNode(node), impl->build);
}

CView* UIDescription::buildViewFromNode(UINode* node) const
{
    BuildState& build = impl->build;
    const bool referenced = std::exchange(build.referenced, false);
    if (build.failed)
        return nullptr;
    const SharedPointer<UIAttributes> attributes = node->sharedAttributes();
    const std::string* templateName = attributes->findValue("template");
    // A template's top view a reference led to is the reference's view, counted there;
    // a top that refers on counts again, so that a chain of such tops stays bounded.
    const bool counts = !referenced || templateName;
    // A value met again and again costs again each time.
    const uint64_t bytes = valueBytes(*attributes, variablesSection());
    if ((counts && (build.depth >= kMaxNestingDepth || build.budget->views >= kMaxViewsPerBuild)) ||
        bytes > kMaxBuildBytes - build.budget->bytes) {
        build.failed = true;
        return nullptr;
    }
    const size_t level = counts ? 1 : 0;
    build.depth += level;
    build.budget->views += level;
    build.views += level;
    build.budget->bytes += bytes;
    build.bytes += bytes;
    struct DepthGuard {
        size_t& depth;
        size_t level;
        ~DepthGuard() { depth -= level; }
    } depthGuard{build.depth, level};

    const SharedPointer<UINode> keep(node);
    IController* controller = impl->controller;
    const IViewFactory* factory = impl->viewFactory;

    if (templateName) {
        // Built with the same controller, as a build of its own would be.
        build.referenced = true;
        CView* view = buildTemplate(*templateName);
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
        claimPages(*view, this, build);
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
                if (!setRawAttribute(*view, *child, build)) {
                    build.failed = true;
                    break;
                }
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

bool UIDescription::chargeBuild(uint64_t bytes) const
{
    BuildState& build = impl->build;
    if (!build.underWay)
        return true;
    if (build.failed || !build.budget || bytes > kMaxBuildBytes - build.budget->bytes) {
        build.failed = true;
        return false;
    }
    build.budget->bytes += bytes;
    build.bytes += bytes;
    return true;
}

} // namespace LYRGUI
