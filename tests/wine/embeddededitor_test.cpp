// The nine editors embedded in a host's overlapped window as hosts embed them, under Wine:
// the frame paints through a bitmap copied into its window, so the host window's pixels
// show the editor, the same pixels as a child of the desktop window shows through a window
// render target; a knob drag repaints its knob and value field and nothing else; absurd
// content scales and a re-open leave a picture; a lost device is replaced and the picture
// comes back, also after an outage longer than the retries; and a host that starts OLE only after the bundle's InitDll still gets its
// bitmaps.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "framework/editor/views/knobcontrol.h"
#include "framework/interfaces/ieditordiagnostics.h"
#include "framework/interfaces/ipluginfactory.h"
#include "lyrgui/lib/controls/ctextedit.h"
#include "lyrgui/lib/platform/iplatformframe.h"
#include "lyrgui/lib/platform/win32/win32factory.h"
#include "lyrgui/lib/platform/win32/win32frame.h"
#include "source/brisano/stepview/stepview.h"
#include "tests/gui/support/assertionrecorder.h"
#include "tests/wine/loadedbundle.h"
#include "tests/wine/openeditor.h"
#include "tools/hostobjects/hostcontext.h"

namespace Brevant::WineTest {
namespace {

// The paint path every new frame of this program takes; the test's choice ends with it.
class PaintPathScope {
public:
    explicit PaintPathScope(std::optional<LYRGUI::PaintPath> path) { set(path); }
    ~PaintPathScope() { set(std::nullopt); }

private:
    static void set(std::optional<LYRGUI::PaintPath> path)
    {
        if (const LYRGUI::Win32Factory* factory = LYRGUI::getWin32Factory())
            const_cast<LYRGUI::Win32Factory*>(factory)->setPaintPathOverride(path);
    }
};

LYRGUI::PaintPath paintPathOf(const OpenEditor& editor)
{
    LYRGUI::IPlatformFrame* platform = editor.frame() ? editor.frame()->getPlatformFrame() : nullptr;
    return platform ? platform->getPaintPath() : LYRGUI::PaintPath::Undecided;
}

// The windows of these tests lie right of the screen's middle, where the mouse never is:
// other test programs on the display park it further left and up, a hovered control draws
// otherwise, and moving the mouse from here would disturb them.
constexpr int kWindowX = 1340;
constexpr int kWindowY = 60;

// Painted and settled: the window's paints have run until nothing of it is invalid
// (bounded; a loaded machine paints late).
void settle(HWND window = nullptr)
{
    pumpFor(250);
    for (int i = 0; i < 250 && window && GetUpdateRect(window, nullptr, FALSE); ++i)
        pumpFor(20);
}

// An editor opened where its paint path shows under Wine, which shows a window render
// target only on a child of the desktop window: the copy path in a host window, the
// window path on the desktop; settled at the tests' place on the screen.
class EditorOnPath {
public:
    EditorOnPath(LYR3::IEditController& controller, LYRGUI::PaintPath path)
        : host_(path == LYRGUI::PaintPath::CopiedBitmap ? std::make_unique<HostWindow>(kWindowX, kWindowY) : nullptr),
          editor_(controller, host_ ? host_->handle() : GetDesktopWindow())
    {
        if (!host_ && editor_.ok())
            SetWindowPos(editor_.window(), nullptr, kWindowX, kWindowY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        settle(editor_.window());
    }
    const OpenEditor& editor() const { return editor_; }
    // The window whose pixels show the editor.
    HWND source() const { return host_ ? host_->handle() : editor_.window(); }

private:
    std::unique_ptr<HostWindow> host_;
    OpenEditor editor_;
};

// Where two pictures differ, for a failure's message.
std::string differenceBox(const Picture& a, const Picture& b)
{
    if (a.width != b.width || a.height != b.height)
        return "sizes " + std::to_string(a.width) + "x" + std::to_string(a.height) + " and " +
               std::to_string(b.width) + "x" + std::to_string(b.height);
    int32_t left = a.width, top = a.height, right = -1, bottom = -1;
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x)
            if (a.pixels[size_t(y) * size_t(a.width) + size_t(x)] != b.pixels[size_t(y) * size_t(a.width) + size_t(x)]) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    if (right < 0)
        return "none";
    return std::to_string(left) + "," + std::to_string(top) + " to " + std::to_string(right) + "," +
           std::to_string(bottom);
}

size_t differingPixels(const Picture& a, const Picture& b)
{
    if (a.width != b.width || a.height != b.height)
        return std::numeric_limits<size_t>::max();
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        n += a.pixels[i] != b.pixels[i];
    return n;
}

using EmbeddedEditor = EditorSuite<::testing::TestWithParam<Effect>>;

TEST_P(EmbeddedEditor, theHostWindowShowsWhatADesktopChildShows)
{
    EffectUnderTest effect(GetParam());
    ASSERT_TRUE(module->started());
    ASSERT_TRUE(effect.ok());
    Picture onDesktop;
    {
        const PaintPathScope windowTarget(LYRGUI::PaintPath::WindowTarget);
        OpenEditor editor(*effect.controller, GetDesktopWindow());
        ASSERT_TRUE(editor.ok());
        SetWindowPos(editor.window(), nullptr, kWindowX, kWindowY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        settle(editor.window());
        EXPECT_EQ(paintPathOf(editor), LYRGUI::PaintPath::WindowTarget);
        onDesktop = pictureOf(editor.window(), editor.window());
    }
    pumpMessages();
    const HostWindow hostWindow(kWindowX, kWindowY);
    OpenEditor editor(*effect.controller, hostWindow.handle());
    ASSERT_TRUE(editor.ok());
    settle(editor.window());
    EXPECT_EQ(paintPathOf(editor), LYRGUI::PaintPath::CopiedBitmap);
    const Picture embedded = pictureOf(hostWindow.handle(), editor.window());
    ASSERT_GT(embedded.width, 0);
    EXPECT_FALSE(isFlat(embedded)) << "the host window shows one colour";
    EXPECT_FALSE(isFlat(onDesktop));
    // The same device kind draws both; only the way to the screen differs.
    EXPECT_EQ(differingPixels(embedded, onDesktop), 0u) << "differing in " << differenceBox(embedded, onDesktop);
}

// A knob drag invalidates its knob and its value field; what is painted there changes the
// field's pixels and no pixel outside the two.
TEST_P(EmbeddedEditor, aKnobDragRepaintsOnlyItsKnobAndValueField)
{
    EffectUnderTest effect(GetParam());
    ASSERT_TRUE(effect.ok());
    const HostWindow hostWindow(kWindowX, kWindowY);
    OpenEditor editor(*effect.controller, hostWindow.handle());
    ASSERT_TRUE(editor.ok());
    settle(editor.window());
    LYRGUI::KnobControl* knob = nullptr;
    LYRGUI::CTextEdit* field = nullptr;
    // The last knob (the output section's) beside no step view (whose randomness knobs it
    // shows): no other view shows its parameter.
    const auto besideCustomView = [&](const LYRGUI::CView* k) {
        LYRGUI::CPoint p(k->getViewRect().left, k->getViewRect().top);
        k->localToFrame(p);
        for (Corvane::Lyr::Brisano::StepView* v : editor.viewsOf<Corvane::Lyr::Brisano::StepView>()) {
            LYRGUI::CPoint top(v->getViewRect().left, v->getViewRect().top);
            v->localToFrame(top);
            if (p.y >= top.y && p.y < top.y + v->getViewRect().getHeight())
                return true;
        }
        return false;
    };
    const std::vector<LYRGUI::KnobControl*> knobs = editor.viewsOf<LYRGUI::KnobControl>();
    for (auto it = knobs.rbegin(); it != knobs.rend(); ++it) {
        LYRGUI::KnobControl* k = *it;
        if (besideCustomView(k))
            continue;
        for (LYRGUI::CTextEdit* d : editor.viewsOf<LYRGUI::CTextEdit>())
            if (d->getTag() == k->getTag() && k->getMouseEnabled()) {
                knob = k;
                field = d;
                break;
            }
        if (knob)
            break;
    }
    ASSERT_TRUE(knob && field) << "no knob with a value field";
    // In the frame window's pixels, a pixel of rounding around.
    const auto frameRect = [](const LYRGUI::CView* v) {
        const LYRGUI::CRect& r = v->getViewRect();
        LYRGUI::CPoint origin(r.left, r.top);
        v->localToFrame(origin);
        return RECT{LONG(std::floor(origin.x)) - 1, LONG(std::floor(origin.y)) - 1,
                    LONG(std::ceil(origin.x + r.getWidth())) + 1, LONG(std::ceil(origin.y + r.getHeight())) + 1};
    };
    const RECT knobRect = frameRect(knob);
    const RECT fieldRect = frameRect(field);
    // The focus first: a click on the knob's centre (which moves no value) gives the window
    // and then the knob the focus, redrawing the view that had it.
    const POINT from = editor.at(knob);
    editor.click(from);
    settle(editor.window());
    const Picture before = pictureOf(hostWindow.handle(), editor.window());

    // Circular knobs take the angle around their centre: towards seven o'clock is near the
    // minimum, towards five near the maximum; one of the two moves any value.
    const float start = knob->getValueNormalized();
    POINT to{from.x - 20, from.y + 12};
    editor.mouseDown(from);
    editor.mouseMove(to);
    if (std::fabs(knob->getValueNormalized() - start) < 0.05f) {
        to = POINT{from.x + 20, from.y + 12};
        editor.mouseMove(to);
    }
    EXPECT_GT(std::fabs(knob->getValueNormalized() - start), 0.05f) << "the drag did not turn the knob";
    // What the move made invalid, before any paint.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetUpdateRgn(editor.window(), region, FALSE);
    HRGN allowed = CreateRectRgnIndirect(&knobRect);
    HRGN fieldRegion = CreateRectRgnIndirect(&fieldRect);
    CombineRgn(allowed, allowed, fieldRegion, RGN_OR);
    HRGN outside = CreateRectRgn(0, 0, 0, 0);
    const int outsideKind = CombineRgn(outside, region, allowed, RGN_DIFF);
    EXPECT_NE(kind, NULLREGION) << "the drag invalidated nothing";
    RECT box{};
    GetRgnBox(outside, &box);
    EXPECT_EQ(outsideKind, NULLREGION) << "invalid outside the knob and its field: " << box.left << "," << box.top
                                       << " " << box.right << "," << box.bottom;
    for (HRGN r : {region, allowed, fieldRegion, outside})
        DeleteObject(r);
    editor.mouseUp(to);
    settle(editor.window());

    const Picture after = pictureOf(hostWindow.handle(), editor.window());
    ASSERT_EQ(after.width, before.width);
    size_t fieldChanged = 0;
    size_t elsewhereChanged = 0;
    for (int32_t y = 0; y < after.height; ++y)
        for (int32_t x = 0; x < after.width; ++x) {
            const size_t i = size_t(y) * size_t(after.width) + size_t(x);
            if (after.pixels[i] == before.pixels[i])
                continue;
            const POINT p{x, y};
            if (PtInRect(&fieldRect, p))
                ++fieldChanged;
            else if (!PtInRect(&knobRect, p))
                ++elsewhereChanged;
        }
    EXPECT_GT(fieldChanged, 0u) << "the value field did not change";
    EXPECT_EQ(elsewhereChanged, 0u) << "knob " << knobRect.left << "," << knobRect.top << " field " << fieldRect.left
                                    << "," << fieldRect.top << "; changed in " << differenceBox(before, after);
}

// A device lost between paints (as to a driver reset) is replaced: the editor shows what it
// showed before, through the shared device's bitmap in a host's window and through a window
// render target on the desktop, and the new device draws without failing.
TEST_P(EmbeddedEditor, afterALostDeviceTheEditorShowsWhatItShowedBefore)
{
    EffectUnderTest effect(GetParam());
    ASSERT_TRUE(effect.ok());
    for (const LYRGUI::PaintPath path : {LYRGUI::PaintPath::CopiedBitmap, LYRGUI::PaintPath::WindowTarget}) {
        SCOPED_TRACE(LYRGUI::paintPathName(path));
        const PaintPathScope forced(path);
        const EditorOnPath shown(*effect.controller, path);
        const OpenEditor& editor = shown.editor();
        ASSERT_TRUE(editor.ok());
        EXPECT_EQ(paintPathOf(editor), path);
        const HWND source = shown.source();
        const Picture before = pictureOf(source, editor.window());
        ASSERT_FALSE(isFlat(before));
        LYRGUI::TestPlatform::AssertionRecorder::install();
        LYRGUI::D2DGraphicsDevice::loseNextDrawingDevice();
        for (int paint = 0; paint < 2; ++paint) {
            InvalidateRect(editor.window(), nullptr, FALSE);
            settle(editor.window());
            const Picture after = pictureOf(source, editor.window());
            EXPECT_EQ(differingPixels(after, before), 0u)
                << "paint " << paint << " differing in " << differenceBox(after, before);
        }
        // The loss, reported once.
        EXPECT_EQ(LYRGUI::TestPlatform::AssertionRecorder::takeConditions(),
                  std::vector<std::string>{"(((HRESULT)(hr)) >= 0)"});
        LYRGUI::TestPlatform::AssertionRecorder::uninstall();
        EXPECT_EQ(paintPathOf(editor), path);
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, EmbeddedEditor, ::testing::ValuesIn(effects()), effectName);

using EditorDeviceOutage = EditorSuite<::testing::Test>;

// A device away for longer than the frame's retries (a driver reset takes seconds) comes
// back with no input at all: the frame tries again in time, draws on Direct2D again and the
// whole editor shows what it showed before. Away as every new device's first pass failing,
// or as new devices refused after the loss.
TEST_F(EditorDeviceOutage, anEditorWhoseDeviceIsAwayForSecondsComesBackWholeWithoutInput)
{
    EffectUnderTest effect(effects().front());
    ASSERT_TRUE(effect.ok());
    const struct {
        LYRGUI::PaintPath path;
        bool refused;
        size_t reports;
    } kCases[] = {{LYRGUI::PaintPath::CopiedBitmap, true, 1}, {LYRGUI::PaintPath::WindowTarget, false, 5}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(LYRGUI::paintPathName(c.path)) + (c.refused ? " devices refused" : " passes fail"));
        const PaintPathScope forced(c.path);
        const EditorOnPath shown(*effect.controller, c.path);
        const OpenEditor& editor = shown.editor();
        ASSERT_TRUE(editor.ok());
        ASSERT_EQ(paintPathOf(editor), c.path);
        const HWND source = shown.source();
        const Picture before = pictureOf(source, editor.window());
        ASSERT_FALSE(isFlat(before));
        auto* platform = dynamic_cast<LYRGUI::Win32Frame*>(editor.frame()->getPlatformFrame());
        ASSERT_TRUE(platform);
        // A frame holds its target (or window bitmap) only while its device draws.
        const auto drawing = [&] {
            return c.path == LYRGUI::PaintPath::CopiedBitmap ? platform->getWindowBitmap() != nullptr
                                                             : platform->getDeviceContext() != nullptr;
        };
        ASSERT_TRUE(drawing());

        LYRGUI::TestPlatform::AssertionRecorder::install();
        // The paint, its three retries, then one or two more tries.
        if (c.refused) {
            LYRGUI::D2DGraphicsDevice::loseNextDrawingDevice();
            LYRGUI::D2DGraphicsDevice::refuseNewDevices(5);
        } else {
            LYRGUI::D2DGraphicsDevice::loseDrawingDevices(5);
        }
        InvalidateRect(editor.window(), nullptr, FALSE);
        settle(editor.window());
        EXPECT_FALSE(drawing()) << "the outage outlasts the retries";
        // No input from here on.
        const ULONGLONG end = GetTickCount64() + 15000;
        while (!drawing() && GetTickCount64() < end)
            pumpFor(50);
        EXPECT_TRUE(drawing()) << "never drew again";
        settle(editor.window());
        const Picture after = pictureOf(source, editor.window());
        EXPECT_EQ(differingPixels(after, before), 0u) << "differing in " << differenceBox(after, before);
        EXPECT_EQ(LYRGUI::TestPlatform::AssertionRecorder::takeConditions(),
                  std::vector<std::string>(c.reports, "(((HRESULT)(hr)) >= 0)"));
        LYRGUI::TestPlatform::AssertionRecorder::uninstall();
        LYRGUI::D2DGraphicsDevice::loseDrawingDevices(0);
        LYRGUI::D2DGraphicsDevice::refuseNewDevices(0);
        EXPECT_EQ(paintPathOf(editor), c.path);
    }
}

// --- through the built bundle, as an independent host loads it ---

class HostFrame : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                                   LYR3::QIM::Directly<LYR3::IHostViewFrame>> {
public:
    // Grants every size and fits the host window's client area to it.
    explicit HostFrame(HWND window) : window_(window) {}
    int32_t resizeView(LYR3::IPlugView*, LYR3::ViewRect* rect) override
    {
        if (!rect)
            return LYR3::kInvalidArgument;
        RECT r{0, 0, rect->right - rect->left, rect->bottom - rect->top};
        AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
        SetWindowPos(window_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
        return LYR3::kResultOk;
    }

private:
    HWND window_;
};

// The controller classes of the bundle's factory, in its order.
std::vector<std::array<uint8_t, 16>> controllerClasses(LYR3::IPluginFactory* factory)
{
    std::vector<std::array<uint8_t, 16>> ids;
    for (int32_t i = 0; factory && i < factory->classCount(); ++i) {
        LYR3::ClassInfo info{};
        if (factory->readClassInfo(i, &info) == LYR3::kResultOk &&
            std::string(info.category) == "Component Controller Class") {
            std::array<uint8_t, 16> id{};
            std::memcpy(id.data(), info.classId, 16);
            ids.push_back(id);
        }
    }
    return ids;
}

// An editor of the bundle in a host window of this thread: opened, pictured after each step.
struct BundleEditor {
    BundleEditor(LYR3::IPluginFactory* factory, const std::array<uint8_t, 16>& classId) : host(kWindowX, kWindowY)
    {
        void* object = nullptr;
        if (factory->createClassObject(classId.data(), LYR3::IEditController::iid.data(), &object) != LYR3::kResultOk)
            return;
        controller = LYR3::InterfacePtr<LYR3::IEditController>::adopt(static_cast<LYR3::IEditController*>(object));
        if (controller->initialize(context.get()) != LYR3::kResultOk)
            return;
        view = controller->createView("editor");
        if (!view)
            return;
        frame = new HostFrame(host.handle());
        view->setHostFrame(frame);
    }
    ~BundleEditor()
    {
        if (view) {
            view->detach();
            view->setHostFrame(nullptr);
            view->release();
        }
        if (frame)
            frame->release();
        if (controller)
            controller->terminate();
        pumpMessages();
    }
    bool attach() const
    {
        const bool ok = view && view->attachToParent(host.handle(), "HWND") == LYR3::kResultOk;
        settle(GetWindow(host.handle(), GW_CHILD));
        return ok;
    }
    Picture picture() const { return pictureOf(host.handle(), GetWindow(host.handle(), GW_CHILD)); }

    HostWindow host;
    LYR3::InterfacePtr<LYR3::Host::HostContext> context = LYR3::Host::HostContext::make();
    LYR3::InterfacePtr<LYR3::IEditController> controller;
    LYR3::IPlugView* view = nullptr;
    HostFrame* frame = nullptr;
};

TEST(EmbeddedBundleEditor, everyEditorShowsAfterAbsurdContentScalesAndAReopen)
{
    LoadedBundle bundle;
    ASSERT_TRUE(bundle.loaded());
    ASSERT_TRUE(bundle.initDll());
    const auto classes = controllerClasses(bundle.getPluginFactory());
    ASSERT_EQ(classes.size(), 9u);
    const float scales[] = {0.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            1e9f, -1.f};
    for (size_t c = 0; c < classes.size(); ++c) {
        SCOPED_TRACE("controller class " + std::to_string(c));
        BundleEditor editor(bundle.getPluginFactory(), classes[c]);
        ASSERT_TRUE(editor.view);
        ASSERT_TRUE(editor.attach());
        EXPECT_FALSE(isFlat(editor.picture())) << "after opening";
        LYR3::IPlugViewContentScaleSupport* scale = nullptr;
        ASSERT_EQ(editor.view->queryInterface(LYR3::IPlugViewContentScaleSupport::iid.data(),
                                              reinterpret_cast<void**>(&scale)),
                  LYR3::kResultOk);
        for (const float s : scales) {
            scale->setContentScale(s);
            settle(GetWindow(editor.host.handle(), GW_CHILD));
            scale->setContentScale(1.f);
            settle(GetWindow(editor.host.handle(), GW_CHILD));
            EXPECT_FALSE(isFlat(editor.picture())) << "after the scale " << s << " and 1";
        }
        scale->release();
        EXPECT_EQ(editor.view->detach(), LYR3::kResultOk);
        pumpMessages();
        ASSERT_TRUE(editor.attach());
        EXPECT_FALSE(isFlat(editor.picture())) << "after a re-open";
        LYR3::IEditorDiagnostics* diagnostics = nullptr;
        ASSERT_EQ(editor.view->queryInterface(LYR3::IEditorDiagnostics::iid.data(),
                                              reinterpret_cast<void**>(&diagnostics)),
                  LYR3::kResultOk);
        EXPECT_STREQ(diagnostics->paintPath(), "copy");
        diagnostics->release();
    }
    EXPECT_TRUE(bundle.exitDll());
}

// The first effect's editor on a thread of its own, the host's COM started where asked;
// the thread's COM as InitDll left it and as the end left it.
struct ThreadRun {
    Picture picture;
    HRESULT apartmentAfterInitDll = S_OK;
    HRESULT apartmentAtTheEnd = S_OK;
};
ThreadRun firstEditorOnAThread(bool oleBeforeInitDll)
{
    ThreadRun run;
    Picture& picture = run.picture;
    std::thread([&] {
        APTTYPE type{};
        APTTYPEQUALIFIER qualifier{};
        const auto startOle = [] {
            const HRESULT hr = OleInitialize(nullptr);
            return hr == S_OK || hr == S_FALSE;
        };
        bool ole = oleBeforeInitDll && startOle();
        {
            LoadedBundle bundle;
            if (!bundle.loaded() || !bundle.initDll())
                return;
            run.apartmentAfterInitDll = CoGetApartmentType(&type, &qualifier);
            if (!oleBeforeInitDll)
                ole = startOle();
            {
                BundleEditor editor(bundle.getPluginFactory(), controllerClasses(bundle.getPluginFactory()).at(0));
                if (editor.attach())
                    picture = editor.picture();
            }
            bundle.exitDll();
        }
        if (ole)
            OleUninitialize();
        run.apartmentAtTheEnd = CoGetApartmentType(&type, &qualifier);
    }).join();
    return run;
}

// InitDll makes nothing COM-based: a host that starts OLE only after it gets the same
// editor, bitmaps and all, and the thread ends without COM either way.
TEST(EmbeddedBundleEditor, aHostThatStartsOleAfterInitDllGetsBitmaps)
{
    const ThreadRun usual = firstEditorOnAThread(true);
    const ThreadRun late = firstEditorOnAThread(false);
    ASSERT_GT(usual.picture.width, 0);
    EXPECT_FALSE(isFlat(usual.picture));
    EXPECT_EQ(differingPixels(late.picture, usual.picture), 0u)
        << "the editor of a host that started OLE late looks different";
    EXPECT_EQ(late.apartmentAfterInitDll, CO_E_NOTINITIALIZED);
    EXPECT_EQ(usual.apartmentAtTheEnd, CO_E_NOTINITIALIZED);
    EXPECT_EQ(late.apartmentAtTheEnd, CO_E_NOTINITIALIZED);
}

} // namespace
} // namespace Brevant::WineTest
