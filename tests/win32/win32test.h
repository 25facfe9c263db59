#pragma once
// The fixture of the Windows layer's tests: COM first, as a host has it, then the
// library on the Windows platform for this program's module (whose resources the
// tests read). Assertion reports are recorded; any left at the end fails the test.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lyrgui/lib/platform/iplatformbitmap.h"
#include "lyrgui/lib/platform/iplatformframecallback.h"
#include "lyrgui/lib/platform/iplatformresourceinputstream.h"
#include "lyrgui/lib/platform/iplatformtimer.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "lyrgui/lib/platform/win32/win32factory.h"
#include "tests/gui/support/assertionrecorder.h"

namespace LYRGUI::Win32Test {

class Win32Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Win32Factory& factory();
    std::vector<std::string> takeAssertions();

private:
    PlatformFactoryCreator previousCreator{nullptr};
    bool comInitialized{false};
};

// Runs every message waiting for this thread.
void pumpMessages();
// Pumps for about that long.
void pumpFor(DWORD milliseconds);
// Pumps until the condition holds or the time is up; says whether it held. Waits on
// timers and fades take this, since a loaded machine runs them late.
bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMilliseconds = 10000);

// A folder below the temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    explicit TempFolder(const std::wstring& name);
    ~TempFolder();
    const std::wstring& path() const { return folder; }
    std::string utf8Path() const;
    // Writes a file below the folder (sub-folders made as needed).
    void write(const std::wstring& relative, const std::string& bytes) const;

private:
    std::wstring folder;
};

std::string readFile(const std::string& path);

} // namespace LYRGUI::Win32Test
