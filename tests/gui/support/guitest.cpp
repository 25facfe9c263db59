/*
 * Starts the library on the test platform before each test and undoes the steps in reverse
 * afterwards, so the recorder is still installed while the library exits.
 */
#include "tests/gui/support/guitest.h"

#include "lyrgui/lib/init.h"

namespace LYRGUI::TestPlatform {

void GuiTest::SetUp()
{
    AssertionRecorder::install();
    previousCreator = setPlatformFactoryCreator(&TestPlatformFactory::create);
    initGuiLibrary(nullptr);
}

void GuiTest::TearDown()
{
    exitGuiLibrary();
    setPlatformFactoryCreator(previousCreator);
    // Checked after the exit, so reports raised during shutdown fail the test too.
    EXPECT_TRUE(AssertionRecorder::empty()) << "unexpected assertion: "
                                            << (AssertionRecorder::empty()
                                                    ? std::string()
                                                    : AssertionRecorder::take().front().condition);
    AssertionRecorder::uninstall();
}

} // namespace LYRGUI::TestPlatform
