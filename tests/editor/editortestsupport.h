#pragma once
// Shared pieces of the editor tests: parameters of each kind the links bind, a
// listener that writes down what a parameter tells (what its container would send
// on to the host), and a parent for sub-controllers.
#include <cmath>
#include <string>
#include <vector>

#include "framework/controller/parameter.h"
#include "framework/controller/parameterlistener.h"
#include "lyrgui/uidescription/icontroller.h"

namespace LYR3::UI::Testing {

using Parameter = Controller::Parameter;

// "begin 3", "value 3 0.25", "end 3".
class EditRecorder : public Controller::IParameterListener {
public:
    explicit EditRecorder(std::vector<std::string>& log) : log(log) {}
    void onBeginEdit(const Parameter& p) override { log.push_back("begin " + std::to_string(p.id())); }
    void onEndEdit(const Parameter& p) override { log.push_back("end " + std::to_string(p.id())); }
    void onValueChanged(const Parameter& p) override
    {
        char text[64];
        std::snprintf(text, sizeof text, "value %u %g", p.id(), p.normalizedValue());
        log.push_back(text);
    }
    void onInfoChanged(const Parameter& p) override { log.push_back("info " + std::to_string(p.id())); }

    std::vector<std::string>& log;
};

inline Parameter linearParameter(ParamID id, double min, double max, double defaultValue = 0.)
{
    Parameter p;
    p.setId(id).setTitle("Linear").setDefaultNormalizedValue(defaultValue);
    p.makeRange(min, max, 1);
    return p;
}

// 20 Hz to 20 kHz on a logarithmic scale: its middle is far from the mean of its ends.
inline Parameter logarithmicParameter(ParamID id)
{
    Parameter p;
    p.setId(id).setTitle("Frequency");
    p.makeRange(20., 20000., 0);
    p.setToPlainFunction([](double x) { return 20. * std::pow(1000., x); });
    p.setToNormalizedFunction([](double plain) { return std::log(plain / 20.) / std::log(1000.); });
    return p;
}

inline Parameter listParameter(ParamID id, const std::vector<std::string>& texts, double defaultValue = 0.)
{
    Parameter p;
    p.setId(id).setTitle("List").setDefaultNormalizedValue(defaultValue);
    p.makeStringList(texts);
    return p;
}

// A sub-controller's parent: answers every verify with the view it got and counts them,
// so that a sub-controller's pass-through shows.
class CountingParentController : public LYRGUI::IController {
public:
    void onValueChanged(LYRGUI::CControl*) override {}
    LYRGUI::CView* verifyView(LYRGUI::CView* view, const LYRGUI::UIAttributes&, const LYRGUI::IUIDescription*) override
    {
        ++verified;
        return view;
    }
    int verified = 0;
};

} // namespace LYR3::UI::Testing
