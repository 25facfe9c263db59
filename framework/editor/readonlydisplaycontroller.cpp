/*
 * Sorts the controls tagged with one parameter's id into two lists as they pass through
 * verifyView, then shows one list and hides the other. Both verifyView and onInfoChanged end in
 * show(), which reads the parameter's flag afresh, so no copy of that state is kept here. The
 * lists hold plain pointers: onViewWillDelete drops a pointer before its view is gone, which keeps
 * show() and the destructor off deleted views.
 */
#include "framework/editor/readonlydisplaycontroller.h"

#include <algorithm>
#include <typeinfo>

#include "framework/editor/parametersubcontroller.h"
#include "lyrgui/lib/controls/cparamdisplay.h"

namespace Corvane::Lyr {

ReadOnlyDisplayController::ReadOnlyDisplayController(LYRGUI::IController* parent,
                                                     LYR3::Controller::Parameter& parameter)
    : DelegationController(parent), parameter(parameter)
{
    parameter.addListener(this);
}

ReadOnlyDisplayController::~ReadOnlyDisplayController()
{
    // Views still listed here may live on after the controller, so their registrations of it are
    // taken back first.
    for (auto* list : {&displays, &controls})
        for (LYRGUI::CControl* control : *list)
            control->unregisterViewListener(this);
    parameter.removeListener(this);
}

LYRGUI::CView* ReadOnlyDisplayController::verifyView(LYRGUI::CView* view, const LYRGUI::UIAttributes& attributes,
                                                     const LYRGUI::IUIDescription* description)
{
    if (auto* control = dynamic_cast<LYRGUI::CControl*>(view);
        control && control->getTag() == static_cast<int32_t>(parameter.id())) {
        // Text edits, menus and pads are parameter displays too, but ones that take input.
        const bool display = typeid(*control) == typeid(LYRGUI::CParamDisplay);
        // The exact type decides, so a class derived from CParamDisplay lands in controls and is
        // hidden while the parameter is read-only.
        auto& list = display ? displays : controls;
        // A view verified twice is stored and listened to once, which matches the single
        // unregister and erase in onViewWillDelete.
        if (std::find(list.begin(), list.end(), control) == list.end()) {
            list.push_back(control);
            control->registerViewListener(this);
        }
        // A newly found control gets its visibility at once instead of waiting for the next
        // onInfoChanged.
        show();
    }
    return DelegationController::verifyView(view, attributes, description);
}

void ReadOnlyDisplayController::onInfoChanged(const LYR3::Controller::Parameter&) { show(); }

void ReadOnlyDisplayController::show()
{
    const bool readOnly = parameter.flagBit1();
    for (LYRGUI::CControl* display : displays)
        display->setVisible(readOnly);
    for (LYRGUI::CControl* control : controls)
        control->setVisible(!readOnly);
}

void ReadOnlyDisplayController::onViewWillDelete(LYRGUI::CView* view)
{
    for (auto* list : {&displays, &controls}) {
        const auto found = std::find(list->begin(), list->end(), view);
        if (found != list->end()) {
            view->unregisterViewListener(this);
            list->erase(found);
        }
    }
}

LYRGUI::IController* makeReadOnlyDisplayController(LYRGUI::IController* parent,
                                                   LYR3::Controller::ParameterContainer* container, LYR3::ParamID id)
{
    return makeParameterSubController<ReadOnlyDisplayController>(parent, container, id);
}

} // namespace Corvane::Lyr
