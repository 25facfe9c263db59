/*
 * Runs a list of named test functions and reports each result to a sink. The builder fills the
 * list during construction; run() then calls the cases in the order they were added, and a case
 * fails when it reports an error through addError or throws. The sink and the failure flag are
 * members because the cases reach them through the suite they are handed, so both belong to the
 * run in progress.
 */
#include "framework/unittest/testsuite.h"

#include <exception>
#include <optional>

#include "framework/base/textconvert.h"

namespace LYR3::UnitTest {

namespace {

// A text that does not convert must still reach the sink as something readable.
std::u16string toSinkText(StringView text) {
    std::optional<std::u16string> converted = utf8ToUtf16(text);
    return converted ? std::move(*converted) : std::u16string(u"(text not valid UTF-8)");
}

} // namespace

// The builder runs in the body, when all members are already initialised, so it can call addTest
// on the suite.
TestSuite::TestSuite(std::string name, const Builder& builder) : name_(std::move(name)) { builder(*this); }

TestSuite::TestSuite(TestSuite&& other) noexcept
    : name_(std::move(other.name_)),
      setup_(std::move(other.setup_)),
      cases_(std::move(other.cases_)),
      teardown_(std::move(other.teardown_)),
      sink_(other.sink_),
      failed_(other.failed_) {}

TestSuite::~TestSuite() = default;

// A missing hook counts as success and a throwing one as failure; the exception does not reach the
// caller.
bool TestSuite::setup() {
    try {
        return setup_ ? setup_() : true;
    } catch (...) {
        return false;
    }
}

bool TestSuite::teardown() {
    try {
        return teardown_ ? teardown_() : true;
    } catch (...) {
        return false;
    }
}

const char16_t* TestSuite::description() { return nullptr; }

void TestSuite::addTest(std::string name, TestFunction function) {
    cases_.push_back({std::move(name), std::move(function)});
}

void TestSuite::message(StringView text) const {
    if (sink_)
        sink_->addMessage(toSinkText(text).c_str());
}

// Cases hold a const suite, which is why failed_ is mutable.
void TestSuite::addError(StringView text) const {
    if (!sink_)
        return;
    sink_->addErrorMessage(toSinkText(text).c_str());
    failed_ = true;
}

// A failing case does not stop the ones after it; the result is true only when none failed, and so
// also for an empty suite.
bool TestSuite::run(ITestResultSink* sink) {
    bool result = true;
    sink_ = sink;
    for (const Case& c : cases_) {
        // Cleared for each case, so that one failure does not mark the next case as well.
        failed_ = false;
        try {
            message("* " + c.name);
            try {
                c.function(*this);
            } catch (const std::exception& e) {
                addError(e.what());
            } catch (...) {
                // Nothing may escape into the host; a foreign exception fails the case.
                addError("unknown exception");
            }
            const bool passed = !failed_;
            if (!passed)
                result = false;
            message(passed ? "-- OK" : "-- FAILED");
        } catch (...) {
            // Building a report text ran out of memory: the case cannot count as passed.
            result = false;
        }
    }
    // The sink is kept only for the length of the run; a later message finds none and is dropped.
    sink_ = nullptr;
    return result;
}

void expectEqual(int32_t left, int32_t right, const char* /*leftText*/, const char* /*rightText*/,
                 const TestSuite& suite, const char* location) {
    if (left == right)
        return;
    // With the location "a: ", comparing 2 and 3 reports "a: 2 != 3"; a null location adds
    // nothing.
    suite.addError(std::string(location ? location : "") + std::to_string(left) + " != " + std::to_string(right));
}

} // namespace LYR3::UnitTest
