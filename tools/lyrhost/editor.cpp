// lyrhost editor BUNDLE EFFECT --png FILE [--zoom Z] [--state FILE] [--set ID=VALUE]... [--timing]
// Opens the effect's editor as a host does and writes what the screen shows of it as a
// PNG: the controller initialised with a recording component handler that offers a
// context-menu host, the processor state of FILE (if given) read by processor and
// controller, the settings given to both, createView("editor"), attachToParent("HWND")
// on the client area of an overlapped window of the host's own (see editorwindow.h),
// setContentScale(Z) (the host frame grants the view's resize request and fits the
// window to it), messages pumped until the view has painted, the pixels copied from the
// host window, detach and release. Prints the picture's size, the time from the
// attach to the first paint and the process's CPU share while the open editor idles; with
// --timing also the paint path and where the time up to the end of the first paint went,
// as the editor's own clocks counted it since the library loaded.
// Exit status 1 when there is no view, the attach fails or the picture is one colour.
#include <windows.h>
#include <ole2.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/interfaces/ieditordiagnostics.h"
#include "framework/interfaces/iplugview.h"
#include "tools/hostobjects/componenthandler.h"
#include "tools/hostobjects/contextmenuhost.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/lyrhost/bundle.h"
#include "tools/lyrhost/editorwindow.h"
#include "tools/lyrhost/effectsession.h"
#include "tools/lyrhost/filebytes.h"
#include "tools/lyrhost/screenpicture.h"

