#pragma once
// Inflating and deflating streams (zlib framing) over another stream, and a content
// provider that presents an inflated stream to the document parsers.
#include <cstdint>
#include <memory>
#include <string>

#include "lyrgui/uidescription/icontentprovider.h"
#include "lyrgui/uidescription/streams.h"

namespace LYRGUI {

// Opens once; the source is not owned.
class ZLibInputStream : public InputStream {
public:
    ZLibInputStream();
    ~ZLibInputStream() noexcept override;
    ZLibInputStream(const ZLibInputStream&) = delete;
    ZLibInputStream& operator=(const ZLibInputStream&) = delete;

    // Reads the first bytes of the source and starts inflating them.
    bool open(InputStream& source);

    // Texts are never read from a compressed stream.
    bool readString(std::string& text) override;
    // Fewer bytes at the end of the stream; streamError for damaged or cut data.
    uint32_t readRaw(void* buffer, uint32_t size) override;

private:
    struct Inflater;
    std::unique_ptr<Inflater> inflater;
    InputStream* source{nullptr};
    uint8_t input[4096];
};

// Opens once and is closed again by finish; the target is not owned.
class ZLibOutputStream : public OutputStream {
public:
    ZLibOutputStream();
    // Finishes.
    ~ZLibOutputStream() noexcept override;
    ZLibOutputStream(const ZLibOutputStream&) = delete;
    ZLibOutputStream& operator=(const ZLibOutputStream&) = delete;

    bool open(OutputStream& target, int32_t compressionLevel);
    bool writeString(const std::string& text) override;
    uint32_t writeRaw(const void* bytes, uint32_t size) override;
    // Writes the rest of the compressed data; true when the target took it all.
    bool finish();

private:
    struct Deflater;
    std::unique_ptr<Deflater> deflater;
    OutputStream* target{nullptr};
    uint8_t output[4096];
};

// Each open and rewind inflates the source again from where it stood when the
// provider was made; only a seekable source rewinds.
class ZLibInputContentProvider : public IContentProvider {
public:
    explicit ZLibInputContentProvider(InputStream& source);
    ~ZLibInputContentProvider() noexcept override;

    bool open();
    uint32_t readRawData(char* buffer, uint32_t count) override;
    void rewind() override;

private:
    InputStream& source;
    std::unique_ptr<ZLibInputStream> stream;
    int64_t startPosition{0};
};

} // namespace LYRGUI
