// Redraw rectangles in number: the merge of many stays bounded in its work and its
// list, and a paint of many rectangles walks each container's children once while
// every view is still drawn in each rectangle it meets, as if the rectangles were
// drawn one after the other.
#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/drawdefs.h"
#include "lyrgui/lib/invalidrectlist.h"
#include "lyrgui/lib/rectgrid.h"
#include "tests/gui/support/recordingdevicecontext.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

// Rectangles of 4 by 4 in rows, 2 apart: no two merge.
std::vector<CRect> spacedGrid(int count, int perRow)
{
    std::vector<CRect> rects;
    for (int i = 0; i < count; ++i) {
        // With 128 in a row, rectangle 130 is in column 2 of row 1 and becomes (12, 6, 16, 10).
        const double x = (i % perRow) * 6.;
        const double y = (i / perRow) * 6.;
        rects.emplace_back(x, y, x + 4., y + 4.);
    }
    return rects;
}

bool covered(const InvalidRectList& list, double x, double y)
{
    return std::any_of(list.begin(), list.end(), [&](const CRect& r) {
        // Left and top belong to a rectangle, right and bottom do not, so a point on a shared edge
        // is in one of two neighbours only.
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

// Every pixel of every rectangle added is in an entry.
void expectCovers(const InvalidRectList& list, const std::vector<CRect>& added)
{
    // Tests the centre of each unit square, half a unit in from its corner, so that no sample
    // falls on an edge. An empty rectangle gives no samples.
    for (const CRect& r : added)
        for (double y = r.top; y < r.bottom; ++y)
            for (double x = r.left; x < r.right; ++x)
                ASSERT_TRUE(covered(list, x + .5, y + .5)) << fmt(r) << " at " << x << "," << y;
}

// The count comes from the list itself, which makes the growth test independent of the machine's
// speed.
uint64_t comparisonsFor(int count)
{
    InvalidRectList list;
    for (const CRect& r : spacedGrid(count, 128))
        list.add(r);
    return list.comparisons();
}

TEST(InvalidRectListInNumber, comparesInProportionToTheRectangles)
{
    const uint64_t small = comparisonsFor(4096);
    const uint64_t large = comparisonsFor(16384);
    RecordProperty("comparisons4096", std::to_string(small));
    RecordProperty("comparisons16384", std::to_string(large));
    // Four times the rectangles may cost up to six times the comparisons; comparing each with all
    // before it would cost about sixteen. The second limit allows each addition, on average, one
    // comparison more than the list can hold.
    EXPECT_LE(large, 6 * small) << small << " then " << large;
    EXPECT_LE(large, 16384u * (InvalidRectList::kMaxRects + 1));
}

TEST(InvalidRectListInNumber, keepsTheRuleUpToItsBound)
{
    // Exactly as many rectangles as the list takes before it falls back to tiles, so they must
    // come out unchanged and in the order they were added.
    const std::vector<CRect> rects = spacedGrid(static_cast<int>(InvalidRectList::kMaxRects), 16);
    InvalidRectList list;
    for (const CRect& r : rects)
        EXPECT_TRUE(list.add(r));
    EXPECT_EQ(list.data(), rects);
    // This one lies inside the first entry, (0, 0, 4, 4), so it adds nothing: the answer is false
    // and the list stays the same, even when full.
    EXPECT_FALSE(list.add(CRect(1, 1, 2, 2)));
    EXPECT_EQ(list.data(), rects);
}

TEST(InvalidRectListInNumber, pastItsBoundKeepsTileBoundsThatCoverEverything)
{
    const std::vector<CRect> rects = spacedGrid(1000, 40);
    InvalidRectList list;
    for (const CRect& r : rects)
        list.add(r);
    EXPECT_LE(list.data().size(), InvalidRectList::kMaxRects);
    expectCovers(list, rects);
    // A value equal to its own floor is whole, so the bounds must sit on whole units.
    for (const CRect& r : list)
        EXPECT_TRUE(r.left == std::floor(r.left) && r.top == std::floor(r.top) &&
                    r.right == std::floor(r.right) && r.bottom == std::floor(r.bottom))
            << fmt(r);
}

TEST(InvalidRectListTiles, areDisjointWholeUnitsThatCoverEveryPixel)
{
    // A fixed seed gives the same sequence in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> at(0, 300);
    std::uniform_int_distribution<int> size(0, 40);
    std::vector<CRect> rects;
    for (int i = 0; i < 200; ++i) {
        const double x = at(random);
        const double y = at(random);
        rects.emplace_back(x, y, x + size(random), y + size(random));
    }
    // Right and bottom are less than left and top here, and the next one has no valid left edge.
    // Neither may upset the tiles of the others.
    rects.emplace_back(5, 5, 1, 1);
    rects.emplace_back(std::nan(""), 0, 10, 10);
    const auto tiles = InvalidRectList::tiledBounds(rects);
    EXPECT_LE(tiles.size(), InvalidRectList::kTiles * InvalidRectList::kTiles);
    // Compares each pair once; tiles that overlapped would have the same pixels painted twice.
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j)
            EXPECT_FALSE(tiles[i].intersects(tiles[j])) << fmt(tiles[i]) << fmt(tiles[j]);
    // The tiles go into a list only because the coverage check takes one.
    InvalidRectList list;
    for (const CRect& t : tiles)
        list.add(t);
    // Cuts off the two malformed entries and keeps the 200 random rectangles for the coverage
    // check.
    rects.resize(200);
    expectCovers(list, rects);
    EXPECT_TRUE(InvalidRectList::tiledBounds({CRect(0, 0, 0, 10), CRect(3, 3, 2, 2)}).empty());
}

// The grid finds what a test of every rectangle finds.
TEST(RectGridTest, meetsWhatEachRectangleMeets)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> at(-20, 200);
    // Sizes start at -5, so some rectangles and some queries are empty or turned inside out.
    std::uniform_int_distribution<int> size(-5, 60);
    std::vector<CRect> rects;
    for (int i = 0; i < 300; ++i) {
        const double x = at(random);
        const double y = at(random);
        rects.emplace_back(x, y, x + size(random), y + size(random));
    }
    // A rectangle without a finite edge cannot be placed in cells, so the grid has to name it for
    // every query.
    rects.emplace_back(0, 0, std::numeric_limits<double>::infinity(), 5);
    // The second argument limits how much the grid may store. This limit is ample, so the grid is
    // complete and its answers are exact.
    RectGrid grid(rects, 1u << 20);
    ASSERT_TRUE(grid.complete());
    std::vector<uint32_t> found;
    for (int q = 0; q < 300; ++q) {
        const double x = at(random);
        const double y = at(random);
        const CRect query(x, y, x + size(random), y + size(random));
        std::vector<uint32_t> expected;
        // The slow reference answer, by index in rising order. The comparisons are strict:
        // rectangles that merely touch do not meet.
        for (uint32_t i = 0; i < rects.size(); ++i) {
            const CRect& r = rects[i];
            const bool finite = std::isfinite(r.right);
            if (!finite || (std::min(r.right, query.right) > std::max(r.left, query.left) &&
                            std::min(r.bottom, query.bottom) > std::max(r.top, query.top)))
                expected.push_back(i);
        }
        // Replaces the contents of the vector, which is used again for each query, and must name a
        // rectangle once even if it shares several cells with the query.
        grid.meeting(query, found);
        EXPECT_EQ(found, expected) << fmt(query);
    }
    // A query that cannot be placed gets all rectangles: too many costs time, too few would lose a
    // redraw.
    grid.meeting(CRect(std::nan(""), 0, 1, 1), found);
    EXPECT_EQ(found.size(), rects.size());
    EXPECT_TRUE(grid.anyOverlap());
    const std::vector<CRect> apart = spacedGrid(100, 10);
    EXPECT_FALSE(RectGrid(apart, 1u << 20).anyOverlap());
    // With room for only 10 entries the grid gives up being exact and again answers with every
    // rectangle.
    RectGrid tight(rects, 10);
    EXPECT_FALSE(tight.complete());
    tight.meeting(CRect(0, 0, 1, 1), found);
    EXPECT_EQ(found.size(), rects.size());
}

// A view that counts the containers' tests of it and logs each draw with its clip.
class TallyView : public CView {
public:
    // The view keeps the pointers to the log and the counter, so both must outlive it.
    TallyView(const CRect& size, std::string name, Log* log, uint64_t* tests)
        : CView(size), name(std::move(name)), log(log), tests(tests)
    {
    }
    bool intersectsRect(const CRect& rect) const override
    {
        // The method is const, so the count is kept outside the view and reached through a
        // pointer.
        ++*tests;
        return CView::intersectsRect(rect);
    }
    void drawUpdateRect(CDrawContext* context, const CRect& rect) override
    {
        // An entry is the name, the clip and the update rectangle, in that order. byRectangle
        // later searches this text for a rectangle, so both must be written by the same fmt.
        log->push_back(name + fmt(context->getClipRect()) + fmt(rect));
        context->setFillColor(CColor(10, 20, 30, 128));
        context->drawRect(getViewRect(), kDrawStyleFilled);
    }

private:
    std::string name;
    Log* log;
    uint64_t* tests;
};

using RedrawPaintTest = FrameTest;

// What the views report to and where they are: the rectangles are in frame coordinates, one per
// view by index. The views point into this object, so it must stay alive and in place while they
// can be drawn.
struct Grid {
    std::vector<CRect> rects;
    Log log;
    uint64_t tests{0};
};

// `count` views of 4 by 4, 2 apart, in two containers of half the rows each, the two
// in one under the frame.
void buildGrid(CFrame* frame, Grid& grid, int count, int perRow)
{
    auto* outer = new CViewContainer(CRect(0, 0, 2000, 2000));
    outer->setBackgroundColor(CColor(1, 2, 3, 255));
    // Both divisions round up. For 200 views at 20 a row there are 10 rows, 5 in each of 2 bands;
    // for 256 at 32 a row, 8 rows, 4 in each.
    const int rows = (count + perRow - 1) / perRow;
    const int rowsPerBand = (rows + 1) / 2;
    const int bands = (rows + rowsPerBand - 1) / rowsPerBand;
    for (int b = 0; b < bands; ++b) {
        const double top = b * rowsPerBand * 6.;
        auto* band = new CViewContainer(CRect(0, top, perRow * 6., top + rowsPerBand * 6.));
        band->setBackgroundColor(CColor(4, 5, 6, 128));
        for (int r = 0; r < rowsPerBand; ++r) {
            for (int c = 0; c < perRow; ++c) {
                // Numbers run on across the bands: with 4 rows of 32 in a band, the second band
                // starts at 128. The check below it ends a last row that is not full.
                const int i = (b * rowsPerBand + r) * perRow + c;
                if (i >= count)
                    break;
                const CRect local(c * 6., r * 6., c * 6. + 4., r * 6. + 4.);
                band->addView(new TallyView(local, "v" + std::to_string(i), &grid.log, &grid.tests));
                // The view's own place is relative to its band. Adding the band's top gives the
                // frame's coordinates, since the outer container starts at the origin.
                CRect inFrame = local;
                inFrame.offset(0, top);
                grid.rects.push_back(inFrame);
            }
        }
        outer->addView(band);
    }
    frame->addView(outer);
}

uint64_t testsForPaint(CFrame* frame, TestPlatformFactory& platform, int count)
{
    Grid grid;
    buildGrid(frame, grid, count, 32);
    frame->platformDrawRects(platform.makeDeviceContext(), 1., grid.rects);
    // Takes the views out before the grid they point to goes out of scope, and leaves the frame
    // empty for the next call.
    frame->removeAll();
    // Each view meets just its own rectangle and so is drawn once. A paint that saved tests by
    // skipping views would fail here.
    EXPECT_EQ(grid.log.size(), static_cast<size_t>(count));
    return grid.tests;
}

TEST_F(RedrawPaintTest, testsEachChildOnceForAllTheRectanglesItMeets)
{
    const uint64_t small = testsForPaint(frame, platform(), 256);
    const uint64_t large = testsForPaint(frame, platform(), 1024);
    RecordProperty("tests256", std::to_string(small));
    RecordProperty("tests1024", std::to_string(large));
    EXPECT_LE(large, 6 * small) << small << " then " << large;
    // No more tests than views: one for each, although there are also 1024 rectangles that could
    // each have been tested against the children.
    EXPECT_LE(large, 1024u);
}

// Draw calls (not clips or transforms) of a paint, sorted.
std::vector<std::string> drawCalls(const RecordingDeviceContext& device)
{
    // Keeps a call if it begins with one of three words. Sorting allows a comparison of paints
    // that make the same calls in a different order.
    std::vector<std::string> calls;
    for (const std::string& call : device.calls())
        if (call.rfind("draw", 0) == 0 || call.rfind("fill", 0) == 0 || call.rfind("clear", 0) == 0)
            calls.push_back(call);
    std::sort(calls.begin(), calls.end());
    return calls;
}

// Each view's draws in each rectangle, in the order they came.
std::map<size_t, Log> byRectangle(const Log& log, const std::vector<CRect>& rects, const Grid& grid)
{
    std::map<size_t, Log> parts;
    for (const std::string& entry : log) {
        for (size_t i = 0; i < rects.size(); ++i) {
            // The entry goes to the first rectangle whose text it contains, and to that one alone.
            // An entry that matches none is left out.
            if (entry.find(fmt(rects[i])) != std::string::npos) {
                parts[i].push_back(entry);
                break;
            }
        }
    }
    (void)grid;
    return parts;
}

TEST_F(RedrawPaintTest, drawsTogetherWhatEachRectangleDrawsAlone)
{
    Grid grid;
    buildGrid(frame, grid, 200, 20);
    frame->setFocusDrawingEnabled(true);
    // A focus ring in the band of the first rows, drawn in each rectangle it meets.
    auto* outer = frame->getView(0)->asViewContainer();
    // At 20 a row, view 21 is the second in the second row, at (6, 6, 10, 10).
    CView* focused = outer->getView(0)->asViewContainer()->getView(21);
    focused->setWantsFocus(true);
    frame->setFocusView(focused);
    ASSERT_EQ(frame->getFocusView(), focused);
    // Bands of views, each its own rectangle, and a piece of the frame's background.
    std::vector<CRect> rects;
    // One strip per row of views, each 6 wider than the one above: row 3 gives (0, 18, 78, 22).
    // The gaps between rows keep the strips apart.
    for (int row = 0; row < 10; ++row)
        rects.emplace_back(0, row * 6., 60. + row * 6., row * 6. + 4.);
    rects.emplace_back(150, 150, 190, 190);

    Log together;
    grid.log.clear();
    auto device = platform().makeDeviceContext();
    frame->platformDrawRects(device, 1., rects);
    together = grid.log;
    const auto togetherCalls = drawCalls(*device);

    grid.log.clear();
    auto alone = platform().makeDeviceContext();
    // The reference result: one paint for each rectangle, all recorded by a single device.
    for (const CRect& r : rects)
        frame->platformDrawRects(alone, 1., {r});
    EXPECT_EQ(drawCalls(*alone), togetherCalls);
    // Makes sure that the focus ring was drawn at all; otherwise the comparison above would also
    // hold with it missing from both paints.
    EXPECT_TRUE(std::any_of(togetherCalls.begin(), togetherCalls.end(),
                            [](const std::string& call) { return call.rfind("drawGraphicsPath", 0) == 0; }));
    // Within a rectangle the order of draws must be the same, while draws for different rectangles
    // may be interleaved.
    EXPECT_EQ(byRectangle(together, rects, grid), byRectangle(grid.log, rects, grid));
    EXPECT_FALSE(together.empty());
}

TEST_F(RedrawPaintTest, drawsOverlappingRectanglesOneAfterTheOther)
{
    Grid grid;
    buildGrid(frame, grid, 100, 10);
    std::vector<CRect> rects;
    // Each is 20 wide and starts 5 after the one before, so (0, 0, 20, 30) and (5, 0, 25, 30)
    // share 15 columns.
    for (int i = 0; i < 8; ++i)
        rects.emplace_back(i * 5., 0, i * 5. + 20., 30);
    auto device = platform().makeDeviceContext();
    frame->platformDrawRects(device, 1., rects);
    const Log together = grid.log;
    const auto calls = device->calls();
    grid.log.clear();
    auto alone = platform().makeDeviceContext();
    for (const CRect& r : rects)
        frame->platformDrawRects(alone, 1., {r});
    // Here the logs are compared whole and unsorted: where rectangles share pixels, the draws of
    // one must be finished before the next begins.
    EXPECT_EQ(grid.log, together);
}

} // namespace
} // namespace LYRGUI::TestPlatform
