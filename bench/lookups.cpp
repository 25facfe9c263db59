// Loading a document and building its one big template, where every view names an
// entry of a large section: a document four times larger should cost about four
// times as much, not sixteen. Cases: BM_Lookups_<what>/<entries>.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "lyrgui/lib/cview.h"
#include "bench/benchdocument.h"
#include "lyrgui/uidescription/uidescription.h"

namespace {

using namespace LYRGUI;

using Part = std::function<std::string(int)>;

// Joins part(0) to part(count - 1) in order with nothing between them; a count of 0 gives an empty
// string. The index is the only thing a part receives, so anything else it needs, such as the
// count, has to be captured.
std::string repeat(int count, const Part& part)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part(i);
    return text;
}

std::string document(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<lyrgui-ui-description>" + body + "</lyrgui-ui-description>\n";
}

// The template "Main" holding one view per entry.
std::string mainTemplate(int count, const Part& view)
{
    // The views are numbered from 0 just as the section entries are, so a caller that puts the
    // index into both names pairs view i with entry i, and each entry is looked up by one view.
    return "<template name=\"Main\" class=\"CViewContainer\" size=\"100, 100\">" + repeat(count, view) +
           "</template>";
}

std::string number(int i) { return std::to_string(i); }

// The text is made once, before the timed loop, so writing it costs nothing in the result. Each
// round then loads a new description, so nothing one description has remembered about its names
// can speed up the next round.
void loadAndBuild(benchmark::State& state, const std::function<std::string(int)>& make)
{
    const std::string xml = make(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto description = Bench::loadDocument(state, xml);
        if (!description)
            return;
        CView* view = description->createView("Main", nullptr);
        if (!view) {
            // SkipWithError only marks the run as failed and does not leave the loop; without the
            // return, the release below would be called on a null view.
            state.SkipWithError("the template was not built");
            return;
        }
        // The view was never added to a parent, so the reference from createView has to be given
        // back here. This happens inside the loop, so taking the views down is part of the
        // measured time.
        view->release();
    }
    // Names grow longer with their index, so from 2500 to 10000 entries the text grows slightly
    // more than fourfold; this counter gives the real ratio to hold the times against.
    state.counters["bytes"] = static_cast<double>(xml.size());
}

// Each view's size is a variable's name; every other value is looked up as one too.
std::string variables(int count)
{
    return document("<variables>" +
                    repeat(count, [](int i) { return "<var name=\"s" + number(i) + "\" value=\"10, 10\"/>"; }) +
                    "</variables>" + mainTemplate(count, [](int i) {
                        // View 7 has size "s7", which becomes "10, 10" only through the variable
                        // of that name.
                        return "<view class=\"CView\" origin=\"0, 0\" size=\"s" + number(i) + "\"/>";
                    }));
}

std::string templates(int count)
{
    // Each view refers to a different template. If a name were found by walking the templates from
    // the first, 2500 views would take about 3.1 million steps and 10000 about 50 million, sixteen
    // times as many.
    return document(
        repeat(count,
               [](int i) { return "<template name=\"t" + number(i) + "\" class=\"CView\" size=\"10, 10\"/>"; }) +
        mainTemplate(count, [](int i) { return "<view template=\"t" + number(i) + "\"/>"; }));
}

// The sections stand after the templates, as the root's last children.
std::string sectionsAfterTemplates(int count)
{
    // Main uses none of the numbered templates; they are there to be passed on the way to the
    // colors and fonts sections, which hold one entry each. What grows is the distance to a
    // section, not its size.
    return document(
        repeat(count,
               [](int i) { return "<template name=\"t" + number(i) + "\" class=\"CView\" size=\"10, 10\"/>"; }) +
        "<colors><color name=\"red\" rgba=\"#ff0000ff\"/></colors><fonts><font name=\"Big\" "
        "font-name=\"Arial\" size=\"20\"/></fonts>" +
        mainTemplate(count, [](int) {
            // The index is ignored: every label asks for the same font and the same colour.
            return std::string("<view class=\"CTextLabel\" font=\"Big\" font-color=\"red\"/>");
        }));
}

std::string fonts(int count)
{
    return document("<fonts>" + repeat(count, [](int i) {
                        // Sizes run from 8 to 27 and then repeat, so f5 and f25 both have size 13
                        // and differ by name alone.
                        return "<font name=\"f" + number(i) + "\" font-name=\"Arial\" size=\"" +
                               number(8 + i % 20) + "\"/>";
                    }) + "</fonts>" +
                    mainTemplate(count, [](int i) { return "<view class=\"CTextLabel\" font=\"f" + number(i) + "\"/>"; }));
}

std::string colors(int count)
{
    // All entries share one colour value, so only the name tells them apart.
    return document("<colors>" + repeat(count, [](int i) {
                        return "<color name=\"c" + number(i) + "\" rgba=\"#10203040\"/>";
                    }) + "</colors>" +
                    mainTemplate(count, [](int i) {
                        return "<view class=\"CTextLabel\" font-color=\"c" + number(i) + "\"/>";
                    }));
}

