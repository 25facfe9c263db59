#include "lyrgui/lib/init.h"

#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/platform/platformfactory.h"

namespace LYRGUI {

void initGuiLibrary(PlatformInstanceHandle instance)
{
    initPlatform(instance);
    initStandardFonts();
}

void exitGuiLibrary()
{
    cleanupStandardFonts();
    exitPlatform();
}

} // namespace LYRGUI
