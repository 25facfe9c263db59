#pragma once
// Host side of a unit-test run: the result sink and the test collection.
#include <string>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/itest.h"

namespace LYR3::Host {

class TestResultSink
    : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>, QIM::Directly<ITestResultSink>> {
public:
    struct Entry {
        bool error;
        std::string text; // UTF-8; malformed UTF-16 arrives as "<malformed>"
        bool operator==(const Entry&) const = default;
    };

    static InterfacePtr<TestResultSink> make() { return InterfacePtr<TestResultSink>::adopt(new TestResultSink); }

    void addErrorMessage(const char16_t* text) override { add(true, text); }
    void addMessage(const char16_t* text) override { add(false, text); }

    const std::vector<Entry>& entries() const { return entries_; }
    size_t errorCount() const;
    void clear() { entries_.clear(); }

private:
    TestResultSink() = default;
    void add(bool error, const char16_t* text);
    std::vector<Entry> entries_;
};

class TestCollection
    : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>, QIM::Directly<ITestCollection>> {
public:
    struct Test {
        std::string name;
        InterfacePtr<ITest> test;
    };

    static InterfacePtr<TestCollection> make() { return InterfacePtr<TestCollection>::adopt(new TestCollection); }

    // Keeps a reference to each test; a null name or test answers kInvalidArgument.
    int32_t addTest(const char* name, ITest* test) override;

    const std::vector<Test>& tests() const { return tests_; }

private:
    TestCollection() = default;
    std::vector<Test> tests_;
};

} // namespace LYR3::Host
