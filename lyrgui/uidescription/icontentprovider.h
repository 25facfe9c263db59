#pragma once
// Where the document parsers pull their bytes from; rewinding lets a second parser
// try the same bytes after the first gave up.
#include <cstdint>

namespace LYRGUI {

class IContentProvider {
public:
    // 0 at the end; streamError passes through from a stream.
    virtual uint32_t readRawData(char* buffer, uint32_t count) = 0;
    virtual void rewind() = 0;
    virtual ~IContentProvider() noexcept = default;
};

} // namespace LYRGUI
