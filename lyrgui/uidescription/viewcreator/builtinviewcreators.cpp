#include "lyrgui/uidescription/viewcreator/builtinviewcreators.h"

#include "lyrgui/uidescription/viewcreator/animationsplashscreencreator.h"
#include "lyrgui/uidescription/viewcreator/animknobcreator.h"
#include "lyrgui/uidescription/viewcreator/autoanimationcreator.h"
#include "lyrgui/uidescription/viewcreator/checkboxcreator.h"
#include "lyrgui/uidescription/viewcreator/controlcreator.h"
#include "lyrgui/uidescription/viewcreator/gradientviewcreator.h"
#include "lyrgui/uidescription/viewcreator/horizontalswitchcreator.h"
#include "lyrgui/uidescription/viewcreator/kickbuttoncreator.h"
#include "lyrgui/uidescription/viewcreator/knobcreator.h"
#include "lyrgui/uidescription/viewcreator/layeredviewcontainercreator.h"
#include "lyrgui/uidescription/viewcreator/moviebitmapcreator.h"
#include "lyrgui/uidescription/viewcreator/moviebuttoncreator.h"
#include "lyrgui/uidescription/viewcreator/multilinetextlabelcreator.h"
#include "lyrgui/uidescription/viewcreator/onoffbuttoncreator.h"
#include "lyrgui/uidescription/viewcreator/optionmenucreator.h"
#include "lyrgui/uidescription/viewcreator/paramdisplaycreator.h"
#include "lyrgui/uidescription/viewcreator/rockerswitchcreator.h"
#include "lyrgui/uidescription/viewcreator/rowcolumnviewcreator.h"
#include "lyrgui/uidescription/viewcreator/scrollviewcreator.h"
#include "lyrgui/uidescription/viewcreator/searchtexteditcreator.h"
#include "lyrgui/uidescription/viewcreator/segmentbuttoncreator.h"
#include "lyrgui/uidescription/viewcreator/shadowviewcontainercreator.h"
#include "lyrgui/uidescription/viewcreator/slidercreator.h"
#include "lyrgui/uidescription/viewcreator/splitviewcreator.h"
#include "lyrgui/uidescription/viewcreator/stringlistcontrolcreator.h"
#include "lyrgui/uidescription/viewcreator/textbuttoncreator.h"
#include "lyrgui/uidescription/viewcreator/texteditcreator.h"
#include "lyrgui/uidescription/viewcreator/textlabelcreator.h"
#include "lyrgui/uidescription/viewcreator/uiviewswitchcontainercreator.h"
#include "lyrgui/uidescription/viewcreator/verticalswitchcreator.h"
#include "lyrgui/uidescription/viewcreator/viewcontainercreator.h"
#include "lyrgui/uidescription/viewcreator/viewcreator.h"
#include "lyrgui/uidescription/viewcreator/vumetercreator.h"
#include "lyrgui/uidescription/viewcreator/xypadcreator.h"

namespace LYRGUI::UIViewCreator {
namespace {

// Defined in registration order: within one file the initialisers run as written.
const AnimationSplashScreenCreator animationSplashScreenCreator;
const AnimKnobCreator animKnobCreator;
const AutoAnimationCreator autoAnimationCreator;
const CheckBoxCreator checkBoxCreator;
const ControlCreator controlCreator;
const GradientViewCreator gradientViewCreator;
const KickButtonCreator kickButtonCreator;
const KnobCreator knobCreator;
const LayeredViewContainerCreator layeredViewContainerCreator;
const MovieBitmapCreator movieBitmapCreator;
const MovieButtonCreator movieButtonCreator;
const MultiLineTextLabelCreator multiLineTextLabelCreator;
const OnOffButtonCreator onOffButtonCreator;
const OptionMenuCreator optionMenuCreator;
const ParamDisplayCreator paramDisplayCreator;
const RowColumnViewCreator rowColumnViewCreator;
const ScrollViewCreator scrollViewCreator;
const SearchTextEditCreator searchTextEditCreator;
const SegmentButtonCreator segmentButtonCreator;
const ShadowViewContainerCreator shadowViewContainerCreator;
const SliderCreator sliderCreator;
const SplitViewCreator splitViewCreator;
const StringListControlCreator stringListControlCreator;
const TextButtonCreator textButtonCreator;
const TextEditCreator textEditCreator;
const TextLabelCreator textLabelCreator;
const UIViewSwitchContainerCreator uIViewSwitchContainerCreator;
const ViewContainerCreator viewContainerCreator;
const ViewCreator viewCreator;
const VuMeterCreator vuMeterCreator;
const XYPadCreator xYPadCreator;
const VerticalSwitchCreator verticalSwitchCreator;
const HorizontalSwitchCreator horizontalSwitchCreator;
const RockerSwitchCreator rockerSwitchCreator;

} // namespace

const std::vector<const IViewCreator*>& builtInViewCreators()
{
    static const std::vector<const IViewCreator*> creators{
        &animationSplashScreenCreator,
        &animKnobCreator,
        &autoAnimationCreator,
        &checkBoxCreator,
        &controlCreator,
        &gradientViewCreator,
        &kickButtonCreator,
        &knobCreator,
        &layeredViewContainerCreator,
        &movieBitmapCreator,
        &movieButtonCreator,
        &multiLineTextLabelCreator,
        &onOffButtonCreator,
        &optionMenuCreator,
        &paramDisplayCreator,
        &rowColumnViewCreator,
        &scrollViewCreator,
        &searchTextEditCreator,
        &segmentButtonCreator,
        &shadowViewContainerCreator,
        &sliderCreator,
        &splitViewCreator,
        &stringListControlCreator,
        &textButtonCreator,
        &textEditCreator,
        &textLabelCreator,
        &uIViewSwitchContainerCreator,
        &viewContainerCreator,
        &viewCreator,
        &vuMeterCreator,
        &xYPadCreator,
        &verticalSwitchCreator,
        &horizontalSwitchCreator,
        &rockerSwitchCreator,
    };
    return creators;
}

} // namespace LYRGUI::UIViewCreator
