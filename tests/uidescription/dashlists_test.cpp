// A knob's corona dash list is paid for from the build's bytes at what the knob keeps,
// eight bytes a length, not at the two bytes of text a length may take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyrgui/lib/controls/cknob.h"
#include "lyrgui/uidescription/detail/documentlimits.h"
#include "tests/uidescription/creatortestsupport.h"
#include "tests/uidescription/documenttext.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace LYRGUI::TestPlatform {
namespace {

void collectKnobs(CView* view, std::vector<CKnob*>& found)
{
    if (auto* knob = dynamic_cast<CKnob*>(view))
        found.push_back(knob);
    if (auto* container = view->asViewContainer())
        for (uint32_t i = 0; i < container->getNbViews(); ++i)
            collectKnobs(container->getView(i), found);
}

class DashListTest : public CreatorTest {
protected:
    // "L0" of 64 knobs with the dash list; its knobs, none when the build was refused.
    std::vector<CKnob*> sixtyFourKnobs(size_t lengths)
    {
        built = load(documentWith(templateFanOut(
            "L", 6,
            "class=\"CKnob\" size=\"40, 40\" corona-dash-dot-lengths=\"" + repeated("1", lengths, ",") + "\"/>")));
        std::vector<CKnob*> knobs;
        if (!built)
            return knobs;
        view = SharedPointer<CView>::adopt(built->createView("L0", nullptr));
        if (view)
            collectKnobs(view, knobs);
        return knobs;
    }

    SharedPointer<UIDescription> built;
    SharedPointer<CView> view;
};

TEST_F(DashListTest, dashListsUnderManyKnobsArePaidForAtWhatTheKnobsKeep)
{
    // 64 x 200 KB of text fit the budget; 64 x 100,000 lengths of 8 bytes do not.
    const std::vector<CKnob*> many = sixtyFourKnobs(100000);
    ASSERT_TRUE(built);
    uint64_t kept = 0;
    for (CKnob* knob : many)
        kept += knob->getCoronaDashDotLengths().size() * sizeof(double);
    EXPECT_LE(kept, Detail::kMaxBuildBytes);

    // What fits is built as before.
    const std::vector<CKnob*> fits = sixtyFourKnobs(100);
    ASSERT_TRUE(view);
    ASSERT_EQ(fits.size(), 64u);
    for (CKnob* knob : fits)
        EXPECT_EQ(knob->getCoronaDashDotLengths(), LineStyle::DashLengths(100, 1.));
}

TEST_F(DashListTest, aDashListIsReadAsBefore)
{
    const struct {
        const char* text;
        LineStyle::DashLengths lengths;
    } cases[] = {
        {"2,3.5", {2., 3.5}},
        {"4,", {4.}},
        {"1,x,2", {1., 2.}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto knob = build("CKnob", {{"corona-dash-dot-lengths", c.text}});
        ASSERT_TRUE(knob);
        EXPECT_EQ(knob.cast<CKnob>()->getCoronaDashDotLengths(), c.lengths);
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform
