/*
 * Moves fixed-size numbers between memory and a stream's raw bytes, reversing them when the stream
 * is not little-endian. The typed calls of both stream classes end in two templates that count
 * anything but a full-size transfer as failure.
 */
#include "lyrgui/uidescription/streams.h"

#include <algorithm>
#include <cstring>

namespace LYRGUI {
namespace {

template <typename T>
void reverseBytes(T& value)
{
    auto* bytes = reinterpret_cast<unsigned char*>(&value);
    std::reverse(bytes, bytes + sizeof(T));
}

} // namespace

template <typename T>
bool OutputStream::writeValue(T value)
{
    // value is the function's own copy, so the swap never reaches the caller's variable.
    if (byteOrder != LittleEndianByteOrder)
        reverseBytes(value);
    return writeRaw(&value, sizeof(T)) == sizeof(T);
}

template <typename T>
bool InputStream::readValue(T& value)
{
    // Covers a short read and streamError alike, since neither equals sizeof(T).
    if (readRaw(&value, sizeof(T)) != sizeof(T))
        return false;
    if (byteOrder != LittleEndianByteOrder)
        reverseBytes(value);
    return true;
}

bool InputStream::readZeroTerminatedText(std::string& text)
{
    text.clear();
    char c = 0;
    while (readRaw(&c, 1) == 1 && c != 0)
        text += c;
    return true;
}

// The template bodies are visible only here, so each type the header's inline calls use needs its
// instantiation in this list.
template bool OutputStream::writeValue(int8_t);
template bool OutputStream::writeValue(uint8_t);
template bool OutputStream::writeValue(int16_t);
template bool OutputStream::writeValue(uint16_t);
template bool OutputStream::writeValue(int32_t);
template bool OutputStream::writeValue(uint32_t);
template bool OutputStream::writeValue(int64_t);
template bool OutputStream::writeValue(uint64_t);
template bool OutputStream::writeValue(double);
template bool InputStream::readValue(int8_t&);
template bool InputStream::readValue(uint8_t&);
template bool InputStream::readValue(int16_t&);
template bool InputStream::readValue(uint16_t&);
template bool InputStream::readValue(int32_t&);
template bool InputStream::readValue(uint32_t&);
template bool InputStream::readValue(int64_t&);
template bool InputStream::readValue(uint64_t&);
template bool InputStream::readValue(double&);

} // namespace LYRGUI
