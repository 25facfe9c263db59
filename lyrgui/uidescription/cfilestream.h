#pragma once
// A file of the C runtime as input, output and seekable stream. Opened once; the
// destructor closes it.
#include <cstdint>
#include <cstdio>

#include "lyrgui/lib/ireference.h"
#include "lyrgui/uidescription/streams.h"

namespace LYRGUI {

class CFileStream : public OutputStream,
                    public InputStream,
                    public SeekableStream,
                    public AtomicReferenceCounted {
public:
    enum Mode : int32_t {
        kReadMode = 1 << 0,
        kWriteMode = 1 << 1,
        kTruncateMode = 1 << 2,
        // Written texts end with a zero byte.
        kNullTerminatedStrings = 1 << 3,
    };

    CFileStream() = default;
    ~CFileStream() noexcept override;
    CFileStream(const CFileStream&) = delete;
    CFileStream& operator=(const CFileStream&) = delete;

    // A UTF-8 path. False when a file is open already or it cannot be opened;
    // writing without truncating appends.
    bool openFile(const char* path, int32_t mode, StreamByteOrder byteOrder = LittleEndianByteOrder);
    bool isEndOfFile() const;
    // False when the last buffered bytes could not be written; the stream is then
    // closed all the same.
    bool closeFile();

    bool writeString(const std::string& text) override;
    uint32_t writeRaw(const void* bytes, uint32_t count) override;
    bool readString(std::string& text) override;
    uint32_t readRaw(void* buffer, uint32_t count) override;
    int64_t seek(int64_t offset, SeekMode mode) override;
    int64_t tell() override;
    void rewind() override;

private:
    std::FILE* file{nullptr};
    int32_t openMode{0};
};

} // namespace LYRGUI
