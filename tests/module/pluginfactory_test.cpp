/*
 * Tests the plugin factory and the builder that fills its class list, from the records a host
 * reads to the objects it creates. Several tests share a fixture that registers three entries;
 * creation looks an entry up by id, calls its creator and asks the new object for the wanted
 * interface. A static count of destroyed objects shows whether a failed creation cleans up.
 * Records are compared as raw memory, so the unused bytes of each text field count too.
 */
#include "framework/module/pluginfactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/base/interfaceids.h"
#include "framework/module/classentrybuilder.h"

namespace {

using LYR3::Adapter::ClassDescriptions;
using LYR3::Adapter::ClassEntryBuilder;
using LYR3::Adapter::PluginFactory;

// A class object for the fake class list: implements ITestResultSink only and counts
// its destructions.
class FakeObject : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                                    LYR3::QIM::Directly<LYR3::ITestResultSink>> {
public:
    explicit FakeObject(int tag) : tag(tag) {}
    ~FakeObject() override { ++destroyed; }
    void addErrorMessage(const char16_t*) override {}
    void addMessage(const char16_t*) override {}
    const int tag;
    static int destroyed;
};
int FakeObject::destroyed = 0;

const LYR3::FUID kFirstId{0x11111111, 0x22222222, 0x33333333, 0x44444444};
const LYR3::FUID kSecondId{0x55555555, 0x66666666, 0x77777777, 0x88888888};
// Differs from kFirstId in the last digit alone, so a comparison that stops short of the full 16
// bytes would take the two for one.
const LYR3::FUID kUnknownId{0x11111111, 0x22222222, 0x33333333, 0x44444445};

class FakeClassList : public ::testing::Test {
protected:
    void SetUp() override {
        FakeObject::destroyed = 0;
        // This commit adds two entries, the component at index 0 and the controller at 1, whose
        // creator gives null; the duplicate below lands at 2.
        ClassEntryBuilder()
            .setName("First")
            .setVendor("Vendor")
            .setVersion("1.0")
            .setSubCategories("Fx")
            .setComponentId(kFirstId)
            .setControllerId(kSecondId)
            .setComponentCreator([](void*) -> LYR3::FUnknown* { return new FakeObject(1); })
            .setControllerCreator([](void*) -> LYR3::FUnknown* { return nullptr; })
            .setDistributable()
            .commit(factory);
        // Same id as the first class: the earlier entry must win.
        ClassDescriptions dup;
        dup.setClassIdBoth(kFirstId).setNameOneHalf("Duplicate");
        ClassEntryBuilder::commitSingle(factory, dup, [](void*) -> LYR3::FUnknown* { return new FakeObject(2); },
                                        nullptr);
    }
    PluginFactory factory;
};

TEST(PluginFactory, AnswersItsThreeInterfacesAndFUnknownWithOnePointer) {
    PluginFactory factory;
    LYR3::IPluginFactory* expected = factory.asPluginFactory();
    for (const LYR3::FUID* iid : {&LYR3::IPluginFactory::iid, &LYR3::IPluginFactory2::iid, &LYR3::IPluginFactory3::iid,
                                  &LYR3::FUnknown::iid}) {
        void* out = nullptr;
        EXPECT_EQ(factory.queryInterface(*iid, &out), LYR3::kResultOk);
        EXPECT_EQ(out, expected);
    }
    // Both calls return the fixed 1000, so a host's release doesn't delete a factory that, as
    // here, lives on the stack.
    EXPECT_EQ(expected->addRef(), 1000u);
    EXPECT_EQ(expected->release(), 1000u);
    EXPECT_EQ(static_cast<LYR3::IPluginFactory3*>(&factory)->acceptHostContext(nullptr), LYR3::kNotImplemented);
}

TEST(PluginFactory, EmptyFactoryHasNoClassesAndCreatesNothing) {
    PluginFactory factory;
    EXPECT_EQ(factory.classCount(), 0);
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(factory.createClassObject(kFirstId, LYR3::FUnknown::iid, &out), LYR3::kNoInterface);
    LYR3::ClassInfo info;
    EXPECT_EQ(factory.readClassInfo(0, &info), LYR3::kInvalidArgument);
}

TEST(PluginFactory, FactoryInfoAlwaysReportsUnicodeFlag) {
    PluginFactory factory;
    LYR3::FactoryInfo stored{};
    stored.setVendor("Vendor");
    factory.setFactoryInfo(stored);
    // A null destination is accepted here, whereas readClassInfo refuses one with
    // kInvalidArgument.
    EXPECT_EQ(factory.readFactoryInfo(nullptr), LYR3::kResultOk);
    LYR3::FactoryInfo read;
    // Filled with a pattern so that a byte the factory fails to write, such as the tail of a text
    // field, shows up in the memcmp.
    std::memset(&read, 0xAB, sizeof read);
    EXPECT_EQ(factory.readFactoryInfo(&read), LYR3::kResultOk);
    LYR3::FactoryInfo expected{};
    expected.setVendor("Vendor");
    // stored has flags 0, so this bit is the factory's own doing.
    expected.flags = 0x10;
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0);
}

