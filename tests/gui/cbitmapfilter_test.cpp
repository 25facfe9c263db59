/*
 * Checks the filter framework from single property values up to complete runs. Data travels as
 * Property values: a bitmap is set as "InputBitmap", run() works on it, and the result is read
 * back as "OutputBitmap". Filters are made by name through one factory shared by the whole
 * program, so a test that registers a filter has to take it out again. Calls that fail on purpose
 * leave assertion reports, which the tests collect and compare.
 */
#include "lyrgui/lib/cbitmapfilter.h"

#include <string>

#include "lyrgui/lib/cbitmapfilterstandard.h"
#include "tests/gui/support/bitmapfiltertestsupport.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace BitmapFilter;

using FilterFrameworkTest = GuiTest;

TEST_F(FilterFrameworkTest, aPropertyOwnsItsValue)
{
    auto bitmap = makeBitmap(2, 2);
    {
        Property object = Property::fromObject(bitmap);
        // One reference is the test's and one the property's. Copying the property adds a third,
        // while moving it hands over the existing one and leaves the source as kNotFound.
        EXPECT_EQ(bitmap->getReferenceCount(), 2);
        Property copy = object;
        EXPECT_EQ(bitmap->getReferenceCount(), 3);
        Property moved = std::move(copy);
        EXPECT_EQ(copy.getType(), Property::kNotFound);
        EXPECT_EQ(moved.getObject(), static_cast<IReference*>(bitmap.get()));
        EXPECT_EQ(bitmap->getReferenceCount(), 3);
    }
    // The moved and the first property release one reference each at the end of the scope. The
    // emptied one must release nothing, or the count would fall too low.
    EXPECT_EQ(bitmap->getReferenceCount(), 1);
    Property rect = Property::fromRect(CRect(1, 2, 3, 4));
    Property other = rect;
    // Assigning to the copy must not reach the original, so each property needs its own storage
    // for values such as rectangles.
    other = Property::fromRect(CRect(5, 6, 7, 8));
    EXPECT_EQ(rect.getRect(), CRect(1, 2, 3, 4));
    EXPECT_EQ(Property::fromTransform(AffineMatrix::scaling(2, 3)).getTransform(),
              AffineMatrix::scaling(2, 3));
    EXPECT_EQ(Property::fromPoint(CPoint(1, 2)).getPoint(), CPoint(1, 2));
    EXPECT_EQ(Property::fromFloat(0.5).getFloat(), 0.5);
}

// A reader called for the wrong type neither converts nor fails hard: it reports the type it
// expected and returns a default value, so the integer 7 read as a float gives 0. The reports come
// in the order of the calls.
TEST_F(FilterFrameworkTest, typedReadersReportTheWrongType)
{
    const Property integer = Property::fromInteger(7);
    EXPECT_EQ(integer.getInteger(), 7);
    EXPECT_TRUE(takeAssertions().empty());
    EXPECT_EQ(integer.getFloat(), 0.);
    EXPECT_EQ(integer.getObject(), nullptr);
    EXPECT_EQ(integer.getRect(), CRect());
    EXPECT_EQ(integer.getPoint(), CPoint());
    EXPECT_EQ(integer.getColor(), CColor());
    EXPECT_EQ(integer.getTransform(), AffineMatrix());
    EXPECT_EQ(Property::fromFloat(1.).getInteger(), 0);
    EXPECT_EQ(takeAssertions(),
              (std::vector<std::string>{"type == kFloat", "type == kObject", "type == kRect",
                                        "type == kPoint", "type == kColor",
                                        "type == kTransformMatrix", "type == kInteger"}));
}

TEST_F(FilterFrameworkTest, propertiesAreListedInByteOrderAndKeepTheirTypes)
{
    auto blur = Factory::instance().create("Box Blur");
    ASSERT_TRUE(blur);
    EXPECT_STREQ(blur->getDescription(), "A Box Blur Filter");
    ASSERT_EQ(blur->getNumProperties(), 3u);
    EXPECT_STREQ(blur->getPropertyName(0), "AlphaChannelOnly");
    EXPECT_STREQ(blur->getPropertyName(1), "InputBitmap");
    EXPECT_STREQ(blur->getPropertyName(2), "Radius");
    EXPECT_EQ(blur->getPropertyName(3), nullptr);
    // The unsigned number picks the overload by index, and a string the one by name. Both answer
    // kNotFound when there is no such property.
    EXPECT_EQ(blur->getPropertyType(1u), Property::kObject);
    EXPECT_EQ(blur->getPropertyType(3u), Property::kNotFound);
    EXPECT_EQ(blur->getPropertyType("Radius"), Property::kInteger);
    EXPECT_EQ(blur->getPropertyType("Nothing"), Property::kNotFound);
    EXPECT_EQ(blur->getProperty("Nothing").getType(), Property::kNotFound);

    // A property keeps the type it was created with. A value of another type is refused, and the
    // old radius of 2 remains.
    EXPECT_FALSE(blur->setProperty("Radius", Property::fromFloat(4.)));
    EXPECT_EQ(blur->getProperty("Radius").getInteger(), 2);
    EXPECT_FALSE(blur->setProperty("Nothing", Property::fromInteger(4)));
    EXPECT_FALSE(blur->setProperty(nullptr, Property::fromInteger(4)));
    Property four = Property::fromInteger(4);
    EXPECT_TRUE(blur->setProperty("Radius", four));
    EXPECT_EQ(four.getType(), Property::kInteger) << "the copying form leaves the argument";
    Property five = Property::fromInteger(5);
    EXPECT_TRUE(blur->setProperty("Radius", std::move(five)));
    EXPECT_EQ(five.getType(), Property::kNotFound) << "the handing form empties it";
    EXPECT_EQ(blur->getProperty("Radius").getInteger(), 5);

    auto bitmap = makeBitmap(4, 4);
    ASSERT_TRUE(blur->setProperty("InputBitmap", Property::fromObject(bitmap)));
    ASSERT_TRUE(blur->run(true));
    ASSERT_EQ(blur->getNumProperties(), 4u);
    // The output is added by the run and sorts before "Radius", which moves from index 2 to 3. An
    // index is therefore not valid across a run, but a name is.
    EXPECT_STREQ(blur->getPropertyName(2), "OutputBitmap");
    // run(true) works in place, so the output is the input bitmap itself.
    EXPECT_EQ(blur->getProperty("OutputBitmap").getObject(), static_cast<IReference*>(bitmap.get()));
}

