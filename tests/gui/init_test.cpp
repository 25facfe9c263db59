// Start-up and shut-down, the platform factory swap and the assertion hook.
#include <gtest/gtest.h>

#include <stdexcept>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/init.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "tests/gui/support/assertionrecorder.h"
#include "tests/gui/support/testplatformfactory.h"

namespace LYRGUI::TestPlatform {
namespace {

// Each test runs with a recording assertion handler and with the test factory's creator in place
// of the usual one, and has to end with no factory alive.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AssertionRecorder::install();
        // Setting a creator returns the one it replaces, which TearDown puts back.
        previousCreator = setPlatformFactoryCreator(&TestPlatformFactory::create);
    }
    void TearDown() override
    {
        // The callback may have captured locals of a test body that has already returned, and the
        // deletion of a left-over factory below would call it.
        TestPlatformFactory::onDestroy = nullptr;
        // Leave no factory behind, whatever the test did.
        setAssertionHandler(nullptr);
        // Installing an empty holder removes whatever factory is still there, without the report
        // that exitPlatform makes when there is none.
        std::unique_ptr<IPlatformFactory> none;
        setPlatformFactory(std::move(none));
        cleanupStandardFonts();
        setPlatformFactoryCreator(previousCreator);
        EXPECT_EQ(TestPlatformFactory::liveCount(), 0);
    }
    PlatformFactoryCreator previousCreator{nullptr};
};

TEST_F(StartupTest, GetPlatformFactoryBeforeStartUpReportsOnceAndAnswersNull)
{
    EXPECT_EQ(getPlatformFactory(), nullptr);
    // Taking the reports also empties the recorder, so later checks see new ones only.
    const auto reports = AssertionRecorder::take();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].condition, "gPlatformFactory");
    EXPECT_FALSE(reports[0].hasMessage);
    EXPECT_FALSE(reports[0].line.empty());
}

TEST_F(StartupTest, SecondInitPlatformInstallsTheNewFactoryBeforeDeletingTheOld)
{
    // Only the address matters: it is handed through to the factory and compared, never read.
    int dummyInstance = 0;
    initPlatform(&dummyInstance);
    // Serial numbers tell the factories apart, where addresses could be reused after a deletion.
    const int firstSerial = TestPlatformFactory::get().getSerial();
    EXPECT_EQ(TestPlatformFactory::get().getInstance(), &dummyInstance);
    EXPECT_TRUE(AssertionRecorder::empty());

    // The callback runs while a factory is being destroyed and notes which one is installed at
    // that moment. The start value -1 would remain if the first were never destroyed.
    int installedWhenFirstDied = -1;
    TestPlatformFactory::onDestroy = [&](TestPlatformFactory& dying) {
        if (dying.getSerial() == firstSerial)
            installedWhenFirstDied = TestPlatformFactory::get().getSerial();
    };
    initPlatform(nullptr);
    // The second start-up is reported, but it still goes ahead and replaces the factory.
    EXPECT_EQ(AssertionRecorder::takeConditions(), std::vector<std::string>{"!gPlatformFactory"});
    EXPECT_EQ(TestPlatformFactory::liveCount(), 1);
    EXPECT_NE(TestPlatformFactory::get().getSerial(), firstSerial);
    EXPECT_EQ(installedWhenFirstDied, TestPlatformFactory::get().getSerial());
    exitPlatform();
}

TEST_F(StartupTest, SecondExitPlatformReportsAndChangesNothing)
{
    initPlatform(nullptr);
    exitPlatform();
    EXPECT_TRUE(AssertionRecorder::empty());
    EXPECT_EQ(TestPlatformFactory::liveCount(), 0);
    // The first exit was silent and deleted the factory; this one finds none, reports it and has
    // nothing to delete.
    exitPlatform();
    EXPECT_EQ(AssertionRecorder::takeConditions(), std::vector<std::string>{"gPlatformFactory"});
}

TEST_F(StartupTest, ThrowingHandlerPropagatesOutOfTheAssertingOperation)
{
    // The handler captures nothing, so it can be passed as a plain function. The exception copies
    // the condition text, which is then checked where it is caught.
    setAssertionHandler([](const char*, const char*, const char* condition, const char*) {
        throw std::runtime_error(condition);
    });
    try {
        getPlatformFactory();
        FAIL() << "getPlatformFactory returned";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "gPlatformFactory");
    }
}