TEST_F(FakeClassList, IndexOutsideTheListIsInvalid) {
    ASSERT_EQ(factory.classCount(), 3);
    LYR3::ClassInfo info;
    LYR3::ClassInfo2 info2;
    LYR3::ClassInfoUnicode infoU;
    for (int32_t index : {-1, 3, INT32_MIN}) {
        EXPECT_EQ(factory.readClassInfo(index, &info), LYR3::kInvalidArgument) << index;
        EXPECT_EQ(factory.readClassInfo2(index, &info2), LYR3::kInvalidArgument) << index;
        EXPECT_EQ(factory.readClassInfoUnicode(index, &infoU), LYR3::kInvalidArgument) << index;
    }
    EXPECT_EQ(factory.readClassInfo(2, &info), LYR3::kResultOk);
    EXPECT_EQ(factory.readClassInfo2(2, &info2), LYR3::kResultOk);
    EXPECT_EQ(factory.readClassInfoUnicode(2, &infoU), LYR3::kResultOk);
    EXPECT_EQ(factory.readClassInfo(0, nullptr), LYR3::kInvalidArgument);
}

TEST_F(FakeClassList, ClassInfoIsTheLeadingPartOfClassInfo2) {
    for (int32_t i = 0; i < factory.classCount(); ++i) {
        LYR3::ClassInfo info;
        LYR3::ClassInfo2 info2;
        ASSERT_EQ(factory.readClassInfo(i, &info), LYR3::kResultOk);
        ASSERT_EQ(factory.readClassInfo2(i, &info2), LYR3::kResultOk);
        // Only sizeof info bytes are compared, so this holds as long as ClassInfo2 begins with the
        // same fields at the same offsets.
        EXPECT_EQ(std::memcmp(&info, &info2, sizeof info), 0);
    }
}

TEST_F(FakeClassList, UnknownIdOrNullCreationLeavesDestinationUntouched) {
    void* const sentinel = reinterpret_cast<void*>(0x1234);
    void* out = sentinel;
    EXPECT_EQ(factory.createClassObject(kUnknownId, LYR3::FUnknown::iid, &out), LYR3::kNoInterface);
    EXPECT_EQ(out, sentinel);
    // This id is found, but its creator returns null: the result is the same as for an unknown id,
    // and out isn't written.
    EXPECT_EQ(factory.createClassObject(kSecondId, LYR3::FUnknown::iid, &out), LYR3::kNoInterface);
    EXPECT_EQ(out, sentinel);
    EXPECT_EQ(factory.createClassObject(kFirstId, LYR3::FUnknown::iid, nullptr), LYR3::kInvalidArgument);
    EXPECT_EQ(FakeObject::destroyed, 0);
}

TEST_F(FakeClassList, MissingInterfaceDestroysTheObjectOnceAndNullsDestination) {
    void* out = reinterpret_cast<void*>(0x1234);
    // FakeObject doesn't implement IPluginFactory, so the object is made, refuses the query and
    // has to be released by the factory. Unlike a creation that yields no object, this path does
    // write null to out.
    EXPECT_EQ(factory.createClassObject(kFirstId, LYR3::IPluginFactory::iid, &out), LYR3::kNoInterface);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(FakeObject::destroyed, 1);
}

TEST_F(FakeClassList, CreatedObjectHoldsExactlyTheHostsReference) {
    void* out = nullptr;
    ASSERT_EQ(factory.createClassObject(kFirstId, LYR3::FUnknown::iid, &out), LYR3::kResultOk);
    // A void* may only be cast back to the type whose address went into it. FakeObject has
    // ITestResultSink as its sole interface, so the pointer it gives for FUnknown is that one.
    auto* object = static_cast<LYR3::ITestResultSink*>(out);
    // The earlier of two entries with one id is the one created.
    EXPECT_EQ(static_cast<FakeObject*>(object)->tag, 1);
    // 2 after one addRef means that the host got exactly one reference and the factory kept none.
    EXPECT_EQ(object->addRef(), 2u);
    EXPECT_EQ(object->release(), 1u);
    EXPECT_EQ(FakeObject::destroyed, 0);
    EXPECT_EQ(object->release(), 0u);
    EXPECT_EQ(FakeObject::destroyed, 1);
}

