// What the bitmap filters of a description make: a chain keeps no more than its input
// and its latest output alive, and all the filters of one description together make
// no more than their bound of pixels; an output past it is not made, and its bitmap
// stays as it was without that filter. Filtered bitmaps let go give their pixels back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cbitmapfilter.h"
#include "lyrgui/lib/cbitmapfilterstandard.h"
#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/gui/support/testbitmap.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace BitmapFilter;

// The cases below count on this being 4096 x 4096 = 16777216 pixels, so that a single output of
// that size uses it up exactly.
constexpr uint64_t kBound = Detail::kMaxFilterPixelsPerDescription;

// A bitmap of a size that holds no pixels, counting how many are alive and how many
// pixels were made.
class SizedOutput final : public IPlatformBitmap {
public:
    // The counters are static and shared by all instances. pixelsMade only grows, while live falls
    // again on destruction, so a test can tell what was made from what is still held. The sides
    // are widened before multiplying, to keep the product in 64 bits.
    explicit SizedOutput(const CPoint& size) : size(size)
    {
        ++live;
        peakLive = std::max(peakLive, live);
        pixelsMade += static_cast<uint64_t>(size.x) * static_cast<uint64_t>(size.y);
    }
    ~SizedOutput() noexcept override { --live; }
    CPoint getSize() const override { return size; }
    // With no pixels behind it, a bitmap of 4096 x 4096 costs a test no memory.
    SharedPointer<IPlatformBitmapPixelAccess> lockPixels(bool) override { return nullptr; }
    void setScaleFactor(double factor) override { scale = factor; }
    double getScaleFactor() const override { return scale; }

    static inline int live = 0;
    static inline int peakLive = 0;
    static inline uint64_t pixelsMade = 0;

private:
    CPoint size;
    double scale{1.};
};

// Makes an output of its "OutputRect" size; within the filters' bound unless greedy.
class SizedOutputFilter final : public FilterBase {
public:
    explicit SizedOutputFilter(bool greedy) : FilterBase("sized output"), greedy(greedy)
    {
        registerProperty("InputBitmap", Property(Property::kObject));
        registerProperty("OutputRect", Property::fromRect(CRect(0, 0, 8, 8)));
    }
    // Fails for an in-place run, without an input bitmap, or when outputFits refuses the size. The
    // greedy kind skips that last question and makes its output regardless, which leaves it to the
    // description to drop it.
    bool run(bool replace) override
    {
        const CRect r = getProperty("OutputRect").getRect();
        if (replace || !getInputBitmap(*this) || (!greedy && !outputFits(static_cast<uint64_t>(r.getWidth()),
                                                                         static_cast<uint64_t>(r.getHeight()))))
            return false;
        auto output = adoptNew<CBitmap>(adoptNew<SizedOutput>(r.getSize()));
        storeOutputBitmap(output);
        return true;
    }

private:
    bool greedy;
};

// A source that is not all zeros, so that a chain's pixels say something.
class PatternBitmaps final : public UIDescription::PlatformBitmapCreator {
public:
    SharedPointer<IPlatformBitmap> createBitmap(const UIAttributes&) override
    {
        // 7 pixels of 4 bytes make the 28 bytes of a row. The byte value wraps at 256: x 27, y 4
        // gives 999 + 364 = 1363, stored as 83. The attributes are ignored, so each request yields
        // the same pattern.
        auto bitmap = adoptNew<TestBitmap>("pattern", CPoint(7, 5));
        for (uint32_t y = 0; y < 5; ++y)
            for (uint32_t x = 0; x < 28; ++x)
                bitmap->bytes()[y * bitmap->getBytesPerRow() + x] = static_cast<uint8_t>(x * 37 + y * 91);
        return bitmap;
    }
};

