/*
 * Holds one process-wide factory and the function that makes it, in plain globals without a lock,
 * so these calls must not overlap. The functions that replace or drop a factory first move the old
 * one into a local. Its destructor therefore sees the new factory, or null, if it asks for the
 * global.
 */
#include "lyrgui/lib/platform/platformfactory.h"

#include <utility>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/platform/iplatformfactory.h"

namespace LYRGUI {
namespace {
std::unique_ptr<IPlatformFactory> gPlatformFactory;
PlatformFactoryCreator gPlatformFactoryCreator = nullptr;
} // namespace

PlatformFactoryCreator setPlatformFactoryCreator(PlatformFactoryCreator creator)
{
    return std::exchange(gPlatformFactoryCreator, creator);
}

PlatformFactoryCreator getPlatformFactoryCreator() { return gPlatformFactoryCreator; }

void initPlatform(PlatformInstanceHandle instance)
{
    LYRGUI_ASSERT_TEXT(!gPlatformFactory, "!gPlatformFactory", nullptr);
    std::unique_ptr<IPlatformFactory> factory;
    if (gPlatformFactoryCreator)
        factory = gPlatformFactoryCreator(instance);
    // The global never points to a deleted factory: install first, delete after.
    std::unique_ptr<IPlatformFactory> previous = std::exchange(gPlatformFactory, std::move(factory));
    previous.reset();
}

void exitPlatform()
{
    LYRGUI_ASSERT_TEXT(gPlatformFactory, "gPlatformFactory", nullptr);
    std::unique_ptr<IPlatformFactory> previous = std::move(gPlatformFactory);
    gPlatformFactory = nullptr;
    previous.reset();
}

IPlatformFactory* getPlatformFactory()
{
    LYRGUI_ASSERT_TEXT(gPlatformFactory, "gPlatformFactory", nullptr);
    return gPlatformFactory.get();
}

void setPlatformFactory(std::unique_ptr<IPlatformFactory>&& holder)
{
    // Here holder would be the global itself: the exchange would leave it empty, and previous
    // would then delete the factory that is meant to stay.
    if (&holder == &gPlatformFactory)
        return;
    std::unique_ptr<IPlatformFactory> previous = std::exchange(gPlatformFactory, std::move(holder));
    holder = nullptr;
    previous.reset();
}

} // namespace LYRGUI
