#pragma once
// The private state of a UI description, shared by the files that implement it.
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lyrgui/lib/listenerlist.h"
#include "lyrgui/uidescription/descriptionlistener.h"
#include "lyrgui/uidescription/detail/firstgradiententry.h"
#include "lyrgui/uidescription/detail/scaledvariantindex.h"
#include "lyrgui/uidescription/detail/uinode.h"
#include "lyrgui/uidescription/detail/viewbuild.h"
#include "lyrgui/uidescription/uidescription.h"

namespace LYRGUI {

struct UIDescription::Impl {
    ListenerList<DescriptionListener> listeners;
    ResourceDescription resource;
    // The resource name points at this copy.
    std::string filePath;
    IController* controller{nullptr};
    IViewFactory* viewFactory{nullptr};
    IContentProvider* contentProvider{nullptr};
    PlatformBitmapCreator* platformBitmapCreator{nullptr};
    BitmapCreator* bitmapCreator{nullptr};
    void* saveContext{nullptr};
    SharedPointer<Detail::UINode> root;
    SharedPointer<UIDescription> sharedResources;
    std::deque<IController*> controllerStack;
    bool variablesLookedUp{false};
    // Held, so that a section taken out of the tree later cannot leave it dangling.
    SharedPointer<Detail::UINode> variables;
    Detail::ScaledVariantIndex scaledVariants;
    Detail::FirstGradientEntry firstGradient;

    // Tag and variable entries whose expression is being evaluated, so that a cycle
    // fails instead of recursing; and the nesting of groups and references in use.
    std::unordered_set<const Detail::UINode*> evaluating;
    int expressionDepth{0};

    // What each tag and variable entry came to during the outermost evaluation under
    // way, so that an entry referred to again and again is worked out once and the
    // work stays in proportion to the document; cleared when that evaluation ends or
    // the document changes. The entries are held, so that no address comes back as
    // another entry's.
    struct ExpressionOutcome {
        SharedPointer<Detail::UINode> entry;
        bool ok;
        double value;
        // The nesting the entry was met at: a failure stands only as deep or deeper,
        // where the depth bound would end it again.
        int depth;
    };
    std::unordered_map<const Detail::UINode*, ExpressionOutcome> outcomes;
    int evaluationsUnderWay{0};

    // The view build under way: its bounds, shared with the pages built below it, the
    // templates it is inside, its nesting, and whether it has to fail.
    Detail::BuildState build;
};

enum class UIDescription::Notification {
    ControlTags,
    Colors,
    Fonts,
    Bitmaps,
    Gradients,
    BeforeSave,
};

namespace Detail {

inline constexpr char kBitmapsSection[] = "bitmaps";
inline constexpr char kFontsSection[] = "fonts";
inline constexpr char kColorsSection[] = "colors";
inline constexpr char kGradientsSection[] = "gradients";
inline constexpr char kControlTagsSection[] = "control-tags";
inline constexpr char kVariablesSection[] = "variables";
inline constexpr char kCustomSection[] = "custom";
inline constexpr char kTemplateNode[] = "template";

} // namespace Detail

// The entry of that name in the section, when it is of the kind asked for.
template <class Node>
Node* UIDescription::findEntry(std::string_view section, std::string_view name) const
{
    Detail::UINode* sectionNode = findSectionNode(section);
    if (!sectionNode)
        return nullptr;
    return dynamic_cast<Node*>(sectionNode->children().findChildByAttribute("name", name));
}

} // namespace LYRGUI
