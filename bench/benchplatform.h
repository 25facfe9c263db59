#pragma once
// The tests' recording platform (fixed-width fonts, frames whose view layers record and
// draw nothing, gradients and bitmaps in memory) for the length of a case.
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

} // namespace Bench
