/*
 * Writes and reads a tagged list of parameter id and value pairs. Both writer overloads go through
 * one template, so a vector and a map give the same layout, and the reader takes the fields back
 * in that order.
 */
#include "framework/state/frameworkstaterecord.h"

#include "framework/io/byteorderstream.h"

namespace LYR3 {

namespace {

template <class Pairs>
bool writePairs(IO::IStream& stream, const Pairs& values)
{
    IO::LittleEndianStream out(stream);
    // A short write fails too. The argument's type sets the field width, hence the 64-bit cast of
    // the count: two pairs take 4 + 8 + 2 * 12 = 36 bytes.
    auto put = [&](auto v) {
        const IO::StreamResult r = out.write(v);
        return r.ok() && r.value == static_cast<int64_t>(sizeof(v));
    };
    if (!put(kFrameworkStateTag) || !put(static_cast<uint64_t>(values.size())))
        return false;
    for (const auto& [id, value] : values)
        if (!put(id) || !put(value))
            return false;
    return true;
}

} // namespace

bool writeFrameworkStateRecord(IO::IStream& stream, const std::vector<std::pair<uint32_t, double>>& pairs)
{
    return writePairs(stream, pairs);
}

bool writeFrameworkStateRecord(IO::IStream& stream, const ParameterValueMap& values)
{
    return writePairs(stream, values);
}

std::optional<ParameterValueMap> readFrameworkStateRecord(IO::IStream& stream)
{
    IO::LittleEndianStream in(stream);
    uint32_t tag = 0;
    uint64_t count = 0;
    if (!in.read(tag).ok() || tag != kFrameworkStateTag || !in.read(count).ok())
        return std::nullopt;
    ParameterValueMap values;
    for (uint64_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        double value = 0.0;
        if (!in.read(id).ok() || !in.read(value).ok())
            return std::nullopt;
        values[id] = value;
    }
    return values;
}

} // namespace LYR3