class FilterBoundsTest : public UIDescTest {
protected:
    void SetUp() override
    {
        UIDescTest::SetUp();
        // The source is 8 wide, so a width of 8 later means that no filter output was taken.
        platform().addBitmapResource("source.png", CPoint(8, 8));
        Factory::instance().registerFilter("Sized Output", [] { return adoptNew<SizedOutputFilter>(false); });
        Factory::instance().registerFilter("Greedy Output", [] { return adoptNew<SizedOutputFilter>(true); });
        // The counters outlive a test, so each one starts them from zero.
        SizedOutput::live = 0;
        SizedOutput::peakLive = 0;
        SizedOutput::pixelsMade = 0;
    }
    void TearDown() override
    {
        // The description goes first, and its bitmaps with it, while the filters and the test
        // platform they came from are still in place.
        description = nullptr;
        Factory::instance().unregisterFilter("Sized Output");
        Factory::instance().unregisterFilter("Greedy Output");
        UIDescTest::TearDown();
    }

    void load(const std::string& bitmaps)
    {
        const std::string text = "<?xml version=\"1.0\"?>\n<lyrgui-ui-description><bitmaps>" + bitmaps +
                                 "</bitmaps></lyrgui-ui-description>\n";
        MemoryContentProvider provider(text.data(), static_cast<uint32_t>(text.size()));
        description = adoptNew<UIDescription>(&provider);
        ASSERT_TRUE(description->load());
        // The provider is a local that ends with this function, so the description must not keep
        // pointing to it.
        description->setContentProvider(nullptr);
    }
    double widthOf(const std::string& name)
    {
        // Asking for a bitmap is what makes it and runs its filters, so the order of calls decides
        // which entry gets the pixels first. A missing entry gives -1, which no real width can
        // match.
        CBitmap* bitmap = description->bitmapByName(name);
        return bitmap ? bitmap->getWidth() : -1.;
    }

    SharedPointer<UIDescription> description;
};

std::string filter(const std::string& name, uint64_t width, uint64_t height)
{
    return "<filter name=\"" + name + "\"><property name=\"OutputRect\" value=\"0, 0, " + std::to_string(width) +
           ", " + std::to_string(height) + "\"/></filter>";
}

std::string entry(const std::string& name, const std::string& filters, const std::string& path = "source.png")
{
    return "<bitmap name=\"" + name + "\" path=\"" + path + "\">" + filters + "</bitmap>";
}

TEST_F(FilterBoundsTest, aChainKeepsItsInputAndItsLatestOutputAlive)
{
    std::string chain;
    // Widths run from 11 to 18, so the final width of 18 shows that all eight filters ran in
    // order.
    for (int i = 1; i <= 8; ++i)
        chain += filter("Sized Output", 10 + i, 10);
    load(entry("chain", chain));
    EXPECT_EQ(widthOf("chain"), 18.);
    EXPECT_EQ(SizedOutput::peakLive, 2) << "the output filtered and the one being made";
    EXPECT_EQ(SizedOutput::live, 1) << "the bitmap's own";
    description = nullptr;
    EXPECT_EQ(SizedOutput::live, 0);
}

struct BoundCase {
    const char* what;
    std::string bitmaps;
    // Counts every output made, also one that is dropped afterwards.
    uint64_t pixelsMade;
    // The width of each entry afterwards (8: none of its outputs was used).
    std::vector<std::pair<std::string, double>> widths;
};

// GoogleTest prints a parameter through this function, so a failure shows the case's label.
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.what; }

std::string sixteenBitmaps()
{
    std::string text;
    for (int i = 0; i < 16; ++i)
        text += entry("b" + std::to_string(i), filter("Sized Output", 4096, 4096));
    return text;
}

// With count 1 this is one output that fills the bound. With 16 the first fills it and the other
// fifteen are refused, and the bitmap keeps the first one's output.
std::string chainOf(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += filter("Sized Output", 4096, 4096);
    return text;
}

class FilterPixelBoundTest : public FilterBoundsTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(FilterPixelBoundTest, allTheFiltersOfADescriptionMakeNoMoreThanTheBound)
{
    const BoundCase& c = GetParam();
    load(c.bitmaps);
    // The entries are asked for in the listed order, and that is when their outputs are made; the
    // total can therefore be checked only after the loop.
    for (const auto& [name, width] : c.widths)
        EXPECT_EQ(widthOf(name), width) << name;
    EXPECT_EQ(SizedOutput::pixelsMade, c.pixelsMade);
}

