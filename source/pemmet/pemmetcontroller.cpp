#include "source/pemmet/pemmetcontroller.h"

#include "framework/controller/editcontrolleradapter.h"
#include "framework/controller/loadedvalues.h"
#include "framework/controller/parameter.h"
#include "framework/controller/parametercontainer.h"
#include "framework/controller/programdatalistener.h"
#include "framework/state/programstatereader.h"
#include "source/classlist.h"
#include "source/pemmet/decibeltext.h"
#include "source/pemmet/pemmetparameters.h"

namespace Corvane::Lyr::Pemmet {

using LYR3::Controller::Parameter;

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    {
        Parameter drive;
        drive.setId(kDriveId).setTitle("Drive").setShortTitle("Drv").setUnits("%").setFlagBit0(true);
        drive.setDefaultNormalizedValue(kDriveDefault).makeRange(0, 100, 0);
        container->addParameter(std::move(drive));
    }
    {
        Parameter mix;
        mix.setId(kMixId).setTitle("Mix").setShortTitle("Mix").setUnits("%").setFlagBit0(true);
        mix.setDefaultNormalizedValue(kMixDefault).makeRange(0, 100, 0);
        container->addParameter(std::move(mix));
    }
    {
        // The units say "%" while the texts are decibels of the normalized value.
        Parameter output;
        output.setId(kOutputId).setTitle("Output").setShortTitle("Out").setUnits("%").setFlagBit0(true);
        output.setDefaultNormalizedValue(kOutputDefault).makeRange(0, 100, 0);
        output.setToPlainFunction(decibelsToPlain)
            .setToNormalizedFunction(decibelsToNormalized)
            .setToStringFunction(formatDecibels)
            .setFromStringFunction(parseValueText);
        container->addParameter(std::move(output));
    }
    {
        // The meter the processor reports: read-only, never automated.
        Parameter vu;
        vu.setId(kVuId).setTitle("Vu").setShortTitle("Vu").setFlagBit1(true);
        vu.setDefaultNormalizedValue(kVuControllerDefault).makeRange(0, 100, 0);
        container->addParameter(std::move(vu));
    }
    {
        Parameter bypass;
        bypass.setId(kBypassId).setTitle("Bypass").setFlagBit16(true).setFlagBit0(true);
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
    const LYR3::IO::StreamResult start = stream.tell();
    LYR3::ParameterValueMap values;
    if (LYR3::readProgramState(stream, kChunkId, kBypassId, SIZE_MAX, values))
    {
        LYR3::Controller::applyLoadedValues(*parameters(), values);
        componentHandler().restartComponent(LYR3::kRestartParamValuesChanged);
        return true;
    }
    if (!start.ok() || !stream.seek(LYR3::IO::kSeekFromStart, start.value).ok())
        return false;
    return loadFrameworkStateRecord(stream);
}

} // namespace Corvane::Lyr::Pemmet

LYR3::FUnknown* Corvane::Lyr::Pemmet::createControllerObject(void* context)
{
    return LYR3::Controller::EditControllerAdapter<Controller>::createControllerObject(context);
}
