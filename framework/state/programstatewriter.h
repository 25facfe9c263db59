#pragma once
// The state writer every effect's save hook uses: one program of the parameter values
// below the bypass id, the bypass in the header, the name from the stream's attributes.
#include <cstdint>
#include <string>

#include "framework/interfaces/iconnectionpoint.h"
#include "framework/io/istream.h"
#include "framework/state/parametervaluemap.h"

namespace LYR3::Processor {

// Takes the map over. Answers whether every write succeeded.
bool writeProgramState(IO::IStream& stream, IAttributeStore* attributes, ParameterValueMap map, uint32_t chunkId,
                       uint32_t bypassId);

// The stream's "Name" attribute, else its "FileName", else an empty text.
std::string readStreamName(IAttributeStore* attributes);

} // namespace LYR3::Processor
