/*
 * Carries an editor test from module start to pixels read back. A ModuleScope has to exist first,
 * then an EffectUnderTest and a HostWindow, and an OpenEditor joins the two; it borrows the
 * controller and the window, so it must be destroyed before either. Input is sent straight to the
 * frame's window procedure, while paints and other queued work run when pumpMessages or pumpFor is
 * called. That queue belongs to the calling thread, so windows, input and pumping must stay on one
 * thread. What a test checks comes back as pictures, display texts or the handler's recorded calls
 * grouped into edits.
 */
#include "tests/wine/openeditor.h"

#include <ole2.h>

#include <algorithm>
#include <map>

#include "framework/editor/lyrguiinterface.h"
#include "framework/editor/plugview.h"
#include "framework/interfaces/iaudioprocessor.h"
#include "framework/module/moduleinit.h"
#include "lyrgui/lib/controls/cparamdisplay.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/lib/platform/iplatformframe.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "lyrgui/lib/platform/win32/win32factory.h"
#include "source/classlist.h"
#include "tests/support/dcpixels.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/hostobjects/processblock.h"

namespace Brevant::WineTest {

namespace Lyr = Corvane::Lyr;
using LYR3::Host::RecordingComponentHandler;

const std::vector<Effect>& effects()
{
// The one token E gives both the displayed name and the namespace of the two create functions, so
// a name in the list cannot drift from the code it runs.
#define BREVANT_EFFECT(E) Effect{#E, Lyr::E::createProcessorObject, Lyr::E::createControllerObject}
    static const std::vector<Effect> list = {
        BREVANT_EFFECT(Quarnel), BREVANT_EFFECT(Pemmet), BREVANT_EFFECT(Sulvadra),
        BREVANT_EFFECT(Brisano), BREVANT_EFFECT(Tarrow), BREVANT_EFFECT(Dravik),
        BREVANT_EFFECT(Fennoch), BREVANT_EFFECT(Wexmoor), BREVANT_EFFECT(Halvix),
    };
#undef BREVANT_EFFECT
    return list;
}

std::string effectName(const ::testing::TestParamInfo<Effect>& info) { return info.param.name; }

ModuleScope::ModuleScope()
{
    // S_FALSE means OLE was already initialised on this thread; that call still counts and needs
    // its own OleUninitialize. Any other result leaves ole_ false, so the destructor does not undo
    // an initialisation that never happened.
    const HRESULT hr = OleInitialize(nullptr);
    ole_ = hr == S_OK || hr == S_FALSE;
    LYR3::onModuleAttach(GetModuleHandleW(nullptr), 1, nullptr);
    started_ = LYR3::initModule();
    if (!started_)
        return;
    // The platform factory is asked for only after initModule succeeded. The path is a Unix one,
    // and Wine maps drive Z: to the Unix root by default, so /build/Resources becomes
    // Z:\build\Resources.
    if (LYRGUI::IPlatformFactory* factory = LYRGUI::getPlatformFactory())
        if (const LYRGUI::Win32Factory* win32 = factory->asWin32Factory()) {
            std::string folder = BREVANT_BUNDLE_RESOURCES;
            std::replace(folder.begin(), folder.end(), '/', '\\');
            const_cast<LYRGUI::Win32Factory*>(win32)->setResourceBasePath("Z:" + folder);
        }
}

ModuleScope::~ModuleScope()
{
    // Messages still queued are dispatched while the module is up, and those its exit leaves
    // behind are dispatched before OLE goes away.
    pumpMessages();
    if (started_)
        LYR3::exitModule();
    pumpMessages();
    if (ole_)
        OleUninitialize();
}

EffectUnderTest::EffectUnderTest(const Effect& effect)
    : context(LYR3::Host::HostContext::make()), handler(RecordingComponentHandler::make()),
      menus(LYR3::Host::RecordingContextMenuHost::make())
{
    handler->setContextMenuHost(menus.get());
    // adopt takes over the reference the create function returned, and query obtains the interface
    // used from here on. The two FUnknown pointers are dropped when the constructor ends.
    auto p = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(effect.createProcessor(nullptr));
    auto c = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(effect.createController(nullptr));
    processor = LYR3::InterfacePtr<LYR3::IComponent>::query(p.get());
    controller = LYR3::InterfacePtr<LYR3::IEditController>::query(c.get());
    // The checks short-circuit, so the controller is initialised only after the processor was. A
    // failure at any point empties both pointers, which makes ok() false and leaves the destructor
    // nothing to terminate.
    if (!processor || !controller || processor->initialize(context.get()) != LYR3::kResultOk ||
        controller->initialize(context.get()) != LYR3::kResultOk) {
        processor = {};
        controller = {};
        return;
    }
    controller->attachComponentHandler(handler.get());
}

EffectUnderTest::~EffectUnderTest()
{
    if (controller) {
        // The handler is detached before terminate, so the controller no longer holds it while
        // shutting down.
        controller->attachComponentHandler(nullptr);
        controller->terminate();
    }
    if (processor)
        processor->terminate();
    menus->clear();
}

std::vector<LYR3::ParameterInfo> EffectUnderTest::parameters() const
{
    std::vector<LYR3::ParameterInfo> list;
    // Without a controller the condition fails at once and the list is empty. A parameter whose
    // description fails is left out, so a position in the list need not equal the controller's
    // index.
    for (int32_t i = 0; controller && i < controller->countParameters(); ++i) {
        LYR3::ParameterInfo info{};
        if (controller->describeParameter(i, &info) == LYR3::kResultOk)
            list.push_back(info);
    }
    return list;
}

bool EffectUnderTest::isParameter(LYR3::ParamID id) const
{
    for (const LYR3::ParameterInfo& p : parameters())
        if (p.id == id)
            return true;
    return false;
}

// The values reach the processor as parameter changes at offset 0 of a processed block, and the
// state is saved after deactivation. An empty result means that the setup or the save failed.
std::vector<uint8_t> EffectUnderTest::stateWith(const std::vector<std::pair<LYR3::ParamID, double>>& values) const
{
    auto audio = LYR3::InterfacePtr<LYR3::IAudioProcessor>::query(processor.get());
    if (!audio)
        return {};
    LYR3::SpeakerArrangement in = 3, out = 3;
    LYR3::ProcessSetup setup{LYR3::kRealtime, LYR3::kSample32, 256, 48000.};
    if (audio->acceptBusArrangements(&in, 1, &out, 1) != LYR3::kResultOk ||
        audio->configureProcessing(&setup) != LYR3::kResultOk || processor->setComponentActive(true) != LYR3::kResultOk)
        return {};
    audio->setProcessingState(true);
    LYR3::Host::ProcessBlock block(LYR3::kSample32, 2, 2, 1);
    for (const auto& [id, value] : values)
        block.inputChanges().add(id, 0, value);
    // A block of zero samples delivers the parameter changes without rendering audio.
    block.beginBlock(0);
    audio->process(&block.data());
    audio->setProcessingState(false);
    processor->setComponentActive(false);
    auto stream = LYR3::Host::HostMemoryStream::make();
    if (processor->storeState(stream.get()) != LYR3::kResultOk)
        return {};
    return stream->bytes();
}

bool EffectUnderTest::loadState(const std::vector<uint8_t>& bytes) const
{
    auto stream = LYR3::Host::HostMemoryStream::withBytes(bytes);
    return controller->restoreComponentState(stream.get()) == LYR3::kResultOk;
}

std::string EffectUnderTest::text(LYR3::ParamID id, double normalized) const
{
    LYR3::String128 text{};
    if (controller->parameterValueToText(id, normalized, text) != LYR3::kResultOk)
        return {};
    std::string out;
    // Each UTF-16 unit outside ASCII becomes one question mark, so "5 µs" reads "5 ?s" and a
    // surrogate pair gives two marks.
    for (const char16_t* c = text; *c; ++c)
        out += *c < 0x80 ? char(*c) : '?';
    return out;
}

namespace {

// Adds what lies below the view, not the view itself, with a parent ahead of its children. A null
// view fails the cast and adds nothing, so views() is empty without a frame.
void collect(LYRGUI::CView* view, std::vector<LYRGUI::CView*>& out)
{
    auto* container = dynamic_cast<LYRGUI::CViewContainer*>(view);
    if (!container)
        return;
    for (uint32_t i = 0; i < container->getNbViews(); ++i) {
        LYRGUI::CView* child = container->getView(i);
        out.push_back(child);
        collect(child, out);
    }
}

// The WORD casts keep the low 16 bits, so a negative coordinate survives: -5 travels as 0xFFFB and
// reads as -5 again when the receiver sign-extends it.
LPARAM pointParam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

} // namespace

constexpr wchar_t kHostClass[] = L"BrevantWineTestHost";

const wchar_t* hostWindowClass()
{
    // The static initialiser registers the class on the first call only; a second registration of
    // the same name in this module would fail.
    static const ATOM atom = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kHostClass;
        return RegisterClassExW(&wc);
    }();
    (void)atom;
    return kHostClass;
}

