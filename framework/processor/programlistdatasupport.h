#pragma once
// Program data through the host's program-list interface. An effect whose programs
// are legacy program chunks derives from LegacyProgramListDataSupport<Effect, chunkId>:
// an imported program is published to the audio thread and forwarded to the
// controller as "OnSetProgramData".
#include <cstdint>

#include "framework/io/istream.h"

namespace LYR3::Processor {

class AudioEffectBase;

class ProgramListDataSupport {
public:
    virtual ~ProgramListDataSupport() = default;
    virtual bool supportsProgramData(int32_t listId) = 0;
    virtual bool exportProgram(int32_t listId, int32_t programIndex, IO::IStream& stream) = 0;
    virtual bool importProgram(int32_t listId, int32_t programIndex, IO::IStream& stream) = 0;
};

} // namespace LYR3::Processor

namespace Corvane::Lyr {

// Reads one legacy program of chunkId, publishes value i under id i (ids with a ramp)
// and sends its values to the controller. False when the stream holds no such program.
bool importLegacyProgram(LYR3::Processor::AudioEffectBase& effect, LYR3::IO::IStream& stream, uint32_t chunkId);

template <class E, uint32_t ChunkId>
class LegacyProgramListDataSupport : public LYR3::Processor::ProgramListDataSupport {
public:
    bool supportsProgramData(int32_t) override { return true; }
    bool exportProgram(int32_t, int32_t, LYR3::IO::IStream&) override { return false; }
    // The list id and program index are not used.
    bool importProgram(int32_t, int32_t, LYR3::IO::IStream& stream) override
    {
        return importLegacyProgram(static_cast<E&>(*this), stream, ChunkId);
    }
};

} // namespace Corvane::Lyr