// Segment buttons, each naming a gradient of its own.
std::string gradients(int count)
{
    // Each entry brings two colour stops, so the section holds three elements per gradient: 7500
    // for 2500 entries.
    return document("<gradients>" + repeat(count, [](int i) {
                        return "<gradient name=\"g" + number(i) +
                               "\"><color-stop start=\"0\" rgba=\"#000000ff\"/><color-stop start=\"1\" "
                               "rgba=\"#ffffffff\"/></gradient>";
                    }) + "</gradients>" +
                    mainTemplate(count, [](int i) {
                        return "<view class=\"CSegmentButton\" gradient=\"g" + number(i) + "\"/>";
                    }));
}

// Gradient views that name no gradient: each new one takes the section's first.
std::string gradientViews(int count)
{
    // The section still grows with the count although no view names an entry, so going through all
    // of it for every new view would show as quadratic time.
    return document("<gradients>" + repeat(count, [](int i) {
                        return "<gradient name=\"g" + number(i) +
                               "\"><color-stop start=\"0\" rgba=\"#000000ff\"/><color-stop start=\"1\" "
                               "rgba=\"#ffffffff\"/></gradient>";
                    }) + "</gradients>" +
                    mainTemplate(count, [](int) { return std::string("<view class=\"CGradientView\"/>"); }));
}

std::string bitmaps(int count)
{
    return document("<bitmaps>" + repeat(count, [](int i) {
                        return "<bitmap name=\"b" + number(i) + "\" path=\"b" + number(i) + ".png\"/>";
                    }) + "</bitmaps>" +
                    mainTemplate(count, [](int i) { return "<view class=\"CView\" bitmap=\"b" + number(i) + "\"/>"; }));
}

// A ring of entries, each referring to the next, and a knob whose control tag refers
// to each: every knob's tag goes round the ring before it fails. Made of variables
// or, for comparison, of control tags alone.
std::string variableRing(int count)
{
    // The remainder closes the ring: with a count of 3, v0 refers to v1, v1 to v2 and v2 back to
    // v0. Tag k1 enters at v1, so each knob starts at a different place.
    return document(
        "<variables>" +
        repeat(count,
               [count](int i) { return "<var name=\"v" + number(i) + "\" value=\"var.v" + number((i + 1) % count) + "\"/>"; }) +
        "</variables><control-tags>" +
        repeat(count, [](int i) { return "<control-tag name=\"k" + number(i) + "\" tag=\"var.v" + number(i) + "\"/>"; }) +
        "</control-tags>" +
        mainTemplate(count, [](int i) { return "<view class=\"CKnob\" control-tag=\"k" + number(i) + "\"/>"; }));
}

std::string controlTagRing(int count)
{
    // Here the tags are the ring themselves, so a knob's own tag is already its first step, with
    // no variable in between.
    return document(
        "<control-tags>" +
        repeat(count,
               [count](int i) { return "<control-tag name=\"k" + number(i) + "\" tag=\"tag.k" + number((i + 1) % count) + "\"/>"; }) +
        "</control-tags>" +
        mainTemplate(count, [](int i) { return "<view class=\"CKnob\" control-tag=\"k" + number(i) + "\"/>"; }));
}

void BM_Lookups_VariableRing(benchmark::State& state) { loadAndBuild(state, variableRing); }
void BM_Lookups_ControlTagRing(benchmark::State& state) { loadAndBuild(state, controlTagRing); }
void BM_Lookups_Variables(benchmark::State& state) { loadAndBuild(state, variables); }
void BM_Lookups_Templates(benchmark::State& state) { loadAndBuild(state, templates); }
void BM_Lookups_SectionsAfterTemplates(benchmark::State& state) { loadAndBuild(state, sectionsAfterTemplates); }
void BM_Lookups_Fonts(benchmark::State& state) { loadAndBuild(state, fonts); }
void BM_Lookups_Colors(benchmark::State& state) { loadAndBuild(state, colors); }
void BM_Lookups_Gradients(benchmark::State& state) { loadAndBuild(state, gradients); }
void BM_Lookups_GradientViews(benchmark::State& state) { loadAndBuild(state, gradientViews); }
void BM_Lookups_Bitmaps(benchmark::State& state) { loadAndBuild(state, bitmaps); }

} // namespace

BENCHMARK(BM_Lookups_Variables)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
// One size is enough for the rings: 1000 knobs each going round 1000 entries make about a million
// steps, so the work is quadratic by construction and a fourfold ratio is not expected.
BENCHMARK(BM_Lookups_VariableRing)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookups_ControlTagRing)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookups_Templates)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookups_SectionsAfterTemplates)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookups_Fonts)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookups_Colors)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookups_Gradients)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
// The document has the same gradients section as the case above, so the two can be compared: one
// finds its gradient by name, the other takes the first.
BENCHMARK(BM_Lookups_GradientViews)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lookups_Bitmaps)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
