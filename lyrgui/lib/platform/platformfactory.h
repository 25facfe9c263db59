#pragma once
// The process-wide platform factory and the seam through which each platform
// supplies it: the platform layer installs a creator (the Windows layer from a
// static initialiser of its factory file, tests with their own fake platform), and
// initPlatform makes the factory through it.
#include <memory>

#include "lyrgui/lib/platform/platformfwd.h"

namespace LYRGUI {

using PlatformFactoryCreator = std::unique_ptr<IPlatformFactory> (*)(PlatformInstanceHandle instance);

// Returns the creator that was installed before; null removes it.
PlatformFactoryCreator setPlatformFactoryCreator(PlatformFactoryCreator creator);
PlatformFactoryCreator getPlatformFactoryCreator();

// Makes the factory through the creator and installs it before the one it replaces
// is deleted; a factory that exists already is reported ("!gPlatformFactory").
// Without a creator no factory exists afterwards.
void initPlatform(PlatformInstanceHandle instance);
// Forgets the factory first, then deletes it; reports "gPlatformFactory" when none.
void exitPlatform();

// The factory, or null after reporting "gPlatformFactory". Every GUI operation is
// meant to run between start-up and shut-down.
IPlatformFactory* getPlatformFactory();

// Takes ownership (the holder becomes null), installs the factory, then deletes the
// previous one. Handing over the installed factory's own holder changes nothing.
void setPlatformFactory(std::unique_ptr<IPlatformFactory>&& holder);

} // namespace LYRGUI
