// Editing a description: change, rename and remove of every entry kind, bitmap
// filters, and the listener list through registrations, removals and releases made
// while a notification runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lyrgui/lib/cfontdesc.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/uidescription/descriptionlistener.h"
#include "lyrgui/uidescription/detail/uibitmapnode.h"
#include "lyrgui/uidescription/detail/uicolornode.h"
#include "lyrgui/uidescription/detail/uicontroltagnode.h"
#include "lyrgui/uidescription/detail/uifontnode.h"
#include "lyrgui/uidescription/detail/uigradientnode.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

// Writes its own name and the kind of change into a log that several listeners can share, so the
// log also shows the order in which they were called.
class RecordingListener : public DescriptionListener {
public:
    explicit RecordingListener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void onControlTagsChanged(UIDescription* d) override { record("tags", d); }
    void onColorsChanged(UIDescription* d) override { record("colors", d); }
    void onFontsChanged(UIDescription* d) override { record("fonts", d); }
    void onBitmapsChanged(UIDescription* d) override { record("bitmaps", d); }
    void onGradientsChanged(UIDescription* d) override { record("gradients", d); }

    // Optional work done inside the notification. It runs after the entry is logged, so whatever
    // it triggers appears later in the log.
    std::function<void(UIDescription*)> action;

private:
    void record(const char* what, UIDescription* d)
    {
        log.push_back(name + " " + what);
        if (action)
            action(d);
    }
    std::string name;
    std::vector<std::string>& log;
};

// Registers one listener "L" on a description that already has a root. Since take() empties the
// log, each check sees the notifications sent since the previous one.
class EditingTest : public UIDescTest {
protected:
    void SetUp() override
    {
        UIDescTest::SetUp();
        // Added before adoption, so it stands ahead of the built-in colours. Its name leaves room
        // for new entries to sort in front of it, and its value equals the built-in black.
        addNode<UIColorNode>(section(*root, "colors"), "color", {{"name", "m"}, {"rgba", "#000000ff"}});
        ASSERT_TRUE(UIDescriptionTestAccess::adoptRoot(*description, root));
        // Comes after adoption, so the log of a test starts with the test's own edits.
        description->registerListener(&listener);
    }
    void TearDown() override
    {
        if (description)
            description->unregisterListener(&listener);
        UIDescTest::TearDown();
    }
    // Reads the names from the tree itself and not through the description, so the order is that
    // of the document. An entry without a name shows as "-".
    std::vector<std::string> names(const char* sectionName)
    {
        std::vector<std::string> result;
        for (const UINode* child : section(*root, sectionName).children())
            result.push_back(child->nameAttribute() ? *child->nameAttribute() : "-");
        return result;
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }

    SharedPointer<UIDescription> description = adoptNew<UIDescription>(ResourceDescription("t.uidesc"));
    SharedPointer<UINode> root = makeRoot();
    std::vector<std::string> log;
    // Declared after the log, to which it holds a reference.
    RecordingListener listener{"L", log};
};

// The two edits differ in what they report: changing a built-in colour is silent, while removing
// one notifies although the entry stays.
TEST_F(EditingTest, BuiltInColoursAreNeitherChangedNorRemoved)
{
    description->changeColor("~ BlackCColor", CColor(1, 2, 3, 4));
    EXPECT_TRUE(take().empty());
    CColor color;
    description->colorByName("~ BlackCColor", color);
    EXPECT_EQ(color, CColor(0, 0, 0, 255));
    description->removeColor("~ BlackCColor");
    EXPECT_EQ(take(), std::vector<std::string>{"L colors"});
    EXPECT_TRUE(description->hasColor("~ BlackCColor"));
}

