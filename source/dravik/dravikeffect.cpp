#include "source/dravik/dravikeffect.h"

#include "framework/base/textconvert.h"
#include "source/classlist.h"
#include "source/dravik/dravikkernel.h"

namespace Corvane::Lyr::Dravik {

bool Effect::initDefaults(ParameterRampSet& ramps)
{
    for (uint32_t id = 0; id < kParameterCount; ++id)
        ramps.setDefault(id, kDefaults[id]);
    ramps.reserveChanged();
    return true;
}

Corvane::FUID Effect::controllerClassId() const { return kControllerClassId; }

bool Effect::prepareProcessing(const LYR3::ProcessSetup& setup)
{
    setMinimumLength(kBypassId, setup.sampleRate / 10.0);
    for (uint32_t id : {kInputLevelId, kOutputLevelId, kMixId})
        setMinimumLength(id, setup.sampleRate / 100.0);
    return true;
}

bool Effect::createKernel() { return makeKernel<KernelProcessor>(processSetup.sampleRate); }

bool isProjectState(LYR3::IAttributeStore* attributes)
{
    if (!attributes)
        return true;
    char16_t text[128] = {};
    if (attributes->getText("StateType", text, sizeof(text)) != LYR3::kResultOk)
        return false;
    const std::optional<std::string> utf8 = LYR3::utf16ToUtf8(text, 128);
    return utf8 && *utf8 == "Project";
}

bool Effect::loadState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes)
{
    // States from before the fixed square wave hold 8 values: a project keeps the square
    // it was made with, anything else gets the fixed one. A ninth value decides itself.
    LYR3::ParameterValueMap initial{{kUseFixedSquareWaveId, isProjectState(attributes) ? 0.0 : 1.0}};
    return loadProgramState(stream, kChunkId, kBypassId, kProgramValueCount, std::move(initial));
}

bool Effect::saveState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes)
{
    return saveProgramState(stream, attributes, kChunkId, kBypassId);
}

} // namespace Corvane::Lyr::Dravik