TEST_F(StartupTest, WithoutHandlerReportingDoesNothing)
{
    setAssertionHandler(nullptr);
    EXPECT_FALSE(hasAssertionHandler());
    reportAssertion("file", "1", "condition", nullptr);
    EXPECT_EQ(getPlatformFactory(), nullptr);
    AssertionRecorder::install();
    EXPECT_TRUE(hasAssertionHandler());
    // The two calls made without a handler were dropped, not kept for the next one.
    EXPECT_TRUE(AssertionRecorder::empty());
}

TEST_F(StartupTest, ReportPassesTheFourTextsUnchanged)
{
    reportAssertion("lib/file", "42", "a == b", "why");
    const auto reports = AssertionRecorder::take();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].file, "lib/file");
    EXPECT_EQ(reports[0].line, "42");
    EXPECT_EQ(reports[0].condition, "a == b");
    // This flag tells a text from a null message: it is false for the assertion without a message
    // in the first test.
    EXPECT_TRUE(reports[0].hasMessage);
    EXPECT_EQ(reports[0].message, "why");
}

TEST_F(StartupTest, SetPlatformFactoryTakesOverTheHolderAndDeletesThePrevious)
{
    initPlatform(nullptr);
    const int firstSerial = TestPlatformFactory::get().getSerial();
    std::unique_ptr<IPlatformFactory> holder = TestPlatformFactory::create(nullptr);
    // Noted before the move, because the holder is empty afterwards.
    IPlatformFactory* handed = holder.get();
    setPlatformFactory(std::move(holder));
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(getPlatformFactory(), handed);
    EXPECT_NE(TestPlatformFactory::get().getSerial(), firstSerial);
    // Two factories were made and one is alive, so the replaced one was deleted.
    EXPECT_EQ(TestPlatformFactory::liveCount(), 1);
    exitPlatform();
}

TEST_F(StartupTest, WithoutCreatorNoFactoryExists)
{
    setPlatformFactoryCreator(nullptr);
    initPlatform(nullptr);
    EXPECT_EQ(getPlatformFactory(), nullptr);
    // Starting up and then asking for the factory give one report between them.
    EXPECT_EQ(AssertionRecorder::takeConditions(), std::vector<std::string>{"gPlatformFactory"});
}

TEST_F(StartupTest, LibraryStartsFontsAfterTheFactoryAndReleasesThemBeforeIt)
{
    initGuiLibrary(nullptr);
    for (int i = 0; i < kNumStandardFonts; ++i)
        EXPECT_NE(getStandardFont(static_cast<StandardFont>(i)), nullptr);
    // Make a platform font so that releasing the fonts reaches the factory's objects.
    ASSERT_NE(getStandardFont(StandardFont::System)->getFontPainter(), nullptr);

    // Asked from inside the factory's destruction, a null system font shows that the fonts were
    // released while the factory still existed.
    bool fontsGoneFirst = false;
    TestPlatformFactory::onDestroy = [&](TestPlatformFactory&) {
        fontsGoneFirst = getStandardFont(StandardFont::System) == nullptr;
    };
    exitGuiLibrary();
    EXPECT_TRUE(fontsGoneFirst);
    EXPECT_EQ(TestPlatformFactory::liveCount(), 0);
    EXPECT_TRUE(AssertionRecorder::empty());

    // A later start-up starts afresh.
    initGuiLibrary(nullptr);
    EXPECT_NE(getStandardFont(StandardFont::Symbol), nullptr);
    exitGuiLibrary();
    EXPECT_TRUE(AssertionRecorder::empty());
}

TEST_F(StartupTest, ShutDownWithoutStartUpReportsOnce)
{
    // Shutting down the whole library passes through the same check as exitPlatform and gives a
    // single report, even though the fonts were never started either.
    exitGuiLibrary();
    EXPECT_EQ(AssertionRecorder::takeConditions(), std::vector<std::string>{"gPlatformFactory"});
}

} // namespace
} // namespace LYRGUI::TestPlatform
