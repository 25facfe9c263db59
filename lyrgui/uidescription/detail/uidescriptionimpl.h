#pragma once
// The private state of a UI description, shared by the files that implement it.
#include <compare>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "lyrgui/lib/listenerlist.h"
#include "lyrgui/uidescription/descriptionlistener.h"
#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/detail/filterpixelbudget.h"
#include "lyrgui/uidescription/detail/firstgradiententry.h"
#include "lyrgui/uidescription/detail/gradientnames.h"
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
    // Pixels that the bitmap filters may still make, all entries together.
    std::shared_ptr<Detail::FilterPixelBudget> filterPixels{std::make_shared<Detail::FilterPixelBudget>()};
    Detail::FirstGradientEntry firstGradient;
    Detail::GradientNames gradientNames;

    // Tag and variable entries whose expression is being evaluated, each with its level
    // (how many were under evaluation around it), so that a cycle fails instead of
    // recursing; and the nesting of groups and references in use.
    std::unordered_map<const Detail::UINode*, int> evaluating;
    int expressionDepth{0};

    static constexpr int kNoCycle = std::numeric_limits<int>::max();
    // What the work on one entry's expression has rested on so far.
    struct ExpressionWork {
        // The deepest nesting reached.
        int deepest{0};
        // The depth bound ended something: the answer holds only at the same depth.
        bool bounded{false};
        // The outermost level of an entry met again while under evaluation. Below the
        // entry's own level the answer holds only with the same entries around it.
        int cycleLevel{kNoCycle};
        // A control tag was referred to: the controller had a say.
        bool tags{false};
        // A tag had no value; one found later would change the answer.
        bool tagWithoutValue{false};
        void add(const ExpressionWork& inner);
    };
    // What an entry's expression came to, with what it rested on. The entry is held,
    // so that no address comes back as another entry's.
    struct ExpressionOutcome {
        SharedPointer<Detail::UINode> entry;
        bool ok;
        double value;
        // The nesting its work used below the depth it was met at, and the levels of
        // the cycles it met below its own (kNoCycle for none).
        int need;
        int cycleBelow;
        ExpressionWork work;
        // The count of tags given a value after having none, when it was found.
        unsigned valuesFound;
    };
    // The entry, the depth it is met at, and the entries under evaluation around it
    // (kAnyPath where they do not matter).
    static constexpr int kAnyPath = -1;
    struct ExpressionPlace {
        const Detail::UINode* entry;
        int depth;
        int path;
        auto operator<=>(const ExpressionPlace&) const = default;
    };
    // Opened by each evaluation; what the outermost one kept for itself goes at its end.
    class EvaluationScope;
    const ExpressionOutcome* keptOutcome(const ExpressionPlace& place) const;
    void keepOutcome(const ExpressionPlace& place, int level, Detail::UINode* entry, bool ok, double value,
                     const ExpressionWork& work, unsigned valuesFoundBefore);
    // Whether the entry's text refers back to it, directly or through other entries,
    // as the texts stand.
    bool onReferenceCycle(const Detail::UINode* entry);
    // Drops all that is kept: the document changed.
    void forgetOutcomes();

    // Outcomes that rest on no tag and on no place: until the document changes.
    std::unordered_map<const Detail::UINode*, ExpressionOutcome> lastingOutcomes;
    // Outcomes with tags (whose values the controller may give otherwise next time),
    // and those that hold only at their place: for the outermost evaluation under way.
    std::unordered_map<const Detail::UINode*, ExpressionOutcome> outcomes;
    std::map<ExpressionPlace, ExpressionOutcome> placedOutcomes;
    // The entries under evaluation as a path, each (outer path, entry) numbered once.
    std::map<std::pair<int, const Detail::UINode*>, int> paths;
    int path{0};
    ExpressionWork* work{nullptr};
    // Tags whose expression had no value, and how many of them got one later.
    std::unordered_set<const Detail::UINode*> tagsWithoutValue;
    unsigned valuesFound{0};
    // The entries on cycles of references, found when first needed after a change.
    std::unordered_set<const Detail::UINode*> cyclicEntries;
    bool cyclesFound{false};
    unsigned documentChanges{0};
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
    return dynamic_cast<Node*>(sectionNode->children().findChildByName(name));
}

} // namespace LYRGUI