// A new entry is inserted in name order, and an existing one is updated in place.
TEST_F(EditingTest, ChangeColorMakesASortedEntryOrUpdatesOne)
{
    description->changeColor("a", CColor(0xAB, 0xCD, 0xEF, 0x12));
    EXPECT_EQ(take(), std::vector<std::string>{"L colors"});
    UINode* entry = section(*root, "colors").children().findChildByAttribute("name", "a");
    ASSERT_NE(entry, nullptr);
    // Channels are written as two lowercase hex digits each, alpha last: 0xAB, 0xCD, 0xEF, 0x12.
    EXPECT_EQ(*entry->attributes()->findValue("rgba"), "#abcdef12");
    EXPECT_EQ(names("colors").front(), "a");
    EXPECT_EQ(names("colors")[1], "m");

    // An attribute the colour entry does not use. The next change rewrites the whole set, leaving
    // the name and the value, so the size is 2.
    entry->attributes()->storeValue("junk", "1");
    description->changeColor("a", CColor(1, 2, 3, 4));
    EXPECT_EQ(take(), std::vector<std::string>{"L colors"});
    EXPECT_EQ(entry->attributes()->size(), 2u);
    EXPECT_EQ(*entry->attributes()->findValue("rgba"), "#01020304");
}

// A listener may therefore not conclude from a call that something really changed.
TEST_F(EditingTest, RenamesNotifyEvenWhenTheEntryIsMissing)
{
    description->changeFontName("nothing", "else");
    EXPECT_EQ(take(), std::vector<std::string>{"L fonts"});
    // Unlike a change of its value, renaming a built-in font is allowed, and the old name is gone
    // afterwards.
    description->changeFontName("~ NormalFont", "Body");
    EXPECT_EQ(take(), std::vector<std::string>{"L fonts"});
    EXPECT_NE(description->fontByName("Body"), nullptr);
    EXPECT_EQ(description->fontByName("~ NormalFont"), nullptr);
    // The section is sorted again after a rename. "Body" comes first because the tilde of the
    // built-in names sorts behind the letters.
    EXPECT_EQ(names("fonts").front(), "Body");
}

// The name lookups return pointers into the entries' own text. Passing such a pointer back into an
// edit means that the argument may change or vanish while the edit runs, so each kind of edit is
// tried with one.
TEST_F(EditingTest, EditsGivenTheEntrysOwnName)
{
    const CColor black(0, 0, 0, 255);
    // The old name is the entry's own text, which the rename overwrites.
    const char* own = description->nameOfColor(black);
    // Both "m" and the built-in black have this colour; the document's own entry stands first and
    // wins.
    ASSERT_STREQ(own, "m");
    description->changeColorName(own, "renamed");
    EXPECT_EQ(take(), std::vector<std::string>{"L colors"});
    EXPECT_TRUE(description->hasColor("renamed"));
    EXPECT_FALSE(description->hasColor("m"));
    // Fetched again, as the earlier pointer referred to text that the rename replaced.
    own = description->nameOfColor(black);
    // Old and new name are the same memory here, so writing one must not destroy the other before
    // it is read.
    description->changeColorName(own, own);
    EXPECT_TRUE(description->hasColor("renamed"));
    // The change rewrites the attributes of the entry, among them the name that was passed in.
    description->changeColor(description->nameOfColor(black), CColor(1, 1, 1, 1));
    EXPECT_TRUE(description->hasColor("renamed"));
    // Here the argument belongs to the very entry that the call deletes.
    description->removeColor(description->nameOfColor(CColor(1, 1, 1, 1)));
    EXPECT_FALSE(description->hasColor("renamed"));
    take();

    description->changeControlTag("T", "1", true);
    UIDescriptionNameList tags;
    description->collectControlTagNames(tags);
    // The same for tags, where the argument is the string from the collected list, which points
    // into the entry.
    description->changeControlTagName(*tags.front(), "U");
    EXPECT_STREQ(description->nameOfControlTag(1), "U");
    description->changeControlTag(description->nameOfControlTag(1), "2");
    EXPECT_EQ(description->controlTagByName("U"), 2);
    description->removeControlTag(description->nameOfControlTag(2));
    EXPECT_FALSE(description->hasControlTag("U"));
}

