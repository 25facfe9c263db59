#pragma once
// The byte streams the UI description reads and writes its documents through, with
// typed values in a byte order chosen per stream.
#include <cstdint>
#include <string>

namespace LYRGUI {

enum StreamByteOrder : int32_t {
    BigEndianByteOrder = 0,
    // The order values have in memory; every value but this one reads as big-endian.
    LittleEndianByteOrder = 1,
};

enum SeekMode : int32_t {
    SeekSet = 0,
    SeekCurrent = 1,
    SeekEnd = 2,
};

// What readRaw and writeRaw answer when no transfer is possible at all.
inline constexpr uint32_t streamError = 0xFFFFFFFFu;

class OutputStream {
public:
    explicit OutputStream(StreamByteOrder byteOrder = LittleEndianByteOrder) : byteOrder(byteOrder) {}
    virtual ~OutputStream() noexcept = default;

    virtual bool writeString(const std::string& text) = 0;
    virtual uint32_t writeRaw(const void* bytes, uint32_t count) = 0;

    bool writeInt8(int8_t value) { return writeValue(value); }
    bool writeUInt8(uint8_t value) { return writeValue(value); }
    bool writeInt16(int16_t value) { return writeValue(value); }
    bool writeUInt16(uint16_t value) { return writeValue(value); }
    bool writeInt32(int32_t value) { return writeValue(value); }
    bool writeUInt32(uint32_t value) { return writeValue(value); }
    bool writeInt64(int64_t value) { return writeValue(value); }
    bool writeUInt64(uint64_t value) { return writeValue(value); }
    bool writeDouble(double value) { return writeValue(value); }

    StreamByteOrder getByteOrder() const { return byteOrder; }

protected:
    void setByteOrder(StreamByteOrder order) { byteOrder = order; }

private:
    template <typename T>
    bool writeValue(T value);

    StreamByteOrder byteOrder;
};

class InputStream {
public:
    explicit InputStream(StreamByteOrder byteOrder = LittleEndianByteOrder) : byteOrder(byteOrder) {}
    virtual ~InputStream() noexcept = default;

    virtual bool readString(std::string& text) = 0;
    // Fewer bytes than asked at the end of the data.
    virtual uint32_t readRaw(void* buffer, uint32_t count) = 0;

    // False when fewer bytes arrive; the target must then not be used.
    bool readInt8(int8_t& value) { return readValue(value); }
    bool readUInt8(uint8_t& value) { return readValue(value); }
    bool readInt16(int16_t& value) { return readValue(value); }
    bool readUInt16(uint16_t& value) { return readValue(value); }
    bool readInt32(int32_t& value) { return readValue(value); }
    bool readUInt32(uint32_t& value) { return readValue(value); }
    bool readInt64(int64_t& value) { return readValue(value); }
    bool readUInt64(uint64_t& value) { return readValue(value); }
    bool readDouble(double& value) { return readValue(value); }

    StreamByteOrder getByteOrder() const { return byteOrder; }

protected:
    void setByteOrder(StreamByteOrder order) { byteOrder = order; }
    // Reads bytes up to a zero byte (consumed, not kept) or the end of the data.
    bool readZeroTerminatedText(std::string& text);

private:
    template <typename T>
    bool readValue(T& value);

    StreamByteOrder byteOrder;
};

class SeekableStream {
public:
    virtual ~SeekableStream() noexcept = default;
    // The new position, or -1.
    virtual int64_t seek(int64_t offset, SeekMode mode) = 0;
    // The current position, or -1.
    virtual int64_t tell() = 0;
    virtual void rewind() = 0;
};

} // namespace LYRGUI
