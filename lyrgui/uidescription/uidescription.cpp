/*
 * Answers questions on a loaded tree: names to fonts, colours and gradients, objects back to
 * names, and custom attribute sets. Section lookups go through findSectionNode, which asks
 * resourceOwner whose tree holds the section; templates come straight from this description's own
 * root. The state sits in impl, and the root arrives once through adoptRootNode. Shared resources
 * set before that keep the built-in entries out of this tree.
 */
#include "lyrgui/uidescription/uidescription.h"

#include <vector>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/uidescription/detail/hexcolor.h"
#include "lyrgui/uidescription/detail/uibitmapnode.h"
#include "lyrgui/uidescription/detail/uicolornode.h"
#include "lyrgui/uidescription/detail/uicontroltagnode.h"
#include "lyrgui/uidescription/detail/uidescriptionimpl.h"
#include "lyrgui/uidescription/detail/uifontnode.h"
#include "lyrgui/uidescription/detail/uigradientnode.h"
#include "lyrgui/uidescription/icontroller.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI {

using namespace Detail;

namespace {

struct BuiltinColor {
    const char* name;
    const char* rgba;
};
// The digits read red, green, blue, alpha: "#7f7f7fff" is an opaque grey, "#ffffff00" a white with
// alpha 0.
constexpr BuiltinColor kBuiltinColors[] = {
    {"~ BlackCColor", "#000000ff"},   {"~ WhiteCColor", "#ffffffff"},
    {"~ GreyCColor", "#7f7f7fff"},    {"~ RedCColor", "#ff0000ff"},
    {"~ GreenCColor", "#00ff00ff"},   {"~ BlueCColor", "#0000ffff"},
    {"~ YellowCColor", "#ffff00ff"},  {"~ CyanCColor", "#00ffffff"},
    {"~ MagentaCColor", "#ff00ffff"}, {"~ TransparentCColor", "#ffffff00"},
};

// Sections not named here, such as control tags and custom sets, stay with the description that
// was asked, whatever it shares.
bool isSharedSection(std::string_view name)
{
    return name == kBitmapsSection || name == kFontsSection || name == kColorsSection ||
           name == kGradientsSection;
}

} // namespace

UIDescription::UIDescription(const ResourceDescription& resource, IViewFactory* viewFactory)
    : impl(std::make_unique<Impl>())
{
    impl->resource = resource;
    // The caller's name may go away after the call, so the resource points at the copy in
    // filePath. A null name becomes an empty path.
    if (resource.type == ResourceDescription::kByName) {
        impl->filePath = resource.u.name ? resource.u.name : "";
        impl->resource.u.name = impl->filePath.c_str();
    }
    impl->viewFactory = viewFactory ? viewFactory : defaultViewFactory();
}

UIDescription::UIDescription(IContentProvider* contentProvider, IViewFactory* viewFactory)
    : impl(std::make_unique<Impl>())
{
    impl->contentProvider = contentProvider;
    impl->viewFactory = viewFactory ? viewFactory : defaultViewFactory();
}

// Stands here because unique_ptr needs the complete Impl to delete it. The order of release is
// fixed: controller stack, hold on the shared description, then the tree, while the rest of impl
// still lives.
UIDescription::~UIDescription() noexcept
{
    impl->controllerStack.clear();
    impl->sharedResources.reset();
    impl->root.reset();
}

// A second root, or null, is refused and changes nothing. The root is stored first because
// addBuiltinFontsAndColors returns at once without one.
bool UIDescription::adoptRootNode(const SharedPointer<UINode>& root)
{
    if (impl->root || !root)
        return false;
    impl->root = root;
    addBuiltinFontsAndColors();
    return true;
}

void UIDescription::addBuiltinFontsAndColors()
{
    // With shared resources, the sections looked up below would be the shared description's, and
    // its tree would get the built-in entries again.
    if (impl->sharedResources || !impl->root)
        return;
    if (UINode* fonts = findSectionNode(kFontsSection)) {
        for (int i = 0; i < kNumStandardFonts; ++i) {
            const auto which = static_cast<StandardFont>(i);
            auto attributes = adoptNew<UIAttributes>();
            attributes->storeValue("name", getStandardFontName(which));
            auto* node = new UIFontNode("font", attributes);
            node->setFont(getStandardFont(which));
            node->setFlags(node->flags() | UINode::kBuiltIn);
            fonts->children().addChild(node);
        }
    }
    if (UINode* colors = findSectionNode(kColorsSection)) {
        for (const BuiltinColor& color : kBuiltinColors) {
            auto attributes = adoptNew<UIAttributes>();
            attributes->storeValue("name", color.name);
            attributes->storeValue("rgba", color.rgba);
            auto* node = new UIColorNode("color", attributes);
            node->setFlags(node->flags() | UINode::kBuiltIn);
            colors->children().addChild(node);
        }
    }
}

