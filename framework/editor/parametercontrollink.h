#pragma once
// Ties one parameter to every control of the open editor that carries its id as tag:
// each control gets the parameter's range, default, value and texts; a control's edit
// becomes an edit of the parameter; parameter changes move every control that is not
// being edited.
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "framework/controller/parameter.h"
#include "framework/controller/parameterlistener.h"
#include "framework/editor/callbackguard.h"
#include "lyrgui/lib/controls/icontrollistener.h"
#include "lyrgui/lib/iviewlistener.h"

namespace LYRGUI {
class CControl;
class CView;
} // namespace LYRGUI

namespace LYR3::UI::LYRGUIAdapter::Detail {

class ParameterControlLink : public Controller::ParameterListenerAdapter,
                             public LYRGUI::IControlListener,
                             public LYRGUI::ViewListenerAdapter {
public:
    // The parameter outlives the link. Calls that may reach the host run inside the
    // guard, when one is given.
    explicit ParameterControlLink(Controller::Parameter& parameter, CallbackGuard* guard = nullptr);
    ~ParameterControlLink() override;
    ParameterControlLink(const ParameterControlLink&) = delete;
    ParameterControlLink& operator=(const ParameterControlLink&) = delete;

    void addControl(LYRGUI::CControl* control);
    // An edit the control still has open is finished first, so the host sees its end.
    void removeControl(LYRGUI::CControl* control);
    void rebind(LYRGUI::CControl* control);

    bool contains(const LYRGUI::CControl* control) const;
    size_t controlCount() const { return entries.size(); }
    Controller::Parameter& getParameter() const { return parameter; }
    bool isUiOnly() const { return uiOnly; }
    void setUiOnly(bool state) { uiOnly = state; }

    // --- parameter listener ---
    void onValueChanged(const Controller::Parameter& parameter) override;
    void onInfoChanged(const Controller::Parameter& parameter) override;

    // --- control listener ---
    void onValueChanged(LYRGUI::CControl* control) override;
    void onBeginEdit(LYRGUI::CControl* control) override;
    void onEndEdit(LYRGUI::CControl* control) override;

    // --- view listener ---
    void onViewRemoved(LYRGUI::CView* view) override;
    void onViewWillDelete(LYRGUI::CView* view) override;

private:
    struct Entry {
        LYRGUI::CControl* control;
        bool direct = false; // the control works in normalized values
        int32_t offset = 0;  // subtracted from plain values
        bool editing = false;
    };

    Entry* find(const LYRGUI::CControl* control);
    const Entry* find(const LYRGUI::CControl* control) const;
    void bind(Entry& entry);
    // A list's texts as an option menu's entries or a segment button's segments.
    void bindEntries(Entry& entry, double p0, double p1);
    std::vector<LYRGUI::CControl*> controlsInOrder() const;
    // What the control holds for the parameter at that normalized value.
    float controlValue(const Entry& entry, double normalized) const;
    void pushValue(Entry& entry);
    void installTextFunctions(LYRGUI::CControl* control);
    void clearTextFunctions(LYRGUI::CControl* control);

    Controller::Parameter& parameter;
    CallbackGuard* guard;
    // In the order the controls were added; the index finds a control's entry at once.
    std::list<Entry> entries;
    std::unordered_map<const LYRGUI::CControl*, std::list<Entry>::iterator> index;
    bool uiOnly = false;
};

} // namespace LYR3::UI::LYRGUIAdapter::Detail
