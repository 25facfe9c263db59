// Finding a control, a link entry or a node among many: one parameter change reaching
// every control of its tag, controls linked and unlinked in the order of a detach,
// view-switch containers attached while the knob they follow lies deep in a sibling
// container, the views of one container stored, and knobs with long dash lists built,
// attached and drawn. Cases: BM_ControlLookups_<what>/<size>.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/benchdocument.h"
#include "bench/benchframe.h"
#include "bench/benchplatform.h"
#include "framework/editor/parametercontrollink.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/cknob.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/streams.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/gui/support/testplatformfactory.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace {

using namespace LYRGUI;

using Bench::BenchPlatform;
using Bench::heapBytes;
using Bench::loadDocument;
using LYR3::UI::LYRGUIAdapter::Detail::ParameterControlLink;

LYR3::Controller::Parameter linearParameter()
{
    LYR3::Controller::Parameter parameter;
    parameter.setId(9).setTitle("Linear");
    parameter.makeRange(0., 10., 1);
    return parameter;
}

std::vector<SharedPointer<CControl>> knobs(int64_t count)
{
    std::vector<SharedPointer<CControl>> made;
    for (int64_t i = 0; i < count; ++i)
        made.push_back(adoptNew<CKnob>(CRect(0, 0, 10, 10), nullptr, 9, nullptr, nullptr, CPoint()));
    return made;
}

// One parameter change reaching every linked control.
void BM_ControlLookups_ParameterChange(benchmark::State& state)
{
    BenchPlatform platform;
    auto parameter = linearParameter();
    const auto controls = knobs(state.range(0));
    ParameterControlLink link(parameter);
    for (const auto& control : controls)
        link.addControl(control);
    double value = 0.;
    for (auto _ : state)
        parameter.setNormalizedValue(value = 1. - value);
    for (const auto& control : controls)
        link.removeControl(control);
}

// Every control linked, then unlinked in the same order, as a close removes them.
void BM_ControlLookups_LinkAndUnlink(benchmark::State& state)
{
    BenchPlatform platform;
    auto parameter = linearParameter();
    const auto controls = knobs(state.range(0));
    for (auto _ : state) {
        ParameterControlLink link(parameter);
        for (const auto& control : controls)
            link.addControl(control);
        for (const auto& control : controls)
            link.removeControl(control);
    }
}

// "Top" holding the containers, then a box holding the knob they follow: no ancestor of
// a container holds the knob itself.
std::string switchesBeforeTheirKnob(const std::string& containers, const std::string& templates)
{
    return TestPlatform::switchDocument(
        "<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">" + containers +
        "<view class=\"CViewContainer\" size=\"20, 20\"><view class=\"CKnob\" size=\"10, 10\" "
        "control-tag=\"Gain\"/></view></template>"
        "<template name=\"P\" class=\"CView\" size=\"10, 10\"/>" + templates);
}

const std::string kSwitch = "class=\"UIViewSwitchContainer\" size=\"30, 30\" animation-time=\"0\" "
                            "template-switch-control=\"Gain\" template-names=\"P\"";

// Builds "Top" and attaches it to an open frame; only the attach is timed.
void attachTop(benchmark::State& state, const std::string& document)
{
    BenchPlatform platform;
    auto description = loadDocument(state, document);
    if (!description)
        return;
    int parentWindow = 0;
    auto* frame = new CFrame(CRect(0, 0, 400, 400), nullptr);
    frame->open(&parentWindow);
    for (auto _ : state) {
        state.PauseTiming();
        CView* top = description->createView("Top", nullptr);
        state.ResumeTiming();
        if (!top) {
            state.SkipWithError("no view");
            break;
        }
        frame->addView(top);
        state.PauseTiming();
        frame->removeAll();
        state.ResumeTiming();
    }
    frame->close();
}

// 2^levels containers at the leaves of a fan-out of templates.
void BM_ControlLookups_SwitchesBeforeTheirKnob(benchmark::State& state)
{
    attachTop(state, switchesBeforeTheirKnob("<view template=\"N0\"/>",
                                             TestPlatform::templateFanOut("N", static_cast<int>(state.range(0)),
                                                                          kSwitch + "/>")));
    state.counters["containers"] = static_cast<double>(int64_t{1} << state.range(0));
}

// The containers side by side in "Top".
void BM_ControlLookups_SideBySideSwitchesBeforeTheirKnob(benchmark::State& state)
{
    std::string containers;
    for (int64_t i = 0; i < state.range(0); ++i)
        containers += "<view " + kSwitch + "/>";
    attachTop(state, switchesBeforeTheirKnob(containers, ""));
}

// A string stream that keeps nothing.
class CountingStream : public OutputStream {
public:
    bool writeString(const std::string& text) override { return writeRaw(text.data(), uint32_t(text.size())); }
    uint32_t writeRaw(const void*, uint32_t count) override
    {
        bytes += count;
        return count;
    }
    uint64_t bytes{0};
};

// The views of one container stored inline.
void BM_ControlLookups_StoreViews(benchmark::State& state)
{
    BenchPlatform platform;
    const auto views = static_cast<size_t>(state.range(0));
    auto description = loadDocument(
        state, "<?xml version=\"1.0\"?>\n<lyrgui-ui-description>" + TestPlatform::flatTemplate("F", views + 1) +
                   "</lyrgui-ui-description>\n");
    if (!description)
        return;
    Bench::OpenFrame frame;
    CView* top = frame.attach(state, *description, "F");
    if (!top)
        return;
    const auto& children = top->asViewContainer()->getChildren();
    const UIDescription::ViewList all(children.begin(), children.end());
    uint64_t written = 0;
    for (auto _ : state) {
        CountingStream stream;
        description->storeViews(all, stream);
        written = stream.bytes;
    }
    state.counters["bytes"] = static_cast<double>(written);
}

// 64 knobs, each with a dash list of the given lengths, built, attached, drawn and
// removed; the heap the attached tree holds is a counter.
void BM_ControlLookups_DashLists(benchmark::State& state)
{
    BenchPlatform platform;
    std::string lengths = "1";
    for (int64_t i = 1; i < state.range(0); ++i)
        lengths += ",1";
    auto description = loadDocument(
        state, TestPlatform::switchDocument(
                   "<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\"><view template=\"K0\"/></template>" +
                   TestPlatform::templateFanOut("K", 6,
                                                "class=\"CKnob\" size=\"40, 40\" corona-dash-dot-lengths=\"" +
                                                    lengths + "\"/>")));
    if (!description)
        return;
    Bench::OpenFrame frame;
    double held = 0;
    bool built = false;
    for (auto _ : state) {
        const size_t before = heapBytes();
        CView* top = description->createView("Top", nullptr);
        built = top != nullptr;
        if (!top)
            continue;
        frame->addView(top);
        frame.draw(CRect(0, 0, 400, 400));
        held = static_cast<double>(heapBytes() - before);
        frame->removeView(top, true);
    }
    state.counters["built"] = built;
    state.counters["held_bytes"] = held;
}

} // namespace

BENCHMARK(BM_ControlLookups_ParameterChange)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlLookups_LinkAndUnlink)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlLookups_SwitchesBeforeTheirKnob)->Arg(11)->Arg(13)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlLookups_SideBySideSwitchesBeforeTheirKnob)->Arg(2048)->Arg(8192)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlLookups_StoreViews)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ControlLookups_DashLists)->Arg(62500)->Arg(250000)->Unit(benchmark::kMillisecond);