// The names are looked up byte for byte, so "Scale Biliniear" has to be written with exactly this
// spelling. The usual spelling and a different case both find nothing.
TEST_F(FilterFrameworkTest, theFactoryKnowsTheSixStandardNamesAsSpelled)
{
    auto& factory = Factory::instance();
    std::vector<std::string> names;
    for (uint32_t i = 0; i < factory.getNumFilters(); ++i)
        names.emplace_back(factory.getFilterName(i));
    EXPECT_EQ(names, (std::vector<std::string>{"Box Blur", "Grayscale", "Replace Color",
                                               "Scale Biliniear", "Scale Linear", "Set Color"}));
    EXPECT_EQ(factory.getFilterName(6), nullptr);
    const std::pair<const char*, const char*> descriptions[] = {
        {"Box Blur", "A Box Blur Filter"},         {"Grayscale", "A Grayscale Filter"},
        {"Replace Color", "A Replace Color Filter"}, {"Set Color", "A Set Color Filter"},
        {"Scale Linear", "A Linear Scale Filter"},  {"Scale Biliniear", "A Biliniear Scale Filter"}};
    for (const auto& [name, description] : descriptions) {
        auto filter = factory.create(name);
        ASSERT_TRUE(filter) << name;
        EXPECT_STREQ(filter->getDescription(), description);
        // Each create gives a new filter, whose single reference belongs to the caller.
        EXPECT_EQ(filter->getReferenceCount(), 1);
    }
    EXPECT_FALSE(factory.create("Scale Bilinear"));
    EXPECT_FALSE(factory.create("box blur"));
    EXPECT_FALSE(factory.create(nullptr));
}

TEST_F(FilterFrameworkTest, registeredFiltersReplaceAndLeave)
{
    auto& factory = Factory::instance();
    EXPECT_TRUE(factory.registerFilter("Extra", [] { return adoptNew<Standard::Grayscale>(); }));
    EXPECT_EQ(factory.getNumFilters(), 7u);
    EXPECT_TRUE(factory.create("Extra"));
    // Registering under a name that is taken replaces the entry. The number of filters stays at 7,
    // so one unregister brings it back to 6.
    EXPECT_TRUE(factory.registerFilter("Extra", [] { return adoptNew<Standard::SetColor>(); }));
    EXPECT_STREQ(factory.create("Extra")->getDescription(), "A Set Color Filter");
    // Must happen before the test ends, because the factory is shared and another test expects
    // exactly the six standard names.
    EXPECT_TRUE(factory.unregisterFilter("Extra"));
    EXPECT_FALSE(factory.unregisterFilter("Extra"));
    EXPECT_EQ(factory.getNumFilters(), 6u);
}

TEST_F(FilterFrameworkTest, anInputThatIsNoBitmapIsNoInput)
{
    auto filter = Factory::instance().create("Grayscale");
    auto other = adoptNew<Standard::SetColor>();
    EXPECT_FALSE(filter->run(true));
    // A filter is an object too, so it passes the type check of the property. The run itself finds
    // out that it is no bitmap, and it leaves no output behind.
    ASSERT_TRUE(filter->setProperty("InputBitmap", Property::fromObject(other)));
    EXPECT_FALSE(filter->run(true));
    EXPECT_EQ(filter->getPropertyType("OutputBitmap"), Property::kNotFound);
}

TEST_F(FilterFrameworkTest, aSecondRunStoresTheSecondResult)
{
    auto filter = Factory::instance().create("Grayscale");
    auto bitmap = makeBitmap(2, 2);
    filter->setProperty("InputBitmap", Property::fromObject(bitmap));
    ASSERT_TRUE(filter->run(false));
    auto* first = filter->getProperty("OutputBitmap").getObject();
    // Keeps the first result alive. Otherwise the second run could release it and create the new
    // bitmap at the same address, and comparing the two pointers would prove nothing.
    SharedPointer<IReference> keep(first);
    ASSERT_TRUE(filter->run(false));
    auto* second = filter->getProperty("OutputBitmap").getObject();
    EXPECT_NE(first, second);
    EXPECT_NE(second, static_cast<IReference*>(bitmap.get()));
    // Input and output: the second result took the place of the first instead of adding another
    // property.
    EXPECT_EQ(filter->getNumProperties(), 2u);
}

} // namespace
} // namespace LYRGUI::TestPlatform
