/*
 * Tests five custom controls, some built by the view factory from attributes and some made
 * directly. The factory tests look at registration order, base classes and attributes read back,
 * and set a custom control beside its library counterpart. The drawing tests compare recorded
 * device calls and focus paths as text. The six-state button's tests follow value, hover, press
 * and inverse to one of six pictures, and its clicks to the edit log. Controls added to a frame
 * belong to it, while factory results are held by shared pointers.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/editor/views/effectviewcreators.h"
#include "framework/editor/views/glowcontrol.h"
#include "framework/editor/views/knobcontrol.h"
#include "framework/editor/views/segmentbuttoncontrol.h"
#include "framework/editor/views/sixstatebutton.h"
#include "framework/editor/views/slidercontrol.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/uiviewfactory.h"
#include "lyrgui/uidescription/viewcreator/builtinviewcreators.h"
#include "tests/controls/controltestsupport.h"
#include "tests/support/effectviewsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using EffectControlTest = ControlTest;

// Builds one view as a description would: the class name and the pairs become attributes, and the
// factory picks the creator by class. The factory is a local that ends here, so the view has to
// live without it.
SharedPointer<CView> build(const char* className, std::initializer_list<std::pair<const char*, const char*>> pairs = {},
                           const IUIDescription* description = nullptr)
{
    UIAttributes attributes;
    attributes.storeValue("class", className);
    for (const auto& [key, value] : pairs)
        attributes.storeValue(key, value);
    auto factory = adoptNew<UIViewFactory>();
    // createView() hands over a new object with its reference; adopt() takes that over instead of
    // adding one, so the view goes with its last pointer.
    return SharedPointer<CView>::adopt(factory->createView(attributes, description));
}

TEST_F(EffectControlTest, theFactoryMakesEachCustomClassFromA20By20Rectangle)
{
    struct Case {
        const char* name;
        const char* base;
        const char* display;
    };
    for (const Case& c : {Case{"KnobControl", "CAnimKnob", "Knob Control"},
                          Case{"SegmentButtonControl", "CSegmentButton", "SegmentButton Control"},
                          Case{"SliderControl", "CSlider", "Slider Control"},
                          Case{"GlowControl", "CControl", "Glow Control"},
                          Case{"SixStateButton", "COnOffButton", "SixState Button"}}) {
        const IViewCreator* creator = UIViewFactory::findCreator(c.name);
        ASSERT_NE(creator, nullptr) << c.name;
        EXPECT_STREQ(creator->baseClassName(), c.base);
        EXPECT_STREQ(creator->displayName(), c.display);
        SharedPointer<CView> view = build(c.name);
        ASSERT_TRUE(view) << c.name;
        EXPECT_EQ(view->getViewRect(), CRect(0, 0, 20, 20)) << c.name;
        // The name has to be the custom class and not its base, or the view would pass for the
        // library's own.
        EXPECT_STREQ(UIViewFactory::creatorNameOfView(view), c.name);
        // The six-state button is left out, so nothing is asserted about its copies.
        if (std::string(c.name) != "SixStateButton") {
            EXPECT_EQ(view->clone(), nullptr) << c.name << " is never copied";
        }
    }
    // The built view is a temporary that lasts to the end of the full expression, long enough for
    // the cast and for getTag(). The tags without a "control-tag" differ: -1 for the knob, 0 for
    // the glow.
    EXPECT_NE(dynamic_cast<KnobControl*>(build("KnobControl").get()), nullptr);
    EXPECT_EQ(dynamic_cast<CControl*>(build("KnobControl").get())->getTag(), -1);
    EXPECT_EQ(dynamic_cast<CControl*>(build("GlowControl").get())->getTag(), 0);
}

TEST_F(EffectControlTest, theFiveRegisterFirstThenTheLibrarysOwnInTheirOrder)
{
    std::vector<std::string> expected{"KnobControl", "SegmentButtonControl", "SliderControl", "GlowControl",
                                      "SixStateButton"};
    for (const IViewCreator* creator : UIViewCreator::builtInViewCreators())
        expected.emplace_back(creator->viewClassName());
    // Five custom names and 34 of the library make 39, so a creator added to or taken from either
    // list needs this number changed too.
    ASSERT_EQ(expected.size(), 39u);
    std::vector<std::string> registered;
    for (const IViewCreator* creator : UIViewFactory::registeredCreators())
        registered.emplace_back(creator->viewClassName());
    // The fixtures' own creators may follow.
    registered.resize(std::min(registered.size(), expected.size()));
    // The list was cut to the expected length but never grown, so a missing creator still fails
    // here.
    EXPECT_EQ(registered, expected);
}

TEST_F(EffectControlTest, aSegmentButtonControlStartsWithoutSegments)
{
    // Nothing but the class is given, so the counts come from creation alone.
    SharedPointer<CView> view = build("SegmentButtonControl");
    auto* button = dynamic_cast<SegmentButtonControl*>(view.get());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->getSegments().empty());
    SharedPointer<CView> libraryView = build("CSegmentButton");
    auto* library = dynamic_cast<CSegmentButton*>(libraryView.get());
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->getSegments().size(), 4u) << "the library's own gets its four";
}

// Every attribute the chain of the animated knob's creators reads back, by name.
std::map<std::string, std::string> knobAttributes(CView* view, const IUIDescription* description)
{
    std::map<std::string, std::string> values;
    // Walks from the animated knob's creator to its bases; a null base name or a base that is not
    // registered ends the loop. The start is the same whatever the view is, so a KnobControl and a
    // CAnimKnob are read through the same creators and their maps can be compared.
    for (const IViewCreator* creator = UIViewFactory::findCreator("CAnimKnob"); creator;
         creator = creator->baseClassName() ? UIViewFactory::findCreator(creator->baseClassName()) : nullptr) {
        std::vector<std::string> names;
        creator->listAttributeNames(names);
        // An attribute that can't be read is left out of the map rather than stored empty. A name
        // met again further down the chain takes the base's value.
        for (const std::string& name : names)
            if (std::string value; creator->readAttributeValue(view, name, value, description))
                values[name] = value;
    }
    return values;
}

TEST_F(EffectControlTest, aKnobControlIsTheAnimatedKnobOfTheSameAttributesButForItsRingAndCopy)
{
    StubDescription description;
    // The strip is 300 high with 30 for one image, which gives the 10 sub-pixmaps checked below.
    // It is known to the platform before the bitmap is made from its name.
    platform().addBitmapResource("strip", CPoint(30, 300));
    description.bitmaps["strip"] = adoptNew<CBitmap>(ResourceDescription("strip"));
    const std::initializer_list<std::pair<const char*, const char*>> attributes = {
        {"origin", "10, 10"},      {"size", "30, 30"},        {"bitmap", "strip"},
        {"height-of-one-image", "30"}, {"angle-start", "20"}, {"angle-range", "200"},
        {"default-value", "0.25"}, {"inverse-bitmap", "true"}, {"wheel-inc-value", "0.05"}};
    SharedPointer<CView> custom = build("KnobControl", attributes, &description);
    SharedPointer<CView> library = build("CAnimKnob", attributes, &description);
    auto* knob = dynamic_cast<KnobControl*>(custom.get());
    auto* animKnob = dynamic_cast<CAnimKnob*>(library.get());
    ASSERT_TRUE(knob && animKnob);
    EXPECT_EQ(knobAttributes(knob, &description), knobAttributes(animKnob, &description));
    // Guards the comparison above: two maps that both lacked the angle would be equal as well.
    EXPECT_EQ(knobAttributes(knob, &description).count("angle-start"), 1u);
    EXPECT_EQ(knob->getViewRect(), animKnob->getViewRect());
    EXPECT_EQ(knob->getNumSubPixmaps(), 10);
    EXPECT_EQ(knob->getNumSubPixmaps(), animKnob->getNumSubPixmaps());
    for (float value : {0.f, 0.5f, 1.f}) {
        knob->setValue(value);
        animKnob->setValue(value);
        const std::vector<std::string> calls = drawCalls(knob);
        // Two empty lists would be equal, so there must be calls before the two knobs are
        // compared.
        EXPECT_FALSE(calls.empty());
        EXPECT_EQ(calls, drawCalls(animKnob)) << value;
    }
    EXPECT_EQ(knob->clone(), nullptr);
    // The library's knob does copy, and the copy is adopted so that it is released after the
    // check.
    EXPECT_NE(SharedPointer<CBaseObject>::adopt(animKnob->clone()), nullptr);
    EXPECT_NE(focusPathOf(*knob), focusPathOf(*animKnob));
}

TEST_F(EffectControlTest, theKnobsRingIsCentredOnItsOutline)
{
    // The ring is two ellipses, half the focus width outside the rectangle and half inside: width
    // 2 moves the edge at 10 to 9 and 11, width 4 moves it to 8 and 12.
    KnobControl knob(CRect(10, 10, 50, 50));
    bool answer = false;
    EXPECT_EQ(focusPathOf(knob, &answer), "ellipse((9,9,51,51)) ellipse((11,11,49,49)) finish")
        << "focus width 2 without a frame";
    EXPECT_TRUE(answer);
    frame->setFocusWidth(4);
    // Once attached, the knob takes the width from its frame instead of the 2 it uses alone.
    auto* attached = new KnobControl(CRect(10, 10, 50, 50));
    frame->addView(attached);
    EXPECT_EQ(focusPathOf(*attached), "ellipse((8,8,52,52)) ellipse((12,12,48,48)) finish");
}

TEST_F(EffectControlTest, theSlidersRingFollowsItsHandle)
{
    auto* slider = new SliderControl(CRect(0, 0, 100, 20));
    frame->addView(slider);
    slider->setHandle(plainBitmap("handle", 12, 16));
    frame->setFocusWidth(3);
    // Pins the handle at the left end, as the ring's numbers below hold just for this place and
    // size.
    ASSERT_EQ(slider->calculateHandleRect(slider->getValueNormalized()), CRect(0, 0, 12, 16));
    // The platform owns the path factory, so the shared pointer gets a deleter that does nothing.
    auto expected = adoptNew<CGraphicsPath>(
        std::shared_ptr<IPlatformGraphicsPathFactory>(&platform().pathFactory(), [](auto*) {}));
    // The inner rectangle is the outer one inset by 3, the focus width, on each side: 2 to 5, -2
    // to 1, 10 to 7 and 11 to 8.
    expected->addRoundRect(CRect(2, -2, 10, 11), 2);
    expected->addRoundRect(CRect(5, 1, 7, 8), 2);
    // The expected path is recorded through the same path class, so the test needs no knowledge of
    // how a rounded rectangle is broken into segments.
    auto* recorded = dynamic_cast<RecordingPath*>(expected->getPlatformPath(PathFillMode::EvenOdd));
    ASSERT_NE(recorded, nullptr);
    bool answer = false;
    EXPECT_EQ(focusPathOf(*slider, &answer), recorded->joined());
    EXPECT_TRUE(answer);
}

TEST_F(EffectControlTest, aGlowControlDrawsItsBitmapAtItsNormalizedValueAndRestoresTheContext)
{
    auto* glow = new GlowControl(CRect(0, 0, 20, 20));
    frame->addView(glow);
    glow->setBackground(plainBitmap("glow", 20, 20));
    glow->setMin(0.f);
    glow->setMax(2.f);
    // 0.5 in the range 0 to 2 is 0.25 normalized, the alpha expected below. Neither the control's
    // own alpha of 0.3 nor the context's 0.7 is multiplied in.
    glow->setValue(0.5f);
    glow->setAlpha(0.3f);
    auto device = platform().makeDeviceContext();
    auto context = adoptNew<CDrawContext>(device, CRect(0, 0, 500, 500), 1.);
    context->setGlobalAlpha(0.7f);
    // Drops the calls made so far, so that setting the context up does not show in the list.
    device->clearCalls();
    glow->draw(context);
    std::vector<std::string> calls;
    // Clip calls are left out of the comparison; for the rest the order counts, since the alpha
    // must be set after the save and before the bitmap.
    for (const std::string& call : device->calls())
        if (call.rfind("setClipRect", 0) != 0)
            calls.push_back(call);
    EXPECT_EQ(calls, (std::vector<std::string>{"saveGlobalState", "setGlobalAlpha(0.25)",
                                                         "drawBitmap(glow@1,(0,0,20,20),(0,0),1,0)",
                                                         "restoreGlobalState"}));
    // The old alpha has to come back, or whatever is painted next with this context would inherit
    // the glow's.
    EXPECT_FLOAT_EQ(context->getGlobalAlpha(), 0.7f);
    EXPECT_EQ(device->savedStateDepth(), 0);

    // At the minimum the alpha is still set, to 0, rather than left as it was.
    glow->setValue(0.f);
    EXPECT_EQ(drawCalls(glow, {"setGlobalAlpha"}), (std::vector<std::string>{"setGlobalAlpha(0)"}));
    glow->setBackground(nullptr);
    EXPECT_TRUE(drawCalls(glow, {"drawBitmap"}).empty());
}

// A button state and the picture it leads to. Pictures 0 to 2 are for off and 3 to 5 for on, and
// each three runs idle, hovered, editing. The inverse flag swaps the threes: off and hovered is 1
// + 3 = 4.
struct PictureCase {
    float value;
    bool hovered;
    bool editing;
    bool inverse;
    int32_t picture;
};

class SixStatePictureTest : public ControlTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(SixStatePictureTest, valueHoverPressAndInverseChooseThePicture)
{
    const PictureCase c = GetParam();
    auto* button = new SixStateButton(CRect(0, 0, 40, 20));
    frame->addView(button);
    // The 120 pixels of height hold six pictures of 20, so picture 4 is drawn from an offset of
    // 80.
    button->setBackground(plainBitmap("six", 40, 120));
    button->setValue(c.value);
    button->setHovered(c.hovered);
    button->setBitmapInverse(c.inverse);
    // startEdit() stands for a held press. finishEdit() at the end closes it again, so that the
    // button does not go away with an open edit.
    if (c.editing)
        button->startEdit();
    EXPECT_EQ(button->pictureIndex(), c.picture);
    EXPECT_EQ(drawCalls(button, {"drawBitmap"}),
              (std::vector<std::string>{"drawBitmap(six@1,(0,0,40,20),(0," + fmt(20. * c.picture) + "),1,0)"}));
    if (c.editing)
        button->finishEdit();
}

// Editing wins over the hover and does not need it: value 1 with editing alone gives 5. A value of
// 0.5 still counts as off.
INSTANTIATE_TEST_SUITE_P(Table, SixStatePictureTest,
                         ::testing::Values(PictureCase{0.f, false, false, false, 0}, PictureCase{0.f, true, false, false, 1},
                                           PictureCase{0.f, true, true, false, 2}, PictureCase{1.f, false, false, false, 3},
                                           PictureCase{1.f, true, false, false, 4}, PictureCase{1.f, false, true, false, 5},
                                           PictureCase{0.5f, false, false, false, 0},
                                           PictureCase{1.f, false, false, true, 0},
                                           PictureCase{0.f, true, false, true, 4}));

TEST_F(EffectControlTest, aMultiFrameBitmapDrawsTheFrameOfThePicture)
{
    auto* button = new SixStateButton(CRect(5, 5, 25, 15));
    frame->addView(button);
    button->setBackground(frameBitmap("frames", 20, 10, 6));
    // On and idle is picture 3, and with frames 10 high it starts at 30. The target keeps the
    // button's place at (5, 5).
    button->setValue(1.f);
    EXPECT_EQ(drawCalls(button, {"drawBitmap"}),
              (std::vector<std::string>{"drawBitmap(frames@1,(5,5,25,15),(0,30),1,0)"}));
}

TEST_F(EffectControlTest, anActionButtonFiresAndFallsBackInASecondBracket)
{
    auto* button = new SixStateButton(CRect(0, 0, 40, 20));
    button->setListener(&listener);
    button->setActionButton(true);
    frame->addView(button);
    down(button, 5, 5);
    // The release sends 1 inside the bracket the press opened, then opens another to go back to 0,
    // so a listener sees two whole edits for one click.
    up(button, 5, 5);
    EXPECT_EQ(button->getValue(), 0.f);
    EXPECT_EQ(log, (Log{"listener.begin", "editor.begin(-1)", "listener.value(1)", "editor.end(-1)", "listener.end",
                        "listener.begin", "editor.begin(-1)", "listener.value(0)", "editor.end(-1)", "listener.end"}));
    log.clear();
    down(button, 5, 5);
    // The point is outside the 40 x 20 button. The first bracket closes without a value, yet the
    // second still sends 0 although the value was 0 already.
    up(button, 80, 80);
    EXPECT_EQ(log, (Log{"listener.begin", "editor.begin(-1)", "editor.end(-1)", "listener.end", "listener.begin",
                        "editor.begin(-1)", "listener.value(0)", "editor.end(-1)", "listener.end"}))
        << "released outside: no toggle, still the fall-back";
    log.clear();
    // The key turns the value to 1 with no fall-back after it, unlike a click.
    key(button, VirtualKey::Return);
    EXPECT_EQ(button->getValue(), 1.f) << "the keyboard is the on/off button's";
}

TEST_F(EffectControlTest, sizeToContentTakesASixthOfTheBitmap)
{
    auto* button = make<SixStateButton>(CRect(10, 10, 20, 20));
    // Without a bitmap there is nothing to measure, so the call answers false.
    EXPECT_FALSE(button->sizeToContent());
    button->setBackground(plainBitmap("six", 40, 120));
    EXPECT_TRUE(button->sizeToContent());
    // 120 / 6 = 20 gives the height, and the top left corner stays at (10, 10). The mouse area has
    // to follow, or clicks would still be tested against the old 10 x 10.
    EXPECT_EQ(button->getViewRect(), CRect(10, 10, 50, 30));
    EXPECT_EQ(button->getMouseableArea(), CRect(10, 10, 50, 30));
}

TEST_F(EffectControlTest, theSixStateAttributesReadAsBooleansAndBack)
{
    const IViewCreator* creator = UIViewFactory::findCreator("SixStateButton");
    ASSERT_NE(creator, nullptr);
    SharedPointer<CView> view = build("SixStateButton", {{"action-button", "true"}, {"bitmap-is-inverse", "false"}});
    auto* button = dynamic_cast<SixStateButton*>(view.get());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isActionButton());
    EXPECT_FALSE(button->isBitmapInverse());
    // The button is an action button already, so a text wrongly read as false would show. The call
    // still answers true: an unknown text is passed over and is no failure.
    UIAttributes yes;
    yes.storeValue("action-button", "yes");
    EXPECT_TRUE(creator->applyAttributes(button, yes, nullptr));
    EXPECT_TRUE(button->isActionButton()) << "\"yes\" changes nothing";
    std::string text;
    EXPECT_TRUE(creator->readAttributeValue(button, "action-button", text, nullptr));
    EXPECT_EQ(text, "true");
    EXPECT_TRUE(creator->readAttributeValue(button, "bitmap-is-inverse", text, nullptr));
    EXPECT_EQ(text, "false");
    // A name outside the creator's own two is refused; attributes of the bases are reached through
    // baseClassName(), as knobAttributes() does.
    EXPECT_FALSE(creator->readAttributeValue(button, "style", text, nullptr));
    // The creator gets a bare CView pointer, so it has to check the type and refuse another class
    // in reading and applying alike.
    CView plain(CRect(0, 0, 1, 1));
    EXPECT_FALSE(creator->readAttributeValue(&plain, "action-button", text, nullptr));
    EXPECT_FALSE(creator->applyAttributes(&plain, yes, nullptr));
    std::vector<std::string> names;
    EXPECT_TRUE(creator->listAttributeNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"action-button", "bitmap-is-inverse"}));
    EXPECT_EQ(creator->attributeTypeOf("action-button"), Boolean);
    EXPECT_EQ(creator->attributeTypeOf("style"), Unknown);
}

} // namespace
} // namespace LYRGUI::TestPlatform
