#pragma once
// The framework's own state format, little-endian: tag 0x72707374 ("tspr" on the
// stream), a 64-bit count, then count pairs of {uint32 id, double value}.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "framework/io/istream.h"
#include "framework/state/parametervaluemap.h"

namespace LYR3 {

constexpr uint32_t kFrameworkStateTag = 0x72707374;

// Pairs in the order given; false at the first failed write.
bool writeFrameworkStateRecord(IO::IStream& stream, const std::vector<std::pair<uint32_t, double>>& pairs);
bool writeFrameworkStateRecord(IO::IStream& stream, const ParameterValueMap& values);
// A later pair of an id replaces an earlier one. Nothing on a wrong tag or any short
// read; a count larger than the stream ends at its end without reserving memory.
std::optional<ParameterValueMap> readFrameworkStateRecord(IO::IStream& stream);

} // namespace LYR3
