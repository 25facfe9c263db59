// Each editor while a track plays, as a host plays it: the processor on an audio thread of
// its own at real-time pace (256-sample stereo 32-bit blocks, a playing transport at
// 120 bpm, notes for the effects that take them) taking the controller's edits into the
// next block, and the host's GUI thread running the editor (attached to a child window of
// an ordinary top-level window) while it relays the processor's output values to the
// controller 30 times a second, drags knobs, curve views and step views, turns the wheel,
// saves and reloads the state every second and reopens the editor every three seconds;
// one instance with its editor opened before the first activation, then two at once.
// A paint over 100 ms, or the GUI loop stopping for over 250 ms (of the GUI thread's own
// time), fails it; so does a
// process call that is not ok, a sample that is not finite, or a controller that differs
// from the processor after a round trip. BREVANT_PLAYING_SECONDS sets how long each
// phase plays (3.5 s by default: three round trips and a reopen).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "framework/editor/views/curveview.h"
#include "framework/editor/views/knobcontrol.h"
#include "framework/interfaces/iaudioprocessor.h"
#include "framework/interfaces/iconnectionpoint.h"
#include "source/brisano/stepview/stepview.h"
#include "tests/wine/openeditor.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/hostobjects/processblock.h"

namespace Brevant::WineTest {
namespace {

constexpr double kSampleRate = 48000.;
constexpr int32_t kBlock = 256;
constexpr double kTempo = 120.;
// Limits of the GUI thread's own processor time: a paint, and the time between two turns
// of the host's loop. The machine is shared, so wall-clock times swing with its load
// (the same paint takes 3 or 50 ms); they only have to stay below a bound that a freeze
// breaks.
constexpr double kLongestPaintMs = 100.;
constexpr double kLongestStallMs = 250.;
constexpr double kLongestWallMs = 1500.;
constexpr double kWarmUpMs = 1500.;
constexpr DWORD kRelayPeriodMs = 33;
constexpr DWORD kRoundTripPeriodMs = 1000;
constexpr DWORD kReopenPeriodMs = 3000;
constexpr DWORD kGesturePeriodMs = 200;
constexpr DWORD kGestureStepMs = 25;
// A GUI thread stuck this long is a hang: the run stops there and fails.
constexpr DWORD kHangMs = 30000;

double playingSeconds()
{
    const char* text = std::getenv("BREVANT_PLAYING_SECONDS");
    const double seconds = text ? std::atof(text) : 0.;
    return seconds > 0. && seconds < 3600. ? seconds : 3.5;
}

double nowMs()
{
    static const double perMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart) / 1000.;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / perMs;
}

// The calling thread's processor time: a measure of our own work that a machine busy
// with other programs does not inflate.
double threadCpuMs()
{
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0.;
    auto ms = [](const FILETIME& t) { return double((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4; };
    return ms(kernel) + ms(user);
}

struct Point {
    LYR3::ParamID id;
    double value;
};

// One writer thread, one reader thread, no lock; a full ring drops the point.
class PointRing {
public:
    bool push(const Point& p)
    {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) >= slots_.size())
            return false;
        slots_[head % slots_.size()] = p;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }
    bool pop(Point& p)
    {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire))
            return false;
        p = slots_[tail % slots_.size()];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }
    bool empty() const { return tail_.load(std::memory_order_acquire) == head_.load(std::memory_order_acquire); }

private:
    std::array<Point, 4096> slots_{};
    std::atomic<size_t> head_{0};
    std::atomic<size_t> tail_{0};
};

// The processor's thread: activates it (after the editor opened, when asked), then
// processes blocks at real-time pace until stopped.
class AudioThread {
public:
    AudioThread(LYR3::IComponent& component, bool notes) : component_(component), notes_(notes)
    {
        audio_ = LYR3::InterfacePtr<LYR3::IAudioProcessor>::query(&component);
    }
    ~AudioThread() { stop(); }

