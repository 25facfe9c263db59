#pragma once
// Content providers over a caller's block of memory and over an input stream.
#include <cstdint>

#include "lyrgui/uidescription/cmemorystream.h"
#include "lyrgui/uidescription/icontentprovider.h"

namespace LYRGUI {

// The block must outlive the provider.
class MemoryContentProvider : public CMemoryStream, public IContentProvider {
public:
    MemoryContentProvider(const void* block, uint32_t size);

    uint32_t readRawData(char* buffer, uint32_t count) override;
    void rewind() override;
};

// The stream is not owned and must outlive the provider. Only a seekable stream
// rewinds, to where it stood when the provider was made.
class InputStreamContentProvider : public IContentProvider {
public:
    explicit InputStreamContentProvider(InputStream& stream);

    uint32_t readRawData(char* buffer, uint32_t count) override;
    void rewind() override;

private:
    InputStream& stream;
    SeekableStream* seekable{nullptr};
    int64_t startPos{0};
};

} // namespace LYRGUI
