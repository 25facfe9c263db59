#pragma once
// What an effect hands its editor: the UI description and the template to build, the
// parameters that controls bind to, the effect's hooks, the host's context-menu
// interface and the zoom choices.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/controller/parameter.h"
#include "framework/controller/parametercontainer.h"
#include "framework/interfaces/icontextmenu.h"
#include "framework/interfaces/lyr3types.h"
#include "lyrgui/lib/sharedpointer.h"
#include "lyrgui/uidescription/uidescription.h"

namespace LYRGUI {
class CFrame;
class CView;
class COptionMenu;
class IController;
class IUIDescription;
class UIAttributes;
struct CPoint;
} // namespace LYRGUI

namespace LYR3::UI {

// The adapter's rectangle: origin, then size.
struct Rect {
    int64_t x = 0;
    int64_t y = 0;
    int64_t width = 0;
    int64_t height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

using CreateCustomViewHook =
    std::function<LYRGUI::CView*(std::string_view name, const LYRGUI::UIAttributes&, const LYRGUI::IUIDescription*)>;
using VerifyViewHook =
    std::function<LYRGUI::CView*(LYRGUI::CView*, const LYRGUI::UIAttributes&, const LYRGUI::IUIDescription*)>;
// The new sub-controller belongs to the caller.
using CreateSubControllerHook = std::function<LYRGUI::IController*(
    std::string_view name, const LYRGUI::IUIDescription*, LYRGUI::IController* parent)>;
using FindParameterHook = std::function<bool(const LYRGUI::CPoint&, const LYRGUI::CFrame*, ParamID& id)>;
using InitialZoomHook = std::function<double()>;
using ZoomChangedHook = std::function<void(double userZoom)>;
using FrameHook = std::function<void(LYRGUI::CFrame*)>;
using ConstrainSizeHook = std::function<bool(int64_t& width, int64_t& height, LYRGUI::CFrame*)>;
using SetSizeHook = std::function<bool(const Rect&, LYRGUI::CFrame*)>;
using ContextMenuHook = std::function<bool(const LYRGUI::CPoint&, LYRGUI::COptionMenu*)>;
using KnobModeHook = std::function<int32_t()>;

struct EditorDescription {
    // Read only while uiDescription is empty.
    std::string uiDescriptionFile;
    LYRGUI::SharedPointer<LYRGUI::UIDescription> uiDescription;
    std::string templateName;
    std::string secondName; // not read
    std::shared_ptr<Controller::ParameterContainer> parameters;
    std::shared_ptr<std::vector<Controller::Parameter>> uiParameters;

    CreateCustomViewHook createCustomViewHook;
    VerifyViewHook verifyViewHook;
    CreateSubControllerHook createSubControllerHook;
    FindParameterHook findParameterHook;
    InitialZoomHook initialZoomHook;
    ZoomChangedHook zoomChangedHook;
    FrameHook frameOpenedHook;
    FrameHook frameWillCloseHook;
    ConstrainSizeHook constrainSizeHook;
    SetSizeHook setSizeHook;
    ContextMenuHook contextMenuHook;

    // Held without a reference.
    IContextMenuHost* contextMenuHost = nullptr;
    std::vector<double> zoomFactors;
    KnobModeHook knobModeHook;
    std::array<uint8_t, 16> classId{}; // not read
    bool tooltips = true;
};

} // namespace LYR3::UI
