#pragma once
// Brisano's processor logic: the start values of every parameter with the default step
// tables, the audio buses and the "MIDI Input" event bus, the five smoothed levels, the
// kernel for the sample type and channel count, and the 'BRSN' state and program data.
#include <cstdint>
#include <span>

#include "framework/io/buffer.h"
#include "framework/processor/describedeffect.h"
#include "framework/processor/programlistdatasupport.h"
#include "framework/state/parametervaluemap.h"
#include "source/brisano/randomseed.h"

namespace Corvane::Lyr::Brisano {

// Where each new kernel's random engine gets its seed.
using SeedSource = uint32_t (*)();

class Effect : public LYR3::Processor::DescribedEffect<Effect>,
               public LYR3::Processor::SampleTemplateProcessingTag,
               public LYR3::Processor::ProgramListDataSupport {
public:
    Effect();
    bool initDefaults(ParameterRampSet& ramps) override;
    bool createKernel() override;
    bool onDeactivate() override;
    bool loadState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes) override;
    bool saveState(LYR3::IO::IStream& stream, LYR3::IAttributeStore* attributes) override;

    // Program data: every list and index the same.
    bool supportsProgramData(int32_t listId) override;
    bool exportProgram(int32_t listId, int32_t programIndex, LYR3::IO::IStream& stream) override;
    bool importProgram(int32_t listId, int32_t programIndex, LYR3::IO::IStream& stream) override;

    // Settles every ramp at its newest value and empties the changed list (processing
    // inactive).
    bool reset();

    // The payload of values, 10156 bytes; false when the buffer cannot grow.
    static bool writeState(LYR3::Buffer<char>& buffer, const LYR3::ParameterValueMap& values);
    // The values of block blockIndex and of the tail.
    static LYR3::ParameterValueMap readState(std::span<const uint8_t> payload, int32_t blockIndex);

    void setSeedSource(SeedSource source) { seedSource = source ? source : randomDeviceSeed; }

private:
    SeedSource seedSource = randomDeviceSeed;
};

} // namespace Corvane::Lyr::Brisano
