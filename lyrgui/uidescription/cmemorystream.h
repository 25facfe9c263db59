#pragma once
// A stream over memory: either a buffer it owns and grows in steps, or a caller's
// block of fixed size that it never frees. Sizes and positions are 32-bit; nothing
// grows past 2^32 - 1 bytes.
#include <cstdint>
#include <optional>

#include "lyrgui/lib/ireference.h"
#include "lyrgui/uidescription/streams.h"

namespace LYRGUI {

class CMemoryStream : public OutputStream,
                      public InputStream,
                      public SeekableStream,
                      public AtomicReferenceCounted {
public:
    // Binary mode writes texts as a tagged record (code, length, bytes).
    static constexpr uint32_t kBinaryStringCode = 0x73747220; // 'str '

    CMemoryStream(uint32_t initialSize = 1024, uint32_t growth = 1024, bool binaryMode = true,
                  StreamByteOrder byteOrder = LittleEndianByteOrder);
    CMemoryStream(const void* block, uint32_t size, bool binaryMode = true,
                  StreamByteOrder byteOrder = LittleEndianByteOrder);
    ~CMemoryStream() noexcept override;
    CMemoryStream(const CMemoryStream&) = delete;
    CMemoryStream& operator=(const CMemoryStream&) = delete;

    bool writeString(const std::string& text) override;
    uint32_t writeRaw(const void* bytes, uint32_t count) override;
    bool readString(std::string& text) override;
    uint32_t readRaw(void* buffer, uint32_t count) override;
    int64_t seek(int64_t offset, SeekMode mode) override;
    int64_t tell() override { return position; }
    void rewind() override { position = 0; }

    // Text mode: a terminating zero byte at the position.
    bool finishText();

    const uint8_t* getBuffer() const { return buffer; }
    uint32_t getSize() const { return size; }
    uint32_t getCapacity() const { return capacity; }
    bool isBinaryMode() const { return binaryMode; }

    // The capacity that holds required: capacity plus as many growth steps as
    // needed; none past 2^32 - 1.
    static std::optional<uint32_t> grownCapacity(uint32_t capacity, uint32_t growth,
                                                 uint64_t required);

private:
    bool resize(uint64_t required);

    uint8_t* buffer{nullptr};
    uint32_t capacity{0};
    uint32_t size{0};
    uint32_t position{0};
    uint32_t growth{1024};
    bool binaryMode{true};
    bool ownsBuffer{true};
};

} // namespace LYRGUI
