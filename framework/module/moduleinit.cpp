#include "framework/module/moduleinit.h"

#include <algorithm>
#include <optional>

#include "framework/base/textconvert.h"

namespace LYR3 {

namespace {

// Written by the loader's attach, read afterwards; no lock needed.
ModuleHandle gModuleInstance = nullptr;

constexpr int32_t kProcessAttach = 1;
constexpr uint32_t kFirstFileNameBuffer = 260;
// Windows paths end at 32767 units; a lookup that keeps cutting beyond that is broken.
constexpr uint32_t kLongestFileNameBuffer = 65536;

} // namespace

ModuleFunctionList& moduleInitList() {
    static ModuleFunctionList list;
    return list;
}

ModuleFunctionList& moduleExitList() {
    static ModuleFunctionList list;
    return list;
}

void registerInitFunction(std::function<void()> function, int32_t priority) {
    moduleInitList().push_back({priority, std::move(function)});
}

void registerExitFunction(std::function<void()> function, int32_t priority) {
    moduleExitList().push_back({priority, std::move(function)});
}

void runModuleFunctions(ModuleFunctionList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const ModuleFunction& a, const ModuleFunction& b) { return a.priority < b.priority; });
    for (const ModuleFunction& entry : list)
        entry.function();
}

std::atomic<int32_t>& moduleUseCount() {
    static std::atomic<int32_t> count{0};
    return count;
}

bool enterModule(std::atomic<int32_t>& useCount, ModuleFunctionList& initList) {
    if (useCount.fetch_add(1) + 1 == 1)
        runModuleFunctions(initList);
    return true;
}

bool leaveModule(std::atomic<int32_t>& useCount, ModuleFunctionList& exitList) {
    if (useCount.fetch_sub(1) == 1)
        runModuleFunctions(exitList);
    return true;
}

bool initModule() noexcept {
    try {
        enterModule(moduleUseCount(), moduleInitList());
    } catch (...) {
        // The host gets true whatever an entry does; the exception must not reach it.
    }
    return true;
}

bool exitModule() noexcept {
    try {
        leaveModule(moduleUseCount(), moduleExitList());
    } catch (...) {
    }
    return true;
}

int32_t onModuleAttach(ModuleHandle instance, int32_t reason, void* /*reserved*/) {
    if (reason == kProcessAttach)
        gModuleInstance = instance;
    return 1;
}

ModuleHandle moduleInstance() { return gModuleInstance; }

std::string moduleFolderFromFileName(std::string_view fileName) {
    const size_t last = fileName.rfind('\\');
    if (last == std::string_view::npos)
        return {};
    const std::string_view folder = fileName.substr(0, last);
    const size_t second = folder.rfind('\\');
    if (second == std::string_view::npos)
        return {};
    return std::string(folder.substr(0, second));
}

std::u16string readModuleFileName(const ModuleFileNameLookup& lookup) {
    std::u16string buffer;
    for (uint32_t size = kFirstFileNameBuffer; size <= kLongestFileNameBuffer; size *= 2) {
        buffer.assign(size, u'\0');
        const uint32_t written = lookup(buffer.data(), size);
        if (written == 0)
            return {};
        if (written < size) {
            buffer.resize(written);
            return buffer;
        }
    }
    return {};
}

std::string modulePath() {
    // Filled once by the init list and read-only afterwards.
    static std::string cache;
    const ModuleHandle instance = moduleInstance();
    if (!instance)
        return {};
    if (!cache.empty())
        return cache;
    const std::u16string fileName = moduleFileName(instance);
    if (fileName.empty())
        return {};
    // A name that does not convert gives no folder, like one that cannot be read.
    const std::optional<std::string> name = utf16ToUtf8(fileName.c_str());
    if (!name)
        return {};
    std::string folder = moduleFolderFromFileName(*name);
    if (folder.empty())
        return {};
    cache = std::move(folder);
    return cache;
}

#if !defined(_WIN32)
std::u16string moduleFileName(ModuleHandle) { return {}; }
#endif

} // namespace LYR3
