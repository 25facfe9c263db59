/*
 * Loads a plug-in library, holds its factory and looks up the classes it lists. open works in
 * local variables and fills the members once every step has succeeded, so a failed open leaves the
 * bundle closed. The lookups build on each other: findClass takes its candidates from classesOf,
 * and both read each class through classInfo. Paths and messages are UTF-8 here and are converted
 * to UTF-16 and back around the Windows calls.
 */
#include "tools/lyrhost/bundle.h"

#include <windows.h>

#include <cstring>
#include <optional>

#include "framework/base/textconvert.h"

namespace LyrHost {

namespace {

// Text that cannot be converted becomes an empty string. Copying unit by unit works because
// wchar_t has 16 bits on Windows.
std::wstring wide(const std::string& text) {
    const std::optional<std::u16string> converted = LYR3::utf8ToUtf16(text);
    return converted ? std::wstring(converted->begin(), converted->end()) : std::wstring();
}

std::string narrow(const std::wstring& text) {
    const std::u16string units(text.begin(), text.end());
    return LYR3::utf16ToUtf8(std::u16string_view(units)).value_or(std::string());
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Leaves bytes outside A to Z alone, so UTF-8 multi-byte sequences pass unchanged whatever the
// locale.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

std::string systemMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    // The system allocates the buffer, hence the cast of its address and the LocalFree below.
    // Inserts are ignored because no arguments are passed for them.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = n ? narrow(std::wstring(buffer, n)) : std::string();
    if (buffer)
        LocalFree(buffer);
    // System messages usually end in a line break, which would split the text from the error code
    // added below.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text + " (error " + std::to_string(code) + ")";
}

} // namespace

std::string libraryPathOf(const std::string& bundleOrLibrary) {
    std::string path = bundleOrLibrary;
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    // A path that does not exist is returned unchanged, so the load in open fails and reports it.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return path;
    while (path.size() > 1 && isSeparator(path.back()))
        path.pop_back();
    size_t start = path.size();
    while (start > 0 && !isSeparator(path[start - 1]))
        --start;
    return path + "\\Contents\\x86_64-win\\" + path.substr(start);
}

Bundle::~Bundle() { close(); }

bool Bundle::open(const std::string& path, std::string& error) {
    close();
    const std::string library = libraryPathOf(path);
    HMODULE module = LoadLibraryW(wide(library).c_str());
    if (!module) {
        error = "cannot load " + library + ": " + systemMessage(GetLastError());
        return false;
    }
    using BoolEntry = bool (*)();
    using FactoryEntry = LYR3::IPluginFactory* (*)();
    // The entry points are plain functions; the casts go through the generic pointer type.
    auto initDll = reinterpret_cast<BoolEntry>(reinterpret_cast<void*>(GetProcAddress(module, "InitDll")));
    auto exitDll = reinterpret_cast<BoolEntry>(reinterpret_cast<void*>(GetProcAddress(module, "ExitDll")));
    auto getFactory =
        reinterpret_cast<FactoryEntry>(reinterpret_cast<void*>(GetProcAddress(module, "GetPluginFactory")));
    if (!initDll || !exitDll || !getFactory) {
        error = library + " does not export InitDll, ExitDll and GetPluginFactory";
        FreeLibrary(module);
        return false;
    }
    // ExitDll is not called on this path, as it pairs with an InitDll that succeeded.
    if (!initDll()) {
        error = "InitDll of " + library + " failed";
        FreeLibrary(module);
        return false;
    }
    LYR3::IPluginFactory* factory = getFactory();
    if (!factory) {
        error = library + " gives no factory";
        // InitDll has succeeded by now, so ExitDll is due before the library goes.
        exitDll();
        FreeLibrary(module);
        return false;
    }
    library_ = module;
    exitDll_ = exitDll;
    factory_ = factory;
    libraryPath_ = library;
    return true;
}

void Bundle::close() {
    // library_ is set only by a complete open, so past this test exitDll_ is valid, and a second
    // close does nothing.
    if (!library_)
        return;
    factory_ = nullptr;
    // The function lives in the library, so it must run before FreeLibrary unmaps its code.
    exitDll_();
    FreeLibrary(static_cast<HMODULE>(library_));
    library_ = nullptr;
    exitDll_ = nullptr;
    libraryPath_.clear();
}

int32_t Bundle::classCount() const { return factory_ ? factory_->classCount() : 0; }

bool Bundle::classInfo(int32_t index, LYR3::ClassInfo2& info) const {
    // Cleared first, so a closed bundle yields zeroed info and the shorter ClassInfo copied below
    // leaves the remaining fields zero.
    std::memset(&info, 0, sizeof info);
    if (!factory_)
        return false;
    if (auto factory2 = LYR3::InterfacePtr<LYR3::IPluginFactory2>::query(factory_))
        return factory2->readClassInfo2(index, &info) == LYR3::kResultOk;
    LYR3::ClassInfo basic;
    if (factory_->readClassInfo(index, &basic) != LYR3::kResultOk)
        return false;
    // Relies on ClassInfo2 starting with the same layout as ClassInfo; a change to either struct
    // must keep that.
    std::memcpy(&info, &basic, sizeof basic);
    return true;
}

Corvane::FUID Bundle::classId(int32_t index) const {
    LYR3::ClassInfo2 info;
    // A failed lookup gives a default FUID, not an error, so check the index first.
    return classInfo(index, info) ? Corvane::FUID::fromBytes(info.classId) : Corvane::FUID();
}

int32_t Bundle::findClass(std::string_view category, std::string_view name) const {
    // The category must match exactly, including case; only the name comparison ignores it.
    for (int32_t i : classesOf(category)) {
        LYR3::ClassInfo2 info;
        if (classInfo(i, info) && equalIgnoringCase(fieldText(info.name), name))
            return i;
    }
    return -1;
}

std::vector<int32_t> Bundle::classesOf(std::string_view category) const {
    std::vector<int32_t> indices;
    const int32_t count = classCount();
    for (int32_t i = 0; i < count; ++i) {
        LYR3::ClassInfo2 info;
        // Entries whose info cannot be read are skipped, so the result can be shorter than the
        // class count suggests.
        if (classInfo(i, info) && fieldText(info.category) == category)
            indices.push_back(i);
    }
    return indices;
}

} // namespace LyrHost
