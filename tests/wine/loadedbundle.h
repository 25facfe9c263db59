#pragma once
// The built bundle library loaded as a host loads it, freed at the end of the test, so
// every test starts fresh.
#include <windows.h>

#include <string>

#include "framework/interfaces/ipluginfactory.h"

#ifndef BREVANT_BUNDLE_LIBRARY
#error "BREVANT_BUNDLE_LIBRARY names the built bundle library"
#endif

inline std::wstring widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// One load of a library, freed at the end of the test, so every test starts fresh.
class LoadedBundle {
public:
    explicit LoadedBundle(const std::wstring& path = widen(BREVANT_BUNDLE_LIBRARY)) : module_(LoadLibraryW(path.c_str())) {
        if (!module_)
            return;
        initDll = reinterpret_cast<bool (*)()>(reinterpret_cast<void*>(GetProcAddress(module_, "InitDll")));
        exitDll = reinterpret_cast<bool (*)()>(reinterpret_cast<void*>(GetProcAddress(module_, "ExitDll")));
        getPluginFactory = reinterpret_cast<LYR3::IPluginFactory* (*)()>(
            reinterpret_cast<void*>(GetProcAddress(module_, "GetPluginFactory")));
    }
    ~LoadedBundle() {
        if (module_)
            FreeLibrary(module_);
    }
    bool loaded() const { return module_ && initDll && exitDll && getPluginFactory; }
    HMODULE module() const { return module_; }

    bool (*initDll)() = nullptr;
    bool (*exitDll)() = nullptr;
    LYR3::IPluginFactory* (*getPluginFactory)() = nullptr;

private:
    HMODULE module_;
};

