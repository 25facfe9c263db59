// The editors' UI description as the build leaves it in Resources, read and built on the
// test platform: what the effects, their sub-controllers and custom views rely on is
// there, every control reaches a parameter, and the layout keeps to its grammar. A name
// the library would pass over silently (a tag, bitmap, colour, font or gradient) fails
// here; so does any assertion report of the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/editor/basecurvecontroller.h"
#include "framework/editor/parametercontrollink.h"
#include "framework/editor/plugview.h"
#include "framework/editor/shareduidescription.h"
#include "framework/editor/views/curveview.h"
#include "framework/editor/views/knobcontrol.h"
#include "framework/editor/views/segmentbuttoncontrol.h"
#include "framework/editor/views/sixstatebutton.h"
#include "framework/interfaces/ieditcontroller.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/lib/controls/ctextedit.h"
#include "lyrgui/lib/controls/ctextlabel.h"
#include "lyrgui/lib/controls/cvumeter.h"
#include "lyrgui/uidescription/detail/uinode.h"
#include "source/brisano/stepview/stepview.h"
#include "source/brisano/stepview/stepviewcontroller.h"
#include "tests/native/shippededitor.h"
#include "tests/uidescription/documenttext.h"

namespace LYR3::UI::Testing {
namespace {

namespace fs = std::filesystem;
using LYRGUI::CRect;
using LYRGUI::Detail::UINode;

const fs::path kResources = BREVANT_RESOURCES_DIR;
constexpr const char* kDocumentName = "brevant-plugins.uidesc";

// Which attributes name which kind of resource.
enum class Kind { Colour, Gradient, Bitmap, Font };
const std::map<std::string, Kind> kResourceAttributes = {
    {"background-color", Kind::Colour}, {"back-color", Kind::Colour},
    {"font-color", Kind::Colour},       {"frame-color", Kind::Colour},
    {"frame-color-highlighted", Kind::Colour}, {"text-color", Kind::Colour},
    {"text-color-highlighted", Kind::Colour}, {"shadow-color", Kind::Colour},
    {"gradient", Kind::Gradient},       {"gradient-highlighted", Kind::Gradient},
    {"bitmap", Kind::Bitmap},           {"off-bitmap", Kind::Bitmap},
    {"handle-bitmap", Kind::Bitmap},    {"disabled-bitmap", Kind::Bitmap},
    {"icon", Kind::Bitmap},             {"icon-highlighted", Kind::Bitmap},
    {"font", Kind::Font},
};

// A sub-controller and the custom views below it.
struct Group {
    std::string subController;
    std::vector<std::string> customViews;
    std::set<std::string> tags;
};

struct Expected {
    const char* effect;
    std::vector<std::pair<const char*, std::vector<std::string>>> groups;
    std::vector<std::pair<const char*, ParamID>> groupTags; // a parameter inside the group
};

const std::vector<Expected> kExpected = {
    {"Quarnel", {}, {}},
    {"Pemmet", {}, {}},
    {"Sulvadra", {}, {}},
    {"Tarrow", {}, {}},
    {"Halvix", {}, {}},
    {"Dravik",
     {{"CurveController", {"CurveView"}},
      {"MonoStereoController", {}},
      {"MonoStereoDisplayController", {}},
      {"SpeedController", {}}},
     {{"MonoStereoController", 7}, {"MonoStereoDisplayController", 7}, {"SpeedController", 3}}},
    {"Fennoch",
     {{"CurveController", {"CurveView"}},
      {"MonoStereoController", {}},
      {"MonoStereoDisplayController", {}},
      {"SpeedController", {}}},
     {{"MonoStereoController", 8}, {"MonoStereoDisplayController", 8}, {"SpeedController", 4}}},
    {"Wexmoor",
     {{"CurveController", {"CurveView"}},
      {"MonoStereoController", {}},
      {"MonoStereoDisplayController", {}},
      {"SpeedController", {}}},
     {{"MonoStereoController", 9}, {"MonoStereoDisplayController", 9}, {"SpeedController", 4}}},
    {"Brisano",
     {{"CutoffController", {"StepView"}},
      {"HardClipController", {}},
      {"HardClipDisplayController", {}},
      {"ResonanceController", {"StepView"}},
      {"SyncRateDisplayController", {}}},
     {{"HardClipController", 269}, {"HardClipDisplayController", 269}, {"SyncRateDisplayController", 7}}},
};

class EditorDocumentTest : public ShippedEditorTest {
protected:
    void SetUp() override
    {
        ShippedEditorTest::SetUp();
        ASSERT_TRUE(description->rootNode() && description->rootNode()->name() == "lyrgui-ui-description");
    }

    LYRGUI::SharedPointer<LYRGUI::UIDescription> load(const std::string& text)
    {
        auto d = describe(text);
        if (!d->load())
            return nullptr;
        auto root = d->rootNode();
        if (!root || root->name() != "lyrgui-ui-description")
            return nullptr;
        return d;
    }

