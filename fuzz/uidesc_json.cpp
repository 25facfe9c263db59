// The JSON reader from arbitrary bytes; every tree it gives writes back in each form
// and builds its templates.
#include "fuzz/uidescroundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto tree = UIDescFuzz::read(UIDescFuzz::Form::JsonIndented, text);
    UIDescFuzz::checkRoundTrips(tree);
    UIDescFuzz::buildEveryTemplate(tree);
    return 0;
}
