#include <windows.h>

extern "C" {
__declspec(dllexport) void* GetPluginFactory() { return nullptr; }
__declspec(dllexport) bool InitDll() { return true; }
__declspec(dllexport) bool ExitDll() { return true; }
}
