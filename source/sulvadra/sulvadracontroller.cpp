#include "source/sulvadra/sulvadracontroller.h"

#include "framework/controller/parameter.h"
#include "framework/controller/parametercontainer.h"
#include "framework/controller/programdatalistener.h"
#include "source/sulvadra/sulvadraparameters.h"

namespace Corvane::Lyr::Sulvadra {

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

// The levels read as whole percent; Mix alone shows no unit.
Parameter makePercent(uint32_t id, const char* title, const char* shortTitle, const char* units = "%")
{
    Parameter p = makeParameter(id, title, shortTitle, units);
    p.makeRange(0, 100, 0);
    return p;
}

} // namespace

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    {
        // Normalized 0 is the fastest record: the table plays at its own rate for 78 RPM.
        Parameter p = makeParameter(kSpeedId, "Speed", "Sped", "RPM");
        p.makeStringList({"78", "45", "33"});
        container->addParameter(std::move(p));
    }
    container->addParameter(makePercent(kCrackleId, "Crackle", "Crac"));
    container->addParameter(makePercent(kDistortId, "Distort", "Dist"));
    container->addParameter(makePercent(kEqId, "EQ", "EQ"));
    container->addParameter(makePercent(kNoiseId, "Noise", "Noise"));
    container->addParameter(makePercent(kAcId, "AC", "AC"));
    {
        Parameter p = makeParameter(kAcFreqId, "AC Freq.", "ACFr", "Hz");
        p.makeOnOff("100", "120");
        container->addParameter(std::move(p));
    }
    container->addParameter(makePercent(kMixId, "Mix", "Mix", ""));
    {
        Parameter p = makeParameter(kBypassId, "Bypass", "", "");
        p.makeOnOff("off", "on");
        container->addParameter(std::move(p));
    }
    return true;
}

bool Controller::onInitialize()
{
    registerLegacyProgramListDataMessageListener(messaging(), parameters(), componentHandler());
    return true;
}

// The processor's "Sulv" chunk (ids 0 to 7, Bypass from the flag), else the framework
// state record.
bool Controller::loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore*)
{
    return loadProgramComponentState(stream, kChunkId, kBypassId, kProgramValueCount);
}

} // namespace Corvane::Lyr::Sulvadra