    static std::string xml(LYRGUI::UIDescription& d)
    {
        LYRGUI::TestPlatform::StringOutputStream out;
        EXPECT_TRUE(d.writeToStream(out, LYRGUI::UIDescription::kWriteAsXml));
        return out.text;
    }

    const UINode* templateNode(const std::string& name) const
    {
        for (const UINode* child : description->rootNode()->children())
            if (child->name() == "template" && child->attributes()->findValue("name") &&
                *child->attributes()->findValue("name") == name)
                return child;
        return nullptr;
    }

    template <class F>
    static void forEachNode(const UINode& node, F&& f)
    {
        f(node);
        for (const UINode* child : node.children())
            forEachNode(*child, f);
    }

    // A group nested in another also counts for the outer one.
    static void collectGroups(const UINode& node, std::deque<Group>& groups, std::vector<Group*> open)
    {
        if (const std::string* sub = node.attributes()->findValue("sub-controller")) {
            groups.push_back({*sub, {}, {}});
            open.push_back(&groups.back());
        }
        for (Group* group : open) {
            if (const std::string* name = node.attributes()->findValue("custom-view-name"))
                group->customViews.push_back(*name);
            if (const std::string* tag = node.attributes()->findValue("control-tag"))
                group->tags.insert(*tag);
        }
        for (const UINode* child : node.children())
            collectGroups(*child, groups, open);
    }
};

// Every shown view of a built tree with its rectangle in the template's coordinates.
struct Placed {
    LYRGUI::CView* view;
    CRect rect;
    CRect parent;
};

// What the editor shows: a hidden view (the other face of a parameter that is read-only
// only at times) is left out with what it holds.
void place(LYRGUI::CViewContainer& container, const CRect& where, std::vector<Placed>& out)
{
    for (uint32_t i = 0; i < container.getNbViews(); ++i) {
        LYRGUI::CView* view = container.getView(i);
        if (!view->isVisible())
            continue;
        CRect r = view->getViewRect();
        r.offset(where.left, where.top);
        out.push_back({view, r, where});
        if (auto* inner = view->asViewContainer())
            place(*inner, r, out);
    }
}

std::string text(const CRect& r)
{
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
    return out.str();
}

bool isLabel(const LYRGUI::CView* view)
{
    return dynamic_cast<const LYRGUI::CTextLabel*>(view) && !dynamic_cast<const LYRGUI::CTextEdit*>(view);
}

// The curve and step views: controls that their sub-controllers make and drive, bound to
// no parameter through a tag of their own (the curve view keeps its constructor's 0).
bool isCustomView(const LYRGUI::CView* view)
{
    return dynamic_cast<const Corvane::Lyr::CurveView*>(view) ||
           dynamic_cast<const Corvane::Lyr::Brisano::StepView*>(view);
}

// A custom view reports its edits to the sub-controller that made it.
bool drivenByItsController(const LYRGUI::CControl& view)
{
    LYRGUI::IControlListener* listener = view.getListener();
    if (dynamic_cast<const Corvane::Lyr::CurveView*>(&view))
        return dynamic_cast<Corvane::Lyr::BaseCurveController*>(listener) != nullptr;
    return dynamic_cast<Corvane::Lyr::Brisano::StepViewController*>(listener) != nullptr;
}

bool overlaps(const CRect& a, const CRect& b)
{
    return std::min(a.right, b.right) > std::max(a.left, b.left) &&
           std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

bool inside(const CRect& inner, const CRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && inner.getWidth() > 0 && inner.getHeight() > 0;
}

// One effect's editor opened on the shared description, its views placed in the
// template's coordinates; detached and released when it goes.
struct OpenEditor : ShippedEditor {
    OpenEditor(const LYR3::Testing::EffectClass& effect, int* parentWindow,
               const std::function<void(LYR3::Testing::ControllerHost&)>& before = {})
        : ShippedEditor(effect, parentWindow, before)
    {
        if (top)
            place(*top, top->getViewRect(), views);
    }

    // The views again, after the tree changed.
    void replace()
    {
        views.clear();
        if (top)
            place(*top, top->getViewRect(), views);
    }

    // The first control of this tag, or none.
    const Placed* control(int32_t tag) const
    {
        for (const Placed& p : views)
            if (auto* c = dynamic_cast<LYRGUI::CControl*>(p.view); c && c->getTag() == tag)
                return &p;
        return nullptr;
    }

    std::vector<Placed> views;
};

TEST_F(EditorDocumentTest, readsBackWhatItWritesAndHoldsExactlyTheNineFixedSizeTemplates)
{
    const std::string once = xml(*description);
    auto again = load(once);
    ASSERT_TRUE(again);
    EXPECT_EQ(xml(*again), once);

    // Other templates may exist only as parts that a template names.
    std::set<std::string> named;
    forEachNode(*description->rootNode(), [&](const UINode& node) {
        const std::string* t = node.attributes()->findValue("template");
        if (node.name() == "view" && t)
            named.insert(*t);
    });
    LYRGUI::UIDescriptionNameList names;
    description->collectTemplateNames(names);
    std::set<std::string> templates;
    for (const std::string* n : names)
        if (!named.count(*n))
            templates.insert(*n);
    std::set<std::string> effects;
    for (const auto& effect : LYR3::Testing::effectClasses())
        effects.insert(effect.name);
    EXPECT_EQ(templates, effects);

    for (const std::string& name : effects) {
        SCOPED_TRACE(name);
        const LYRGUI::UIAttributes* attributes = description->findTemplateAttributes(name);
        ASSERT_NE(attributes, nullptr);
        LYRGUI::CPoint size, minSize, maxSize;
        ASSERT_TRUE(attributes->readPoint("size", size));
        EXPECT_GT(size.x, 0);
        EXPECT_GT(size.y, 0);
        // None of the nine resizes.
        EXPECT_TRUE(attributes->readPoint("minSize", minSize) && minSize == size);
        EXPECT_TRUE(attributes->readPoint("maxSize", maxSize) && maxSize == size);
    }
}

TEST_F(EditorDocumentTest, everyNamedResourceExistsAndEveryFileOfResourcesIsNamed)
{
    LYRGUI::UIDescriptionNameList bitmaps;
    description->collectBitmapNames(bitmaps);
    std::set<std::string> paths;
    for (const std::string* name : bitmaps) {
        SCOPED_TRACE(*name);
        LYRGUI::CBitmap* bitmap = description->bitmapByName(*name);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_TRUE(bitmap->getPlatformBitmap());
        EXPECT_GT(bitmap->getWidth(), 0);
    }
    forEachNode(*description->rootNode(), [&](const UINode& node) {
        const std::string* path = node.attributes()->findValue("path");
        if (node.name() == "bitmap" && path)
            paths.insert(*path);
    });
    // Each bitmap at 1x has its 2x.
    for (const std::string& path : paths) {
        if (path.find("#2x") == std::string::npos) {
            EXPECT_TRUE(paths.count(path.substr(0, path.size() - 4) + "#2x.png")) << path;
        }
    }

    LYRGUI::UIDescriptionNameList fonts;
    description->collectFontNames(fonts);
    for (const std::string* name : fonts)
        EXPECT_NE(description->fontByName(*name), nullptr) << *name;
    std::set<std::string> families;
    forEachNode(*description->rootNode(), [&](const UINode& node) {
        const std::string* family = node.attributes()->findValue("font-name");
        const std::string* name = node.attributes()->findValue("name");
        if (node.name() == "font" && family && name && name->rfind("~ ", 0) != 0)
            families.insert(*family);
    });
    // The document's own fonts are the one family the bundle ships.
    EXPECT_EQ(families, (std::set<std::string>{"DejaVu Sans"}));

    std::vector<std::string> unnamed;
    for (const auto& entry : fs::recursive_directory_iterator(kResources)) {
        if (entry.is_directory())
            continue;
        const std::string relative = fs::relative(entry.path(), kResources).generic_string();
        const bool named = paths.count(relative) || relative == kDocumentName ||
                           relative == "Fonts-LICENSE.txt" ||
                           ((relative.rfind("Fonts/DejaVuSans", 0) == 0 || relative.rfind("Fonts-Unhinted/DejaVuSans", 0) == 0) &&
                            entry.path().extension() == ".ttf");
        if (!named)
            unnamed.push_back(relative);
    }
    EXPECT_EQ(unnamed, std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(kResources / "Fonts/DejaVuSans.ttf"));

    // What views name, by kind. A template names only its own effect's tags, by name.
    std::set<std::string> usedTags;
    for (const auto& effect : LYR3::Testing::effectClasses()) {
        const UINode* node = templateNode(effect.name);
        ASSERT_NE(node, nullptr) << effect.name;
        forEachNode(*node, [&](const UINode& n) {
            if (const std::string* tag = n.attributes()->findValue("control-tag")) {
                EXPECT_EQ(tag->rfind(std::string(effect.name) + ".", 0), 0u) << *tag;
                EXPECT_TRUE(description->hasControlTag(*tag)) << *tag;
                usedTags.insert(*tag);
            }
            for (const auto& [key, value] : *n.attributes()) {
                const auto kind = kResourceAttributes.find(key);
                if (kind == kResourceAttributes.end())
                    continue;
                SCOPED_TRACE(std::string(effect.name) + " " + key + "=" + value);
                LYRGUI::CColor colour;
                switch (kind->second) {
                case Kind::Colour:
                    // A colour entry, not a colour text.
                    EXPECT_TRUE(description->hasColor(value) && description->colorByName(value, colour));
                    break;
                case Kind::Gradient: EXPECT_NE(description->gradientByName(value), nullptr); break;
                case Kind::Bitmap: EXPECT_NE(description->bitmapByName(value), nullptr); break;
                case Kind::Font: EXPECT_NE(description->fontByName(value), nullptr); break;
                }
            }
        });
    }

    LYRGUI::UIDescriptionNameList tagNames;
    description->collectControlTagNames(tagNames);
    for (const std::string* name : tagNames)
        EXPECT_TRUE(usedTags.count(*name)) << "tag " << *name << " names no control";

    // Strips hold exactly the pictures their views step through, at the views' size.
    for (const auto& effect : LYR3::Testing::effectClasses()) {
        forEachNode(*templateNode(effect.name), [&](const UINode& n) {
            const std::string* cls = n.attributes()->findValue("class");
            const std::string* name = n.attributes()->findValue("bitmap");
            LYRGUI::CPoint size;
            if (!cls || !name || !n.attributes()->readPoint("size", size))
                return;
            LYRGUI::CBitmap* bitmap = description->bitmapByName(*name);
            if (!bitmap)
                return;
            SCOPED_TRACE(std::string(effect.name) + " " + *cls + " " + *name);
            int32_t frames = 0, frameHeight = 0;
            if (*cls == "KnobControl") {
                ASSERT_TRUE(n.attributes()->readInteger("sub-pixmaps", frames));
                ASSERT_TRUE(n.attributes()->readInteger("height-of-one-image", frameHeight));
                EXPECT_EQ(frameHeight, size.y);
            } else if (*cls == "SixStateButton") {
                frames = 6;
            } else {
                return;
            }
            EXPECT_EQ(bitmap->getWidth(), size.x);
            EXPECT_EQ(bitmap->getHeight(), size.y * frames);
        });
    }

    // The names the curve and step views and Brisano's segment buttons look up.
    for (const char* colour : {"curve1.frame", "curve2.frame", "curve.fill", "brisano.column.indicator",
                               "brisano.actualvalue", "brisano.stepfocus"})
        EXPECT_TRUE(description->hasColor(colour)) << colour;
    EXPECT_TRUE(description->hasGradient("brisano.randomness"));
    for (const char* bitmap : {"stepindicator", "LED-On", "LED-Off"})
        EXPECT_TRUE(description->hasBitmap(bitmap)) << bitmap;

    const LYRGUI::UIDescription::FocusDrawingSettings focus = description->focusDrawingSettings();
    EXPECT_TRUE(focus.enabled);
    EXPECT_GT(focus.width, 0.);
    LYRGUI::CColor colour;
    const std::string focusColour(focus.colorName.getString());
    EXPECT_TRUE(description->hasColor(focusColour) && description->colorByName(focusColour, colour));
}

TEST_F(EditorDocumentTest, subControllersAndCustomViewsStandWhereTheirEffectExpectsThem)
{
    for (const Expected& expected : kExpected) {
        SCOPED_TRACE(expected.effect);
        const UINode* node = templateNode(expected.effect);
        ASSERT_NE(node, nullptr);
        std::deque<Group> groups; // keeps the open group's place while it grows
        collectGroups(*node, groups, {});
        std::vector<std::pair<std::string, std::vector<std::string>>> found;
        for (const Group& g : groups)
            found.emplace_back(g.subController, g.customViews);
        std::sort(found.begin(), found.end());
        std::vector<std::pair<std::string, std::vector<std::string>>> wanted(expected.groups.begin(),
                                                                             expected.groups.end());
        EXPECT_EQ(found, wanted);
        for (const auto& [sub, id] : expected.groupTags) {
            const auto g = std::find_if(groups.begin(), groups.end(),
                                        [&](const Group& x) { return x.subController == sub; });
            ASSERT_NE(g, groups.end()) << sub;
            bool holds = false;
            for (const std::string& tag : g->tags)
                holds = holds || description->controlTagByName(tag) == int32_t(id);
            EXPECT_TRUE(holds) << sub << " holds no control of " << id;
        }
        // Custom views carry no control tag: their controllers bind them.
        forEachNode(*node, [&](const UINode& n) {
            if (n.attributes()->findValue("custom-view-name")) {
                EXPECT_EQ(n.attributes()->findValue("control-tag"), nullptr);
            }
        });
    }
}

// Brisano's step parameters are the step views' to bind, pattern by pattern.
bool boundByStepViews(const char* effect, ParamID id)
{
    return std::strcmp(effect, "Brisano") == 0 && id >= 9 && id <= 264;
}

TEST_F(EditorDocumentTest, everyHostParameterHasAControlAndBypassSitsInTheSameCornerEverywhere)
{
    sharedUIDescription() = description;
    std::set<std::pair<double, double>> bypassCorners;
    for (const auto& effect : LYR3::Testing::effectClasses()) {
        SCOPED_TRACE(effect.name);
        OpenEditor editor(effect, &parentWindow);
        ASSERT_NE(editor.top, nullptr);

        // A parameter is reached when a control shows it or the host finds it under one.
        std::set<ParamID> reached;
        for (const Placed& p : editor.views) {
            auto* control = dynamic_cast<LYRGUI::CControl*>(p.view);
            if (!control || control->getTag() == -1)
                continue;
            reached.insert(ParamID(control->getTag()));
            ParamID found = 0;
            const LYRGUI::CPoint centre = p.rect.getCenter();
            if (editor.adapter->findParameter(int64_t(centre.x), int64_t(centre.y), found))
                reached.insert(found);
        }
        ParamID bypass = ParamID(-1);
        for (int32_t i = 0; i < editor.host.edit->countParameters(); ++i) {
            ParameterInfo info{};
            ASSERT_EQ(editor.host.edit->describeParameter(i, &info), kResultOk);
            if (info.flags & ParameterInfo::kIsBypass)
                bypass = info.id;
            if (!boundByStepViews(effect.name, info.id)) {
                EXPECT_TRUE(reached.count(info.id)) << "no control for parameter " << info.id;
            }
        }
        ASSERT_NE(bypass, ParamID(-1));
        const Placed* button = editor.control(int32_t(bypass));
        ASSERT_NE(button, nullptr);
        EXPECT_NE(dynamic_cast<LYRGUI::SixStateButton*>(button->view), nullptr);
        bypassCorners.insert({editor.top->getViewRect().right - button->rect.right, button->rect.top});
    }
    EXPECT_EQ(bypassCorners.size(), 1u);
}

// What the controls bound to one parameter are.
struct Shown {
    bool knob = false, edit = false, display = false, meter = false, segments = false, menu = false, switcher = false;
    bool other = false;
};

void classify(const LYRGUI::CControl* c, Shown& shown)
{
    if (dynamic_cast<const LYRGUI::KnobControl*>(c))
        shown.knob = true;
    else if (dynamic_cast<const LYRGUI::CTextEdit*>(c))
        shown.edit = true;
    else if (dynamic_cast<const LYRGUI::COptionMenu*>(c))
        shown.menu = true;
    else if (dynamic_cast<const LYRGUI::CParamDisplay*>(c))
        shown.display = true;
    else if (dynamic_cast<const LYRGUI::CVuMeter*>(c))
        shown.meter = true;
    else if (dynamic_cast<const LYRGUI::SegmentButtonControl*>(c))
        shown.segments = true;
    else if (dynamic_cast<const LYRGUI::SixStateButton*>(c))
        shown.switcher = true;
    else
        shown.other = true;
}

// Mono/Stereo's id where an effect has one.
const std::map<std::string, ParamID> kMonoStereo = {{"Dravik", 7}, {"Fennoch", 8}, {"Wexmoor", 9}};

// Parameter values and a processor's channel count an editor is seen with; Brisano's
// Hard Clip is read-only in the Legacy filter (267 at 0) and its Sync Rate while Sync
// Enable (8) is off; Mono/Stereo is read-only unless the processor has two channels.
struct State {
    std::vector<std::pair<ParamID, double>> values;
    std::optional<int64_t> channels;

    void bring(LYR3::Testing::ControllerHost& host) const
    {
        for (const auto& [id, value] : values)
            host.edit->setParameterNormalizedValue(id, value);
        if (channels)
            host.sendChannelCount(*channels);
    }
    std::string name() const
    {
        std::string n = std::to_string(values.size()) + " values";
        return channels ? n + ", " + std::to_string(*channels) + " channels" : n;
    }
};
std::vector<State> statesOf(const char* effect)
{
    if (std::strcmp(effect, "Brisano") == 0)
        return {{}, {{{267, 1.}}, {}}, {{{8, 0.}}, {}}, {{{267, 1.}, {8, 0.}}, {}}, {{{267, 0.}, {8, 1.}}, {}}};
    if (kMonoStereo.count(effect))
        return {{}, {{}, 1}, {{{kMonoStereo.at(effect), 1.}}, 2}, {{}, 6}};
    return {{}};
}

void expectControlsOfTheirKind(const char* effect, const OpenEditor& editor)
{
    std::map<ParamID, Shown> shown;
    for (const Placed& p : editor.views)
        if (auto* control = dynamic_cast<LYRGUI::CControl*>(p.view);
            control && control->getTag() != -1 && !isCustomView(control))
            classify(control, shown[ParamID(control->getTag())]);

    for (int32_t i = 0; i < editor.host.edit->countParameters(); ++i) {
        ParameterInfo info{};
        ASSERT_EQ(editor.host.edit->describeParameter(i, &info), kResultOk);
        if (boundByStepViews(effect, info.id))
            continue;
        SCOPED_TRACE("parameter " + std::to_string(info.id));
        const auto it = shown.find(info.id);
        if (it == shown.end()) {
            // Only a list may be shown by the buttons of its UI-only parameters alone.
            EXPECT_TRUE(info.flags & ParameterInfo::kIsList);
            continue;
        }
        const Shown& s = it->second;
        EXPECT_FALSE(s.other);
        if (info.flags & ParameterInfo::kIsReadOnly) {
            // Nothing that looks as if it turned or opened.
            EXPECT_TRUE((s.display || s.meter) && !s.knob && !s.edit && !s.segments && !s.menu && !s.switcher);
        } else if (info.flags & ParameterInfo::kIsBypass) {
            EXPECT_TRUE(s.switcher);
        } else if (info.flags & ParameterInfo::kIsList) {
            EXPECT_TRUE((s.segments || s.menu) && !s.knob);
        } else if (info.stepCount == 1) {
            // Two states: a switch, or two named segments.
            EXPECT_TRUE((s.switcher || s.segments) && !s.knob);
        } else {
            EXPECT_TRUE(s.knob && s.edit);
        }
    }
}

TEST_F(EditorDocumentTest, eachKindOfParameterGetsTheControlsOfItsKind)
{
    sharedUIDescription() = description;
    for (const auto& effect : LYR3::Testing::effectClasses()) {
        SCOPED_TRACE(effect.name);
        // Opened in each state, and brought into each state while open.
        OpenEditor moved(effect, &parentWindow);
        ASSERT_NE(moved.top, nullptr);
        for (const State& state : statesOf(effect.name)) {
            SCOPED_TRACE("state of " + state.name());
            OpenEditor editor(effect, &parentWindow, [&](LYR3::Testing::ControllerHost& host) { state.bring(host); });
            ASSERT_NE(editor.top, nullptr);
            expectControlsOfTheirKind(effect.name, editor);
            state.bring(moved.host);
            moved.replace();
            SCOPED_TRACE("switched while open");
            expectControlsOfTheirKind(effect.name, moved);
        }
        // Copy and paste act once a click: buttons that fall back to off.
        if (std::strcmp(effect.name, "Brisano") == 0) {
            for (const int32_t action : {100000, 100001}) {
                const Placed* placed = moved.control(action);
                ASSERT_NE(placed, nullptr) << action;
                auto* button = dynamic_cast<LYRGUI::SixStateButton*>(placed->view);
                ASSERT_NE(button, nullptr) << action;
                EXPECT_TRUE(button->isActionButton()) << action;
            }
        }
    }
}

// The unit each shown value has, by effect and parameter ("" for none: a count, a note
// value, a list of words, or a number of no unit). Where the parameter's own unit text
// says otherwise, its value texts decide: Pemmet's Output reads decibels, Sulvadra's Mix
// and Pemmet's Vu are percentages, Halvix's Range lists base frequencies.
const std::map<std::string, std::map<ParamID, std::string>> kUnits = {
    {"Quarnel", {{1, "bits"}, {2, ""}, {3, "%"}, {4, "%"}}},
    {"Pemmet", {{0, "%"}, {1, "%"}, {2, "dB"}, {3, "%"}}},
    {"Sulvadra", {{0, "RPM"}, {1, "%"}, {2, "%"}, {3, "%"}, {4, "%"}, {5, "%"}, {6, "Hz"}, {7, "%"}}},
    {"Tarrow", {{0, "ms"}, {1, "s"}, {2, "s"}, {3, ""}, {4, ""}, {5, ""}, {6, ""}}},
    {"Halvix",
     {{0, "%"}, {1, "%"}, {2, "%"}, {3, "%"}, {4, "%"}, {5, "%"}, {6, "%"}, {7, "%"}, {8, "%"}, {9, "%"},
      {10, ""}, {12, ""}, {15, "Hz"}}},
    {"Dravik", {{1, "%"}, {2, ""}, {3, "Hz"}, {4, "%"}, {5, "%"}, {6, "%"}, {7, ""}, {8, ""}}},
    {"Fennoch", {{0, "%"}, {1, "%"}, {2, "%"}, {3, ""}, {4, "Hz"}, {5, "%"}, {6, "%"}, {7, ""}, {8, ""}}},
    {"Wexmoor", {{0, "Hz"}, {1, "%"}, {3, ""}, {4, "Hz"}, {5, "%"}, {6, "%"}, {7, "%"}, {8, ""}, {9, ""}}},
    {"Brisano",
     {{0, "%"}, {1, "%"}, {2, ""}, {3, "%"}, {4, "%"}, {5, "%"}, {6, "%"}, {7, ""}, {8, ""}, {266, ""},
      {267, ""}, {268, ""}, {269, "%"}, {270, "%"}, {271, "%"}, {272, ""}, {273, ""}}},
};

// The speeds that turn into note values, and the Sync that turns them.
const std::map<std::string, std::pair<ParamID, ParamID>> kSyncedSpeeds = {
    {"Dravik", {3, 2}}, {"Fennoch", {4, 3}}, {"Wexmoor", {4, 3}}};

// A control that shows a parameter's value (not the knob: its field does).
bool showsValue(const LYRGUI::CView* view)
{
    return (dynamic_cast<const LYRGUI::CParamDisplay*>(view) && !isLabel(view)) ||
           dynamic_cast<const LYRGUI::SegmentButtonControl*>(view) || dynamic_cast<const LYRGUI::COptionMenu*>(view);
}

// The name over a control: the nearest label above it that spans its middle.
const LYRGUI::CTextLabel* nameOver(const OpenEditor& editor, const CRect& control)
{
    const LYRGUI::CTextLabel* name = nullptr;
    double bottom = -1.;
    const double middle = control.getCenter().x;
    for (const Placed& p : editor.views)
        if (isLabel(p.view) && p.rect.bottom <= control.top && p.rect.left <= middle && middle < p.rect.right &&
            p.rect.bottom > bottom) {
            bottom = p.rect.bottom;
            name = static_cast<const LYRGUI::CTextLabel*>(p.view);
        }
    return name;
}

// Every shown value of a host parameter has its unit in its name, "Name (unit)", or no
// parentheses when it has none; the value itself is the parameter's own text.
void expectUnitsInNames(const char* effect, OpenEditor& editor,
                        const std::map<ParamID, std::string>& units)
{
    for (const Placed& p : editor.views) {
        auto* control = dynamic_cast<LYRGUI::CControl*>(p.view);
        if (!control || !showsValue(p.view) || !editor.adapter->linkForTag(control->getTag()) ||
            editor.adapter->linkForTag(control->getTag())->isUiOnly())
            continue;
        const auto id = ParamID(control->getTag());
        SCOPED_TRACE(std::string(effect) + " parameter " + std::to_string(id));
        const auto unit = units.find(id);
        ASSERT_NE(unit, units.end()) << "a shown value of no known unit";
        const LYRGUI::CTextLabel* name = nameOver(editor, p.rect);
        ASSERT_NE(name, nullptr) << "a value without a name above " << text(p.rect);
        const std::string shown = name->getText().getString();
        if (unit->second.empty()) {
            EXPECT_EQ(shown.find('('), std::string::npos) << shown;
        } else {
            const std::string suffix = " (" + unit->second + ")";
            EXPECT_TRUE(shown.size() > suffix.size() && shown.compare(shown.size() - suffix.size(), suffix.size(),
                                                                      suffix) == 0)
                << shown;
        }
        // The field's text is the one the host reads for the parameter's value.
        if (auto* field = dynamic_cast<LYRGUI::CTextEdit*>(p.view)) {
            EXPECT_EQ(field->getText().getString(), editor.host.text(id));
        }
    }
}

// Values whose texts rounded differently when taken from the control's 32-bit float
// (29.5 % held as 29.499998) than from the parameter's own double.
const double kHalfwayValues[] = {0., 0.005, 0.045, 0.055, 0.251, 0.295, 0.45, 0.511, 0.59, 0.65, 0.85, 1.};

TEST_F(EditorDocumentTest, everyValueFieldReadsWhatTheHostReadsForTheValue)
{
    sharedUIDescription() = description;
    for (const auto& effect : LYR3::Testing::effectClasses()) {
        SCOPED_TRACE(effect.name);
        OpenEditor editor(effect, &parentWindow);
        ASSERT_NE(editor.top, nullptr);
        for (const Placed& p : editor.views) {
            auto* field = dynamic_cast<LYRGUI::CParamDisplay*>(p.view);
            if (!field || !showsValue(field) || !editor.adapter->linkForTag(field->getTag()) ||
                editor.adapter->linkForTag(field->getTag())->isUiOnly())
                continue;
            const auto id = ParamID(field->getTag());
            for (const double value : kHalfwayValues) {
                SCOPED_TRACE("parameter " + std::to_string(id) + " at " + std::to_string(value));
                editor.host.edit->setParameterNormalizedValue(id, value);
                EXPECT_EQ(field->valueText(field->getValue()), editor.host.text(id));
                if (auto* edit = dynamic_cast<LYRGUI::CTextEdit*>(field)) {
                    EXPECT_EQ(edit->getText().getString(), editor.host.text(id));
                }
            }
        }
    }
}

TEST_F(EditorDocumentTest, everyValueShowsItsUnitInItsNameAndASyncedSpeedFollowsItsForm)
{
    sharedUIDescription() = description;
    for (const auto& effect : LYR3::Testing::effectClasses()) {
        SCOPED_TRACE(effect.name);
        const auto units = kUnits.find(effect.name);
        ASSERT_NE(units, kUnits.end());
        OpenEditor editor(effect, &parentWindow);
        ASSERT_NE(editor.top, nullptr);
        for (const State& state : statesOf(effect.name)) {
            state.bring(editor.host);
            editor.replace();
            expectUnitsInNames(effect.name, editor, units->second);
        }

        const auto speed = kSyncedSpeeds.find(effect.name);
        if (speed == kSyncedSpeeds.end())
            continue;
        const auto [speedId, syncId] = speed->second;
        // Synced, a note value needs no unit; free again, Speed is in Hz. A Sync that stands
        // exactly between its states leaves Speed free.
        const std::map<ParamID, std::string>* free = &units->second;
        std::map<ParamID, std::string> synced = *free;
        synced[speedId] = "";
        const std::map<ParamID, std::string>* note = &synced;
        for (const auto& [sync, wanted] :
             {std::pair{1., note}, std::pair{0., free}, std::pair{1., note}, std::pair{0.5, free}}) {
            SCOPED_TRACE("Sync " + std::to_string(sync));
            editor.host.edit->setParameterNormalizedValue(syncId, sync);
            editor.replace();
            expectUnitsInNames(effect.name, editor, *wanted);
            const Placed* field = nullptr;
            for (const Placed& p : editor.views)
                if (auto* e = dynamic_cast<LYRGUI::CTextEdit*>(p.view); e && e->getTag() == int32_t(speedId))
                    field = &p;
            ASSERT_NE(field, nullptr);
            const LYRGUI::CTextLabel* name = nameOver(editor, field->rect);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->getText().getString(), wanted == note ? "Speed" : "Speed (Hz)");
        }
    }
}

TEST_F(EditorDocumentTest, everyTemplateBuildsWithEachControlOnAParameterInsideItAndNoneOverlapping)
{
    sharedUIDescription() = description;
    for (const auto& effect : LYR3::Testing::effectClasses()) {
        SCOPED_TRACE(effect.name);
        OpenEditor editor(effect, &parentWindow);
        ASSERT_TRUE(editor.attached);
        ASSERT_NE(editor.top, nullptr);
        LYRGUI::CPoint size;
        description->findTemplateAttributes(effect.name)->readPoint("size", size);
        const CRect area(0, 0, size.x, size.y);
        EXPECT_EQ(editor.top->getViewRect(), area);
        const std::vector<Placed>& views = editor.views;
        std::vector<const Placed*> controls, labels, edits;
        std::set<ParamID> bound;
        size_t customViews = 0;
        for (const Placed& p : views) {
            EXPECT_TRUE(inside(p.rect, p.parent)) << text(p.rect) << " outside its container " << text(p.parent);
            auto* control = dynamic_cast<LYRGUI::CControl*>(p.view);
            if (!control)
                continue;
            controls.push_back(&p);
            if (isLabel(control)) {
                labels.push_back(&p);
                continue;
            }
            if (dynamic_cast<LYRGUI::CTextEdit*>(control))
                edits.push_back(&p);
            const int32_t tag = control->getTag();
            if (isCustomView(control)) {
                ++customViews;
                EXPECT_TRUE(drivenByItsController(*control)) << "a custom view its controller does not hear";
                const auto* link = editor.adapter->linkForTag(tag);
                EXPECT_TRUE(!link || !link->contains(control)) << "a custom view bound to parameter " << tag;
                // The mouse picks the step by the view's width, the steps stand one pixel
                // apart from one pixel in: the two agree only at this width.
                if (dynamic_cast<Corvane::Lyr::Brisano::StepView*>(control)) {
                    const double step = description->bitmapByName("stepindicator")->getWidth();
                    EXPECT_EQ(p.rect.getWidth(), 1 + 16 * (step + 1)) << "step view " << text(p.rect);
                }
                continue;
            }
            // Every other control shows a parameter.
            EXPECT_NE(tag, -1) << "an untagged control";
            EXPECT_NE(editor.adapter->linkForTag(tag), nullptr) << "tag " << tag << " names no parameter";
            bound.insert(ParamID(tag));
        }
        EXPECT_FALSE(bound.empty());
        const auto expected = std::find_if(kExpected.begin(), kExpected.end(),
                                           [&](const Expected& e) { return std::strcmp(e.effect, effect.name) == 0; });
        ASSERT_NE(expected, kExpected.end());
        size_t wantedCustomViews = 0;
        for (const auto& group : expected->groups)
            wantedCustomViews += group.second.size();
        EXPECT_EQ(customViews, wantedCustomViews) << "custom views built";

        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlaps(controls[i]->rect, controls[j]->rect))
                    << "controls overlap: " << text(controls[i]->rect) << " and " << text(controls[j]->rect);

        // A knob has its name right above it and its value field right below it.
        int knobs = 0;
        for (const Placed& p : views) {
            auto* knob = dynamic_cast<LYRGUI::KnobControl*>(p.view);
            if (!knob)
                continue;
            ++knobs;
            const CRect& k = p.rect;
            const auto under = [&](const CRect& r) { return r.left < k.right && r.right > k.left; };
            const bool named = std::any_of(labels.begin(), labels.end(), [&](const Placed* l) {
                return under(l->rect) && l->rect.bottom <= k.top && l->rect.bottom >= k.top - 8 &&
                       !static_cast<LYRGUI::CTextLabel*>(l->view)->getText().empty();
            });
            const bool shown = std::any_of(edits.begin(), edits.end(), [&](const Placed* e) {
                return under(e->rect) && e->rect.top >= k.bottom && e->rect.top <= k.bottom + 8 &&
                       static_cast<LYRGUI::CControl*>(e->view)->getTag() == knob->getTag();
            });
            EXPECT_TRUE(named) << "knob " << knob->getTag() << " without a name above";
            EXPECT_TRUE(shown) << "knob " << knob->getTag() << " without its value below";
        }
        EXPECT_GT(knobs, 0);

        // It paints at both scales without a report; every knob draws its strip at least.
        for (const double scale : {1., 2.}) {
            auto device = platform().makeDeviceContext();
            editor.frame->platformDrawRects(device, scale, {area});
            EXPECT_GE(device->callsStartingWith("drawBitmap").size(), size_t(knobs)) << scale;
        }
    }
}

} // namespace
} // namespace LYR3::UI::Testing
