/*
 * Owns the library's view creators and hands them out as one list. The first call of
 * builtInViewCreators() constructs BuiltInCreators, whose members register themselves as they are
 * built, and then fills a vector with their addresses. Later calls skip both steps and return the
 * same vector. A new creator needs three edits that agree: its include, a member in the struct and
 * an address at the matching place in the list.
 */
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

// Members construct, and each registers itself, in the order they are declared.
struct BuiltInCreators {
    // First member, so first to register, and its address is creators[0]; animKnobCreator is
    // creators[1], and so on down to rockerSwitchCreator at the end of both.
    AnimationSplashScreenCreator animationSplashScreenCreator;
    AnimKnobCreator animKnobCreator;
    AutoAnimationCreator autoAnimationCreator;
    CheckBoxCreator checkBoxCreator;
    // Registers "CControl", the name the four creators above return from baseClassName(). They are
    // built earlier, so this creator does not exist yet while they register.
    ControlCreator controlCreator;
    GradientViewCreator gradientViewCreator;
    KickButtonCreator kickButtonCreator;
    KnobCreator knobCreator;
    LayeredViewContainerCreator layeredViewContainerCreator;
    MovieBitmapCreator movieBitmapCreator;
    MovieButtonCreator movieButtonCreator;
    MultiLineTextLabelCreator multiLineTextLabelCreator;
    OnOffButtonCreator onOffButtonCreator;
    OptionMenuCreator optionMenuCreator;
    ParamDisplayCreator paramDisplayCreator;
    RowColumnViewCreator rowColumnViewCreator;
    ScrollViewCreator scrollViewCreator;
    SearchTextEditCreator searchTextEditCreator;
    SegmentButtonCreator segmentButtonCreator;
    ShadowViewContainerCreator shadowViewContainerCreator;
    SliderCreator sliderCreator;
    SplitViewCreator splitViewCreator;
    StringListControlCreator stringListControlCreator;
    TextButtonCreator textButtonCreator;
    TextEditCreator textEditCreator;
    TextLabelCreator textLabelCreator;
    UIViewSwitchContainerCreator uIViewSwitchContainerCreator;
    ViewContainerCreator viewContainerCreator;
    ViewCreator viewCreator;
    VuMeterCreator vuMeterCreator;
    XYPadCreator xYPadCreator;
    // The three switch creators stand after the XY pad, out of alphabetical order; sorting them in
    // would change the registration order.
    VerticalSwitchCreator verticalSwitchCreator;
    HorizontalSwitchCreator horizontalSwitchCreator;
    RockerSwitchCreator rockerSwitchCreator;
};

} // namespace

// Callers own neither the vector nor the creators, and the pointers stay good until static
// destruction at exit. C++ initialises each local static once, even when several threads make the
// first call together.
const std::vector<const IViewCreator*>& builtInViewCreators()
{
    // Has to precede the vector, which takes the addresses of its members. Nothing a member's
    // constructor calls may lead back into this function, because re-entering the initialisation
    // of a local static is undefined behaviour.
    static const BuiltInCreators registered;
    // Holds addresses, not copies, so each entry is the very object that registered itself. The
    // compiler does not check this list against the struct: a member left out here would still
    // register but be missing from the result. Statics are destroyed in reverse order, so the
    // vector goes before the creators it points to.
    static const std::vector<const IViewCreator*> creators{
        &registered.animationSplashScreenCreator,
        &registered.animKnobCreator,
        &registered.autoAnimationCreator,
        &registered.checkBoxCreator,
        &registered.controlCreator,
        &registered.gradientViewCreator,
        &registered.kickButtonCreator,
        &registered.knobCreator,
        &registered.layeredViewContainerCreator,
        &registered.movieBitmapCreator,
        &registered.movieButtonCreator,
        &registered.multiLineTextLabelCreator,
        &registered.onOffButtonCreator,
        &registered.optionMenuCreator,
        &registered.paramDisplayCreator,
        &registered.rowColumnViewCreator,
        &registered.scrollViewCreator,
        &registered.searchTextEditCreator,
        &registered.segmentButtonCreator,
        &registered.shadowViewContainerCreator,
        &registered.sliderCreator,
        &registered.splitViewCreator,
        &registered.stringListControlCreator,
        &registered.textButtonCreator,
        &registered.textEditCreator,
        &registered.textLabelCreator,
        &registered.uIViewSwitchContainerCreator,
        &registered.viewContainerCreator,
        &registered.viewCreator,
        &registered.vuMeterCreator,
        &registered.xYPadCreator,
        &registered.verticalSwitchCreator,
        &registered.horizontalSwitchCreator,
        &registered.rockerSwitchCreator,
    };
    return creators;
}

} // namespace LYRGUI::UIViewCreator
