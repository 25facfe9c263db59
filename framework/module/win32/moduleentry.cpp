// The library's entry points: the DLL entry keeps the instance handle; the three
// exported functions (named in exports.def) are all a host calls by name.
#include <windows.h>

#include "framework/module/moduleinit.h"
#include "framework/module/pluginfactory.h"

namespace LYR3 {

std::u16string moduleFileName(ModuleHandle instance) {
    return readModuleFileName([instance](char16_t* buffer, uint32_t size) -> uint32_t {
        // Answers size when the name was cut (the buffer then holds a truncated name).
        return GetModuleFileNameW(static_cast<HMODULE>(instance), reinterpret_cast<wchar_t*>(buffer), size);
    });
}

} // namespace LYR3

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    return LYR3::onModuleAttach(instance, static_cast<int32_t>(reason), reserved) != 0;
}

LYR3::IPluginFactory* GetPluginFactory() {
    try {
        return LYR3::Adapter::pluginFactoryInstance().asPluginFactory();
    } catch (...) {
        // The factory could not be made (out of memory): the host sees no factory.
        return nullptr;
    }
}

bool InitDll() { return LYR3::initModule(); }

bool ExitDll() { return LYR3::exitModule(); }

} // extern "C"
