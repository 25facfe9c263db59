#include "source/quarnel/quarnelcontroller.h"

#include "framework/controller/parameterdescription.h"
#include "framework/controller/programdatalistener.h"
#include "framework/controller/uibuttons.h"
#include "source/quarnel/quarnelparameters.h"
#include "source/quarnel/sampledivider.h"

namespace Corvane::Lyr::Quarnel {

namespace {

using LYR3::Controller::Parameter;

Parameter makeParameter(uint32_t id, const char* title, const char* shortTitle, const char* units)
{
    return LYR3::Controller::makeDescribedParameter(id, title, shortTitle, units, kDefaults[id],
                                                    LYR3::Controller::roleOf(id, kBypassId));
}

} // namespace

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    {
        Parameter p = makeParameter(kModeId, "Mode", "Mode", "");
        p.makeStringList({"I", "II", "III", "IV"});
        container->addParameter(std::move(p));
    }
    {
        Parameter p = makeParameter(kDepthId, "Depth", "Depth", "bits");
        p.makeRange(0, 24, 1);
        container->addParameter(std::move(p));
    }
    {
        Parameter p = makeParameter(kSampleDividerId, "Sample Divider", "SDiv", "");
        p.makeRange(0, 100, 0);
        p.setToPlainFunction([](double x) { return double(sampleDivider(x)); });
        p.setToNormalizedFunction(sampleDividerNormalized);
        p.setToStringFunction(formatSampleDivider);
        p.setFromStringFunction(parseSampleDivider);
        container->addParameter(std::move(p));
    }
    {
        Parameter p = makeParameter(kMixId, "Mix", "Mix", "%");
        p.makeRange(0, 100, 0);
        container->addParameter(std::move(p));
    }
    {
        Parameter p = makeParameter(kOutputId, "Output", "Out", "%");
        p.makeRange(0, 100, 0);
        container->addParameter(std::move(p));
    }
    {
        Parameter p = makeParameter(kBypassId, "Bypass", "", "");
        p.makeOnOff("off", "on");
        container->addParameter(std::move(p));
    }

    static constexpr const char* kButtonTitles[kModeCount] = {"UI Mode I", "UI Mode II", "UI Mode III", "UI Mode IV"};
    uiParameters_ = makeUiButtons(kFirstModeButtonId, kButtonTitles);
    modeGroup_.setup(container->parameterById(kModeId), buttonRange(*uiParameters_, 0, kModeCount));
    return true;
}

bool Controller::onInitialize()
{
    modeGroup_.attach();
    registerLegacyProgramListDataMessageListener(messaging(), parameters(), componentHandler());
    return true;
}

bool Controller::onTerminate()
{
    modeGroup_.detach();
    return true;
}

// Values 0 to 5 of the current program (Bypass's then replaced by the header's flag), or
// else the framework state record.
bool Controller::loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore*)
{
    return loadProgramComponentState(stream, kChunkId, kBypassId, kParameterCount);
}

} // namespace Corvane::Lyr::Quarnel
