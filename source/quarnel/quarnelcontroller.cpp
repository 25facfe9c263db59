/*
 * Describes Quarnel's six parameters as a constant table and ties Mode to four editor buttons.
 * initParameters makes the buttons and hands them, with Mode, to modeGroup_; onInitialize attaches
 * that group and onTerminate detaches it.
 */
#include "source/quarnel/quarnelcontroller.h"

#include "framework/controller/uibuttons.h"
#include "source/quarnel/quarnelparameters.h"
#include "source/quarnel/sampledivider.h"

namespace Corvane::Lyr::Quarnel {

namespace {

using namespace LYR3::Controller;

// In the order of the kernel's modes 0 to 3: setMode turns a normalized 0.5 into trunc(0.5 * 4) =
// 2, named III here.
constexpr const char* kModeNames[] = {"I", "II", "III", "IV"};

// Sample Divider shows whole dividers 1 to 65 over its range form.
constexpr ParameterConversions kSampleDividerConversions{
    [](double x) { return double(sampleDivider(x)); }, sampleDividerNormalized, formatSampleDivider,
    parseSampleDivider};

// Depth's range has to agree with the v * 24 in Coefficients::setDepth: 0.5 means 12 bits, a scale
// of 4096.
constexpr ParameterDeclaration kParameters[kParameterCount] = {
    {kModeId, "Mode", "Mode", "", kDefaults[kModeId], listForm(kModeNames)},
    {kDepthId, "Depth", "Depth", "bits", kDefaults[kDepthId], rangeForm(0, 24, 1)},
    {kSampleDividerId, "Sample Divider", "SDiv", "", kDefaults[kSampleDividerId], kPercent,
     ParameterRole::Automatable, LYR3::kRootUnitId, &kSampleDividerConversions},
    {kMixId, "Mix", "Mix", "%", kDefaults[kMixId], kPercent},
    {kOutputId, "Output", "Out", "%", kDefaults[kOutputId], kPercent},
    {kBypassId, "Bypass", "", "", kDefaults[kBypassId], kOffOn, ParameterRole::Bypass},
};

} // namespace

// Values 0 to 5 of the current program (Bypass's then replaced by the header's flag), or
// else the framework state record.
const LYR3::Controller::ControllerDescription kControllerDescription{kParameters, kChunkId, kBypassId, kParameterCount};

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    // Runs first so that the container holds Mode when parameterById asks for it below.
    Base::initParameters(container);

    static constexpr const char* kButtonTitles[kModeCount] = {"UI Mode I", "UI Mode II", "UI Mode III", "UI Mode IV"};
    uiParameters_ = makeUiButtons(kFirstModeButtonId, kButtonTitles);
    modeGroup_.setup(container->parameterById(kModeId), buttonRange(*uiParameters_, 0, kModeCount));
    return true;
}

bool Controller::onInitialize()
{
    modeGroup_.attach();
    return Base::onInitialize();
}

// Detaches the group while the buttons, a member of this controller, still exist.
bool Controller::onTerminate()
{
    modeGroup_.detach();
    return true;
}

} // namespace Corvane::Lyr::Quarnel
