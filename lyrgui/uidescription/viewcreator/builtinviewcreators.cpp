#include "lyrgui/uidescription/viewcreator/builtinviewcreators.h"

#include "lyrgui/uidescription/viewcreator/controlcreator.h"
#include "lyrgui/uidescription/viewcreator/gradientviewcreator.h"
#include "lyrgui/uidescription/viewcreator/layeredviewcontainercreator.h"
#include "lyrgui/uidescription/viewcreator/rowcolumnviewcreator.h"
#include "lyrgui/uidescription/viewcreator/scrollviewcreator.h"
#include "lyrgui/uidescription/viewcreator/shadowviewcontainercreator.h"
#include "lyrgui/uidescription/viewcreator/splitviewcreator.h"
#include "lyrgui/uidescription/viewcreator/viewcontainercreator.h"
#include "lyrgui/uidescription/viewcreator/viewcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

// Defined in registration order: within one file the initialisers run as written.
const ControlCreator controlCreator;
const GradientViewCreator gradientViewCreator;
const LayeredViewContainerCreator layeredViewContainerCreator;
const RowColumnViewCreator rowColumnViewCreator;
const ScrollViewCreator scrollViewCreator;
const ShadowViewContainerCreator shadowViewContainerCreator;
const SplitViewCreator splitViewCreator;
const ViewContainerCreator viewContainerCreator;
const ViewCreator viewCreator;

} // namespace

const std::vector<const IViewCreator*>& builtInViewCreators()
{
    static const std::vector<const IViewCreator*> creators{
        &controlCreator,
        &gradientViewCreator,
        &layeredViewContainerCreator,
        &rowColumnViewCreator,
        &scrollViewCreator,
        &shadowViewContainerCreator,
        &splitViewCreator,
        &viewContainerCreator,
        &viewCreator,
    };
    return creators;
}

} // namespace LYRGUI::UIViewCreator