// Follows the shared links to their end. If A shares B and B shares C, a colour asked of A is
// looked up in C alone, while a control tag stays with A.
const UIDescription* UIDescription::resourceOwner(std::string_view sectionName) const
{
    const UIDescription* owner = this;
    if (isSharedSection(sectionName)) {
        // Chains are acyclic: setSharedResources refuses any that would loop.
        while (owner->impl->sharedResources)
            owner = owner->impl->sharedResources.get();
    }
    return owner;
}

// Null only when the owner has no root. A missing section is made and added, so even a const
// question such as nameOfColor can change the tree; do not call this while iterating over the
// root's children.
UINode* UIDescription::findSectionNode(std::string_view name) const
{
    const UIDescription* owner = resourceOwner(name);
    UINode* root = owner->impl->root;
    if (!root)
        return nullptr;
    if (UINode* section = root->children().findChildByNodeName(name))
        return section;
    auto* section = new UINode(name);
    root->children().addChild(section);
    return section;
}

// The first entry that matches ends the search: if it has no name the answer is null, even when a
// later one would match. The pointer looks into the entry's attribute and is good only while that
// text stays unchanged.
template <class Node>
const char* UIDescription::findName(std::string_view section,
                                    const std::function<bool(Node&)>& matches) const
{
    UINode* sectionNode = findSectionNode(section);
    if (!sectionNode)
        return nullptr;
    // A match may make objects on the way; the children stay where they are.
    const std::vector<UINode*> entries(sectionNode->children().begin(), sectionNode->children().end());
    for (UINode* child : entries) {
        auto* entry = dynamic_cast<Node*>(child);
        if (!entry || !matches(*entry))
            continue;
        const std::string* name = entry->nameAttribute();
        return name ? name->c_str() : nullptr;
    }
    return nullptr;
}

// Appends without emptying the list and skips nameless entries. The pointers lead to strings held
// by the nodes, so use them before entries are renamed or removed.
template <class Node>
void UIDescription::collectNames(std::string_view section, UIDescriptionNameList& names) const
{
    UINode* sectionNode = findSectionNode(section);
    if (!sectionNode)
        return;
    for (UINode* child : sectionNode->children()) {
        if (!dynamic_cast<Node*>(child))
            continue;
        if (const std::string* name = child->nameAttribute())
            names.push_back(name);
    }
}

CFontDesc* UIDescription::fontByName(std::string_view name) const
{
    UIFontNode* entry = findEntry<UIFontNode>(kFontsSection, name);
    return entry ? entry->getFont() : nullptr;
}

// An entry wins over a literal: the text is read as a hex colour only when no colour entry has
// that name. False means it was neither.
bool UIDescription::colorByName(std::string_view name, CColor& color) const
{
    if (UIColorNode* entry = findEntry<UIColorNode>(kColorsSection, name)) {
        color = entry->color();
        return true;
    }
    return parseHexColorString(name, color);
}

CGradient* UIDescription::gradientByName(std::string_view name) const
{
    UIGradientNode* entry = findEntry<UIGradientNode>(kGradientsSection, name);
    return entry ? entry->gradient() : nullptr;
}

IControlListener* UIDescription::controlListenerByName(std::string_view name) const
{
    return impl->controller ? impl->controller->listenerForName(name) : nullptr;
}

IController* UIDescription::controller() const { return impl->controller; }

const char* UIDescription::nameOfColor(const CColor& color) const
{
    return findName<UIColorNode>(kColorsSection,
                                 [&](UIColorNode& entry) { return entry.color() == color; });
}

const char* UIDescription::nameOfFont(const CFontDesc* font) const
{
    // Fonts are compared by pointer, so an equal font made elsewhere has no name here. Null is
    // turned away because it would match an entry whose getFont gives null.
    if (!font)
        return nullptr;
    return findName<UIFontNode>(kFontsSection, [&](UIFontNode& entry) { return entry.getFont() == font; });
}

const char* UIDescription::nameOfBitmap(const CBitmap* bitmap) const
{
    if (!bitmap)
        return nullptr;
    // Asking an entry for its bitmap can make it, so a search may create every bitmap up to the
    // match. The path is the owner's, as the entries are. Filters and scaled variants are not
    // applied on this way, only in bitmapByName.
    const std::string path = resourceOwner(kBitmapsSection)->filePath();
    return findName<UIBitmapNode>(kBitmapsSection,
                                  [&](UIBitmapNode& entry) { return entry.bitmap(path) == bitmap; });
}

