#include "source/tarrow/tarrowcontroller.h"

#include <cstdint>

#include "framework/controller/parameterdescription.h"
#include "framework/controller/programdatalistener.h"
#include "source/tarrow/tarrowparameters.h"

namespace Corvane::Lyr::Tarrow {

namespace {

using LYR3::Controller::Parameter;
using LYR3::Controller::ParameterContainer;

Parameter makeParameter(uint32_t id, const char* title, const char* shortTitle, const char* units)
{
    return LYR3::Controller::makeDescribedParameter(id, title, shortTitle, units,
                                                    id == kBypassId ? 0.0 : kControllerDefault,
                                                    LYR3::Controller::roleOf(id, kBypassId));
}

void addRange(ParameterContainer& container, uint32_t id, const char* title, const char* shortTitle, const char* units,
              double minimum, double maximum, int32_t decimals)
{
    Parameter p = makeParameter(id, title, shortTitle, units);
    p.makeRange(minimum, maximum, decimals);
    container.addParameter(std::move(p));
}

void addOnOff(ParameterContainer& container, uint32_t id, const char* title, const char* shortTitle,
              const char* offText, const char* onText)
{
    Parameter p = makeParameter(id, title, shortTitle, "");
    p.makeOnOff(offText, onText);
    container.addParameter(std::move(p));
}

} // namespace

bool Controller::initParameters(const std::shared_ptr<ParameterContainer>& container)
{
    ParameterContainer& c = *container;
    addRange(c, kAttackId, "Attack", "Attack", "ms", 0.0, 500.0, 0);
    addRange(c, kHoldId, "Hold Mode", "Hold", "sec", 0.01, 3.0, 3);
    addRange(c, kReleaseId, "Release", "Release", "sec", 0.0, 3.0, 3);
    // Value 0 reads "Note On", value 1 "Note Off".
    addOnOff(c, kModeId, "Mode", "Mode", "Note On", "Note Off");
    addRange(c, kNoteToAttackId, "Note To Attack", "Note To Attack", "", 0.0, 127.0, 0);
    addRange(c, kNoteToReleaseId, "Note To Release", "Note To Release", "", 0.0, 127.0, 0);
    addRange(c, kVelocityToVcaId, "Velocity To Vca", "Velocity To Vca", "", 0.0, 127.0, 0);
    addOnOff(c, kBypassId, "Bypass", "", "off", "on");
    return true;
}

bool Controller::onInitialize()
{
    registerLegacyProgramListDataMessageListener(messaging(), parameters(), componentHandler());
    return true;
}

// The processor's 'aTrw' bank (values by id, Bypass from the header's flag), else the
// framework state record from the same position. A bank whose current program is not
// among its programs is no state of ours.
bool Controller::loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore*)
{
    return loadProgramComponentState(stream, kChunkId, kBypassId, kParameterCount);
}

} // namespace Corvane::Lyr::Tarrow
