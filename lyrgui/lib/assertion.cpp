#include "lyrgui/lib/assertion.h"

namespace LYRGUI {
namespace {
AssertionHandler gAssertionHandler = nullptr;
} // namespace

void setAssertionHandler(AssertionHandler handler) { gAssertionHandler = handler; }

bool hasAssertionHandler() { return gAssertionHandler != nullptr; }

void reportAssertion(const char* file, const char* line, const char* condition,
                     const char* message)
{
    // Read once: a handler that replaces itself still sees this report only.
    if (AssertionHandler handler = gAssertionHandler)
        handler(file, line, condition, message);
}

} // namespace LYRGUI
