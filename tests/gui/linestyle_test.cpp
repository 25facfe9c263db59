// Line styles: construction forms and equality.
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "lyrgui/lib/linestyle.h"

namespace LYRGUI {
namespace {

TEST(LineStyleTest, PredefinedStyles)
{
    EXPECT_TRUE(kLineStyleSolid.getDashLengths().empty());
    EXPECT_EQ(kLineStyleSolid.getLineCap(), LineStyle::kLineCapFlat);
    EXPECT_EQ(kLineStyleSolid.getLineJoin(), LineStyle::kLineJoinMiter);
    EXPECT_EQ(kLineStyleOnOffDash.getDashLengths(), (LineStyle::DashLengths{1., 1.}));
    EXPECT_EQ(kLineStyleOnOffDash.getDashPhase(), 0.);
}

TEST(LineStyleTest, ConstructionFormsCopyOrTakeTheDashes)
{
    const double dashes[] = {2., 1., 0.5};
    // The dash count comes before the pointer and says how many values are read from the array.
    const LineStyle fromArray(LineStyle::kLineCapRound, LineStyle::kLineJoinBevel, 0.5, 3, dashes);
    EXPECT_EQ(fromArray.getDashLengths(), (LineStyle::DashLengths{2., 1., 0.5}));
    // A null array gives no dashes even with a count of 3, and a count of 0 gives none even with a
    // valid array. Either one alone must be enough to yield an empty list.
    EXPECT_TRUE(LineStyle(LineStyle::kLineCapFlat, LineStyle::kLineJoinMiter, 0., 3, nullptr)
                    .getDashLengths()
                    .empty());
    EXPECT_TRUE(LineStyle(LineStyle::kLineCapFlat, LineStyle::kLineJoinMiter, 0., 0, dashes)
                    .getDashLengths()
                    .empty());

    LineStyle::DashLengths lengths{3., 4.};
    const LineStyle moved(LineStyle::kLineCapSquare, LineStyle::kLineJoinRound, 1., std::move(lengths));
    // The emptied source shows that the vector was moved into the style and not copied.
    EXPECT_TRUE(lengths.empty());
    EXPECT_EQ(moved.getDashLengths(), (LineStyle::DashLengths{3., 4.}));

    LineStyle copy = fromArray;
    EXPECT_EQ(copy, fromArray);
    LineStyle target;
    target = std::move(copy);
    EXPECT_EQ(target, fromArray);
    // Self-assignment must leave the dashes in place. An assignment that cleared its target before
    // copying would lose them.
    target = target;
    EXPECT_EQ(target, fromArray);
}

TEST(LineStyleTest, EqualityComparesEveryFieldAndEveryDash)
{
    // The first case repeats this style and every other case departs from it in a single respect,
    // so a field left out of the comparison fails under its own name.
    const LineStyle base(LineStyle::kLineCapRound, LineStyle::kLineJoinMiter, 0., {1., 2.});
    struct Case {
        const char* name;
        LineStyle other;
        bool equal;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"same", LineStyle(LineStyle::kLineCapRound, LineStyle::kLineJoinMiter, 0., {1., 2.}), true},
        {"cap", LineStyle(LineStyle::kLineCapFlat, LineStyle::kLineJoinMiter, 0., {1., 2.}), false},
        {"join", LineStyle(LineStyle::kLineCapRound, LineStyle::kLineJoinRound, 0., {1., 2.}), false},
        {"phase", LineStyle(LineStyle::kLineCapRound, LineStyle::kLineJoinMiter, 0.5, {1., 2.}), false},
        {"one more dash", LineStyle(LineStyle::kLineCapRound, LineStyle::kLineJoinMiter, 0., {1., 2., 1.}), false},
        {"other dash", LineStyle(LineStyle::kLineCapRound, LineStyle::kLineJoinMiter, 0., {1., 3.}), false},
        {"NaN dash", LineStyle(LineStyle::kLineCapRound, LineStyle::kLineJoinMiter, 0., {1., nan}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base == c.other, c.equal) << c.name;
        // Both operators are checked, so that they cannot drift apart.
        EXPECT_EQ(base != c.other, !c.equal) << c.name;
    }
    // The phase is NaN here, and NaN equals nothing, itself included. The style is therefore
    // unequal to itself, which a shortcut that compares addresses first would break.
    const LineStyle withNaN(LineStyle::kLineCapFlat, LineStyle::kLineJoinMiter, nan);
    EXPECT_FALSE(withNaN == withNaN);
}

} // namespace
} // namespace LYRGUI