// Removing "x" a second time finds nothing and still notifies.
TEST_F(EditingTest, RemovingDropsTheFirstEntryOfThatName)
{
    description->changeColor("x", CColor(1, 1, 1, 1));
    take();
    description->removeColor("x");
    EXPECT_EQ(take(), std::vector<std::string>{"L colors"});
    EXPECT_FALSE(description->hasColor("x"));
    description->removeColor("x");
    EXPECT_EQ(take(), std::vector<std::string>{"L colors"});
}

// Fonts are stored as the object given, by reference. The alternative names are a separate text on
// the entry, with rules of their own for built-in and missing fonts.
TEST_F(EditingTest, FontsAndAlternativeNames)
{
    auto font = adoptNew<CFontDesc>(Utf8Text("Arial"), 20., kFontStyleBold);
    description->changeFont("Title", font);
    EXPECT_EQ(take(), std::vector<std::string>{"L fonts"});
    EXPECT_EQ(description->fontByName("Title"), font.get());
    // A built-in font cannot be replaced, and the refused call sends no notification.
    description->changeFont("~ SystemFont", font);
    EXPECT_TRUE(take().empty());

    // The entry's own font, held by nothing else.
    CFontDesc* own = description->fontByName("Title");
    // Leaves the entry as the sole owner of the font, so a release before the retain in the next
    // call would destroy it.
    font.reset();
    description->changeFont("Title", own);
    EXPECT_EQ(description->fontByName("Title"), own);
    // The entry's reference is still the one and only: setting the same font neither lost nor
    // leaked one.
    EXPECT_EQ(own->getReferenceCount(), 1);
    take();

    description->changeAlternativeFontNames("Title", "Beta,Gamma");
    EXPECT_EQ(take(), std::vector<std::string>{"L fonts"});
    std::string names;
    EXPECT_TRUE(description->alternativeFontNames("Title", names));
    EXPECT_EQ(names, "Beta,Gamma");
    // Alternative names are accepted for a built-in font, although the font itself cannot be
    // changed.
    description->changeAlternativeFontNames("~ SymbolFont", "X");
    EXPECT_EQ(take(), std::vector<std::string>{"L fonts"});
    EXPECT_TRUE(description->alternativeFontNames("~ SymbolFont", names));
    // An empty text removes the list, after which the lookup answers false instead of true with an
    // empty result.
    description->changeAlternativeFontNames("Title", "");
    EXPECT_FALSE(description->alternativeFontNames("Title", names));
    take();
    // Contrary to a rename, this edit is silent when the entry does not exist.
    description->changeAlternativeFontNames("missing", "X");
    EXPECT_TRUE(take().empty());
}

