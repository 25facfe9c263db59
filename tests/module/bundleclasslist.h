/*
 * Holds the expected class table and the checks that compare a plugin factory with it. Each table
 * row is expanded into full records, which are then matched against what the factory writes for
 * the same index, so order counts as much as content. A separate check covers the factory's own
 * information, and a snapshot turns the whole list into one byte string for comparing later states
 * with earlier ones.
 */
#pragma once
// The bundle's class list as the host must see it, checked record by record against
// zeroed records filled here: shared by the native test (through the module's own
// lists) and the Wine test (through the built DLL).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/base/fuid.h"
#include "framework/interfaces/ipluginfactory.h"

namespace BundleClassList {

// The subcategories are used for effect classes only. The class id is the braced text form, parsed
// by idOf() when a record is built.
struct ExpectedClass {
    const char* name;
    const char* category;
    const char* subCategories;
    const char* classId;
};

inline constexpr int kClassCount = 19;

// Rows come in pairs, the processor at 2k and its controller at 2k + 1: nine pairs fill 0 to 17,
// and the test class comes last. The tests rely on this pairing, so a new effect needs two
// adjacent rows before the test class, with kClassCount and kTestClassIndex raised by 2.
inline const ExpectedClass kClasses[kClassCount] = {
    {"Quarnel", "Audio Module Class", "Fx|Distortion", "{4C595241-4839-3071-7561-726E656C0000}"},
    {"Quarnel", "Component Controller Class", "Fx|Distortion", "{879E4CAA-C78E-4EBF-AFA1-62FBF5C78F73}"},
    {"Pemmet", "Audio Module Class", "Fx|Distortion", "{4C595250-656D-6D70-656D-6D6574000000}"},
    {"Pemmet", "Component Controller Class", "Fx|Distortion", "{D9128BB2-14C2-415F-844A-5425E7C281C3}"},
    {"Sulvadra", "Audio Module Class", "Fx|Distortion|Generator", "{4C595253-756C-7673-756C-766164726100}"},
    {"Sulvadra", "Component Controller Class", "Fx|Distortion|Generator", "{812C5A80-10F6-44AC-9052-02F1EA10169E}"},
    {"Brisano", "Audio Module Class", "Fx|Filter", "{4C595242-5253-4E62-7269-73616E6F0000}"},
    {"Brisano", "Component Controller Class", "Fx|Filter", "{FFFF4DDF-D616-4C00-BC31-D74833A703F6}"},
    {"Tarrow", "Audio Module Class", "Fx|Dynamics", "{4C595261-5472-7774-6172-726F77000000}"},
    {"Tarrow", "Component Controller Class", "Fx|Dynamics", "{13FC487D-D5BF-45F5-AA39-A1F3048A56CB}"},
    {"Dravik", "Audio Module Class", "Fx|Modulation", "{4C595244-7276-3364-7261-76696B000000}"},
    {"Dravik", "Component Controller Class", "Fx|Modulation", "{508984D2-C428-478C-9D52-E6A492C8AC7C}"},
    {"Fennoch", "Audio Module Class", "Fx|Modulation", "{4C595246-656E-3366-656E-6E6F63680000}"},
    {"Fennoch", "Component Controller Class", "Fx|Modulation", "{96B6BE1E-0DDB-4513-AFCA-5B92FE3B84CD}"},
    {"Wexmoor", "Audio Module Class", "Fx|Modulation", "{4C595257-786D-3377-6578-6D6F6F720000}"},
    {"Wexmoor", "Component Controller Class", "Fx|Modulation", "{ACD3ECA7-722F-44FC-89DE-AEE1DFACA064}"},
    {"Halvix", "Audio Module Class", "Fx|Modulation", "{4C595248-4C56-5868-616C-766978000000}"},
    {"Halvix", "Component Controller Class", "Fx|Modulation", "{62ACC486-9FA7-43DE-96B0-C1DFDF98FB26}"},
    {"brevant-plugins tests", "Test Class", "", "{77D56177-24DE-422D-9409-D08448A739CE}"},
};

// Also serves as the number of effect rows, so loops over the effects stop before this index.
inline constexpr int kTestClassIndex = 18;

template <size_t N>
void put(char (&field)[N], const std::string& text) {
    // Strictly less, to leave room for the terminator. The copy does not write one; it relies on
    // the field having been zeroed beforehand.
    ASSERT_LT(text.size(), N);
    std::memcpy(field, text.data(), text.size());
}
template <size_t N>
void put(char16_t (&field)[N], const std::string& ascii) {
    // One char16_t per character, which is right for plain ASCII text only.
    ASSERT_LT(ascii.size(), N);
    for (size_t i = 0; i < ascii.size(); ++i)
        field[i] = static_cast<char16_t>(ascii[i]);
}

inline Corvane::FUID idOf(const ExpectedClass& c) {
    Corvane::FUID id;
    // An ASSERT macro returns without a value and cannot be used in a function that returns an id,
    // so a bad id is reported and the test goes on.
    EXPECT_TRUE(id.fromString(c.classId)) << c.classId;
    return id;
}

inline void expectedRecords(const ExpectedClass& c, LYR3::ClassInfo2& info2, LYR3::ClassInfoUnicode& infoU) {
    // Clears unused field tails and any padding too, because the records are later compared as raw
    // memory.
    std::memset(&info2, 0, sizeof info2);
    std::memset(&infoU, 0, sizeof infoU);
    // Made into a std::string so that the characters are compared, not the two pointers.
    const bool effect = std::string(c.category) != "Test Class";
    idOf(c).copyTo(info2.classId);
    idOf(c).copyTo(infoU.classId);
    info2.cardinality = infoU.cardinality = 0x7fffffff;
    put(info2.category, c.category);
    put(infoU.category, c.category);
    put(info2.name, c.name);
    put(infoU.name, c.name);
    // The test class has only id, cardinality, category and name; its flags, subcategories, vendor
    // and versions must stay zero.
    if (!effect)
        return;
    info2.classFlags = infoU.classFlags = 1;
    put(info2.subCategories, c.subCategories);
    put(infoU.subCategories, c.subCategories);
    put(info2.vendor, "Corvane Media Technologies");
    put(infoU.vendor, "Corvane Media Technologies");
    put(info2.version, "1.7.0.241");
    put(infoU.version, "1.7.0.241");
    put(info2.frameworkVersion, "LYR 3.7.12");
    put(infoU.frameworkVersion, "LYR 3.7.12");
}

// Every record of all 19 classes, in all three forms, byte for byte.
inline void expectClassList(LYR3::IPluginFactory* factory) {
    // The fatal checks here end the function before a null pointer is used or a failed read is
    // compared.
    ASSERT_NE(factory, nullptr);
    void* out = nullptr;
    ASSERT_EQ(factory->queryInterface(LYR3::IPluginFactory3::iid, &out), LYR3::kResultOk);
    auto* factory3 = static_cast<LYR3::IPluginFactory3*>(out);
    ASSERT_EQ(factory->classCount(), kClassCount);
    for (int i = 0; i < kClassCount; ++i) {
        LYR3::ClassInfo2 expected2;
        LYR3::ClassInfoUnicode expectedU;
        expectedRecords(kClasses[i], expected2, expectedU);
        LYR3::ClassInfo info;
        LYR3::ClassInfo2 info2;
        LYR3::ClassInfoUnicode infoU;
        // Filled with a non-zero pattern so that any byte the factory forgets to write differs
        // from the zeroed expectation. With zeros here, an unwritten tail would pass unnoticed.
        std::memset(&info, 0xAB, sizeof info);
        std::memset(&info2, 0xAB, sizeof info2);
        std::memset(&infoU, 0xAB, sizeof infoU);
        ASSERT_EQ(factory->readClassInfo(i, &info), LYR3::kResultOk);
        ASSERT_EQ(factory3->readClassInfo2(i, &info2), LYR3::kResultOk);
        ASSERT_EQ(factory3->readClassInfoUnicode(i, &infoU), LYR3::kResultOk);
        // Compares with the front of the larger record: ClassInfo must match the first sizeof info
        // bytes of ClassInfo2, so no third expected record is needed.
        EXPECT_EQ(std::memcmp(&info, &expected2, sizeof info), 0) << "ClassInfo of " << i;
        EXPECT_EQ(std::memcmp(&info2, &expected2, sizeof info2), 0) << "ClassInfo2 of " << i;
        EXPECT_EQ(std::memcmp(&infoU, &expectedU, sizeof infoU), 0) << "ClassInfoUnicode of " << i;
    }
    LYR3::ClassInfo2 beyond;
    // Valid indexes run from 0 to 18, so 19 is the first one that must be refused.
    EXPECT_EQ(factory3->readClassInfo2(kClassCount, &beyond), LYR3::kInvalidArgument);
}

inline void expectFactoryInfo(LYR3::IPluginFactory* factory) {
    LYR3::FactoryInfo info;
    std::memset(&info, 0xAB, sizeof info);
    ASSERT_EQ(factory->readFactoryInfo(&info), LYR3::kResultOk);
    EXPECT_STREQ(info.vendor, "Corvane Media Technologies");
    EXPECT_EQ(info.flags, 0x10);
    // Every byte after a field's terminator is zero.
    for (const auto& [field, size] : {std::pair<const char*, size_t>{info.vendor, 64}, {info.url, 256}, {info.email, 128}}) {
        // Bounded by the field size, so a field without a terminator gives length == size and
        // fails the next check instead of being read past its end.
        const size_t length = strnlen(field, size);
        ASSERT_LT(length, size);
        for (size_t i = length; i < size; ++i)
            EXPECT_EQ(field[i], 0);
    }
}

// Every class as (record bytes) text, to compare lists across init/exit cycles.
inline std::string snapshot(LYR3::IPluginFactory* factory) {
    void* out = nullptr;
    factory->queryInterface(LYR3::IPluginFactory3::iid, &out);
    auto* factory3 = static_cast<LYR3::IPluginFactory3*>(out);
    std::string all;
    for (int i = 0; i < factory->classCount(); ++i) {
        // Starts zeroed so that bytes left unwritten cannot make two snapshots of the same list
        // differ.
        LYR3::ClassInfo2 info2{};
        LYR3::ClassInfoUnicode infoU{};
        factory3->readClassInfo2(i, &info2);
        factory3->readClassInfoUnicode(i, &infoU);
        // Appended with an explicit length because the records contain zero bytes, at which a
        // plain C string append would stop.
        all.append(reinterpret_cast<const char*>(&info2), sizeof info2);
        all.append(reinterpret_cast<const char*>(&infoU), sizeof infoU);
    }
    return all;
}

} // namespace BundleClassList