    bool start()
    {
        if (!audio_)
            return false;
        LYR3::SpeakerArrangement in = 3, out = 3;
        LYR3::ProcessSetup setup{LYR3::kRealtime, LYR3::kSample32, kBlock, kSampleRate};
        if (audio_->acceptBusArrangements(&in, 1, &out, 1) != LYR3::kResultOk ||
            audio_->configureProcessing(&setup) != LYR3::kResultOk ||
            component_.setComponentActive(true) != LYR3::kResultOk)
            return false;
        active_ = true;
        audio_->setProcessingState(true);
        thread_ = std::thread([this] { run(); });
        return true;
    }
    void stop()
    {
        if (!thread_.joinable())
            return;
        stopping_ = true;
        thread_.join();
        audio_->setProcessingState(false);
        if (active_)
            component_.setComponentActive(false);
        active_ = false;
    }

    PointRing edits;
    PointRing outputs;
    std::atomic<uint64_t> blocks{0};
    std::atomic<uint64_t> failedCalls{0};
    std::atomic<uint64_t> nonFinite{0};
    std::atomic<uint64_t> editsTaken{0};

private:
    void run()
    {
        LYR3::Host::ProcessBlock block(LYR3::kSample32, 2, 2, kBlock);
        block.setTransport(kSampleRate, kTempo, true);
        // A quarter note lasts half a second at 120 bpm: a note on each, held for half of it.
        const int64_t beat = int64_t(kSampleRate * 60. / kTempo);
        int64_t position = 0;
        // A 220 Hz tone by rotation, its level swelling block by block.
        const double turnCos = 0.9995853681937397, turnSin = 0.02879395236826347; // 2 pi 220 / 48000
        double re = 1., im = 0.;
        double due = nowMs();
        while (!stopping_) {
            block.clearInputs();
            Point p;
            while (edits.pop(p)) {
                block.inputChanges().add(p.id, 0, p.value);
                ++editsTaken;
            }
            if (notes_) {
                const int64_t on = (position + beat - 1) / beat * beat;
                const int64_t off = (position + beat / 2 + beat - 1) / beat * beat - beat / 2;
                if (on < position + kBlock)
                    block.inputEvents().addNoteOn(int32_t(on - position), int16_t(48 + (on / beat) % 12), 0.8f);
                if (off >= position && off < position + kBlock)
                    block.inputEvents().addNoteOff(int32_t(off - position), int16_t(48 + (off / beat) % 12));
            }
            const double level = 0.2 + 0.3 * double((position / kBlock) % 64) / 64.;
            for (int32_t i = 0; i < kBlock; ++i) {
                const double r = re * turnCos - im * turnSin;
                im = re * turnSin + im * turnCos;
                re = r;
                block.input32(0)[i] = float(level * im);
                block.input32(1)[i] = float(level * im);
            }
            const double norm = 1.5 - 0.5 * (re * re + im * im);
            re *= norm;
            im *= norm;
            block.beginBlock(kBlock);
            if (audio_->process(&block.data()) != LYR3::kResultOk)
                ++failedCalls;
            for (int32_t c = 0; c < 2; ++c)
                for (int32_t i = 0; i < kBlock; ++i)
                    if (!std::isfinite(block.output32(c)[i]))
                        ++nonFinite;
            auto& changes = block.outputChanges();
            for (int32_t q = 0; q < changes.parameterCount(); ++q) {
                LYR3::IParamValueQueue* queue = changes.parameterData(q);
                const int32_t n = queue ? queue->pointCount() : 0;
                int32_t offset = 0;
                double value = 0.;
                if (n > 0 && queue->readPoint(n - 1, &offset, &value) == LYR3::kResultOk)
                    outputs.push({queue->parameterId(), value});
            }
            block.advanceTransport(kBlock);
            position += kBlock;
            ++blocks;
            due += kBlock * 1000. / kSampleRate;
            const double wait = due - nowMs();
            if (wait > 1.)
                Sleep(DWORD(wait));
            else if (wait < -200.)
                due = nowMs(); // a machine too busy: no burst to catch up
        }
    }

