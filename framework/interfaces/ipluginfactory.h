/*
 * Declares the class factory through which a host lists classes by index and creates objects by
 * class id. The three factory interfaces form one inheritance chain, each adding richer class
 * records or calls after the slots it inherits. The records are plain fixed-size memory, and the
 * assertions stop the build if a field moves.
 */
#pragma once
// The factory interfaces and the records they copy into host memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/base/funknown.h"

namespace LYR3 {

struct FactoryInfo {
    char vendor[64];
    char url[256];
    char email[128];
    int32_t flags;

    static constexpr int32_t kUnicode = 0x10; // readClassInfoUnicode is answered

    // Each copies 8-bit text and a terminator; a text that leaves no room for the
    // terminator is refused (false) and the field keeps what it held.
    bool setVendor(std::string_view text);
    // The field holds 256 bytes, so 255 bytes of text fit and 256 are refused.
    bool setUrl(std::string_view text);
    bool setEmail(std::string_view text);
};
static_assert(sizeof(FactoryInfo) == 452);
static_assert(offsetof(FactoryInfo, url) == 64 && offsetof(FactoryInfo, email) == 320 &&
              offsetof(FactoryInfo, flags) == 448);

// The largest int32_t, used as a cardinality that sets no practical limit.
constexpr int32_t kManyInstances = 0x7fffffff; // cardinality
constexpr uint32_t kDistributable = 1;           // class flag: processor and controller may run apart

// Fixed arrays rather than pointers let the whole record be copied into host memory with nothing
// left to free.
struct ClassInfo {
    uint8_t classId[16];
    int32_t cardinality;
    char category[32];
    char name[64];
};
static_assert(sizeof(ClassInfo) == 116);
static_assert(offsetof(ClassInfo, cardinality) == 16 && offsetof(ClassInfo, category) == 20 &&
              offsetof(ClassInfo, name) == 52);

// The first four fields repeat ClassInfo at the same offsets, so its 116 bytes are laid out alike;
// the additions follow.
struct ClassInfo2 {
    uint8_t classId[16];
    int32_t cardinality;
    char category[32];
    char name[64];
    uint32_t classFlags;
    char subCategories[128]; // parts separated by '|'
    char vendor[64];
    char version[64];
    char frameworkVersion[64];
};
static_assert(sizeof(ClassInfo2) == 440);
static_assert(offsetof(ClassInfo2, classFlags) == 116 && offsetof(ClassInfo2, subCategories) == 120 &&
              offsetof(ClassInfo2, vendor) == 248 && offsetof(ClassInfo2, version) == 312 &&
              offsetof(ClassInfo2, frameworkVersion) == 376);

// Only name, vendor and the two versions widen to char16_t; category and subCategories stay 8-bit.
struct ClassInfoUnicode {
    uint8_t classId[16];
    int32_t cardinality;
    char category[32];
    char16_t name[64];
    uint32_t classFlags;
    char subCategories[128];
    char16_t vendor[64];
    char16_t version[64];
    char16_t frameworkVersion[64];
};
static_assert(sizeof(ClassInfoUnicode) == 696);
// The wide name takes 128 bytes instead of 64, so classFlags moves from 116 to 52 + 128 = 180.
// Offsets from here on differ from ClassInfo2, and the two records cannot stand in for each other.
static_assert(offsetof(ClassInfoUnicode, category) == 20 && offsetof(ClassInfoUnicode, name) == 52 &&
              offsetof(ClassInfoUnicode, classFlags) == 180 && offsetof(ClassInfoUnicode, subCategories) == 184 &&
              offsetof(ClassInfoUnicode, vendor) == 312 && offsetof(ClassInfoUnicode, version) == 440 &&
              offsetof(ClassInfoUnicode, frameworkVersion) == 568);

class IPluginFactory : public FUnknown {
public:
    virtual int32_t readFactoryInfo(FactoryInfo* info) = 0;                              // 3
    virtual int32_t classCount() = 0;                                                    // 4
    virtual int32_t readClassInfo(int32_t index, ClassInfo* info) = 0;                   // 5
    // The caller names both the class and the interface wanted; the object comes back through obj,
    // the result code as the return value.
    virtual int32_t createClassObject(const IdBytes classId, const IdBytes iid, void** obj) = 0; // 6

    static const FUID iid;
};

// Deriving from IPluginFactory keeps slots 3 to 6 in place, so a caller that knows only the base
// can use this object too.
class IPluginFactory2 : public IPluginFactory {
public:
    virtual int32_t readClassInfo2(int32_t index, ClassInfo2* info) = 0; // 7

    static const FUID iid;
};

class IPluginFactory3 : public IPluginFactory2 {
public:
    virtual int32_t readClassInfoUnicode(int32_t index, ClassInfoUnicode* info) = 0; // 8
    virtual int32_t acceptHostContext(FUnknown* context) = 0;                        // 9

    static const FUID iid;
};

} // namespace LYR3
