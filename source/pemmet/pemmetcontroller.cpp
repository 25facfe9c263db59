#include "source/pemmet/pemmetcontroller.h"

#include <cstdint>

#include "framework/controller/editcontrolleradapter.h"
#include "framework/controller/parametertable.h"
#include "framework/controller/programdatalistener.h"
#include "source/classlist.h"
#include "source/pemmet/decibeltext.h"
#include "source/pemmet/pemmetparameters.h"

namespace Corvane::Lyr::Pemmet {

namespace {

using namespace LYR3::Controller;

// The units say "%" while the texts are decibels of the normalized value.
constexpr ParameterConversions kDecibelConversions{decibelsToPlain, decibelsToNormalized, formatDecibels,
                                                   parseValueText};

constexpr ParameterDeclaration kParameters[] = {
    {kDriveId, "Drive", "Drv", "%", kDriveDefault, kPercent},
    {kMixId, "Mix", "Mix", "%", kMixDefault, kPercent},
    {kOutputId, "Output", "Out", "%", kOutputDefault, kPercent, ParameterRole::Automatable, LYR3::kRootUnitId,
     &kDecibelConversions},
    // The meter the processor reports: read-only, never automated.
    {kVuId, "Vu", "Vu", "", kVuControllerDefault, kPercent, ParameterRole::ReadOnly},
    {kBypassId, "Bypass", "", "", 0.0, kOffOn, ParameterRole::Bypass},
};

} // namespace

bool Controller::initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container)
{
    declareParameters(*container, kParameters);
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
