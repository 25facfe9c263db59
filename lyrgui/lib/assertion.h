#pragma once
// The one installable assertion hook of the GUI library. An assertion never stops
// the caller: the code after it always runs with a defined fallback.

namespace LYRGUI {

// File, line as decimal text, condition text, message (often null).
using AssertionHandler = void (*)(const char* file, const char* line, const char* condition,
                                  const char* message);

void setAssertionHandler(AssertionHandler handler);
bool hasAssertionHandler();

// Calls the installed handler with the four texts unchanged; an exception thrown by
// the handler propagates to the asserting code. Without a handler it does nothing.
void reportAssertion(const char* file, const char* line, const char* condition,
                     const char* message);

} // namespace LYRGUI

#define LYRGUI_STRINGIFY_IMPL(x) #x
#define LYRGUI_STRINGIFY(x) LYRGUI_STRINGIFY_IMPL(x)

// Reports `conditionText` (the condition as the library quotes it) unless `cond` holds.
#define LYRGUI_ASSERT_TEXT(cond, conditionText, message)                                          \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::LYRGUI::reportAssertion(__FILE__, LYRGUI_STRINGIFY(__LINE__), conditionText,         \
                                      message);                                                    \
    } while (false)
