#include "source/pemmet/pemmetcontroller.h"

#include <cstdint>

#include "framework/adapters/editcontrolleradapter.h"
#include "framework/controller/parameterdescription.h"
#include "framework/controller/programdatalistener.h"
#include "source/classlist.h"
#include "source/pemmet/decibeltext.h"
#include "source/pemmet/pemmetparameters.h"

namespace Corvane::Lyr::Pemmet {

using LYR3::Controller::makeDescribedParameter;
using LYR3::Controller::Parameter;
using LYR3::Controller::ParameterRole;

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    {
        Parameter drive = makeDescribedParameter(kDriveId, "Drive", "Drv", "%", kDriveDefault);
        drive.makeRange(0, 100, 0);
        container->addParameter(std::move(drive));
    }
    {
        Parameter mix = makeDescribedParameter(kMixId, "Mix", "Mix", "%", kMixDefault);
        mix.makeRange(0, 100, 0);
        container->addParameter(std::move(mix));
    }
    {
        // The units say "%" while the texts are decibels of the normalized value.
        Parameter output = makeDescribedParameter(kOutputId, "Output", "Out", "%", kOutputDefault);
        output.makeRange(0, 100, 0);
        output.setToPlainFunction(decibelsToPlain)
            .setToNormalizedFunction(decibelsToNormalized)
            .setToStringFunction(formatDecibels)
            .setFromStringFunction(parseValueText);
        container->addParameter(std::move(output));
    }
    {
        // The meter the processor reports: read-only, never automated.
        Parameter vu = makeDescribedParameter(kVuId, "Vu", "Vu", "", kVuControllerDefault, ParameterRole::ReadOnly);
        vu.makeRange(0, 100, 0);
        container->addParameter(std::move(vu));
    }
    {
        Parameter bypass = makeDescribedParameter(kBypassId, "Bypass", "", "", 0.0, ParameterRole::Bypass);
        bypass.makeOnOff("off", "on");
        container->addParameter(std::move(bypass));
    }
    return true;
}

bool Controller::onInitialize()
{
    registerLegacyProgramListDataMessageListener(messaging(), parameters(), componentHandler());
    return true;
}

// The processor's legacy chunk (every value to the id of its index, Vu included, and
// Bypass from the chunk's flag), or else the framework state record.
bool Controller::loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore*)
{
    return loadProgramComponentState(stream, kChunkId, kBypassId, SIZE_MAX);
}

} // namespace Corvane::Lyr::Pemmet

LYR3::FUnknown* Corvane::Lyr::Pemmet::createControllerObject(void* context)
{
    return LYR3::Controller::EditControllerAdapter<Controller>::createControllerObject(context);
}
