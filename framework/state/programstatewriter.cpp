/*
 * Packs a parameter map into a legacy bank with a single program and writes it out. The bypass is
 * taken from the map into the bank's header flag, the other values go into the program by id, and
 * the program's name comes from the stream's attributes.
 */
#include "framework/state/programstatewriter.h"

#include "framework/base/textconvert.h"
#include "framework/state/legacyprogramchunk.h"

namespace LYR3::Processor {
namespace {

constexpr uint32_t kNameBufferUnits = 256; // 512 bytes

// No result means the attribute could not be read, and the caller tries its next key; an empty
// text ends the search.
std::optional<std::string> textAttribute(IAttributeStore& attributes, const char* key)
{
    char16_t buffer[kNameBufferUnits] = {};
    if (attributes.getText(key, buffer, sizeof(buffer)) != kResultOk)
        return std::nullopt;
    // Malformed text from the host counts as no name.
    return utf16ToUtf8(buffer, kNameBufferUnits).value_or(std::string());
}

} // namespace

std::string readStreamName(IAttributeStore* attributes)
{
    if (!attributes)
        return {};
    if (auto name = textAttribute(*attributes, "Name"))
        return *name;
    if (auto name = textAttribute(*attributes, "FileName"))
        return *name;
    return {};
}

bool writeProgramState(IO::IStream& stream, IAttributeStore* attributes, ParameterValueMap map, uint32_t chunkId,
                       uint32_t bypassId)
{
    // Ensures that the map has a bypass entry, so size() - 1 below counts the other parameters:
    // ids 0, 1 and bypass 2 give two floats.
    const auto bypassEntry = map.try_emplace(bypassId, 0.0).first;
    LegacyBank bank;
    bank.bypass = bypassEntry->second >= 0.5;
    bank.formatVersion = 0;
    bank.currentProgram = 0;
    ProgramRecord program;
    program.name = readStreamName(attributes);
    program.values.assign(map.size() - 1, 0.0f);
    // The map has no order, so each value is placed by its id; slots without an entry keep 0.
    for (const auto& [id, value] : map)
        if (id < bypassId && id < program.values.size())
            program.values[id] = static_cast<float>(value);
    bank.programs.push_back(std::move(program));
    return writeLegacyProgramData(bank, stream, chunkId);
}

} // namespace LYR3::Processor
