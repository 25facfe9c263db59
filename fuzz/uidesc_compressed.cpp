// Compressed documents from arbitrary bytes (the magic and a zlib stream of either
// form); every tree read writes back in each form.
#include "fuzz/uidescroundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto tree = UIDescFuzz::readCompressed(bytes);
    UIDescFuzz::checkRoundTrips(tree);
    UIDescFuzz::buildEveryTemplate(tree);
    return 0;
}
