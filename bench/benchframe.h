#pragma once
// Open frames of the tests' recording platform (bench/benchplatform.h must be in place
// for their whole life), the views a description builds on them, and the draws of them.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "bench/benchplatform.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/gui/support/testplatformfactory.h"

namespace Bench {

inline size_t countViews(const LYRGUI::CView* view)
{
    size_t count = 1;
    if (const LYRGUI::CViewContainer* container = view->asViewContainer())
        for (uint32_t i = 0; i < container->getNbViews(); ++i)
            count += countViews(container->getView(i));
    return count;
}

// An open frame of the recording platform, closed (and so let go) when this ends.
class OpenFrame {
public:
    explicit OpenFrame(const LYRGUI::CRect& size = LYRGUI::CRect(0, 0, 400, 400))
        : frame(new LYRGUI::CFrame(size, nullptr))
    {
        frame->open(&parentWindow);
        callback = LYRGUI::TestPlatform::TestPlatformFactory::get().lastFrame->getCallback();
    }
    ~OpenFrame() { frame->close(); }
    OpenFrame(const OpenFrame&) = delete;
    OpenFrame& operator=(const OpenFrame&) = delete;
    LYRGUI::CFrame* operator->() const { return frame; }
    LYRGUI::CFrame* get() const { return frame; }

    // `name` of the description, built and added; null (the case skipped) when none is built.
    LYRGUI::CView* attach(benchmark::State& state, LYRGUI::UIDescription& description, const char* name)
    {
        LYRGUI::CView* view = description.createView(name, nullptr);
        if (!view) {
            state.SkipWithError("no view");
            return nullptr;
        }
        frame->addView(view);
        return view;
    }
    // Through a draw context of the frame's own.
    void draw(const LYRGUI::CRect& area) const
    {
        auto device = LYRGUI::TestPlatform::TestPlatformFactory::get().makeDeviceContext();
        LYRGUI::CDrawContext context(device, area, 1.);
        frame->draw(&context);
    }
    // As the window asks for it: through the platform frame's callback.
    void paint(const LYRGUI::CRect& area) const
    {
        callback->platformDrawRects(LYRGUI::TestPlatform::TestPlatformFactory::get().makeDeviceContext(), 1., {area});
    }

private:
    int parentWindow{0};
    LYRGUI::CFrame* frame;
    LYRGUI::IPlatformFrameCallback* callback{nullptr};
};

// An open 400 x 400 frame holding "Top" of the description, drawn once.
class AttachedTop {
public:
    explicit AttachedTop(LYRGUI::UIDescription& description)
    {
        top = description.createView("Top", nullptr);
        if (!top)
            return;
        views = countViews(top);
        frame->addView(top);
        draw();
    }

    void draw() const { frame.draw(LYRGUI::CRect(0, 0, 400, 400)); }
    void detach()
    {
        frame->removeView(top, true);
        top = nullptr;
    }

    OpenFrame frame;
    LYRGUI::CView* top{nullptr};
    size_t views{0};
};

struct DrawnRound {
    size_t views{0};
    size_t heap{0};
};

// One round: a new open frame of `surface` gets `name` of the description and is painted
// twice; the heap in use is taken outside the timing before the frame closes. The views
// built are counted (in the timing) only when asked for.
inline DrawnRound attachAndPaintTwice(benchmark::State& state, LYRGUI::UIDescription& description, const char* name,
                                      const LYRGUI::CRect& surface, bool countBuilt)
{
    DrawnRound round;
    OpenFrame frame(surface);
    if (LYRGUI::CView* view = description.createView(name, nullptr)) {
        if (countBuilt)
            round.views = countViews(view);
        frame->addView(view);
        for (int i = 0; i < 2; ++i)
            frame.paint(surface);
    }
    state.PauseTiming();
    round.heap = heapBytes();
    state.ResumeTiming();
    return round;
}

} // namespace Bench
