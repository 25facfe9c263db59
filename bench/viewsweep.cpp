// Many views of each class the view factory makes, in each shape of the sweep test:
// one round builds, attaches, draws, runs a second of timers, changes a value through
// the control tag and through the editor's parameter link, tabs, resizes, turns the
// page away and back, stores the views and detaches them. The counters give each
// step's milliseconds and the views built. Cases: BM_ViewSweep/<class>/<shape>/<views>.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/benchplatform.h"
#include "tests/uidescription/viewsweep.h"

namespace {

using namespace LYRGUI::TestPlatform::Sweep;
using LYRGUI::UIViewFactory;

struct SweptClass {
    std::string name;
    bool container;
};

// Every class registered when the list was written, and whether it holds views;
// BM_ViewSweep_EveryClass fails when the factory makes one that is not here as it is.
const std::vector<SweptClass> kClasses{
    {"KnobControl", false}, {"SegmentButtonControl", false}, {"SliderControl", false}, {"GlowControl", false},
    {"SixStateButton", false}, {"CAnimationSplashScreen", false}, {"CAnimKnob", false},
    {"CAutoAnimation", false}, {"CCheckBox", false}, {"CControl", false}, {"CGradientView", false},
    {"CKickButton", false}, {"CKnob", false}, {"CLayeredViewContainer", true}, {"CMovieBitmap", false},
    {"CMovieButton", false}, {"CMultiLineTextLabel", false}, {"COnOffButton", false}, {"COptionMenu", false},
    {"CParamDisplay", false}, {"CRowColumnView", true}, {"CScrollView", true}, {"CSearchTextEdit", false},
    {"CSegmentButton", false}, {"CShadowViewContainer", true}, {"CSlider", false}, {"CSplitView", true},
    {"CStringListControl", false}, {"CTextButton", false}, {"CTextEdit", false}, {"CTextLabel", false},
    {"UIViewSwitchContainer", true}, {"CViewContainer", true}, {"CView", false}, {"CVuMeter", false},
    {"CXYPad", false}, {"CVerticalSwitch", false}, {"CHorizontalSwitch", false}, {"CRockerSwitch", false}};

void BM_ViewSweep_EveryClass(benchmark::State& state)
{
    Bench::BenchPlatform platform;
    for (auto _ : state) {
        for (const LYRGUI::IViewCreator* creator : UIViewFactory::registeredCreators())
            if (std::none_of(kClasses.begin(), kClasses.end(), [&](const SweptClass& c) {
                    return c.name == creator->viewClassName() && c.container == isContainerClass(c.name);
                }))
                state.SkipWithError((std::string(creator->viewClassName()) + " has no sweep case").c_str());
    }
}

void sweep(benchmark::State& state, const std::string& className, Shape shape)
{
    Bench::BenchPlatform platform;
    const std::string text = sweepDocument(className, shape, static_cast<size_t>(state.range(0)));
    Round round;
    for (auto _ : state) {
        round = liveOnce(text, className);
        if (!round.loaded) {
            state.SkipWithError("the document did not load");
            break;
        }
    }
    for (size_t s = 0; s < kStepCount; ++s)
        state.counters[kStepNames[s]] = round.seconds[s] * 1e3;
    state.counters["views"] = static_cast<double>(round.views);
}

// Registered before main runs the cases, from the list above: the factory's registry
// may not be complete while this file's initialisers run.
const bool registered = [] {
    benchmark::RegisterBenchmark("BM_ViewSweep_EveryClass", BM_ViewSweep_EveryClass)->Iterations(1);
    for (const auto& [className, container] : kClasses) {
        for (Shape shape : {Shape::FanOut, Shape::Side, Shape::Wide}) {
            // Containers only hold all the views as their children; "Wide" is theirs.
            if (shape == Shape::Wide && !container)
                continue;
            const std::string name = "BM_ViewSweep/" + className + "/" + shapeName(shape);
            benchmark::RegisterBenchmark(name.c_str(), [className = className, shape](benchmark::State& state) {
                sweep(state, className, shape);
            })->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(1);
        }
    }
    return true;
}();

} // namespace
