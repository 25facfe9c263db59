// What views make from short values of a document: a list of 65,536 rows asks for
// no row of its own, segment names are paid for from the build's bytes, and labels of
// many lines keep only those their height can show.
#include <gtest/gtest.h>

#include <string>

#include "lyrgui/lib/controls/clistcontrol.h"
#include "lyrgui/lib/controls/cmultilinetextlabel.h"
#include "lyrgui/lib/controls/csegmentbutton.h"
#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/viewcreator/stringlistcontrolcreator.h"
#include "tests/uidescription/creatortestsupport.h"
#include "tests/uidescription/documenttext.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace LYRGUI::TestPlatform {
namespace {

// The creator's configurator, counting the rows it is asked for.
class CountingConfigurator : public StaticListControlConfigurator {
public:
    CountingConfigurator() : StaticListControlConfigurator(12., 3) {}
    ListControlRowDesc getRowDesc(int32_t row) const override
    {
        ++asked;
        return StaticListControlConfigurator::getRowDesc(row);
    }
    mutable int asked{0};
};

// 64 views of the leaf under "L0", through six levels of two template views.
std::string sixtyFourOf(const std::string& leaf) { return documentWith(templateFanOut("L", 6, leaf + "/>")); }

template <class View>
void collect(CView* view, std::vector<View*>& found)
{
    if (auto* typed = dynamic_cast<View*>(view))
        found.push_back(typed);
    if (auto* container = view->asViewContainer())
        for (uint32_t i = 0; i < container->getNbViews(); ++i)
            collect(container->getView(i), found);
}

// "L0" of a document built, and the views of one class in it; none when it was refused.
template <class View>
struct BuiltL0 {
    SharedPointer<UIDescription> description;
    SharedPointer<CView> view;
    std::vector<View*> found;
};

class ViewCostsTest : public CreatorTest {
protected:
    template <class View>
    static BuiltL0<View> buildL0(const std::string& document)
    {
        BuiltL0<View> built;
        built.description = load(document);
        if (!built.description)
            return built;
        built.view = SharedPointer<CView>::adopt(built.description->createView("L0", nullptr));
        if (built.view)
            collect(built.view.get(), built.found);
        return built;
    }
};

TEST_F(ViewCostsTest, aStringListOfAWideRangeAsksForNoRowAndDrawsOnlyWhatShows)
{
    auto view = build("CStringListControl", {});
    auto* list = view.cast<CListControl>().get();
    ASSERT_TRUE(list);
    auto configurator = adoptNew<CountingConfigurator>();
    list->setConfigurator(configurator);
    UIAttributes range;
    range.storeValue("max-value", "65535");
    range.storeValue("row-height", "12");
    const auto* factory = description->viewFactory();
    ASSERT_TRUE(factory->applyAttributesAsClass(list, "CStringListControl", range, description));
    // A template reference applies its attributes again, now with the range in place.
    ASSERT_TRUE(factory->applyAttributesAsClass(list, "CStringListControl", range, description));
    EXPECT_EQ(list->getNumRows(), 65536);
    EXPECT_EQ(list->getViewRect().getHeight(), 65536. * 12.);
    EXPECT_EQ(*list->getRowRect(65535), CRect(0, 65535. * 12., 100, 65536. * 12.));
    EXPECT_EQ(list->getRowAtPoint(CPoint(0, 40000. * 12. + 5.)), 40000);
    buildAndDraw(list);
    EXPECT_EQ(configurator->asked, 0) << "every row is alike: none is asked for";
}

TEST_F(ViewCostsTest, segmentNamesUnderManyButtonsArePaidForFromTheBuildsBytes)
{
    // 64 x 40 KB of values fit the budget; 64 x 20,000 segments do not.
    const auto many = buildL0<CSegmentButton>(
        sixtyFourOf("class=\"CSegmentButton\" size=\"200, 20\" segment-names=\"" + repeated("a", 20000, ",") + "\""));
    ASSERT_TRUE(many.description);
    size_t segments = 0;
    for (CSegmentButton* button : many.found)
        segments += button->getSegments().size();
    EXPECT_LE(segments, Detail::kMaxBuildBytes / sizeof(CSegmentButton::Segment));

    // What fits is built as before.
    const auto fits = buildL0<CSegmentButton>(
        sixtyFourOf("class=\"CSegmentButton\" size=\"200, 20\" segment-names=\"" + repeated("a", 100, ",") + "\""));
    ASSERT_TRUE(fits.view);
    ASSERT_EQ(fits.found.size(), 64u);
    for (CSegmentButton* button : fits.found)
        EXPECT_EQ(button->getSegments().size(), 100u);
}

TEST_F(ViewCostsTest, labelsOfManyLinesKeepOnlyTheLinesTheirHeightShows)
{
    const auto labels = buildL0<CMultiLineTextLabel>(
        sixtyFourOf("class=\"CMultiLineTextLabel\" size=\"100, 20\" title=\"" + repeated("abcd", 2000, "\\n") + "\""));
    ASSERT_TRUE(labels.view);
    ASSERT_EQ(labels.found.size(), 64u);
    buildAndDraw(labels.view);
    size_t lines = 0;
    for (CMultiLineTextLabel* label : labels.found)
        lines += label->getLines().size();
    // Lines 12 high: those at 0 and 12 show within 20, and the one at 24 does not.
    EXPECT_EQ(lines, 64u * 2u);
}

TEST_F(ViewCostsTest, tallLabelsOfManyLinesKeepOnlyTheLinesNearWhatIsDrawn)
{
    // Every line lies within the view's height; the frame shows 400 of it.
    const auto labels = buildL0<CMultiLineTextLabel>(sixtyFourOf(
        "class=\"CMultiLineTextLabel\" size=\"100, 2000000\" title=\"" + repeated("abcd", 2000, "&#10;") + "\""));
    ASSERT_TRUE(labels.view);
    ASSERT_EQ(labels.found.size(), 64u);
    buildAndDraw(labels.view);
    for (CMultiLineTextLabel* label : labels.found) {
        EXPECT_FALSE(label->getLines().empty());
        // What the frame shows and as much again below it, 12 a line.
        EXPECT_LE(label->getLines().size(), 800u / 12u + 2u);
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform
