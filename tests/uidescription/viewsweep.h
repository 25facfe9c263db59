#pragma once
// The life of many views of one class, step by step: documents that hold a class's
// views many times (under template fan-outs, side by side in one scroll view, or as
// children of one view of a container class), with the class's attributes given
// values that ask for much, and one round of build, attach, draw, timers, value
// changes, Tab, resize, page turn, store and detach, each step timed. The sweep test
// and its benchmark share it.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/controller/parameter.h"
#include "framework/editor/parametercontrollink.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/events.h"
#include "lyrgui/lib/invalidrectlist.h"
#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/uidescription/uiviewfactory.h"
#include "tests/gui/support/testplatformfactory.h"
#include "tests/uidescription/documenttext.h"

namespace LYRGUI::TestPlatform::Sweep {

// Control tags: "Gain" (5) for the swept controls, "Turn" (6) for the knob that turns
// pages.
inline constexpr int32_t kGainTag = 5;
inline constexpr int32_t kTurnTag = 6;
// Pages a swept view-switch container turns between.
inline constexpr int kSweptPages = 20;

enum class Shape {
    FanOut, // under template references, two of each level
    Side,   // side by side, apart, written inline, in one scroll view
    Wide,   // one view of a container class holding all the views as its children
};

inline const char* shapeName(Shape shape)
{
    switch (shape) {
    case Shape::FanOut:
        return "FanOut";
    case Shape::Side:
        return "Side";
    case Shape::Wide:
        return "Wide";
    }
    return "";
}

enum Step : size_t {
    Load,
    Build,
    Attach,
    Draw,
    Timers,
    TagValue,
    LinkAdd,
    LinkValue,
    LinkRemove,
    Tab,
    Resize,
    PageTurn,
    Store,
    Detach,
    kStepCount
};

inline constexpr std::array<const char*, kStepCount> kStepNames{
    "load",     "build", "attach", "draw",   "timers",   "tag value", "link add", "link value",
    "link remove", "tab", "resize", "page turn", "store views", "detach"};

// Values a sweep gives by attribute name, whatever the class, where the kind of the
// attribute alone does not say what asks for much.
inline const std::map<std::string, std::string>& namedValues()
{
    static const std::map<std::string, std::string> values{
        {"origin", "0, 0"},
        {"size", "20, 20"},
        {"autosize", "left right top bottom"},
        {"control-tag", "Gain"},
        {"template-switch-control", "Turn"},
        {"transparent", "false"},
        {"style-no-draw", "false"},
        {"style-no-text", "false"},
        {"skip-handle-drawing", "false"},
        {"min-value", "0"},
        {"default-value", "0"},
        // A list of 65,536 rows.
        {"max-value", "65535"},
        {"row-height", "12"},
        {"height-of-one-image", "1"},
        {"sub-pixmaps", "100"},
        {"num-led", "100"},
        {"value-precision", "4"},
        {"spacing", "2"},
        {"container-size", "4000, 4000"},
        {"splash-origin", "0, 0"},
        {"splash-size", "20, 20"},
        {"title", repeated("abcd", 40, "&#10;")},
        {"placeholder-title", "abcd"},
        {"segment-names", repeated("s", 40, ",")},
        {"corona-dash-dot-lengths", repeated("1,2", 50, ",")},
        {"template-names", [] {
             std::string names;
             for (int i = 0; i < kSweptPages; ++i)
                 names += (i ? ",P" : "P") + std::to_string(i);
             return names;
         }()},
    };
    return values;
}

// The value a sweep gives an attribute of that kind; empty: none.
inline std::string valueOfKind(const IViewCreator& creator, const std::string& name, AttributeValueType type)
{
    switch (type) {
    case Boolean:
        return "true";
    case Integer:
        return "100";
    case Float: {
        double minimum = 0., maximum = 0.;
        return creator.valueRange(name, minimum, maximum) ? std::to_string(maximum) : "10";
    }
    case Color:
        return "red";
    case Font:
        return "Big";
    case Bitmap:
        return "strip";
    case Point:
        return "2, 2";
    case Rect:
        return "1, 1, 1, 1";
    case Tag:
        return "Gain";
    case Gradient:
        return "Fade";
    case List: {
        std::vector<const std::string*> texts;
        if (creator.listPossibleValues(name, texts) && !texts.empty())
            return *texts.back();
        return {};
    }
    default:
        return {};
    }
}

// The attributes of one swept view of the class: every attribute of its creator chain
// that a kind or a name gives a value, the class's own first.
inline std::vector<std::pair<std::string, std::string>> sweptAttributes(const std::string& className)
{
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::string> seen;
    for (const IViewCreator* c = UIViewFactory::findCreator(className); c;
         c = UIViewFactory::findCreator(c->baseClassName())) {
        std::vector<std::string> names;
        c->listAttributeNames(names);
        for (const std::string& name : names) {
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                continue;
            seen.push_back(name);
            const auto named = namedValues().find(name);
            std::string value = named != namedValues().end() ? named->second : valueOfKind(*c, name, c->attributeTypeOf(name));
            if (!value.empty())
                attributes.emplace_back(name, std::move(value));
        }
        if (!c->baseClassName())
            break;
    }
    return attributes;
}

inline bool derivesFrom(const std::string& className, const std::string& base)
{
    for (const IViewCreator* c = UIViewFactory::findCreator(className); c;
         c = UIViewFactory::findCreator(c->baseClassName())) {
        if (base == c->viewClassName())
            return true;
        if (!c->baseClassName())
            break;
    }
    return false;
}

inline bool isContainerClass(const std::string& className) { return derivesFrom(className, "CViewContainer"); }

// What a swept container holds: a knob of the swept tag and a plain view.
inline const std::string kSweptChildren = "<view class=\"CKnob\" size=\"10, 10\" autosize=\"left right top bottom\" "
                                          "control-tag=\"Gain\" wants-focus=\"true\"/>"
                                          "<view class=\"CView\" size=\"10, 10\" wants-focus=\"true\"/>";

// Placed: at that origin and size instead of the sweep's.
struct Place {
    std::string origin, size;
};

inline std::string sweptElement(const std::string& className, const std::string& children, const Place* place = nullptr)
{
    std::string text = "<view class=\"" + className + "\"";
    for (const auto& [name, value] : sweptAttributes(className)) {
        const std::string* placed = !place ? nullptr : name == "origin" ? &place->origin : name == "size" ? &place->size : nullptr;
        text += " " + name + "=\"" + (placed ? *placed : value) + "\"";
    }
    // A view-switch container's children are its pages.
    if (children.empty() || className == "UIViewSwitchContainer" || !isContainerClass(className))
        return text + "/>";
    return text + ">" + children + "</view>";
}

// "Top": the knob turning pages, in a container of its own (so on no list of children
// of the views it turns), and a view-switch container showing "Views" or "Empty";
// "Views" holds `count` views of the class in the shape. Pages P0.. of swept
// view-switch containers hold what a swept container holds.
inline std::string sweepDocument(const std::string& className, Shape shape, size_t count)
{
    std::string views;
    switch (shape) {
    case Shape::FanOut: {
        // Level 0 is "Views", level i "Li".
        const auto level = [](int i) {
            std::string name = i ? "L" : "Views";
            if (i)
                name += std::to_string(i);
            return name;
        };
        int levels = 0;
        while ((size_t{1} << levels) < count)
            ++levels;
        for (int i = 0; i < levels; ++i) {
            const std::string next = level(i + 1);
            views += "<template name=\"" + level(i) +
                     "\" class=\"CViewContainer\" size=\"380, 380\" autosize=\"left right top bottom\">"
                     "<view template=\"" + next + "\"/><view template=\"" + next + "\"/></template>";
        }
        const std::string leaf = sweptElement(className, kSweptChildren);
        // The leaf's own element as a template: its name, then its attributes, and a
        // container's children closed as a template.
        std::string asTemplate = "<template name=\"" + level(levels) + "\"" + leaf.substr(5);
        constexpr std::string_view kClose = "</view>";
        if (asTemplate.ends_with(kClose))
            asTemplate.replace(asTemplate.size() - kClose.size(), kClose.size(), "</template>");
        views += asTemplate;
        break;
    }
    case Shape::Side: {
        // Apart from each other, 4 x 4 on a grid of 5, so that their redraws do not merge.
        views = "<template name=\"Views\" class=\"CScrollView\" size=\"380, 380\" container-size=\"380, 4000\" "
                "autosize=\"left right top bottom\" vertical-scrollbar=\"true\" auto-hide-scrollbars=\"true\">" +
                repeat(static_cast<int>(count),
                       [&](int i) {
                           const Place place{std::to_string(i % 76 * 5) + ", " + std::to_string(i / 76 * 5), "4, 4"};
                           return sweptElement(className, kSweptChildren, &place);
                       }) +
                "</template>";
        break;
    }
    case Shape::Wide: {
        const std::string child = "<view class=\"CKnob\" size=\"10, 10\" autosize=\"left right top bottom\" "
                                  "control-tag=\"Gain\" wants-focus=\"true\"/>";
        std::string element = sweptElement(className, "");
        element.erase(element.size() - 2); // "/>"
        // A view-switch container's pages hold the children instead.
        const bool pages = className == "UIViewSwitchContainer";
        views = "<template name=\"Views\" class=\"CViewContainer\" size=\"380, 380\" "
                "autosize=\"left right top bottom\">" +
                element + (pages ? "/>" : ">" + repeat(static_cast<int>(count), [&](int) { return child; }) + "</view>") +
                "</template>";
        if (pages)
            for (int i = 0; i < kSweptPages; ++i)
                views += "<template name=\"P" + std::to_string(i) +
                         "\" class=\"CViewContainer\" size=\"20, 20\" autosize=\"left right top bottom\">" +
                         repeat(static_cast<int>(count), [&](int) { return child; }) + "</template>";
        break;
    }
    }
    if (shape != Shape::Wide || className != "UIViewSwitchContainer")
        for (int i = 0; i < kSweptPages; ++i)
            views += "<template name=\"P" + std::to_string(i) +
                     "\" class=\"CViewContainer\" size=\"20, 20\" autosize=\"left right top bottom\">" +
                     kSweptChildren + "</template>";
    return "<?xml version=\"1.0\"?>\n<lyrgui-ui-description>"
           "<bitmaps><bitmap name=\"knob\" path=\"knob.png\"/><bitmap name=\"strip\" path=\"strip.png\"/></bitmaps>"
           "<fonts><font name=\"Big\" font-name=\"Arial\" size=\"20\"/></fonts>"
           "<colors><color name=\"red\" rgba=\"#ff0000ff\"/></colors>"
           "<control-tags><control-tag name=\"Gain\" tag=\"5\"/><control-tag name=\"Turn\" tag=\"6\"/></control-tags>"
           "<gradients><gradient name=\"Fade\"><color-stop start=\"0\" rgba=\"#000000ff\"/>"
           "<color-stop start=\"1\" rgba=\"#ffffffff\"/></gradient></gradients>"
           "<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\" autosize=\"left right top bottom\">"
           "<view class=\"CViewContainer\" size=\"20, 20\"><view class=\"CKnob\" size=\"10, 10\" "
           "control-tag=\"Turn\"/></view>"
           "<view class=\"UIViewSwitchContainer\" origin=\"20, 20\" size=\"380, 380\" "
           "autosize=\"left right top bottom\" animation-time=\"100\" template-switch-control=\"Turn\" "
           "template-names=\"Views,Empty\"/></template>"
           "<template name=\"Empty\" class=\"CView\" size=\"10, 10\"/>" +
           views + "</lyrgui-ui-description>\n";
}

// What one round measured: seconds per step, and the views the build made.
struct Round {
    std::array<double, kStepCount> seconds{};
    size_t views{0};
    // Those the factory made as the swept class.
    size_t classViews{0};
    bool loaded{false};
};

template <class View>
void collectViews(CView* top, std::vector<View*>& found, const std::function<bool(View&)>& take)
{
    std::vector<CView*> pending{top};
    while (!pending.empty()) {
        CView* view = pending.back();
        pending.pop_back();
        if (auto* typed = dynamic_cast<View*>(view); typed && take(*typed))
            found.push_back(typed);
        if (auto* container = view->asViewContainer())
            for (uint32_t i = container->getNbViews(); i-- > 0;)
                pending.push_back(container->getView(i));
    }
}

// A parameter of the swept tag, 0 to 1.
inline LYR3::Controller::Parameter sweptParameter()
{
    LYR3::Controller::Parameter parameter;
    parameter.setId(kGainTag).setTitle("Swept");
    parameter.makeRange(0., 1., 1);
    return parameter;
}

// One life of the document's "Top" in a frame of the recording test platform, which
// must be installed. Views of the class are those the factory made as it.
inline Round liveOnce(const std::string& document, const std::string& className)
{
    using Clock = std::chrono::steady_clock;
    Round round;
    auto& platform = TestPlatformFactory::get();
    platform.addBitmapResource("knob.png", CPoint(21, 40));
    platform.addBitmapResource("strip.png", CPoint(20, 100));
    const CRect surface(0, 0, 400, 400);
    auto* frame = new CFrame(surface, nullptr);
    int parent = 0;
    if (!frame->open(&parent)) {
        frame->release();
        return round;
    }
    const SharedPointer<RecordingPlatformFrame> platformFrame = platform.lastFrame;
    IPlatformFrameCallback* callback = platformFrame->getCallback();
    const auto paint = [&](const std::vector<CRect>& rects) {
        if (!rects.empty())
            callback->platformDrawRects(platform.makeDeviceContext(), 1., rects);
    };
    // What the views asked to redraw since the last paint, merged as a window's
    // region merges what it is asked to redraw before it paints.
    const auto paintAsked = [&] {
        InvalidRectList merged;
        for (const CRect& rect : platformFrame->invalidRects())
            merged.add(rect);
        platformFrame->clearRecords();
        paint(merged.data());
    };
    auto time = Clock::now();
    const auto lap = [&](Step step) {
        const auto now = Clock::now();
        round.seconds[step] += std::chrono::duration<double>(now - time).count();
        time = now;
    };
    const auto controlsOfTag = [](CView* top, int32_t tag) {
        std::vector<CControl*> controls;
        collectViews<CControl>(top, controls, [tag](CControl& c) { return c.getTag() == tag; });
        return controls;
    };
    const auto turnPages = [&](CView* top, float value) {
        for (CControl* knob : controlsOfTag(top, kTurnTag)) {
            knob->setValueNormalized(value);
            knob->valueChanged();
        }
        platform.advance(1000);
        paintAsked();
    };

    SharedPointer<UIDescription> description;
    {
        MemoryContentProvider provider(document.data(), static_cast<uint32_t>(document.size()));
        description = adoptNew<UIDescription>(&provider);
        round.loaded = description->load();
        description->setContentProvider(nullptr);
    }
    lap(Load);
    CView* top = round.loaded ? description->createView("Top", nullptr) : nullptr;
    lap(Build);
    if (top) {
        // The page of views is built as its container attaches, at the knob's first
        // value.
        for (CControl* knob : controlsOfTag(top, kTurnTag))
            knob->setValueNormalized(0.f);
        time = Clock::now();
        frame->addView(top);
        lap(Attach);
        std::vector<CView*> all;
        collectViews<CView>(top, all, [](CView&) { return true; });
        round.views = all.size();
        round.classViews = static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const CView* v) {
            const char* name = UIViewFactory::creatorNameOfView(v);
            return name && className == name;
        }));
        time = Clock::now();
        paint({surface});
        lap(Draw);
        platform.advance(1000);
        paintAsked();
        lap(Timers);

        std::vector<CControl*> controls = controlsOfTag(top, kGainTag);
        time = Clock::now();
        for (CControl* control : controls) {
            control->setValueNormalized(0.75f);
            control->valueChanged();
            control->invalid();
        }
        paintAsked();
        lap(TagValue);
        {
            auto parameter = sweptParameter();
            LYR3::UI::LYRGUIAdapter::Detail::ParameterControlLink link(parameter);
            for (CControl* control : controls)
                link.addControl(control);
            lap(LinkAdd);
            parameter.setNormalizedValue(0.25);
            paintAsked();
            lap(LinkValue);
            for (CControl* control : controls)
                link.removeControl(control);
            lap(LinkRemove);
        }

        std::vector<CView*> focusable;
        collectViews<CView>(top, focusable, [](CView& v) { return v.wantsFocus(); });
        time = Clock::now();
        for (size_t i = 0; i < std::max<size_t>(1, focusable.size()); ++i) {
            KeyboardEvent tab;
            Event::init(tab);
            tab.type = EventType::KeyDown;
            tab.virt = VirtualKey::Tab;
            callback->platformOnEvent(tab);
        }
        paintAsked();
        lap(Tab);

        top->setViewRect(CRect(0, 0, 500, 500));
        top->setViewRect(surface);
        paintAsked();
        lap(Resize);

        turnPages(top, 1.f);
        turnPages(top, 0.f);
        lap(PageTurn);

        std::vector<CView*> stored;
        collectViews<CView>(top, stored, [&](CView& v) {
            const char* name = UIViewFactory::creatorNameOfView(&v);
            return name && className == name;
        });
        UIDescription::ViewList list(stored.begin(), stored.end());
        time = Clock::now();
        StringOutputStream out;
        description->storeViews(list, out);
        lap(Store);
        list.clear();

        frame->removeView(top);
        lap(Detach);
    }
    frame->close();
    return round;
}

// The least of each step over rounds.
inline void keepLeast(Round& least, const Round& round)
{
    for (size_t s = 0; s < kStepCount; ++s)
        least.seconds[s] = std::min(least.seconds[s], round.seconds[s]);
    least.views = round.views;
    least.classViews = round.classViews;
    least.loaded = round.loaded;
}

} // namespace LYRGUI::TestPlatform::Sweep
