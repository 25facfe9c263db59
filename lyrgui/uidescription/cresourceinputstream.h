#pragma once
// An input stream over a resource that the platform opens: a file of the resource
// folder, or a module resource when no resource folder is set. Opened once.
#include <memory>

#include "lyrgui/lib/resourcedescription.h"
#include "lyrgui/uidescription/streams.h"

namespace LYRGUI {

class IPlatformResourceInputStream;

class CResourceInputStream : public InputStream, public SeekableStream {
public:
    explicit CResourceInputStream(StreamByteOrder byteOrder = LittleEndianByteOrder);
    ~CResourceInputStream() noexcept override;

    bool openResource(const ResourceDescription& resource);

    // Texts are not read from resources.
    bool readString(std::string& text) override;
    uint32_t readRaw(void* buffer, uint32_t count) override;
    int64_t seek(int64_t offset, SeekMode mode) override;
    int64_t tell() override;
    void rewind() override;

private:
    std::unique_ptr<IPlatformResourceInputStream> platformStream;
};

} // namespace LYRGUI
