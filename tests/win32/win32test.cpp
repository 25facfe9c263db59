/*
 * Brings the library up on the Windows platform before each test and takes it down afterwards, and
 * gives the tests message pumps, a temporary folder and a file reader. SetUp() goes from the
 * assertion recorder through COM and the factory creator to the library, and TearDown() starts
 * with the library and removes the recorder last. The pumps work on the calling thread's queue, so
 * timers and posted work advance only while a test pumps.
 */
#include "tests/win32/win32test.h"

#include <fstream>
#include <sstream>

#include "lyrgui/lib/init.h"
#include "lyrgui/lib/platform/platformfactory.h"
#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI::Win32Test {

using TestPlatform::AssertionRecorder;

void Win32Test::SetUp()
{
    AssertionRecorder::install();
    const HRESULT hr = OleInitialize(nullptr);
    // S_FALSE means COM was already initialised on this thread, and it still has to be balanced by
    // OleUninitialize(). A failed call must not be, hence the flag.
    comInitialized = hr == S_OK || hr == S_FALSE;
    previousCreator = setPlatformFactoryCreator(&Win32Factory::create);
    initGuiLibrary(GetModuleHandleW(nullptr));
}

void Win32Test::TearDown()
{
    exitGuiLibrary();
    setPlatformFactoryCreator(previousCreator);
    // Messages still queued after the library's exit are dispatched here, while COM is still up.
    pumpMessages();
    if (comInitialized)
        OleUninitialize();
    // Reports a test expects must be taken out with takeAssertions() before this point.
    EXPECT_TRUE(AssertionRecorder::empty())
        << "unexpected assertion: "
        << (AssertionRecorder::empty() ? std::string() : AssertionRecorder::take().front().condition);
    AssertionRecorder::uninstall();
}

Win32Factory& Win32Test::factory()
{
    // The pointer is dereferenced unchecked, so call this only between SetUp() and the library's
    // exit in TearDown().
    return const_cast<Win32Factory&>(*getWin32Factory());
}

std::vector<std::string> Win32Test::takeAssertions() { return AssertionRecorder::takeConditions(); }

void pumpMessages()
{
    MSG msg;
    // The null window filter also fetches messages that belong to no window, which is how
    // window-less timers arrive.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void pumpFor(DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        pumpMessages();
        // Sleeps until a message arrives or 5 ms pass, so the loop neither spins nor misses its
        // end by much.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    pumpMessages();
}

bool pumpUntil(const std::function<bool()>& condition, DWORD timeoutMilliseconds)
{
    const ULONGLONG end = GetTickCount64() + timeoutMilliseconds;
    for (;;) {
        pumpMessages();
        // The condition is tested before the deadline, so even a timeout of 0 gives one pump and
        // one test.
        if (condition())
            return true;
        if (GetTickCount64() >= end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

TempFolder::TempFolder(const std::wstring& name)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps test programs running side by side apart. Within one process, equal
    // names share a folder.
    folder = std::wstring(temp) + name + L"-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
}

namespace {
void removeTree(const std::wstring& path)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // Following "." would recurse without end, and ".." would delete outside the folder.
            if (name == L"." || name == L"..")
                continue;
            const std::wstring full = path + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(full);
            else
                DeleteFileW(full.c_str());
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    // Windows removes only empty directories, so this comes after the contents are gone and the
    // search handle is closed.
    RemoveDirectoryW(path.c_str());
}
} // namespace

TempFolder::~TempFolder() { removeTree(folder); }

std::string TempFolder::utf8Path() const { return toUtf8(folder); }

void TempFolder::write(const std::wstring& relative, const std::string& bytes) const
{
    std::wstring full = folder + L"\\" + relative;
    // The scan starts behind the folder's own separator: for "a\b.txt" it creates "a" and then
    // stops finding separators. Creating one that exists simply fails, and the loop goes on.
    for (size_t i = folder.size() + 1; i < full.size(); ++i)
        if (full[i] == L'\\')
            CreateDirectoryW(full.substr(0, i).c_str(), nullptr);
    HANDLE file = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

std::string readFile(const std::string& path)
{
    // Binary mode keeps line endings as they are. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace LYRGUI::Win32Test