// In the third case 4096 x 4095 leaves 4096 pixels: b is refused, c takes exactly 64 x 64 = 4096,
// and even the single pixel of d no longer fits. In the last case the 16 x 16 output is made and
// counted, hence the extra 256, but b stays at width 8.
INSTANTIATE_TEST_SUITE_P(
    Documents, FilterPixelBoundTest,
    ::testing::Values(
        BoundCase{"sixteen bitmaps of 4096 x 4096", sixteenBitmaps(), kBound,
                  {{"b0", 4096.}, {"b1", 8.}, {"b15", 8.}}},
        BoundCase{"a chain of sixteen outputs of 4096 x 4096", entry("chain", chainOf(16)), kBound,
                  {{"chain", 4096.}}},
        // What is left still takes an output that fits it.
        BoundCase{"a small output after a refused one",
                  entry("a", filter("Sized Output", 4096, 4095)) + entry("b", filter("Sized Output", 4096, 4096)) +
                      entry("c", filter("Sized Output", 64, 64)) + entry("d", filter("Sized Output", 1, 1)),
                  kBound, {{"a", 4096.}, {"b", 8.}, {"c", 64.}, {"d", 8.}}},
        // A filter that makes its output anyway has it dropped.
        BoundCase{"an output made past the bound",
                  entry("a", chainOf(1)) + entry("b", filter("Greedy Output", 16, 16)), kBound + 256,
                  {{"a", 4096.}, {"b", 8.}}}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores. The cast is needed because
        // isalnum is undefined for negative char values.
        std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return name;
    });

// The library's own scalers are refused before they make anything past the bound.
TEST_F(FilterBoundsTest, theLibrarysScalerIsRefusedBeforeItMakesAnOutputPastTheBound)
{
    // The first entry leaves 4096 pixels: 64 x 65 = 4160 is too many and 64 x 64 fits exactly. The
    // filter names must be spelled just as they are registered.
    load(entry("full", filter("Sized Output", 4096, 4095)) +
         entry("over", filter("Scale Linear", 64, 65)) + entry("fits", filter("Scale Biliniear", 64, 64)));
    EXPECT_EQ(widthOf("full"), 4096.);
    // Cleared after the first entry is made, so the counts below cover the two scalers alone. No
    // request for 64x65 shows that the refusal came before any bitmap was created.
    platform().bitmapRequests.clear();
    EXPECT_EQ(widthOf("over"), 8.);
    EXPECT_EQ(widthOf("fits"), 64.);
    EXPECT_EQ(std::count(platform().bitmapRequests.begin(), platform().bitmapRequests.end(), "64x65"), 0);
    EXPECT_EQ(std::count(platform().bitmapRequests.begin(), platform().bitmapRequests.end(), "64x64"), 1);
}

// Within the bound a chain gives what its filters give when run one after another.
TEST_F(FilterBoundsTest, aChainWithinTheBoundGivesThePixelsOfItsFiltersRunInTurn)
{
    PatternBitmaps pattern;
    load(entry("chain",
               filter("Scale Biliniear", 19, 13) +
                   "<filter name=\"Box Blur\"><property name=\"Radius\" value=\"4\"/></filter>"
                   "<filter name=\"Grayscale\"/>"
                   "<filter name=\"Set Color\"><property name=\"InputColor\" value=\"#20406080\"/>"
                   "<property name=\"IgnoreAlphaColorValue\" value=\"0\"/></filter>",
               "pattern.png"));
    // Early enough although the document is loaded, since the bitmap is created on the first
    // bitmapByName.
    description->setPlatformBitmapCreator(&pattern);
    CBitmap* chained = description->bitmapByName("chain");
    ASSERT_TRUE(chained);

    auto expected = adoptNew<CBitmap>(pattern.createBitmap(UIAttributes()));
    // Runs one filter by hand and makes its output the input of the next call, as a chain does.
    // The ASSERT leaves only the lambda, not the test.
    const auto step = [&](const char* name, const std::function<void(IFilter&)>& configure) {
        auto f = Factory::instance().create(name);
        f->setProperty("InputBitmap", Property::fromObject(expected));
        configure(*f);
        ASSERT_TRUE(f->run(false)) << name;
        expected = dynamic_cast<CBitmap*>(f->getProperty("OutputBitmap").getObject());
    };
    step("Scale Biliniear", [](IFilter& f) { f.setProperty("OutputRect", Property::fromRect(CRect(0, 0, 19, 13))); });
    step("Box Blur", [](IFilter& f) { f.setProperty("Radius", Property::fromInteger(4)); });
    step("Grayscale", [](IFilter&) {});
    step("Set Color", [](IFilter& f) {
        f.setProperty("InputColor", Property::fromColor(CColor(0x20, 0x40, 0x60, 0x80)));
        f.setProperty("IgnoreAlphaColorValue", Property::fromInteger(0));
    });
    // The casts throw if either bitmap is not a TestBitmap, so the byte comparison cannot be
    // skipped unnoticed.
    auto& got = dynamic_cast<TestBitmap&>(*chained->getPlatformBitmap());
    auto& want = dynamic_cast<TestBitmap&>(*expected->getPlatformBitmap());
    EXPECT_EQ(got.getSize(), CPoint(19, 13));
    EXPECT_EQ(got.bytes(), want.bytes());
}