// Takes bitmaps through plain, multi-frame and filtered forms, and gradients through change,
// rename and removal.
TEST_F(EditingTest, BitmapsGradientsAndFilters)
{
    platform().addBitmapResource("k.png", CPoint(10, 10));
    platform().addBitmapResource("s.png", CPoint(40, 40));
    description->changeBitmap("k", "k.png", CRect(1, 1, 1, 1));
    EXPECT_EQ(take(), std::vector<std::string>{"L bitmaps"});
    EXPECT_EQ(description->bitmapByName("k")->getWidth(), 10.);
    // The factor is read from the "#2x" in the path and stored as an attribute. No offsets are
    // passed this time, so those of the first call have to disappear.
    description->changeBitmap("k", "k#2x.png");
    UINode* entry = section(*root, "bitmaps").children().findChildByAttribute("name", "k");
    EXPECT_EQ(*entry->attributes()->findValue("scale-factor"), "2");
    EXPECT_FALSE(entry->attributes()->containsKey("nineparttiled-offsets"));
    // 16 frames of 10 x 10 with 4 in a row need 4 rows, which fills the 40 x 40 image exactly.
    description->changeMultiFrameBitmap("s", "s.png", MultiFrameDesc{CPoint(10, 10), 16, 4});
    auto* multi = dynamic_cast<CMultiFrameBitmap*>(description->bitmapByName("s"));
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->getNumFramesPerRow(), 4);
    // Without a frame description the entry goes back to being an ordinary bitmap.
    description->changeMultiFrameBitmap("s", "s.png", std::nullopt);
    EXPECT_EQ(dynamic_cast<CMultiFrameBitmap*>(description->bitmapByName("s")), nullptr);
    take();

    auto* data = new UINode("data", attributeSet({{"encoding", "base64"}}));
    data->setDataText("AAAA");
    entry->children().addChild(data);
    // Replaces all children of the entry, not just its filters: the embedded data node added above
    // goes too, and the new filter is the one child left.
    description->changeBitmapFilters("k", {attributeSet({{"name", "blur"}, {"radius", "2"}})});
    EXPECT_EQ(take(), std::vector<std::string>{"L bitmaps"});
    EXPECT_EQ(entry->children().size(), 1u);
    EXPECT_EQ((*entry->children().begin())->name(), "filter");
    // Its own filters handed back to it.
    UIDescription::BitmapFilterList filters;
    description->collectBitmapFilters("k", filters);
    // The list was collected from the nodes that this call removes, so its attribute values must
    // outlive them.
    description->changeBitmapFilters("k", filters);
    UIDescription::BitmapFilterList again;
    description->collectBitmapFilters("k", again);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(*again[0]->findValue("radius"), "2");
    take();
    description->changeBitmapFilters("missing", filters);
    EXPECT_TRUE(take().empty());

    auto gradient = CGradient::create(0., 1., CColor(0, 0, 0, 255), CColor(255, 0, 0, 255));
    description->changeGradient("g", gradient);
    EXPECT_EQ(take(), std::vector<std::string>{"L gradients"});
    // The entry keeps the gradient object it was given.
    EXPECT_EQ(description->gradientByName("g"), gradient.get());
    description->changeGradientName("g", "h");
    description->removeGradient("h");
    EXPECT_EQ(take(), (std::vector<std::string>{"L gradients", "L gradients"}));
    description->changeBitmapName("k", "j");
    EXPECT_NE(description->bitmapByName("j"), nullptr);
    description->removeBitmap("j");
    EXPECT_FALSE(description->hasBitmap("j"));
}

// The third argument asks for creation. With true the call makes a new tag and refuses an existing
// one; with false, or left out, it changes an existing tag and refuses a missing one. A refusal
// returns false and sends nothing.
TEST_F(EditingTest, ControlTagChanges)
{
    EXPECT_FALSE(description->changeControlTag("Gain", "3", false));
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(description->changeControlTag("Gain", "3", true));
    EXPECT_EQ(take(), std::vector<std::string>{"L tags"});
    EXPECT_EQ(description->controlTagByName("Gain"), 3);
    EXPECT_FALSE(description->changeControlTag("Gain", "4", true));
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(description->changeControlTag("Gain", "4"));
    EXPECT_EQ(take(), std::vector<std::string>{"L tags"});
    EXPECT_EQ(description->controlTagByName("Gain"), 4);
    std::string expression;
    // Gives the text as it was entered, whereas controlTagByName gives the number it stands for.
    EXPECT_TRUE(description->controlTagExpression("Gain", expression));
    EXPECT_EQ(expression, "4");
    EXPECT_TRUE(description->changeControlTag("Another", "1", true));
    UIDescriptionNameList tags;
    description->collectControlTagNames(tags);
    // "Another" was added last and sorts before "Gain".
    EXPECT_EQ(texts(tags), (std::vector<std::string>{"Another", "Gain"}));
}

// The new colour is written into the shared document, but the listeners told are those of the
// description that was edited. Listeners of the shared description hear nothing.
TEST_F(EditingTest, SharedResourcesTakeTheEditWhileThisDescriptionNotifies)
{
    auto shared = adoptNew<UIDescription>(ResourceDescription("shared"));
    auto sharedRoot = makeRoot();
    ASSERT_TRUE(UIDescriptionTestAccess::adoptRoot(*shared, sharedRoot));
    std::vector<std::string> sharedLog;
    RecordingListener sharedListener("S", sharedLog);
    shared->registerListener(&sharedListener);
    ASSERT_TRUE(description->setSharedResources(shared));
    description->changeColor("c", CColor(1, 2, 3, 4));
    EXPECT_EQ(take(), std::vector<std::string>{"L colors"});
    EXPECT_TRUE(sharedLog.empty());
    EXPECT_NE(section(*sharedRoot, "colors").children().findChildByAttribute("name", "c"), nullptr);
    EXPECT_EQ(section(*root, "colors").children().findChildByAttribute("name", "c"), nullptr);
    // Needed because the listener is declared after the shared description and so is destroyed
    // first.
    shared->unregisterListener(&sharedListener);
}

