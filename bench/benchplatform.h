#pragma once
// The tests' recording platform (fixed-width fonts, frames whose view layers record and
// draw nothing, gradients and bitmaps in memory) for the length of a case.
#include <malloc.h>

#include <cstddef>

#include "lyrgui/lib/init.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "tests/gui/support/testplatformfactory.h"

namespace Bench {

class BenchPlatform {
public:
    BenchPlatform() : previous(LYRGUI::setPlatformFactoryCreator(&LYRGUI::TestPlatform::TestPlatformFactory::create))
    {
        LYRGUI::initGuiLibrary(nullptr);
    }
    ~BenchPlatform()
    {
        LYRGUI::exitGuiLibrary();
        LYRGUI::setPlatformFactoryCreator(previous);
    }
    BenchPlatform(const BenchPlatform&) = delete;
    BenchPlatform& operator=(const BenchPlatform&) = delete;

private:
    LYRGUI::PlatformFactoryCreator previous;
};

// Bytes the process holds on its heap now: small blocks and mapped ones.
inline size_t heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace Bench