// The bound counts the outputs that are kept: one let go gives its pixels back.
UIDescription::BitmapFilterList sizedFilters(uint64_t width, uint64_t height)
{
    // A list with one filter, holding the same name and rectangle that filter() writes as markup.
    auto set = adoptNew<UIAttributes>();
    set->storeValue("name", "Sized Output");
    set->storeValue("OutputRect", "0, 0, " + std::to_string(width) + ", " + std::to_string(height));
    return {set};
}

TEST_F(FilterBoundsTest, filtersChangedAThousandTimesStillGiveAFilteredBitmap)
{
    load(entry("a", chainOf(1)));
    for (int change = 0; change < 1000; ++change) {
        // The height alternates between 4096 and 4095, so every change asks for a new output that
        // takes nearly the whole bound. If the previous one still counted, the second round would
        // already fall back to width 8.
        description->changeBitmapFilters("a", sizedFilters(4096, 4096 - change % 2));
        ASSERT_EQ(widthOf("a"), 4096.) << "after change " << change;
    }
    EXPECT_LE(SizedOutput::live, 1);
}

TEST_F(FilterBoundsTest, anOutputLetGoGivesItsPixelsBack)
{
    const std::vector<std::pair<const char*, std::function<void(UIDescription&)>>> ways{
        {"new filters", [](UIDescription& d) { d.changeBitmapFilters("a", {}); }},
        {"platform resources freed", [](UIDescription& d) { d.freePlatformResources(); }},
        {"the entry removed", [](UIDescription& d) { d.removeBitmap("a"); }},
    };
    // Either entry alone fills the bound. a is made first and takes it all, so b can reach 4096
    // only if letting go of a gave its pixels back; otherwise it would stay at 8.
    for (const auto& [what, letGo] : ways) {
        load(entry("a", chainOf(1)) + entry("b", chainOf(1)));
        ASSERT_EQ(widthOf("a"), 4096.) << what;
        letGo(*description);
        EXPECT_EQ(widthOf("b"), 4096.) << what;
    }
}

// The outputs a chain made on the way are gone once it ends; only the last one counts on.
TEST_F(FilterBoundsTest, aChainHoldsOnlyTheOutputItsBitmapKeeps)
{
    // Each output is half the bound. While the chain runs, its two outputs fill it; afterwards the
    // first is gone, which leaves the half that b needs. Made in all: three halves.
    load(entry("chain", filter("Sized Output", 4096, 2048) + filter("Sized Output", 4096, 2048)) +
         entry("b", filter("Sized Output", 4096, 2048)));
    EXPECT_EQ(widthOf("chain"), 4096.);
    EXPECT_EQ(widthOf("b"), 4096.);
    EXPECT_EQ(SizedOutput::pixelsMade, kBound + kBound / 2);
}

} // namespace
} // namespace LYRGUI::TestPlatform