namespace LyrHost {

namespace {

// Where the host window goes: clear of the display's corner, where other windows open.
constexpr int32_t kWindowX = 40;
constexpr int32_t kWindowY = 40;
// The first paint must come within this; then the view settles for a moment.
constexpr DWORD kPaintTimeoutMs = 10000;
constexpr DWORD kSettleMs = 150;
constexpr DWORD kIdleMs = 500;

struct Options {
    std::string bundle;
    std::string effect;
    std::string png;
    std::string state;
    double zoom = 1.0;
    bool timing = false;
    std::vector<ParameterSetting> settings;
};

int usage()
{
    std::fprintf(stderr,
                 "usage: lyrhost editor BUNDLE EFFECT --png FILE [--zoom Z] [--state FILE] [--set ID=VALUE]... "
                 "[--timing]\n");
    return kExitUsage;
}

int fail(const std::string& error)
{
    std::fprintf(stderr, "lyrhost: %s\n", error.c_str());
    return kExitFailed;
}

bool parseZoom(const std::string& text, double& out)
{
    const char* end = text.data() + text.size();
    double z = 0.0;
    const auto r = std::from_chars(text.data(), end, z);
    if (r.ec != std::errc() || r.ptr != end || !(z >= 0.25 && z <= 8.0))
        return false;
    out = z;
    return true;
}

bool parseOptions(const std::vector<std::string>& args, Options& o)
{
    if (args.size() < 2)
        return false;
    o.bundle = args[0];
    o.effect = args[1];
    for (size_t i = 2; i < args.size(); i += 2) {
        if (args[i] == "--timing") {
            o.timing = true;
            --i;
            continue;
        }
        if (i + 1 >= args.size())
            return false;
        const std::string& value = args[i + 1];
        if (args[i] == "--png") {
            o.png = value;
        } else if (args[i] == "--zoom") {
            if (!parseZoom(value, o.zoom))
                return false;
        } else if (args[i] == "--state") {
            o.state = value;
        } else if (args[i] == "--set") {
            ParameterSetting s;
            if (!parseParameterSetting(value, s))
                return false;
            o.settings.push_back(s);
        } else {
            return false;
        }
    }
    return !o.png.empty();
}

double processCpuSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0.0;
    const auto seconds = [](const FILETIME& t) {
        return double((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
}

// COM for the editor's platform and the PNG encoder, as a host has it.
struct OleScope {
    OleScope() : ok(SUCCEEDED(OleInitialize(nullptr))) {}
    ~OleScope()
    {
        if (ok)
            OleUninitialize();
    }
    bool ok;
};

// The editor's own account of its first paint, in the order of IEditorDiagnostics.
void printFirstPaint(LYR3::IPlugView& view, ULONGLONG sinceCreateView)
{
    LYR3::IEditorDiagnostics* diagnostics = nullptr;
    if (view.queryInterface(LYR3::IEditorDiagnostics::iid.data(), reinterpret_cast<void**>(&diagnostics)) !=
            LYR3::kResultOk ||
        !diagnostics) {
        std::printf("first paint: the view gives no diagnostics\n");
        return;
    }
    static const char* const kPhases[] = {"document", "views", "bitmaps", "fonts", "device", "draw"};
    constexpr int32_t kCount = 6;
    double ms[kCount] = {};
    const int32_t n = diagnostics->startPhases(ms, kCount);
    std::string line = "first paint:";
    double ours = 0.;
    for (int32_t i = 0; i < n; ++i) {
        char part[64];
        std::snprintf(part, sizeof part, " %s %.1f ms%s", kPhases[i], ms[i], i + 1 < n ? "," : "");
        line += part;
        if (i != 4)
            ours += ms[i];
    }
    std::printf("%s\n", line.c_str());
    std::printf("first paint: ours (all but the device) %.1f ms, device %.1f ms; %llu ms from createView; "
                "paint path %s\n",
                ours, ms[4], static_cast<unsigned long long>(sinceCreateView), diagnostics->paintPath());
    diagnostics->release();
}

int openAndCapture(const Options& o, LYR3::IEditController& controller)
{
    const ULONGLONG createdAt = GetTickCount64();
    LYR3::IPlugView* view = controller.createView("editor");
    if (!view)
        return fail("the controller of " + o.effect + " gives no view \"editor\"");
    LYR3::ViewRect size{};
    view->querySize(&size);
    if (size.right - size.left <= 0 || size.bottom - size.top <= 0) {
        view->release();
        return fail("the view has no size");
    }

    EditorWindow window(kWindowX, kWindowY, size.right - size.left, size.bottom - size.top);
    if (!window.parent()) {
        view->release();
        return fail("no host window");
    }
    auto frame = WindowViewFrame::make(window);
    view->setHostFrame(frame.get());
    const ULONGLONG attachedAt = GetTickCount64();
    if (view->attachToParent(window.parent(), "HWND") != LYR3::kResultOk || !window.findView()) {
        view->setHostFrame(nullptr);
        view->release();
        return fail("attachToParent(\"HWND\") failed");
    }
    int status = kExitOk;
    LYR3::IPlugViewContentScaleSupport* scale = nullptr;
    if (view->queryInterface(LYR3::IPlugViewContentScaleSupport::iid.data(), reinterpret_cast<void**>(&scale)) ==
            LYR3::kResultOk &&
        scale) {
        scale->setContentScale(static_cast<float>(o.zoom));
        scale->release();
    } else if (o.zoom != 1.0) {
        status = fail("the view takes no content scale");
    }

    // The view's paints come as messages; the first one ends the wait.
    int paints = window.pumpUntilPaint();
    while (paints == 0 && GetTickCount64() - attachedAt < kPaintTimeoutMs)
        paints += window.pumpUntilPaint(10);
    const ULONGLONG firstPaint = GetTickCount64() - attachedAt;
    if (o.timing && paints > 0)
        printFirstPaint(*view, GetTickCount64() - createdAt);
    window.pumpFor(kSettleMs);

    view->querySize(&size);
    RECT client{};
    GetClientRect(window.handle(), &client);
    MapWindowPoints(window.handle(), window.parent(), reinterpret_cast<POINT*>(&client), 2);
    const int32_t shownWidth = client.right - client.left;
    const int32_t shownHeight = client.bottom - client.top;
    const auto capture = [&]() -> int {
        if (paints == 0)
            return fail("the view did not paint within " + std::to_string(kPaintTimeoutMs) + " ms");
        if (shownWidth != size.right - size.left || shownHeight != size.bottom - size.top)
            return fail("the window is " + std::to_string(shownWidth) + "x" + std::to_string(shownHeight) +
                        ", the view " + std::to_string(size.right - size.left) + "x" +
                        std::to_string(size.bottom - size.top));
        Picture picture;
        std::string error;
        if (!captureWindow(window.parent(), client, picture, error))
            return fail(error);
        if (isFlat(picture))
            return fail("the picture is one flat colour");
        if (!writePng(picture, o.png, error))
            return fail(error);
        std::printf("picture: %dx%d %s\n", picture.width, picture.height, o.png.c_str());
        return kExitOk;
    };
    if (status == kExitOk)
        status = capture();

    const double cpuBefore = processCpuSeconds();
    const ULONGLONG idleStart = GetTickCount64();
    window.pumpFor(kIdleMs);
    const double idleSeconds = double(GetTickCount64() - idleStart) * 1e-3;
    const double cpu = idleSeconds > 0 ? (processCpuSeconds() - cpuBefore) / idleSeconds * 100.0 : 0.0;
    std::printf("timing: first paint %llu ms after the attach, idle CPU %.1f%%\n",
                static_cast<unsigned long long>(firstPaint), cpu);

    if (view->detach() != LYR3::kResultOk)
        status = fail("detach failed");
    window.pump();
    view->setHostFrame(nullptr);
    view->release();
    window.pump();
    return status;
}

} // namespace

int runEditor(const std::vector<std::string>& args)
{
    Options o;
    if (!parseOptions(args, o))
        return usage();
    OleScope ole;
    if (!ole.ok)
        return fail("OleInitialize failed");

    Bundle bundle;
    std::string error;
    if (!bundle.open(o.bundle, error))
        return fail(error);
    int status = kExitOk;
    {
        EffectSession session;
        if (!session.create(bundle, o.effect, error))
            return fail(error);
        auto controller = session.createController(error);
        if (!controller)
            return fail(error);
        auto handler = LYR3::Host::RecordingComponentHandler::make();
        auto menus = LYR3::Host::RecordingContextMenuHost::make();
        handler->setContextMenuHost(menus.get());
        controller->attachComponentHandler(handler.get());

        if (!o.state.empty()) {
            std::vector<uint8_t> bytes;
            if (!readFileBytes(o.state, bytes, error))
                status = fail(error);
            auto stream = LYR3::Host::HostMemoryStream::withBytes(bytes);
            if (status == kExitOk && session.component()->restoreState(stream.get()) != LYR3::kResultOk)
                status = fail("the processor refused the state in " + o.state);
            stream->rewind();
            if (status == kExitOk && controller->restoreComponentState(stream.get()) != LYR3::kResultOk)
                status = fail("the controller refused the state in " + o.state);
        } else {
            // A host hands the processor's state to the controller before it opens an
            // editor, even a new one's: the controller's values start from it.
            auto stream = LYR3::Host::HostMemoryStream::make();
            if (session.component()->storeState(stream.get()) != LYR3::kResultOk)
                status = fail("the processor did not store its state");
            stream->rewind();
            if (status == kExitOk && controller->restoreComponentState(stream.get()) != LYR3::kResultOk)
                status = fail("the controller refused the processor's state");
        }
        for (const ParameterSetting& s : o.settings)
            controller->setParameterNormalizedValue(s.id, s.value);
        // Stereo processing set up, as in a host's track. The two halves are not connected
        // here, so the controller never hears the channel count and Mono/Stereo stays open.
        if (status == kExitOk && !session.start(2, 44100.0, LYR3::kSample32, 256, error))
            status = fail(error);
        if (status == kExitOk && !o.settings.empty())
            session.apply(o.settings);

        if (status == kExitOk)
            status = openAndCapture(o, *controller);
        controller->attachComponentHandler(nullptr);
        controller->terminate();
        menus->clear();
    }
    return status;
}

} // namespace LyrHost
