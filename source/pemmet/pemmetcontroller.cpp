#include "source/pemmet/pemmetcontroller.h"

#include <cstdint>

#include "framework/adapters/editcontrolleradapter.h"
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

// The processor's legacy chunk (every value to the id of its index, Vu included, and
// Bypass from the chunk's flag), or else the framework state record.
const LYR3::Controller::ControllerDescription kControllerDescription{kParameters, kChunkId, kBypassId, SIZE_MAX};

} // namespace Corvane::Lyr::Pemmet

LYR3::FUnknown* Corvane::Lyr::Pemmet::createControllerObject(void* context)
{
    return LYR3::Controller::EditControllerAdapter<Controller>::createControllerObject(context);
}
