#include "lyrgui/uidescription/viewcreator/builtinviewcreators.h"

#include "lyrgui/uidescription/viewcreator/controlcreator.h"
#include "lyrgui/uidescription/viewcreator/viewcontainercreator.h"
#include "lyrgui/uidescription/viewcreator/viewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

// Defined in registration order: within one file the initialisers run as written.
const ControlCreator controlCreator;
const ViewContainerCreator viewContainerCreator;
const ViewCreator viewCreator;

} // namespace

const std::vector<const IViewCreator*>& builtInViewCreators()
{
    static const std::vector<const IViewCreator*> creators{
        &controlCreator,
        &viewContainerCreator,
        &viewCreator,
    };
    return creators;
}

} // namespace LYRGUI::UIViewCreator
