#pragma once
// The bundle's unit tests as the host runs them.
#include "framework/base/funknown.h"

namespace LYR3 {

// Host side: collects a run's messages and errors (zero-terminated UTF-16).
class ITestResultSink : public FUnknown {
public:
    virtual void addErrorMessage(const char16_t* text) = 0; // 3
    virtual void addMessage(const char16_t* text) = 0;      // 4

    static const FUID iid; // chosen by us
};

class ITest : public FUnknown {
public:
    virtual bool setup() = 0;                         // 3
    virtual bool run(ITestResultSink* sink) = 0;      // 4
    virtual bool teardown() = 0;                      // 5
    virtual const char16_t* description() = 0;        // 6: null when none

    static const FUID iid;
};

// Host side: receives the tests of a test factory.
class ITestCollection : public FUnknown {
public:
    virtual int32_t addTest(const char* name, ITest* test) = 0; // 3

    static const FUID iid; // chosen by us
};

class ITestFactory : public FUnknown {
public:
    virtual int32_t createTests(FUnknown* context, ITestCollection* collection) = 0; // 3

    static const FUID iid;
};

} // namespace LYR3
