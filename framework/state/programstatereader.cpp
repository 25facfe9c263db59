/*
 * Picks the current program out of a legacy bank and copies its floats into a map by index. Both
 * lookups that can fail come before the first change to the map.
 */
#include "framework/state/programstatereader.h"

#include <algorithm>

#include "framework/io/byteorderstream.h"
#include "framework/state/legacyprogramchunk.h"

namespace LYR3 {

bool readProgramState(IO::IStream& stream, uint32_t chunkId, uint32_t bypassId, size_t maxValues,
                      ParameterValueMap& into)
{
    IO::BigEndianStream in(stream);
    const auto bank = readLegacyProgramData(in, chunkId);
    if (!bank)
        return false;
    const ProgramRecord* program = bank->currentProgramRecord();
    if (!program)
        return false;
    const size_t n = std::min(program->values.size(), maxValues);
    for (size_t i = 0; i < n; ++i)
        into[static_cast<uint32_t>(i)] = static_cast<double>(program->values[i]);
    // Set last so that it wins: with bypassId 2 and three floats, id 2 ends up as the bypass.
    into[bypassId] = bank->bypass ? 1.0 : 0.0;
    return true;
}

} // namespace LYR3
