#include "source/dravik/dravikeffect.h"

#include "framework/base/textconvert.h"
#include "source/dravik/dravikdescription.h"
#include "source/dravik/dravikkernel.h"

namespace Corvane::Lyr::Dravik {

Effect::Effect() : DescribedEffect(kDescription) {}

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

} // namespace Corvane::Lyr::Dravik
