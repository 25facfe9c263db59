#include "framework/module/guistartup.h"

#include <cstdint>
#include <mutex>

#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/platformfactory.h"
#ifdef _WIN32
#include "lyrgui/lib/platform/win32/win32factory.h"
#endif

namespace LYR3 {

namespace {

constexpr int32_t kGuiStartPriority = 0;
constexpr int32_t kGuiExitPriority = 0x7fffffff;

std::string& resourcePathStore() {
    static std::string path;
    return path;
}

// The shut-down must run after the effects' releases of the shared UI description,
// which share its priority and so run in registration order. Static initialisers run
// in link order natively but in reverse link order under mingw, so a static exit
// registration here could land before theirs; registering it when the library first
// starts puts it after every static registration, once per process.
void registerGuiExitOnce() {
    static std::once_flag registered;
    std::call_once(registered, [] { registerExitFunction([] { LYRGUI::exitGuiLibrary(); }, kGuiExitPriority); });
}

const ModuleInitRegistration guiResourcePathInitRegistration(
    [] {
        configureGuiResources();
        registerGuiExitOnce();
    },
    kGuiStartPriority);

} // namespace

void configureGuiResources() {
    LYRGUI::initGuiLibrary(moduleInstance());
    const std::string folder = modulePath();
    if (folder.empty())
        return;
    resourcePathStore() = folder + "\\Resources";
#ifdef _WIN32
    // The factory's own setting; it is not otherwise changed after start-up.
    if (LYRGUI::IPlatformFactory* factory = LYRGUI::getPlatformFactory())
        if (const LYRGUI::Win32Factory* win32 = factory->asWin32Factory())
            const_cast<LYRGUI::Win32Factory*>(win32)->setResourceBasePath(resourcePathStore());
#endif
}

const std::string& guiResourcePath() { return resourcePathStore(); }

} // namespace LYR3