    LYR3::IComponent& component_;
    LYR3::InterfacePtr<LYR3::IAudioProcessor> audio_;
    bool notes_;
    bool active_ = false;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Paint times of the editor windows, taken around their window procedure.
// Until then the process warms up: a font's first text, a bitmap's first copy to the
// device cost a few hundred milliseconds each under Wine, once. Paints and stalls of that
// time are kept apart and bounded only as freezes.
double gWarmUntil = 0.;

struct PaintRecord {
    double longestWarmMs = 0.;
    double longestMs = 0.;
    double longestCpuMs = 0.;
    double totalMs = 0.;
    uint64_t paints = 0;
};
struct TimedWindow {
    WNDPROC original;
    PaintRecord* record;
    uint64_t paints;
};
std::map<HWND, TimedWindow>& timedWindows()
{
    static std::map<HWND, TimedWindow> windows;
    return windows;
}

LRESULT CALLBACK timedWindowProc(HWND window, UINT message, WPARAM w, LPARAM l)
{
    auto& windows = timedWindows();
    const auto found = windows.find(window);
    if (found == windows.end())
        return DefWindowProcW(window, message, w, l);
    const WNDPROC original = found->second.original;
    PaintRecord* record = found->second.record;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        windows.erase(found);
        return CallWindowProcW(original, window, message, w, l);
    }
    if (message != WM_PAINT)
        return CallWindowProcW(original, window, message, w, l);
    RECT box{};
    GetUpdateRect(window, &box, FALSE);
    const double start = nowMs();
    const double startCpu = threadCpuMs();
    const LRESULT result = CallWindowProcW(original, window, message, w, l);
    const double took = nowMs() - start;
    const double cpu = threadCpuMs() - startCpu;
    if (std::getenv("BREVANT_PLAYING_TRACE") && cpu >= std::atof(std::getenv("BREVANT_PLAYING_TRACE")))
        std::fprintf(stderr, "paint %.1f ms (%.1f ms processor) of (%ld,%ld,%ld,%ld), paint %llu of the window\n", took,
                     cpu, box.left, box.top, box.right, box.bottom, (unsigned long long)found->second.paints);
    ++found->second.paints;
    if (start < gWarmUntil) {
        record->longestWarmMs = std::max(record->longestWarmMs, took);
    } else {
        record->longestMs = std::max(record->longestMs, took);
        record->longestCpuMs = std::max(record->longestCpuMs, cpu);
    }
    record->totalMs += took;
    ++record->paints;
    return result;
}

void timePaints(HWND window, PaintRecord& record)
{
    if (!window || timedWindows().count(window))
        return;
    auto original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&timedWindowProc)));
    timedWindows()[window] = {original, &record, 0};
}

