#include "source/quarnel/quarnelcontroller.h"

#include "framework/controller/loadedvalues.h"
#include "framework/controller/programdatalistener.h"
#include "framework/io/byteorderstream.h"
#include "framework/state/legacyprogramchunk.h"
#include "source/quarnel/quarnelparameters.h"
#include "source/quarnel/sampledivider.h"

namespace Corvane::Lyr::Quarnel {

namespace {

using LYR3::Controller::Parameter;

Parameter makeParameter(uint32_t id, const char* title, const char* shortTitle, const char* units)
{
    Parameter p;
    p.setId(id).setTitle(title).setShortTitle(shortTitle).setUnits(units);
    if (id == kBypassId)
        p.setFlagBit16(true);
    p.setFlagBit0(true);
    p.setDefaultNormalizedValue(kDefaults[id]);
    return p;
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
    uiParameters_ = std::make_shared<std::vector<Parameter>>();
    uiParameters_->reserve(kModeCount);  // the group keeps pointers to the buttons
    std::vector<Parameter*> members;
    for (uint32_t i = 0; i < kModeCount; ++i) {
        Parameter& b = uiParameters_->emplace_back();
        b.setId(kFirstModeButtonId + i).setTitle(kButtonTitles[i]);
        b.setFlagBit0(true);
        b.setDefaultNormalizedValue(0.0);
        b.makeOnOff("off", "on");
        members.push_back(&b);
    }
    modeGroup_.setup(container->parameterById(kModeId), std::move(members));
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

bool Controller::loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore*)
{
    const LYR3::IO::StreamResult start = stream.tell();
    {
        LYR3::IO::BigEndianStream in(stream);
        const std::optional<LYR3::LegacyBank> bank = LYR3::readLegacyProgramData(in, kChunkId);
        // A bank whose current program is not among its programs is no state of ours.
        if (const LYR3::ProgramRecord* program = bank ? bank->currentProgramRecord() : nullptr) {
            LYR3::Controller::ParameterContainer& container = *parameters();
            for (size_t i = 0; i < program->values.size(); ++i)
                if (!LYR3::Controller::applyLoadedValue(container, static_cast<uint32_t>(i), program->values[i]))
                    break;
            LYR3::Controller::applyLoadedValue(container, kBypassId, bank->bypass ? 1.0 : 0.0);
            componentHandler().restartComponent(LYR3::kRestartParamValuesChanged);
            return true;
        }
    }
    if (!start.ok() || !stream.seek(LYR3::IO::kSeekFromStart, start.value).ok())
        return false;
    return loadFrameworkStateRecord(stream);
}

} // namespace Corvane::Lyr::Quarnel
