#pragma once
// A description stored as an 8-byte magic and a zlib stream of its plain text. It
// reads the plain form as well, and saves compressed with a plain copy beside.
#include <cstdint>
#include <string_view>

#include "lyrgui/uidescription/uidescription.h"

namespace LYRGUI {

class CompressedUIDescription : public UIDescription {
public:
    // Further bits of the save flags.
    enum CompressedSaveFlags : int32_t {
        kNoPlainCopy = 0x10,
        kWriteCompressed = 0x20,
    };

    explicit CompressedUIDescription(const ResourceDescription& resource);

    // A compressed document that does not read fails the load: no plain reading of
    // the same bytes follows.
    bool load() override;
    bool loadCompressed(InputStream& stream);
    // Each file goes under a temporary name and replaces the old one once whole.
    bool writeToFile(std::string_view fileName, int32_t flags, void* saveContext = nullptr) override;

    bool isCompressed() const { return compressed; }

private:
    enum class Outcome { NotCompressed, Loaded, Failed };
    Outcome readCompressed(InputStream& stream);

    bool compressed{false};
    int32_t compressionLevel{1};
};

} // namespace LYRGUI