HostWindow::HostWindow(int x, int y)
{
    window_ = CreateWindowExW(0, hostWindowClass(), L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 1200, 900, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    pumpMessages();
}

HostWindow::~HostWindow()
{
    if (window_)
        DestroyWindow(window_);
    pumpMessages();
}

OpenEditor::OpenEditor(LYR3::IEditController& controller, HWND parent)
{
    view_ = controller.createView("editor");
    if (!view_)
        return;
    // A view that cannot be attached is released here and forgotten, so the destructor does not
    // detach something that was never attached.
    if (view_->attachToParent(parent, "HWND") != LYR3::kResultOk) {
        view_->release();
        view_ = nullptr;
        return;
    }
    pumpFor(30);
}

OpenEditor::~OpenEditor()
{
    if (!view_)
        return;
    // Detaching comes before the release, and the pump between them lets messages queued by the
    // detach run while this reference still keeps the view alive.
    view_->detach();
    pumpMessages();
    view_->release();
    pumpMessages();
}

LYRGUI::CFrame* OpenEditor::frame() const
{
    // The cast is unchecked: it relies on the controller's view being a PlugView.
    return view_ ? static_cast<LYR3::UI::PlugView*>(view_)->adapter().getFrame() : nullptr;
}

HWND OpenEditor::window() const
{
    LYRGUI::CFrame* f = frame();
    LYRGUI::IPlatformFrame* platform = f ? f->getPlatformFrame() : nullptr;
    return platform ? static_cast<HWND>(platform->getNativeHandle()) : nullptr;
}

std::vector<LYRGUI::CView*> OpenEditor::views() const
{
    std::vector<LYRGUI::CView*> out;
    collect(frame(), out);
    return out;
}

POINT OpenEditor::at(const LYRGUI::CView* view, double fx, double fy) const
{
    const LYRGUI::CRect& r = view->getViewRect();
    LYRGUI::CPoint p(r.left + r.getWidth() * fx, r.top + r.getHeight() * fy);
    view->localToFrame(p);
    const double zoom = frame() ? frame()->getZoom() : 1.;
    // Frame coordinates are scaled by the zoom to window pixels, then floored to the pixel that
    // contains the point: x 30.5 at zoom 1.5 is 45.75, so pixel 45.
    return POINT{static_cast<LONG>(std::floor(p.x * zoom)), static_cast<LONG>(std::floor(p.y * zoom))};
}

void OpenEditor::mouseDown(POINT p, bool right) const
{
    // SendMessageW returns only after the window procedure has handled the press. The message
    // bypasses the queue and does not move the real cursor.
    SendMessageW(window(), right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, pointParam(p));
}

void OpenEditor::mouseMove(POINT p, bool left) const
{
    SendMessageW(window(), WM_MOUSEMOVE, left ? MK_LBUTTON : 0, pointParam(p));
}

void OpenEditor::mouseUp(POINT p, bool right) const
{
    SendMessageW(window(), right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, pointParam(p));
    pumpMessages();
}

void OpenEditor::drag(POINT from, POINT to, int steps) const
{
    mouseDown(from);
    // Multiplying before dividing keeps the integer steps even and lands the last one exactly on
    // the end: 0 to 100 in six steps visits 16, 33, 50, 66, 83 and 100.
    for (int i = 1; i <= steps; ++i)
        mouseMove(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    mouseUp(to);
}

void OpenEditor::click(POINT p, bool right) const
{
    mouseDown(p, right);
    mouseUp(p, right);
}

void OpenEditor::key(WPARAM virtualKey) const
{
    SendMessageW(window(), WM_KEYDOWN, virtualKey, 1);
    // Bits 30 and 31 mark a key that was down and is now released; the low word is a repeat count
    // of 1. Being sent, not queued, the key-down skips TranslateMessage and yields no WM_CHAR.
    SendMessageW(window(), WM_KEYUP, virtualKey, 0xC0000001);
    pumpMessages();
}

void pumpMessages()
{
    MSG msg;
    // WM_PAINT keeps coming while a window has an invalid region, so this loop ends only once the
    // window procedures have validated theirs.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void pumpFor(DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    pumpMessages();
    // The condition keeps end - now above zero, so the unsigned difference cannot wrap. The queue
    // is emptied before each wait because the wait wakes for new input, not for messages an
    // earlier peek already saw. A slow handler can overrun the time.
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        pumpMessages();
    }
}

Picture pictureOf(HWND source, HWND shown)
{
    Picture picture;
    RECT rect{};
    if (!IsWindow(source) || !IsWindow(shown) || !GetClientRect(shown, &rect))
        return picture;
    // Mapping both corners moves the rectangle into the source's client coordinates: a 100 by 50
    // child at (20, 30) becomes (20, 30, 120, 80).
    MapWindowPoints(shown, source, reinterpret_cast<POINT*>(&rect), 2);
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return picture;
    HDC dc = GetDC(source);
    picture.pixels = LYR3::Testing::dcPixels(dc, rect.left, rect.top, width, height);
    ReleaseDC(source, dc);
    // The size is set only when pixels were read, so a failed read leaves 0 by 0.
    if (!picture.pixels.empty()) {
        picture.width = width;
        picture.height = height;
    }
    return picture;
}

bool isFlat(const Picture& picture)
{
    // For an empty picture the lambda never runs, so front() is not called on an empty vector.
    return std::all_of(picture.pixels.begin(), picture.pixels.end(),
                       [&](uint32_t p) { return p == picture.pixels.front(); });
}

std::string displayText(LYRGUI::CControl* control)
{
    auto* display = dynamic_cast<LYRGUI::CParamDisplay*>(control);
    if (!display)
        return {};
    return display->valueText(display->getValue());
}

bool editRuns(const std::vector<RecordingComponentHandler::Call>& calls, std::vector<EditRun>& runs, std::string& error)
{
    using Kind = RecordingComponentHandler::Kind;
    // Maps each id being edited to the index of its run. An index stays valid when runs grows,
    // which a pointer would not. Begin 5, begin 7, perform 7 with 0.4, end 7, end 5 gives run 0
    // for id 5 with no values and run 1 for id 7 with 0.4.
    std::map<LYR3::ParamID, size_t> open;
    for (const RecordingComponentHandler::Call& c : calls) {
        const std::string id = std::to_string(c.id);
        switch (c.kind) {
        case Kind::BeginEdit:
            if (open.count(c.id))
                return error = "begin of " + id + " inside its own edit", false;
            open[c.id] = runs.size();
            runs.push_back({c.id, {}});
            break;
        case Kind::PerformEdit:
            // NaN compares false with both bounds, so it needs the isfinite test.
            if (!std::isfinite(c.value) || c.value < 0. || c.value > 1.)
                return error = "perform of " + id + " with " + std::to_string(c.value), false;
            if (!open.count(c.id))
                return error = "perform of " + id + " outside an edit", false;
            runs[open[c.id]].values.push_back(c.value);
            break;
        case Kind::EndEdit:
            if (!open.count(c.id))
                return error = "end of " + id + " without a begin", false;
            // Once erased, the id may begin again, which starts a separate run.
            open.erase(c.id);
            break;
        case Kind::Restart:
            break;
        }
    }
    // The map is ordered, so the lowest id still open is the one named. The runs gathered so far
    // stay in the output on this and every other failure.
    if (!open.empty())
        return error = "the edit of " + std::to_string(open.begin()->first) + " never ends", false;
    return true;
}

} // namespace Brevant::WineTest
