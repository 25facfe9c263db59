/*
 * Tests the unit test suite and the factory that hands suites to a host. A suite is filled by a
 * builder function, then run against a sink that records each message as an entry with its text
 * and an error flag. The tests read the outcome from these entries and from the result of the run;
 * a case fails through an error sent to the sink or through an exception.
 */
#include "framework/unittest/testsuite.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/unittest/unittestfactory.h"
#include "tools/hostobjects/testresultsink.h"

namespace {

using LYR3::Host::TestResultSink;
using LYR3::UnitTest::TestSuite;
using Entry = TestResultSink::Entry;

TestSuite makeSuite(std::vector<std::pair<std::string, TestSuite::TestFunction>> cases) {
    // The builder refers to cases, which ends with this function; that works because the TestSuite
    // constructor runs the builder itself.
    return TestSuite("Suite", [&](TestSuite& s) {
        for (auto& c : cases)
            s.addTest(c.first, c.second);
    });
}

TEST(TestSuite, ReportsEachCaseWithItsErrorsInOrder) {
    TestSuite suite = makeSuite({
        {"A", [](const TestSuite&) {}},
        {"B",
         [](const TestSuite& s) {
             LYR3::UnitTest::expectEqual(1, 2, "x", "y", s, "first: ");
             LYR3::UnitTest::expectEqual(3, 3, "x", "y", s, "never: ");
             // A failed comparison doesn't end the case: this second error is recorded too, and
             // the equal pair before it leaves no entry.
             LYR3::UnitTest::expectEqual(-4, 5, "x", "y", s, "second: ");
         }},
        {"C", [](const TestSuite&) {}},
    });
    auto sink = TestResultSink::make();
    EXPECT_FALSE(suite.run(sink.get()));
    const std::vector<Entry> expected{
        {false, "* A"},  {false, "-- OK"},    {false, "* B"},  {true, "first: 1 != 2"},
        {true, "second: -4 != 5"}, {false, "-- FAILED"}, {false, "* C"}, {false, "-- OK"},
    };
    EXPECT_EQ(sink->entries(), expected);
}

TEST(TestSuite, ExpectEqualNamesLocationAndBothValues) {
    TestSuite suite = makeSuite({{"E", [](const TestSuite& s) {
                                      LYR3::UnitTest::expectEqual(66, 65, "left", "right", s, "P");
                                  }}});
    auto sink = TestResultSink::make();
    suite.run(sink.get());
    ASSERT_EQ(sink->errorCount(), 1u);
    // The message is the prefix and the two values; left and right don't appear in it. Entry 0 is
    // the line with the case's name.
    EXPECT_EQ(sink->entries()[1].text, "P66 != 65");
}

TEST(TestSuite, ExceptionsFailTheirCaseAndTheRunGoesOn) {
    TestSuite suite = makeSuite({
        {"Throws", [](const TestSuite&) { throw std::runtime_error("M"); }},
        {"Empty", TestSuite::TestFunction{}},
        {"Foreign", [](const TestSuite&) { throw 42; }},
        {"Passes", [](const TestSuite&) {}},
    });
    auto sink = TestResultSink::make();
    EXPECT_FALSE(suite.run(sink.get()));
    const auto& e = sink->entries();
    // Each of the three failing cases gives its name, one error and the closing line, and the
    // passing one gives two entries: 3 * 3 + 2 = 11.
    ASSERT_EQ(e.size(), 11u);
    EXPECT_EQ(e[1], (Entry{true, "M"}));
    EXPECT_EQ(e[2], (Entry{false, "-- FAILED"}));
    EXPECT_EQ(e[3], (Entry{false, "* Empty"}));
    // Just the flag is checked, as the text of std::bad_function_call depends on the standard
    // library.
    EXPECT_TRUE(e[4].error);
    EXPECT_EQ(e[5], (Entry{false, "-- FAILED"}));
    EXPECT_TRUE(e[7].error);
    EXPECT_EQ(e[8], (Entry{false, "-- FAILED"}));
    EXPECT_EQ(e[10], (Entry{false, "-- OK"}));
}

TEST(TestSuite, RunWithoutSinkCountsEveryCaseAsPassed) {
    TestSuite suite = makeSuite({{"F", [](const TestSuite& s) { LYR3::UnitTest::expectEqual(1, 2, "a", "b", s, ""); }}});
    // expectEqual reaches the outcome through the sink alone: without one the mismatch goes
    // nowhere and the case passes.
    EXPECT_TRUE(suite.run(nullptr));
    // A later run with a sink reports the failure: no sink is kept from before.
    auto sink = TestResultSink::make();
    EXPECT_FALSE(suite.run(sink.get()));
}

TEST(TestSuite, DefaultHooksAndNeverDestroyedCounting) {
    TestSuite suite = makeSuite({});
    EXPECT_TRUE(suite.setup());
    EXPECT_TRUE(suite.teardown());
    EXPECT_EQ(suite.description(), nullptr);
    EXPECT_EQ(suite.addRef(), 1000u);
    EXPECT_EQ(suite.release(), 1000u);
    EXPECT_TRUE(suite.run(nullptr));
}

TEST(TestSuite, EmptyBuilderThrowsBadFunctionCall) {
    EXPECT_THROW(TestSuite("S", TestSuite::Builder{}), std::bad_function_call);
}

TEST(UnitTestFactory, HandsOneTestPerSuiteInOrder) {
    LYR3::UnitTest::Factory factory;
    factory.addSuite(TestSuite("First", [](TestSuite& s) { s.addTest("a", [](const TestSuite&) {}); }));
    factory.addSuite(TestSuite("Second", [](TestSuite&) {}));
    // Declared after factory, so it is destroyed first and drops its tests while the suites still
    // exist.
    auto collection = LYR3::Host::TestCollection::make();
    EXPECT_EQ(factory.createTests(nullptr, collection.get()), LYR3::kResultOk);
    ASSERT_EQ(collection->tests().size(), 2u);
    EXPECT_EQ(collection->tests()[0].name, "First");
    EXPECT_EQ(collection->tests()[1].name, "Second");
    // The suites stay where they are while the host holds them.
    factory.addSuite(TestSuite("Third", [](TestSuite&) {}));
    // This pointer was handed out before Third was added; storage that moves its elements as it
    // grows would leave it dangling.
    LYR3::ITest* first = collection->tests()[0].test.get();
    void* asTest = nullptr;
    ASSERT_EQ(first->queryInterface(LYR3::ITest::iid, &asTest), LYR3::kResultOk);
    EXPECT_EQ(asTest, first);
    auto sink = TestResultSink::make();
    EXPECT_TRUE(first->run(sink.get()));
    EXPECT_EQ(sink->entries().front().text, "* a");
    EXPECT_EQ(factory.createTests(nullptr, nullptr), LYR3::kInvalidArgument);
}

} // namespace
