#pragma once
// Reading an effect's state back: the current program of a legacy bank as parameter
// values by index, and the bypass from the header.
#include <cstddef>
#include <cstdint>

#include "framework/io/istream.h"
#include "framework/state/parametervaluemap.h"

namespace LYR3 {

// Sets ids 0 .. min(n, maxValues) - 1 of into to the current program's n floats and
// bypassId to 1.0 or 0.0 from the bypass flag (replacing a float at that index).
// False, with into untouched, when the stream holds no bank of chunkId, when the bank
// holds opaque data, or when its current program index names none of its programs.
bool readProgramState(IO::IStream& stream, uint32_t chunkId, uint32_t bypassId, size_t maxValues,
                      ParameterValueMap& into);

} // namespace LYR3
