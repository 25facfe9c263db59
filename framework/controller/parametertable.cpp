/*
 * Turns one row of a parameter table into a finished Parameter. The steps run in a fixed order:
 * texts, role flags, default value, unit, form, then the row's own conversions. The form's builder
 * takes the value from the default already set, and the conversions come last so that they replace
 * those the form brought.
 */
#include "framework/controller/parametertable.h"

#include <string>
#include <vector>

namespace LYR3::Controller {

namespace {

void giveForm(Parameter& p, const ParameterForm& form)
{
    switch (form.kind) {
    case ParameterForm::Kind::Range: p.makeRange(form.minimum, form.maximum, form.precision); break;
    case ParameterForm::Kind::List:
        // Builds a std::string from each entry, so no entry of the span may be null.
        p.makeStringList(std::vector<std::string>(form.texts.begin(), form.texts.end()));
        break;
    case ParameterForm::Kind::OnOff: p.makeOnOff(form.offText, form.onText); break;
    case ParameterForm::Kind::Stepped:
        if (form.listFlag)
            p.setFlagBit3(true);
        p.makeStepped(form.count, form.offset);
        break;
    }
}

void replaceConversions(Parameter& p, const ParameterConversions& c)
{
    // Each function is replaced on its own: a row that gives only toString keeps the other three
    // of its form.
    if (c.toPlain)
        p.setToPlainFunction(c.toPlain);
    if (c.toNormalized)
        p.setToNormalizedFunction(c.toNormalized);
    if (c.toString)
        p.setToStringFunction(c.toString);
    if (c.fromString)
        p.setFromStringFunction(c.fromString);
}

} // namespace

Parameter declareParameter(const ParameterDeclaration& d)
{
    Parameter p;
    p.setId(d.id).setTitle(d.title);
    // Null and "" are treated alike here and for the units: the setter is not called.
    if (d.shortTitle && *d.shortTitle)
        p.setShortTitle(d.shortTitle);
    if (d.units && *d.units)
        p.setUnits(d.units);
    switch (d.role) {
    case ParameterRole::Automatable: p.setFlagBit0(true); break;
    case ParameterRole::Bypass: p.setFlagBit16(true).setFlagBit0(true); break;
    case ParameterRole::ReadOnly: p.setFlagBit1(true); break;
    }
    // Before the form, whose builder sets the value to it.
    p.setDefaultNormalizedValue(d.defaultValue);
    if (d.unitId != kRootUnitId)
        p.setUnitId(d.unitId);
    giveForm(p, d.form);
    if (d.conversions)
        replaceConversions(p, *d.conversions);
    return p;
}

} // namespace LYR3::Controller