// Listeners may register, unregister and edit while they are being called, and the running
// notification has to cope with a list that changes under it.
TEST_F(EditingTest, ListenersComingAndGoingInsideANotification)
{
    RecordingListener second("B", log);
    RecordingListener late("C", log);
    // B unregisters itself; C registered inside a notification waits for the next one.
    second.action = [&](UIDescription* d) {
        // Removes the entry that is being called at this moment.
        d->unregisterListener(&second);
        d->registerListener(&late);
    };
    description->registerListener(&second);
    description->changeBitmapName("x", "y");
    // C was registered during this round and is not called in it.
    EXPECT_EQ(take(), (std::vector<std::string>{"L bitmaps", "B bitmaps"}));
    description->changeBitmapName("x", "y");
    // B has left and C has joined, so the second round reaches L and C.
    EXPECT_EQ(take(), (std::vector<std::string>{"L bitmaps", "C bitmaps"}));
    description->unregisterListener(&late);

    // Registered and unregistered inside one notification: never called.
    std::vector<std::string> lateLog;
    {
        RecordingListener transient("T", lateLog);
        listener.action = [&](UIDescription* d) {
            d->registerListener(&transient);
            d->unregisterListener(&transient);
        };
        description->changeBitmapName("x", "y");
        listener.action = nullptr;
    }
    // The transient listener no longer exists at this point, so a leftover pointer to it in the
    // list would be called after its destruction.
    description->changeBitmapName("x", "y");
    EXPECT_TRUE(lateLog.empty());
    // One entry for the edit inside the block and one for the edit after it.
    EXPECT_EQ(take(), (std::vector<std::string>{"L bitmaps", "L bitmaps"}));

    // Nested: a listener edits again; the nested notification reaches everyone.
    listener.action = [&](UIDescription* d) {
        listener.action = nullptr;
        // There is no colour "a", but a rename notifies anyway, which is all the nested round
        // needs.
        d->changeColorName("a", "b");
    };
    description->changeFontName("a", "b");
    EXPECT_EQ(take(), (std::vector<std::string>{"L fonts", "L colors"}));
}

TEST_F(EditingTest, AListenerThatReleasesTheDescription)
{
    // Gives up the fixture's reference without releasing it. The pointer is empty from here on,
    // which TearDown checks for.
    UIDescription* raw = description.take();
    listener.action = [&](UIDescription* d) {
        listener.action = nullptr;
        d->unregisterListener(&listener);
        // Drops the last reference from outside while changeGradientName is still running, so the
        // description has to hold itself until the notification has ended.
        d->release();
    };
    raw->changeGradientName("a", "b");
    EXPECT_EQ(take(), std::vector<std::string>{"L gradients"});
}

// Changes have nowhere to put an entry and stay silent, and the tag change also returns false.
// Renames and removals notify regardless of whether anything was found, even without a document.
TEST_F(EditingTest, EditsWithoutARootSendOnlyRenamesAndRemovals)
{
    auto empty = adoptNew<UIDescription>(ResourceDescription("e"));
    empty->registerListener(&listener);
    empty->changeColor("c", CColor());
    empty->changeBitmap("b", "b.png");
    EXPECT_FALSE(empty->changeControlTag("t", "1", true));
    EXPECT_TRUE(take().empty());
    empty->changeColorName("a", "b");
    empty->removeFont("f");
    EXPECT_EQ(take(), (std::vector<std::string>{"L colors", "L fonts"}));
    // The listener belongs to the fixture and is registered with both descriptions; TearDown takes
    // it off the other one.
    empty->unregisterListener(&listener);
}

} // namespace
} // namespace LYRGUI::TestPlatform
