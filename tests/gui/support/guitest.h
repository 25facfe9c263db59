#pragma once
// The fixture of GUI tests: the library started on the test platform, with every
// assertion report recorded. A test that expects reports takes them; any report
// left at the end fails the test.
#include <gtest/gtest.h>

#include "lyrgui/lib/platform/platformfactory.h"
#include "tests/gui/support/assertionrecorder.h"
#include "tests/gui/support/testplatformfactory.h"

namespace LYRGUI::TestPlatform {

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TestPlatformFactory& platform() { return TestPlatformFactory::get(); }
    std::vector<std::string> takeAssertions() { return AssertionRecorder::takeConditions(); }

private:
    PlatformFactoryCreator previousCreator{nullptr};
};

} // namespace LYRGUI::TestPlatform
