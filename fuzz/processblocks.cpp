// Every effect's processor under a host that sends whatever it likes, from the fuzzer's
// bytes: the first picks the effect and the sample type.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz/fuzzeffects.h"
#include "tests/support/hostilehost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const Fuzz::EffectClasses& classes = Fuzz::kEffects[(data[0] & 0x0f) % Fuzz::kEffectCount];
    if (const char* failure = LYR3::Testing::runHostileSession(classes.processor, data, size)) {
        std::fputs(failure, stderr);
        __builtin_trap();
    }
    return 0;
}