const char* UIDescription::nameOfGradient(const CGradient* gradient) const
{
    if (!gradient)
        return nullptr;
    UINode* section = findSectionNode(kGradientsSection);
    UINode* entry = section ? impl->gradientNames.findEqual(section->children(), *gradient) : nullptr;
    const std::string* name = entry ? entry->nameAttribute() : nullptr;
    return name ? name->c_str() : nullptr;
}

std::string UIDescription::unusedGradientName(const std::string& base) const
{
    // Without a root no name is taken, so base serves as it is. With "Fade" and "Fade 2" present,
    // base "Fade" gives "Fade 3".
    UINode* section = findSectionNode(kGradientsSection);
    if (!section)
        return base;
    return impl->gradientNames.unusedName(section->children(), base,
                                          [this](const std::string& name) { return gradientByName(name) != nullptr; });
}

void UIDescription::collectTemplateNames(UIDescriptionNameList& names) const
{
    if (!impl->root)
        return;
    // Templates stand beside the sections as direct children of the root; those of a shared
    // description are not listed.
    for (UINode* child : impl->root->children()) {
        if (child->name() != kTemplateNode)
            continue;
        if (const std::string* name = child->nameAttribute())
            names.push_back(name);
    }
}

void UIDescription::collectColorNames(UIDescriptionNameList& names) const
{
    collectNames<UIColorNode>(kColorsSection, names);
}
void UIDescription::collectFontNames(UIDescriptionNameList& names) const
{
    collectNames<UIFontNode>(kFontsSection, names);
}
void UIDescription::collectBitmapNames(UIDescriptionNameList& names) const
{
    collectNames<UIBitmapNode>(kBitmapsSection, names);
}
void UIDescription::collectGradientNames(UIDescriptionNameList& names) const
{
    collectNames<UIGradientNode>(kGradientsSection, names);
}
const std::string* UIDescription::firstGradientName() const
{
    UINode* section = findSectionNode(kGradientsSection);
    if (!section)
        return nullptr;
    UINode* entry = impl->firstGradient.find(section->children());
    return entry ? entry->nameAttribute() : nullptr;
}
void UIDescription::collectControlTagNames(UIDescriptionNameList& names) const
{
    collectNames<UIControlTagNode>(kControlTagsSection, names);
}

const IViewFactory* UIDescription::viewFactory() const { return impl->viewFactory; }

void UIDescription::setController(IController* controller) { impl->controller = controller; }

void UIDescription::setContentProvider(IContentProvider* provider) { impl->contentProvider = provider; }

bool UIDescription::setSharedResources(const SharedPointer<UIDescription>& description)
{
    if (description.get() == impl->sharedResources.get())
        return true;
    // If A shares B, giving A to B walks from A to B, meets this description and is refused;
    // otherwise the two would also keep each other alive by their references. Null skips the loop
    // and clears the link.
    for (const UIDescription* link = description.get(); link; link = link->impl->sharedResources.get()) {
        if (link == this)
            return false;
    }
    impl->sharedResources = description;
    return true;
}

const SharedPointer<UIDescription>& UIDescription::sharedResources() const
{
    return impl->sharedResources;
}

SharedPointer<UINode> UIDescription::rootNode() const { return impl->root; }

bool UIDescription::hasRootNode() const { return impl->root != nullptr; }

const std::string& UIDescription::filePath() const { return impl->filePath; }

void UIDescription::setFilePath(std::string_view path)
{
    // The text is copied before the old path is overwritten, so path may be a view of filePath
    // itself. Assigning can move the characters, hence the resource's name is set anew.
    impl->filePath = std::string(path);
    if (impl->resource.type == ResourceDescription::kByName)
        impl->resource.u.name = impl->filePath.c_str();
}

const ResourceDescription& UIDescription::resourceDescription() const { return impl->resource; }

IContentProvider* UIDescription::contentProvider() const { return impl->contentProvider; }

void UIDescription::setPlatformBitmapCreator(PlatformBitmapCreator* creator)
{
    impl->platformBitmapCreator = creator;
}

void UIDescription::setBitmapCreator(BitmapCreator* creator) { impl->bitmapCreator = creator; }

UINode* UIDescription::findTemplateNode(std::string_view name) const
{
    return impl->root ? impl->root->children().findChildByNodeNameAndName(kTemplateNode, name) : nullptr;
}

