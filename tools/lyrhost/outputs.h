#pragma once
// "--outputs" of the process command: every output parameter point an effect gives the
// host, one line each, "output block=B id=ID offset=O value=V", queue by queue in the
// order the effect added them. Values are printed exactly (17 significant digits).
#include <cstdint>
#include <cstdio>

#include "framework/interfaces/processdata.h"

namespace LyrHost {

void printOutputPoints(std::FILE* out, int64_t block, LYR3::IParameterChanges& changes);

} // namespace LyrHost
