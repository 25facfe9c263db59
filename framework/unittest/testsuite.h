#pragma once
// A named suite of test cases that the host runs through ITest, reporting each case
// to the host's result sink as passed ("-- OK") or failed ("-- FAILED").
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/stringview.h"
#include "framework/interfaces/itest.h"

namespace LYR3::UnitTest {

class TestSuite : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::NonDestroyable>,
                                             QIM::Directly<ITest>> {
public:
    using Builder = std::function<void(TestSuite&)>;
    using TestFunction = std::function<void(const TestSuite&)>;
    using Hook = std::function<bool()>;

    // Calls the builder at once; an empty builder throws bad_function_call.
    TestSuite(std::string name, const Builder& builder);
    // Suites are built first and then moved into the factory's sequence.
    TestSuite(TestSuite&& other) noexcept;
    ~TestSuite() override;

    bool setup() override;
    bool run(ITestResultSink* sink) override;
    bool teardown() override;
    const char16_t* description() override;

    void addTest(std::string name, TestFunction function);
    // Reports an error of the case now running; without a result sink it does nothing.
    void addError(StringView text) const;

    const std::string& name() const { return name_; }

private:
    struct Case {
        std::string name;
        TestFunction function;
    };

    void message(StringView text) const;

    std::string name_;
    Hook setup_;
    std::vector<Case> cases_;
    Hook teardown_;
    ITestResultSink* sink_ = nullptr;
    mutable bool failed_ = false;
};

// Reports "<location><left> != <right>" when the values differ.
void expectEqual(int32_t left, int32_t right, const char* leftText, const char* rightText, const TestSuite& suite,
                 const char* location);

} // namespace LYR3::UnitTest
