#pragma once
// The nine editors opened in this program as a host opens them, with the document, its
// bitmaps and fonts from the built bundle's Resources folder: the module started as
// InitDll starts it, a controller with a recording component handler and context-menu
// host, its view attached to a real window, and the view tree the document built, which
// tests search by the kind of view, never by its place. Input goes to the frame's window
// as window messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "framework/base/interfaceptr.h"
#include "framework/interfaces/icomponent.h"
#include "framework/interfaces/ieditcontroller.h"
#include "framework/interfaces/iplugview.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "tools/hostobjects/componenthandler.h"
#include "tools/hostobjects/contextmenuhost.h"
#include "tools/hostobjects/hostcontext.h"

#ifndef BREVANT_BUNDLE_RESOURCES
#error "BREVANT_BUNDLE_RESOURCES names the built bundle's Resources folder"
#endif

namespace Brevant::WineTest {

struct Effect {
    const char* name;
    LYR3::FUnknown* (*createProcessor)(void*);
    LYR3::FUnknown* (*createController)(void*);
};
inline void PrintTo(const Effect& effect, std::ostream* out) { *out << effect.name; }
// The nine, in the class list's order.
const std::vector<Effect>& effects();
// For parameterised tests' names.
std::string effectName(const ::testing::TestParamInfo<Effect>& info);

// COM, the module's start (as InitDll runs it, with this program as the module) and the
// bundle's Resources folder as the GUI library's resource folder; undone at the end.
class ModuleScope {
public:
    ModuleScope();
    ~ModuleScope();
    bool started() const { return started_; }

private:
    bool ole_ = false;
    bool started_ = false;
};

// One effect as a host holds it: processor and controller, initialised, the controller
// with the recording handler (which offers the recording menu host).
class EffectUnderTest {
public:
    explicit EffectUnderTest(const Effect& effect);
    ~EffectUnderTest();
    bool ok() const { return controller && processor; }

    // Every parameter the controller lists.
    std::vector<LYR3::ParameterInfo> parameters() const;
    bool isParameter(LYR3::ParamID id) const;
    // A processor state with the values, the rest default, read by the controller.
    std::vector<uint8_t> stateWith(const std::vector<std::pair<LYR3::ParamID, double>>& values) const;
    bool loadState(const std::vector<uint8_t>& bytes) const;
    std::string text(LYR3::ParamID id, double normalized) const;

    LYR3::InterfacePtr<LYR3::Host::HostContext> context;
    LYR3::InterfacePtr<LYR3::IComponent> processor;
    LYR3::InterfacePtr<LYR3::IEditController> controller;
    LYR3::InterfacePtr<LYR3::Host::RecordingComponentHandler> handler;
    LYR3::InterfacePtr<LYR3::Host::RecordingContextMenuHost> menus;
};

// The plain window class of the tests' host windows and their children.
const wchar_t* hostWindowClass();

// A top-level host window, 1200 by 900 at (x, y) on the screen; the editor's frame is its child.
class HostWindow {
public:
    explicit HostWindow(int x = 60, int y = 60);
    ~HostWindow();
    HWND handle() const { return window_; }

private:
    HWND window_ = nullptr;
};

// A suite's module and host window. Starting the module (the GUI library, its fonts and
// factories) takes seconds under Wine: once for all the suite's tests.
template <class Base>
class EditorSuite : public Base {
protected:
    static void SetUpTestSuite()
    {
        module = new ModuleScope;
        host = new HostWindow;
    }
    static void TearDownTestSuite()
    {
        delete host;
        delete module;
        host = nullptr;
        module = nullptr;
    }

    static inline ModuleScope* module = nullptr;
    static inline HostWindow* host = nullptr;
};

// The editor of an effect attached to a window; detached and released at the end.
class OpenEditor {
public:
    OpenEditor(LYR3::IEditController& controller, HWND parent);
    ~OpenEditor();
    bool ok() const { return view_ && frame() && window(); }

    LYR3::IPlugView* view() const { return view_; }
    LYRGUI::CFrame* frame() const;
    HWND window() const;
    // Every view below the frame, depth first.
    std::vector<LYRGUI::CView*> views() const;
    template <class T>
    std::vector<T*> viewsOf() const
    {
        std::vector<T*> found;
        for (LYRGUI::CView* v : views())
            if (auto* t = dynamic_cast<T*>(v))
                found.push_back(t);
        return found;
    }
    // A point in the view's own rectangle (fractions of its width and height) in the
    // frame window's pixels.
    POINT at(const LYRGUI::CView* view, double fx = 0.5, double fy = 0.5) const;

    void mouseDown(POINT p, bool right = false) const;
    void mouseMove(POINT p, bool left = true) const;
    void mouseUp(POINT p, bool right = false) const;
    // Press, moves in steps to the end, release.
    void drag(POINT from, POINT to, int steps = 6) const;
    void click(POINT p, bool right = false) const;
    void key(WPARAM virtualKey) const;

private:
    LYR3::IPlugView* view_ = nullptr;
};

// Runs every waiting message; pumps for about that long.
void pumpMessages();
void pumpFor(DWORD milliseconds);

// What the screen shows of a window: 0x00RRGGBB, rows top to bottom.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};
// The client area of the shown window as the source window's DC reads it (the source is
// the shown window itself or a window it lies in: a host's window shows its children);
// empty when the window is gone.
Picture pictureOf(HWND source, HWND shown);
// Every pixel the first one's colour (an empty picture too).
bool isFlat(const Picture& picture);

// The text a value display shows for its value.
std::string displayText(LYRGUI::CControl* control);

// Edits as the handler recorded them, grouped by begin and end: each run of
// begin(id), performs of id, end(id); runs of different ids may interleave. False with
// a reason when the calls are not such runs, or a value is not finite or outside 0..1.
struct EditRun {
    LYR3::ParamID id = 0;
    std::vector<double> values;
};
bool editRuns(const std::vector<LYR3::Host::RecordingComponentHandler::Call>& calls, std::vector<EditRun>& runs,
              std::string& error);

} // namespace Brevant::WineTest
