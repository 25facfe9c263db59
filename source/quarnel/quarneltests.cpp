// Quarnel's unit test, run by the host through the bundle's test class: the Sample
// Divider's square-law conversion (plain = round(x^2 * 64) + 1, normalized =
// sqrt((plain - 1) / 64)) takes every divider from 1 to 65 back to itself. The test
// recomputes both formulas; it does not call the controller.
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>

#include "framework/base/saturate.h"
#include "framework/module/moduleinit.h"
#include "framework/unittest/testsuite.h"
#include "framework/unittest/unittestfactory.h"

namespace Corvane::Lyr::Quarnel {

namespace {

// Errors read like a compiler's message for the check's line, so an IDE can jump to it.
const std::string& checkLocation() {
    static const std::string location = std::string(__FILE__) + ":33: error: ";
    return location;
}

void sampleDividerToNormTest(const LYR3::UnitTest::TestSuite& suite) {
    for (int32_t i = 1; i <= 65; ++i) {
        // 0.015625 = 1/64.
        const double n = (i - 1) * 0.015625;
        const double d = std::sqrt(n);
        // Rounds halves away from zero.
        const int32_t c = saturatingRound(d * d * 64.0) + 1;
        // The check below is the line that checkLocation names.
        LYR3::UnitTest::expectEqual(c, i, "c", "i", suite, checkLocation().c_str());
    }
}

// Registered once per process: a new InitDll after a full ExitDll finds the suite there.
const LYR3::ModuleInitRegistration quarnelTestsInitRegistration(
    [] {
        static std::once_flag registered;
        std::call_once(registered, [] {
            LYR3::UnitTest::Factory::instance().addSuite(LYR3::UnitTest::TestSuite(
                "QuarnelTests", [](LYR3::UnitTest::TestSuite& suite) {
                    suite.addTest("SampleDividerToNormTest", sampleDividerToNormTest);
                }));
        });
    },
    0x7fffffff);

} // namespace

} // namespace Corvane::Lyr::Quarnel