HWND makeChildWindow(HWND parent)
{
    RECT r{};
    GetClientRect(parent, &r);
    return CreateWindowExW(0, hostWindowClass(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, r.right, r.bottom,
                           parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

bool takesNotes(const std::string& effect) { return effect == "Tarrow" || effect == "Brisano"; }

// One effect as a host plays it: its windows, processor and controller connected both
// ways, the audio thread, the open editor and what the host saw of it.
class PlayedInstance {
public:
    PlayedInstance(const Effect& effect, int place)
        : name(effect.name), effect_(effect), probe_(effect), audio_(*effect_.processor, takesNotes(effect.name))
    {
        host_ = std::make_unique<HostWindow>();
        SetWindowPos(host_->handle(), nullptr, 40 + place * 80, 40 + place * 60, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        child_ = makeChildWindow(host_->handle());
        processorPoint_ = LYR3::InterfacePtr<LYR3::IConnectionPoint>::query(effect_.processor.get());
        controllerPoint_ = LYR3::InterfacePtr<LYR3::IConnectionPoint>::query(effect_.controller.get());
        if (processorPoint_ && controllerPoint_) {
            processorPoint_->connectPeer(controllerPoint_.get());
            controllerPoint_->connectPeer(processorPoint_.get());
        }
        // The processor's state goes to the controller before processing starts.
        auto stream = LYR3::Host::HostMemoryStream::make();
        if (effect_.processor->storeState(stream.get()) == LYR3::kResultOk)
            effect_.loadState(stream->bytes());
        for (const LYR3::ParameterInfo& info : effect_.parameters())
            if (info.flags & LYR3::ParameterInfo::kIsReadOnly)
                outputIds_.push_back(info.id);
            else
                stateIds_.push_back(info.id);
    }
    ~PlayedInstance()
    {
        audio_.stop();
        editor_.reset();
        if (processorPoint_ && controllerPoint_) {
            processorPoint_->disconnectPeer(controllerPoint_.get());
            controllerPoint_->disconnectPeer(processorPoint_.get());
        }
        if (child_)
            DestroyWindow(child_);
        pumpMessages();
    }

    bool ok() const { return effect_.ok() && probe_.ok() && child_; }
    bool startAudio() { return audio_.start(); }
    bool openEditor()
    {
        editor_.reset();
        editor_ = std::make_unique<OpenEditor>(*effect_.controller, child_);
        if (!editor_->ok())
            return false;
        timePaints(editor_->window(), paints);
        ++opens;
        gesture_ = {};
        return true;
    }

    // One turn of the host's GUI loop: whatever falls due at this time.
    void turn(double now)
    {
        forwardEdits();
        if (now >= nextRelay_) {
            relayOutputs();
            nextRelay_ = now + kRelayPeriodMs;
        }
        if (now >= nextGesture_) {
            gestureStep();
            nextGesture_ = now + (gesture_.step > 0 ? kGestureStepMs : kGesturePeriodMs);
        }
        // On a fixed grid: a gesture under way only postpones the next one.
        if (now >= nextRoundTrip_ && gesture_.step == 0) {
            roundTrip();
            nextRoundTrip_ += kRoundTripPeriodMs;
        }
        if (now >= nextReopen_ && gesture_.step == 0) {
            if (nextReopen_ > 0.) {
                // The host's own opening: making a window's render target and device takes a
                // quarter of a second under Wine; timed apart, bounded as a freeze only.
                const double start = nowMs(), startCpu = threadCpuMs();
                openEditor();
                const double took = nowMs() - start;
                longestOpenMs = std::max(longestOpenMs, took);
                openTime.wall += took;
                openTime.cpu += threadCpuMs() - startCpu;
            }
            nextReopen_ = now + kReopenPeriodMs;
        }
    }

    void schedule(double now)
    {
        nextRelay_ = now;
        nextGesture_ = now + kGesturePeriodMs;
        nextRoundTrip_ = now + kRoundTripPeriodMs;
        nextReopen_ = now + kReopenPeriodMs;
    }

    void finish()
    {
        endGesture();
        audio_.stop();
    }

    uint64_t blocks() const { return audio_.blocks; }
    uint64_t failedCalls() const { return audio_.failedCalls; }
    uint64_t nonFinite() const { return audio_.nonFinite; }
    uint64_t editsTaken() const { return audio_.editsTaken; }

    const std::string name;
    PaintRecord paints;
    // Time spent opening editors again, which the loop's stalls leave out.
    struct Spent {
        double wall = 0., cpu = 0.;
    } openTime;
    double longestOpenMs = 0.;
    int opens = 0;
    int roundTrips = 0;
    std::vector<std::string> roundTripMismatches;
    uint64_t relayed = 0;
    uint64_t edits = 0;
    uint64_t gestures = 0;

private:
    struct Gesture {
        LYRGUI::CView* view = nullptr;
        POINT from{}, to{};
        int step = 0;
    };
    static constexpr int kGestureSteps = 8;

    // The controller's performs since the last turn go to the next block.
    void forwardEdits()
    {
        const auto& calls = effect_.handler->calls();
        for (const auto& c : calls)
            if (c.kind == LYR3::Host::RecordingComponentHandler::Kind::PerformEdit && audio_.edits.push({c.id, c.value}))
                ++edits;
        effect_.handler->clear();
    }

    // The last value of each output since the last relay, as hosts pass them on.
    void relayOutputs()
    {
        std::map<LYR3::ParamID, double> last;
        Point p;
        while (audio_.outputs.pop(p))
            last[p.id] = p.value;
        for (const auto& [id, value] : last) {
            effect_.controller->setParameterNormalizedValue(id, value);
            ++relayed;
        }
    }

    // Views a gesture may take, in turn: knobs, curve views, step views.
    std::vector<LYRGUI::CView*> targets() const
    {
        std::vector<LYRGUI::CView*> out;
        for (auto* v : editor_->viewsOf<LYRGUI::KnobControl>())
            out.push_back(v);
        for (auto* v : editor_->viewsOf<Corvane::Lyr::CurveView>())
            out.push_back(v);
        for (auto* v : editor_->viewsOf<Corvane::Lyr::Brisano::StepView>())
            out.push_back(v);
        return out;
    }

    void gestureStep()
    {
        if (!editor_ || !editor_->ok())
            return;
        const HWND window = editor_->window();
        if (gesture_.step == 0) {
            const std::vector<LYRGUI::CView*> views = targets();
            if (views.empty())
                return;
            // Curve and step views come round as often as all knobs together.
            const size_t kinds = views.size();
            LYRGUI::CView* view = views[(gestures * 7 + (gestures % 2 ? kinds / 2 : 0)) % kinds];
            if (gestures % 3 == 2) {
                auto curves = editor_->viewsOf<Corvane::Lyr::CurveView>();
                auto steps = editor_->viewsOf<Corvane::Lyr::Brisano::StepView>();
                if (!curves.empty())
                    view = curves[gestures % curves.size()];
                else if (!steps.empty())
                    view = steps[gestures % steps.size()];
            }
            ++gestures;
            if (gestures % 5 == 0) {
                // A wheel turn over a knob instead.
                POINT p = editor_->at(view);
                ClientToScreen(window, &p);
                SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA),
                             MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
                return;
            }
            gesture_.view = view;
            gesture_.from = editor_->at(view, 0.3, 0.7);
            gesture_.to = editor_->at(view, 0.7, 0.2);
            editor_->mouseDown(gesture_.from);
            gesture_.step = 1;
            return;
        }
        const int i = gesture_.step;
        const POINT p{gesture_.from.x + (gesture_.to.x - gesture_.from.x) * i / kGestureSteps,
                      gesture_.from.y + (gesture_.to.y - gesture_.from.y) * i / kGestureSteps};
        editor_->mouseMove(p);
        if (++gesture_.step > kGestureSteps)
            endGesture();
    }

    void endGesture()
    {
        if (gesture_.step == 0 || !editor_ || !editor_->window())
            return;
        SendMessageW(editor_->window(), WM_LBUTTONUP, 0,
                     MAKELPARAM(static_cast<WORD>(gesture_.to.x), static_cast<WORD>(gesture_.to.y)));
        gesture_ = {};
    }

    // Save and reload while audio runs, once the edits sent have reached a block; then
    // the controller must show what the processor saved.
    void roundTrip()
    {
        forwardEdits();
        const double until = nowMs() + 100.;
        while (!audio_.edits.empty() && nowMs() < until)
            Sleep(1);
        const uint64_t seen = audio_.blocks;
        while (audio_.blocks < seen + 2 && nowMs() < until)
            Sleep(1);
        auto stream = LYR3::Host::HostMemoryStream::make();
        if (effect_.processor->storeState(stream.get()) != LYR3::kResultOk) {
            roundTripMismatches.push_back("storeState failed");
            return;
        }
        const std::vector<uint8_t> bytes = stream->bytes();
        auto back = LYR3::Host::HostMemoryStream::withBytes(bytes);
        if (effect_.processor->restoreState(back.get()) != LYR3::kResultOk)
            roundTripMismatches.push_back("restoreState failed");
        if (!effect_.loadState(bytes))
            roundTripMismatches.push_back("restoreComponentState failed");
        probe_.loadState(bytes);
        ++roundTrips;
        for (LYR3::ParamID id : stateIds_) {
            const double shown = effect_.controller->parameterNormalizedValue(id);
            const double saved = probe_.controller->parameterNormalizedValue(id);
            if (!(std::fabs(shown - saved) <= 1e-9) && roundTripMismatches.size() < 8)
                roundTripMismatches.push_back("parameter " + std::to_string(id) + ": controller " +
                                              std::to_string(shown) + ", processor " + std::to_string(saved));
        }
    }

    EffectUnderTest effect_;
    // A second controller that reads each saved state: what the processor holds.
    EffectUnderTest probe_;
    AudioThread audio_;
    std::unique_ptr<HostWindow> host_;
    HWND child_ = nullptr;
    LYR3::InterfacePtr<LYR3::IConnectionPoint> processorPoint_;
    LYR3::InterfacePtr<LYR3::IConnectionPoint> controllerPoint_;
    std::vector<LYR3::ParamID> outputIds_;
    std::vector<LYR3::ParamID> stateIds_;
    std::unique_ptr<OpenEditor> editor_;
    Gesture gesture_;
    double nextRelay_ = 0., nextGesture_ = 0., nextRoundTrip_ = 0., nextReopen_ = 0.;
};

// Stops the process when the GUI thread stops turning for good, naming what ran.
class HangWatch {
public:
    explicit HangWatch(const std::string& what) : what_(what)
    {
        beat();
        thread_ = std::thread([this] {
            while (!done_) {
                Sleep(100);
                if (nowMs() - last_.load() > kHangMs) {
                    std::fprintf(stderr, "playing host: %s: the GUI thread hangs (no turn for %u ms)\n",
                                 what_.c_str(), unsigned(kHangMs));
                    std::fflush(stderr);
                    ExitProcess(3);
                }
            }
        });
    }
    ~HangWatch()
    {
        done_ = true;
        thread_.join();
    }
    void beat() { last_ = nowMs(); }

private:
    std::string what_;
    std::atomic<double> last_{0.};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

struct LoopRecord {
    double longestWarmStallMs = 0.;
    double longestStallMs = 0.;
    double longestStallCpuMs = 0.;
    uint64_t turns = 0;
};

// The host's GUI loop for that long: messages, then each instance's turn.
LoopRecord play(std::vector<std::unique_ptr<PlayedInstance>>& instances, double seconds, HangWatch& watch)
{
    LoopRecord loop;
    const double start = nowMs();
    for (auto& instance : instances)
        instance->schedule(start);
    double last = start;
    double lastCpu = threadCpuMs();
    for (double now = start; now - start < seconds * 1000.; now = nowMs()) {
        const double cpu = threadCpuMs();
        // A turn that opened an editor counts without that time.
        double openWall = 0., openCpu = 0.;
        for (auto& instance : instances) {
            openWall += instance->openTime.wall;
            openCpu += instance->openTime.cpu;
            instance->openTime = {};
        }
        if (last < gWarmUntil) {
            loop.longestWarmStallMs = std::max(loop.longestWarmStallMs, now - last - openWall);
        } else {
            loop.longestStallMs = std::max(loop.longestStallMs, now - last - openWall);
            loop.longestStallCpuMs = std::max(loop.longestStallCpuMs, cpu - lastCpu - openCpu);
        }
        last = now;
        lastCpu = cpu;
        ++loop.turns;
        watch.beat();
        // One message at a time, as a host's loop takes them, with the host's own work between.
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
        for (auto& instance : instances)
            instance->turn(nowMs());
    }
    for (auto& instance : instances)
        instance->finish();
    pumpMessages();
    return loop;
}

class PlayingHost : public EditorSuite<::testing::TestWithParam<Effect>> {
protected:
    void SetUp() override { ASSERT_TRUE(module->started()); }

    static void check(const PlayedInstance& instance, const LoopRecord& loop, double seconds, const char* phase)
    {
        SCOPED_TRACE(phase);
        const double meanMs = instance.paints.paints ? instance.paints.totalMs / double(instance.paints.paints) : 0.;
        std::printf("playing host: %s, %s: %llu paints, longest %.1f ms (%.1f ms processor), mean %.2f ms, while "
                    "warming up up to %.1f ms; longest GUI stall %.1f ms (%.1f ms processor) over %llu turns; "
                    "%llu blocks, %llu edits (%llu taken), %llu relayed, %llu gestures, %d round trips, %d opens (a reopen up to %.1f ms)\n",
                    instance.name.c_str(), phase, (unsigned long long)instance.paints.paints,
                    instance.paints.longestMs, instance.paints.longestCpuMs, meanMs, instance.paints.longestWarmMs,
                    loop.longestStallMs,
                    loop.longestStallCpuMs, (unsigned long long)loop.turns,
                    (unsigned long long)instance.blocks(), (unsigned long long)instance.edits,
                    (unsigned long long)instance.editsTaken(), (unsigned long long)instance.relayed,
                    (unsigned long long)instance.gestures, instance.roundTrips, instance.opens, instance.longestOpenMs);
        std::fflush(stdout);
        EXPECT_LE(instance.paints.longestCpuMs, kLongestPaintMs) << "a paint took too long";
        EXPECT_LE(loop.longestStallCpuMs, kLongestStallMs) << "the GUI loop stopped too long";
        EXPECT_LE(instance.paints.longestMs, kLongestWallMs) << "a paint froze the GUI thread";
        EXPECT_LE(instance.paints.longestWarmMs, kLongestWallMs) << "a paint while warming up froze the GUI thread";
        EXPECT_LE(instance.longestOpenMs, kLongestWallMs) << "opening the editor froze the GUI thread";
        EXPECT_LE(loop.longestWarmStallMs, kLongestWallMs) << "the GUI loop froze while warming up";
        EXPECT_LE(loop.longestStallMs, kLongestWallMs) << "the GUI loop froze";
        EXPECT_GT(instance.paints.paints, 0u);
        EXPECT_EQ(instance.failedCalls(), 0u) << "process calls not ok";
        EXPECT_EQ(instance.nonFinite(), 0u) << "samples not finite";
        // Real-time pace on a busy machine: at least half of what the time allows.
        EXPECT_GE(double(instance.blocks()), 0.5 * seconds * kSampleRate / kBlock);
        // One a second, each waiting at most for a gesture and its edits to end.
        EXPECT_GE(instance.roundTrips, std::max(1, int(seconds * 0.75)));
        EXPECT_GT(instance.gestures, 0u);
        for (const std::string& m : instance.roundTripMismatches)
            ADD_FAILURE() << "after a round trip: " << m;
        if (instance.name == "Pemmet" || instance.name == "Brisano") {
            EXPECT_GT(instance.relayed, 0u) << "no output value reached the controller";
        }
    }
};

TEST_P(PlayingHost, staysResponsiveWithOneInstanceOpenedBeforeActivationAndWithTwoAtOnce)
{
    const double seconds = playingSeconds();
    HangWatch watch(GetParam().name);
    {
        std::vector<std::unique_ptr<PlayedInstance>> one;
        one.push_back(std::make_unique<PlayedInstance>(GetParam(), 0));
        ASSERT_TRUE(one[0]->ok());
        ASSERT_TRUE(one[0]->openEditor());
        pumpFor(100);
        ASSERT_TRUE(one[0]->startAudio());
        gWarmUntil = nowMs() + kWarmUpMs;
        const LoopRecord loop = play(one, seconds, watch);
        check(*one[0], loop, seconds, "one instance");
        EXPECT_GE(one[0]->opens, 2) << "no reopen";
    }
    {
        std::vector<std::unique_ptr<PlayedInstance>> two;
        for (int i = 0; i < 2; ++i) {
            two.push_back(std::make_unique<PlayedInstance>(GetParam(), i));
            ASSERT_TRUE(two.back()->ok());
            ASSERT_TRUE(two.back()->startAudio());
            ASSERT_TRUE(two.back()->openEditor());
        }
        const LoopRecord loop = play(two, seconds, watch);
        for (const auto& instance : two)
            check(*instance, loop, seconds, "two instances");
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, PlayingHost, ::testing::ValuesIn(effects()), effectName);

} // namespace
} // namespace Brevant::WineTest