// Text into a zeroed 8-bit field, as the builder's records are expected to hold it.
template <size_t N>
void put(char (&field)[N], const std::string& text) {
    // Strictly less, so the field keeps a zero after the text. A failed ASSERT returns from put
    // only, before the copy, and the calling test goes on.
    ASSERT_LT(text.size(), N);
    std::memcpy(field, text.data(), text.size());
}
template <size_t N>
void put(char16_t (&field)[N], const std::u16string& text) {
    ASSERT_LT(text.size(), N);
    std::memcpy(field, text.data(), text.size() * 2);
}

TEST_F(FakeClassList, PairRecordsAreByteExact) {
    LYR3::ClassInfo2 expected2{};
    std::memcpy(expected2.classId, kFirstId.data(), 16);
    // SetUp gives no cardinality, category or framework version; the builder supplies them for a
    // pair.
    expected2.cardinality = 0x7fffffff;
    put(expected2.category, "Audio Module Class");
    put(expected2.name, "First");
    expected2.classFlags = 1;
    put(expected2.subCategories, "Fx");
    put(expected2.vendor, "Vendor");
    put(expected2.version, "1.0");
    put(expected2.frameworkVersion, "LYR 3.7.12");
    LYR3::ClassInfo2 read2;
    ASSERT_EQ(factory.readClassInfo2(0, &read2), LYR3::kResultOk);
    EXPECT_EQ(std::memcmp(&read2, &expected2, sizeof read2), 0);

    LYR3::ClassInfoUnicode expectedU{};
    // Index 1 is the pair's controller: it has its own id and category, and shares name, vendor
    // and version with the component.
    std::memcpy(expectedU.classId, kSecondId.data(), 16);
    expectedU.cardinality = 0x7fffffff;
    put(expectedU.category, "Component Controller Class");
    put(expectedU.name, u"First");
    expectedU.classFlags = 1;
    put(expectedU.subCategories, "Fx");
    put(expectedU.vendor, u"Vendor");
    put(expectedU.version, u"1.0");
    put(expectedU.frameworkVersion, u"LYR 3.7.12");
    LYR3::ClassInfoUnicode readU;
    ASSERT_EQ(factory.readClassInfoUnicode(1, &readU), LYR3::kResultOk);
    EXPECT_EQ(std::memcmp(&readU, &expectedU, sizeof readU), 0);
}

TEST(ClassEntryBuilder, SingleClassStartsFromZero) {
    ClassDescriptions d;
    // Nothing else is filled in: vendor, version, flags and framework version stay zero, unlike in
    // a pair from the builder.
    d.setClassIdBoth(kFirstId).setNameOneHalf("T").setCardinality(7).setCategory("Test Class");
    LYR3::ClassInfo2 expected2{};
    std::memcpy(expected2.classId, kFirstId.data(), 16);
    expected2.cardinality = 7;
    put(expected2.category, "Test Class");
    put(expected2.name, "T");
    EXPECT_EQ(std::memcmp(&d.info2, &expected2, sizeof expected2), 0);
    LYR3::ClassInfoUnicode expectedU{};
    std::memcpy(expectedU.classId, kFirstId.data(), 16);
    expectedU.cardinality = 7;
    put(expectedU.category, "Test Class");
    put(expectedU.name, u"T");
    EXPECT_EQ(std::memcmp(&d.infoUnicode, &expectedU, sizeof expectedU), 0);
}

TEST(ClassEntryBuilder, NameLimitsOfBothFields) {
    // 63 bytes fit the 8-bit field; 63 UTF-16 units fit, 64 leave the UTF-16 field empty.
    ClassEntryBuilder fits;
    fits.setName(std::string(63, 'n'));
    EXPECT_EQ(std::string(fits.component().info2.name), std::string(63, 'n'));
    EXPECT_EQ(std::u16string(fits.controller().infoUnicode.name), std::u16string(63, u'n'));

    ClassEntryBuilder tooLong;
    // 32 two-byte characters: 64 bytes for the 8-bit field, 32 units for UTF-16.
    std::string twoByte;
    for (int i = 0; i < 32; ++i)
        twoByte += "\xC3\xA9";
    tooLong.setName(twoByte);
    EXPECT_EQ(tooLong.component().infoUnicode.name[31], u'\u00E9');
    // 64 bytes are one more than fits, and the field is left empty rather than cut short, while
    // the UTF-16 field holds all 32 characters.
    EXPECT_EQ(tooLong.component().info2.name[0], 0);

    ClassEntryBuilder tooManyUnits;
    tooManyUnits.setName(std::string(64, 'n'));
    EXPECT_EQ(tooManyUnits.component().infoUnicode.name[0], 0);
    EXPECT_EQ(tooManyUnits.controller().infoUnicode.name[0], 0);
}

} // namespace