const UIAttributes* UIDescription::findTemplateAttributes(std::string_view name) const
{
    const UINode* node = findTemplateNode(name);
    return node ? node->attributes() : nullptr;
}

// Visits parents before their children and siblings in order. Only this description's tree is
// walked, so shared entries keep their objects.
void UIDescription::freePlatformResources()
{
    if (!impl->root)
        return;
    // Without recursion: a document may nest deeper than the stack allows.
    std::vector<UINode*> pending(impl->root->children().begin(), impl->root->children().end());
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        UINode* node = pending.back();
        pending.pop_back();
        node->freePlatformResources();
        // Marks where this node's children start, so that only they are reversed. With A (A1, A2)
        // and B the stack is B, A; taking A leaves B, A2, A1, and the visits run A, A1, A2, B.
        const size_t at = pending.size();
        pending.insert(pending.end(), node->children().begin(), node->children().end());
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(at), pending.end());
    }
}

bool UIDescription::hasBitmap(std::string_view name) const
{
    return findEntry<UIBitmapNode>(kBitmapsSection, name) != nullptr;
}
// Asks for an entry only: a hex text that colorByName accepts is not a colour here unless an entry
// bears that name.
bool UIDescription::hasColor(std::string_view name) const
{
    return findEntry<UIColorNode>(kColorsSection, name) != nullptr;
}
bool UIDescription::hasFont(std::string_view name) const
{
    return findEntry<UIFontNode>(kFontsSection, name) != nullptr;
}
bool UIDescription::hasGradient(std::string_view name) const
{
    return findEntry<UIGradientNode>(kGradientsSection, name) != nullptr;
}
bool UIDescription::hasControlTag(std::string_view name) const
{
    return findEntry<UIControlTagNode>(kControlTagsSection, name) != nullptr;
}

bool UIDescription::alternativeFontNames(std::string_view name, std::string& names) const
{
    UIFontNode* entry = findEntry<UIFontNode>(kFontsSection, name);
    return entry && entry->alternativeFontNames(names);
}

// The set is the entry's own, not a copy; setFocusDrawingSettings relies on this when it writes
// into it.
SharedPointer<UIAttributes> UIDescription::getCustomAttributes(std::string_view name) const
{
    UINode* entry = findEntry<UINode>(kCustomSection, name);
    return entry ? entry->sharedAttributes() : nullptr;
}

// The one-argument call below picks the const overload, so this does not call itself. With create,
// null means the set could not be added, as without a root.
SharedPointer<UIAttributes> UIDescription::getCustomAttributes(std::string_view name, bool create)
{
    if (auto attributes = getCustomAttributes(name))
        return attributes;
    if (!create)
        return nullptr;
    auto attributes = adoptNew<UIAttributes>();
    return addCustomAttributes(name, attributes) ? attributes : nullptr;
}

bool UIDescription::addCustomAttributes(std::string_view name,
                                        const SharedPointer<UIAttributes>& attributes)
{
    // The name may be a view into the very set that storeValue writes below, so it is copied
    // first.
    const std::string copy(name);
    if (!attributes || getCustomAttributes(copy))
        return false;
    UINode* parent = findSectionNode(kCustomSection);
    LYRGUI_ASSERT_TEXT(parent != nullptr, "parent != nullptr", nullptr);
    if (!parent)
        return false;
    // Later lookups find the entry by this attribute. The caller's set itself goes into the tree
    // and stays shared with the caller.
    attributes->storeValue("name", copy);
    parent->children().addChild(new UINode("attributes", attributes));
    return true;
}

UIDescription::FocusDrawingSettings UIDescription::focusDrawingSettings() const
{
    // Starts from the struct's defaults, so a document without the set answers disabled, width 1
    // and no colour name.
    FocusDrawingSettings settings;
    if (auto attributes = getCustomAttributes("FocusDrawing")) {
        attributes->readBool("enabled", settings.enabled);
        attributes->readDouble("width", settings.width);
        if (const std::string* color = attributes->findValue("color"))
            settings.colorName.assign(*color);
    }
    return settings;
}

void UIDescription::setFocusDrawingSettings(const FocusDrawingSettings& settings)
{
    auto attributes = getCustomAttributes("FocusDrawing", true);
    if (!attributes)
        return;
    attributes->storeBool("enabled", settings.enabled);
    attributes->storeDouble("width", settings.width);
    attributes->storeValue("color", settings.colorName.getString());
}

} // namespace LYRGUI
