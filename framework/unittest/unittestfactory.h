#pragma once
// The module's one test factory: the object of the bundle's test class. It hands the
// host one test per registered suite.
#include <deque>

#include "framework/unittest/testsuite.h"

namespace LYR3::UnitTest {

class Factory : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::NonDestroyable>,
                                           QIM::Directly<ITestFactory>> {
public:
    // Made on first use and destroyed with the statics.
    static Factory& instance();

    Factory();
    ~Factory() override;

    int32_t createTests(FUnknown* context, ITestCollection* collection) override;

    // Moves the suite to the end of the sequence.
    void addSuite(TestSuite suite);

    size_t suiteCount() const { return suites_.size(); }

private:
    // A deque keeps every suite at its address: the host holds their ITest pointers.
    std::deque<TestSuite> suites_;
};

} // namespace LYR3::UnitTest
