/*
 * Keeps a set of controls and one parameter in step in both directions. Adding a control first
 * binds it, which sets its range, default, value and text functions, and then registers the
 * listeners. After that, parameter changes are pushed to the controls, while a control's change is
 * written back only during an edit. Each entry records how its control's value maps to the
 * parameter: normalized when direct, else the plain value less an offset. Value pushes, edits and
 * text functions all read these two fields, so binding settles them before it pushes a value.
 */
#include "framework/editor/parametercontrollink.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "framework/base/saturate.h"
#include "framework/editor/parametertext.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/cmenuitem.h"
#include "lyrgui/lib/controls/coptionmenu.h"
#include "lyrgui/lib/controls/cparamdisplay.h"
#include "lyrgui/lib/controls/csegmentbutton.h"
#include "lyrgui/lib/controls/ctextedit.h"

namespace LYR3::UI::LYRGUIAdapter::Detail {

namespace {

// Control values are floats; plain values beyond their range stop at its ends.
float toFloat(double value)
{
    // Comparisons with NaN are false, so clamp would pass it on to the control.
    if (std::isnan(value))
        return 0.f;
    return static_cast<float>(std::clamp(value, -double(FLT_MAX), double(FLT_MAX)));
}

// An entry a list parameter's text marks as the place of a separator.
constexpr std::string_view kSeparatorText = "~-~";

} // namespace

ParameterControlLink::ParameterControlLink(Controller::Parameter& parameter, CallbackGuard* guard)
    : parameter(parameter), guard(guard)
{
    parameter.addListener(this);
}

ParameterControlLink::~ParameterControlLink()
{
    // Each call erases one entry, so the loop ends. Going through removeControl also finishes open
    // edits and takes back the text functions, which capture this link.
    while (!entries.empty())
        removeControl(entries.back().control);
    parameter.removeListener(this);
}

ParameterControlLink::Entry* ParameterControlLink::find(const LYRGUI::CControl* control)
{
    const auto it = index.find(control);
    return it == index.end() ? nullptr : &*it->second;
}

const ParameterControlLink::Entry* ParameterControlLink::find(const LYRGUI::CControl* control) const
{
    const auto it = index.find(control);
    return it == index.end() ? nullptr : &*it->second;
}

std::vector<LYRGUI::CControl*> ParameterControlLink::controlsInOrder() const
{
    std::vector<LYRGUI::CControl*> controls;
    controls.reserve(entries.size());
    for (const Entry& e : entries)
        controls.push_back(e.control);
    return controls;
}

bool ParameterControlLink::contains(const LYRGUI::CControl* control) const { return find(control) != nullptr; }

void ParameterControlLink::addControl(LYRGUI::CControl* control)
{
    if (!control || find(control))
        return;
    // List iterators stay valid while other entries come and go, which is what lets the index
    // store them.
    const auto added = entries.insert(entries.end(), Entry{control});
    index.emplace(control, added);
    // Bound before the listeners are registered, so the valueChanged call of this first binding
    // does not come back to the link.
    bind(*added);
    control->registerControlListener(this);
    control->registerViewListener(this);
}

void ParameterControlLink::removeControl(LYRGUI::CControl* control)
{
    // Null is never in the index, because addControl refuses it, so a failed cast in the view
    // callbacks ends here.
    const auto found = index.find(control);
    if (found == index.end())
        return;
    control->unregisterControlListener(this);
    control->unregisterViewListener(this);
    clearTextFunctions(control);
    const auto entry = found->second;
    // Copied because the erase below destroys the entry. The entry goes before finishEdit runs, so
    // a call coming back from there no longer finds the control and cannot finish the edit twice.
    const bool wasEditing = entry->editing;
    index.erase(found);
    entries.erase(entry);
    if (wasEditing) {
        std::optional<CallbackGuard::Scope> scope;
        if (guard)
            scope.emplace(*guard);
        parameter.finishEdit();
    }
}

void ParameterControlLink::rebind(LYRGUI::CControl* control)
{
    if (Entry* entry = find(control))
        bind(*entry);
}

void ParameterControlLink::bind(Entry& entry)
{
    LYRGUI::CControl* control = entry.control;
    const double p0 = parameter.toPlain(0.);
    const double pMid = parameter.toPlain(0.5);
    const double p1 = parameter.toPlain(1.);
    // Linear means that the middle lies exactly halfway between finite ends. For 0, 5 and 10 the
    // test is 10 - 5 == 5, and the control works in plain values. For 20, 632 and 20000 it is
    // 19388 against 632, so the control runs from 0 to 1 in normalized values.
    const bool linear = std::isfinite(p0) && std::isfinite(p1) && (p1 + p0) - pMid == pMid;
    entry.direct = !linear;
    control->setMin(linear ? toFloat(p0) : 0.f);
    control->setMax(linear ? toFloat(p1) : 1.f);
    installTextFunctions(control);
    // Comes before the default and the value are set, because it may change the entry's direct
    // flag and offset, on which both depend.
    if (parameter.flagBit3() || parameter.stepCount() > 0)
        bindEntries(entry, p0, p1);

    double defaultValue = parameter.defaultNormalizedValue();
    if (!entry.direct)
        defaultValue = parameter.toPlain(defaultValue) - entry.offset;
    control->setDefaultValue(toFloat(defaultValue));
    pushValue(entry);
    control->setMouseEnabled(!parameter.flagBit1());
    control->valueChanged();
}

void ParameterControlLink::bindEntries(Entry& entry, double p0, double p1)
{
    auto* menu = dynamic_cast<LYRGUI::COptionMenu*>(entry.control);
    // Other kinds of control keep the mapping that bind chose.
    auto* segments = menu ? nullptr : dynamic_cast<LYRGUI::CSegmentButton*>(entry.control);
    if (!menu && !segments)
        return;
    if (menu) {
        menu->removeAllEntries();
        entry.offset = Corvane::Lyr::saturatingTrunc(p0);
    } else {
        segments->removeAllSegments();
    }
    // A list control works in plain values even where bind found the parameter not linear.
    entry.direct = false;
    entry.control->setMin(toFloat(p0));
    entry.control->setMax(toFloat(p1));
    // A step count of 4 gives five entries, at 0, 0.25, 0.5, 0.75 and 1. A negative count is
    // treated as 0 and gives one.
    const int32_t steps = std::max(parameter.stepCount(), 0);
    for (int32_t i = 0; i <= steps; ++i) {
        // A list without steps has its one entry at 0, not at 0 / 0.
        const double normalized = steps > 0 ? double(i) / steps : 0.;
        char text[LYRGUI::CParamDisplay::kValueTextBufferSize];
        // An entry without a text is still added, with an empty title, so the ones after it keep
        // their positions.
        if (!valueTextOfParameter(parameter, normalized, text, sizeof text))
            text[0] = 0;
        if (menu) {
            if (text == kSeparatorText)
                menu->addSeparator();
            else
                // Made here: the menu's own text entry would take "-" for a separator.
                menu->addEntry(new LYRGUI::CMenuItem(LYRGUI::Utf8Text(text), nullptr, 0, nullptr, 0));
        } else {
            LYRGUI::CSegmentButton::Segment segment;
            segment.title = LYRGUI::Utf8Text(text);
            segments->addSegment(std::move(segment));
        }
    }
}

float ParameterControlLink::controlValue(const Entry& entry, double normalized) const
{
    // With an offset of 3, a plain value of 5 becomes 2; onValueChanged adds the 3 again before it
    // converts back. Both sides have to use the same offset.
    return entry.direct ? toFloat(normalized) : toFloat(parameter.toPlain(normalized) - entry.offset);
}

void ParameterControlLink::pushValue(Entry& entry)
{
    const float value = controlValue(entry, parameter.normalizedValue());
    if (entry.direct)
        entry.control->setValueNormalized(value);
    else
        entry.control->setValue(value);
}

// The functions look the entry up on each call instead of capturing it, so they follow a rebind
// and answer false for a control that is no longer linked. The two casts are tested separately, so
// a control of both types gets both functions.
void ParameterControlLink::installTextFunctions(LYRGUI::CControl* control)
{
    if (auto* display = dynamic_cast<LYRGUI::CParamDisplay*>(control)) {
        display->setValueToStringFunction([this](float value, char* buffer, LYRGUI::CParamDisplay* shown) {
            const Entry* entry = find(shown);
            if (!entry)
                return false;
            // The control holds a float: while it shows the parameter's own value, the text is
            // the one the host reads for it, not that of the value rounded to a float.
            const double normalized = parameter.normalizedValue();
            const double x = value == controlValue(*entry, normalized) ? normalized
                             : entry->direct                          ? double(value)
                                             : parameter.toNormalized(entry->offset + double(value));
            return valueTextOfParameter(parameter, x, buffer, LYRGUI::CParamDisplay::kValueTextBufferSize);
        });
    }
    if (auto* edit = dynamic_cast<LYRGUI::CTextEdit*>(control)) {
        edit->setStringToValueFunction([this](const char* text, float& value, LYRGUI::CTextEdit* typedInto) {
            const Entry* entry = find(typedInto);
            if (!entry)
                return false;
            // A null text counts as an empty one. A text the parameter refuses yields its current
            // value, so the edit falls back to that and the function still answers true.
            double x = valueOfParameterText(parameter, text ? std::string_view(text) : std::string_view());
            if (!entry->direct)
                x = parameter.toPlain(x) - entry->offset;
            value = toFloat(x);
            return true;
        });
    }
}

void ParameterControlLink::clearTextFunctions(LYRGUI::CControl* control)
{
    if (auto* display = dynamic_cast<LYRGUI::CParamDisplay*>(control))
        display->setValueToStringFunction(LYRGUI::CParamDisplay::ValueToStringBufferFunction());
    if (auto* edit = dynamic_cast<LYRGUI::CTextEdit*>(control))
        edit->setStringToValueFunction(LYRGUI::CTextEdit::StringToValueFunction());
}

void ParameterControlLink::onValueChanged(const Controller::Parameter&)
{
    // A control's own listeners may add or remove controls: walk a copy.
    for (LYRGUI::CControl* control : controlsInOrder()) {
        Entry* entry = find(control);
        // The lookup must come before isEditing: a control removed earlier in this walk may
        // already be deleted, and its pointer is only used once it is found. A control being
        // edited is left alone, so the parameter does not move it during the user's edit.
        if (!entry || control->isEditing())
            continue;
        pushValue(*entry);
        control->valueChanged();
        control->invalid();
    }
}

void ParameterControlLink::onInfoChanged(const Controller::Parameter&)
{
    // Walks a copy too; rebind ignores a control that has been removed in the meantime.
    for (LYRGUI::CControl* control : controlsInOrder())
        rebind(control);
}

void ParameterControlLink::onValueChanged(LYRGUI::CControl* control)
{
    const Entry* entry = find(control);
    // Changes outside an edit are dropped, so values this link pushes into a control do not return
    // to the parameter as new ones.
    if (!entry || !control->isEditing())
        return;
    const double x = entry->direct ? double(control->getValueNormalized())
                                   : parameter.toNormalized(entry->offset + double(control->getValue()));
    // The scope stays empty without a guard; otherwise it lasts to the end of the method and so
    // covers the parameter call.
    std::optional<CallbackGuard::Scope> scope;
    if (guard)
        scope.emplace(*guard);
    parameter.setNormalizedValue(x);
}

void ParameterControlLink::onBeginEdit(LYRGUI::CControl* control)
{
    Entry* entry = find(control);
    // The flag pairs the calls: a second begin is ignored, so the parameter sees one startEdit for
    // each finishEdit.
    if (!entry || entry->editing)
        return;
    entry->editing = true;
    std::optional<CallbackGuard::Scope> scope;
    if (guard)
        scope.emplace(*guard);
    parameter.startEdit();
}

void ParameterControlLink::onEndEdit(LYRGUI::CControl* control)
{
    Entry* entry = find(control);
    // An end without a begin is ignored, so finishEdit is never called for an edit this link did
    // not start.
    if (!entry || !entry->editing)
        return;
    entry->editing = false;
    std::optional<CallbackGuard::Scope> scope;
    if (guard)
        scope.emplace(*guard);
    parameter.finishEdit();
}

void ParameterControlLink::onViewRemoved(LYRGUI::CView* view)
{
    // Removal also unregisters this listener, so a later deletion of the control has nothing left
    // to do here.
    removeControl(dynamic_cast<LYRGUI::CControl*>(view));
}

void ParameterControlLink::onViewWillDelete(LYRGUI::CView* view)
{
    removeControl(dynamic_cast<LYRGUI::CControl*>(view));
}

} // namespace LYR3::UI::LYRGUIAdapter::Detail
