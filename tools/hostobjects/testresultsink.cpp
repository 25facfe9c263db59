/*
 * Records errors and plain messages in one list in order of arrival, and collects named tests for
 * a run.
 */
#include "tools/hostobjects/testresultsink.h"

#include <algorithm>

#include "framework/base/textconvert.h"

namespace LYR3::Host {

void TestResultSink::add(bool error, const char16_t* text) {
    entries_.push_back({error, utf16ToUtf8(text).value_or("<malformed>")});
}

size_t TestResultSink::errorCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.error; }));
}

int32_t TestCollection::addTest(const char* name, ITest* test) {
    // Both are checked before anything is stored, since building a std::string from a null name is
    // undefined.
    if (!name || !test)
        return kInvalidArgument;
    tests_.push_back({name, InterfacePtr<ITest>::share(test)});
    return kResultOk;
}

} // namespace LYR3::Host
