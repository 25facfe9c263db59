/*
 * Registers creators for five custom controls with the view factory during static initialisation,
 * so UI descriptions can build them by name. A create method returns a new control with a small
 * start rectangle. The six-state button also has two boolean attributes, which its creator
 * applies, lists, types and reads back as text; these four methods must agree on the same names.
 */
#include "framework/editor/views/effectviewcreators.h"

#include "framework/editor/views/glowcontrol.h"
#include "framework/editor/views/knobcontrol.h"
#include "framework/editor/views/segmentbuttoncontrol.h"
#include "framework/editor/views/sixstatebutton.h"
#include "framework/editor/views/slidercontrol.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI {

namespace {

constexpr const char* kActionButtonAttribute = "action-button";
constexpr const char* kBitmapInverseAttribute = "bitmap-is-inverse";
// Defined before effectViewCreators, so it is initialised first within this source.
const CRect kStartRect(0, 0, 20, 20);

// One object registers the five creators in their order, while the library starts.
struct EffectViewCreators {
    // Members are constructed before this body runs, so the factory receives finished creators.
    // The order of the calls sets the order of registration.
    EffectViewCreators()
    {
        UIViewFactory::registerCreator(knob);
        UIViewFactory::registerCreator(segmentButton);
        UIViewFactory::registerCreator(slider);
        UIViewFactory::registerCreator(glow);
        UIViewFactory::registerCreator(sixState);
    }
    KnobControlCreator knob;
    SegmentButtonControlCreator segmentButton;
    SliderControlCreator slider;
    GlowControlCreator glow;
    SixStateButtonCreator sixState;
};

// Its constructor does the work and nothing refers to it afterwards. With static lifetime, the
// creators it holds stay alive until the process or library shuts down.
const EffectViewCreators effectViewCreators;

} // namespace

CView* KnobControlCreator::create(const UIAttributes&, const IUIDescription*) const
{
    // Starts with no listener, tag -1 and no background.
    return new KnobControl(kStartRect, nullptr, -1, nullptr);
}

CView* SegmentButtonControlCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new SegmentButtonControl(kStartRect);
}

CView* SliderControlCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new SliderControl(kStartRect);
}

CView* GlowControlCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new GlowControl(kStartRect);
}

CView* SixStateButtonCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new SixStateButton(kStartRect);
}

bool SixStateButtonCreator::applyAttributes(CView* view, const UIAttributes& attributes, const IUIDescription*) const
{
    auto* button = dynamic_cast<SixStateButton*>(view);
    // A view of another class is refused before an attribute is read.
    if (!button)
        return false;
    bool state = false;
    // An attribute that cannot be read leaves the button's setting as it is; the initial false in
    // state is never applied.
    if (attributes.readBool(kBitmapInverseAttribute, state))
        button->setBitmapInverse(state);
    if (attributes.readBool(kActionButtonAttribute, state))
        button->setActionButton(state);
    return true;
}

bool SixStateButtonCreator::listAttributeNames(std::vector<std::string>& names) const
{
    // Names are appended, so entries already in the vector are kept.
    names.emplace_back(kActionButtonAttribute);
    names.emplace_back(kBitmapInverseAttribute);
    return true;
}

AttributeValueType SixStateButtonCreator::attributeTypeOf(const std::string& name) const
{
    // The std::string operand makes this a comparison of text, not of pointers. A name outside the
    // pair gives Unknown.
    return name == kActionButtonAttribute || name == kBitmapInverseAttribute ? Boolean : Unknown;
}

// The counterpart of applyAttributes: turns the button's current flags back into text. For a wrong
// view or an unknown name it returns false and leaves value untouched.
bool SixStateButtonCreator::readAttributeValue(CView* view, const std::string& name, std::string& value,
                                               const IUIDescription*) const
{
    auto* button = dynamic_cast<SixStateButton*>(view);
    if (!button)
        return false;
    if (name == kActionButtonAttribute)
        value = UIAttributes::boolToText(button->isActionButton());
    else if (name == kBitmapInverseAttribute)
        value = UIAttributes::boolToText(button->isBitmapInverse());
    else
        return false;
    return true;
}

} // namespace LYRGUI
