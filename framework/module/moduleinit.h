#pragma once
// The module's start-up and shut-down lists, its use counter, its instance handle and
// the module folder. Everything that needs the host's presence is a list entry that
// runs inside InitDll; everything that must be undone before unloading runs inside
// ExitDll. Only the file-name lookup is Windows code (framework/module/win32/).
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace LYR3 {

// The library's HINSTANCE, kept untyped so that portable code can hold it.
using ModuleHandle = void*;

struct ModuleFunction {
    int32_t priority;
    std::function<void()> function;
};
using ModuleFunctionList = std::vector<ModuleFunction>;

// Created on first use, so registrations from any static initialiser find them.
ModuleFunctionList& moduleInitList();
ModuleFunctionList& moduleExitList();

void registerInitFunction(std::function<void()> function, int32_t priority);
void registerExitFunction(std::function<void()> function, int32_t priority);

// Sorts the list in place by ascending priority, equal priorities in registration
// order, and calls every entry. An entry without a function throws bad_function_call.
void runModuleFunctions(ModuleFunctionList& list);

// Static registration objects: constructing one appends its entry.
struct ModuleInitRegistration {
    ModuleInitRegistration(std::function<void()> function, int32_t priority) {
        registerInitFunction(std::move(function), priority);
    }
};
struct ModuleExitRegistration {
    ModuleExitRegistration(std::function<void()> function, int32_t priority) {
        registerExitFunction(std::move(function), priority);
    }
};

// InitDll calls not yet matched by ExitDll calls.
std::atomic<int32_t>& moduleUseCount();

// The counting rule of InitDll and ExitDll over any counter and list: only the caller
// that takes the count from 0 to 1 runs the init list, only the one that takes it
// from 1 to 0 runs the exit list. Both answer true. Exceptions of entries pass on.
bool enterModule(std::atomic<int32_t>& useCount, ModuleFunctionList& initList);
bool leaveModule(std::atomic<int32_t>& useCount, ModuleFunctionList& exitList);

// The bodies of the exported InitDll and ExitDll; nothing escapes them.
bool initModule() noexcept;
bool exitModule() noexcept;

// Called by the DLL entry for every reason; process attach (1) stores the handle.
int32_t onModuleAttach(ModuleHandle instance, int32_t reason, void* reserved);
// Empty until the process attach.
ModuleHandle moduleInstance();

// The folder that holds the folder in which the library lies, as UTF-8 (the bundle's
// Contents folder in the usual layout); empty when it cannot be formed. Cached once it
// succeeds.
std::string modulePath();

// modulePath's cut: drops the last two backslash-separated components. Empty when
// the name has fewer than two backslashes.
std::string moduleFolderFromFileName(std::string_view fileName);

// Reads a module file name through a Windows-style lookup that answers the number of
// units written, 0 on failure, or the buffer size when the name was cut: the buffer
// grows until the whole name fits. Empty on failure or for absurdly long names.
using ModuleFileNameLookup = std::function<uint32_t(char16_t* buffer, uint32_t size)>;
std::u16string readModuleFileName(const ModuleFileNameLookup& lookup);

// The library's full file name for a handle (Windows only; empty elsewhere).
std::u16string moduleFileName(ModuleHandle instance);

} // namespace LYR3
