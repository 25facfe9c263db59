#pragma once
// The name of a bitmap's or stream's source: an integer resource id (the platform
// uses its low 16 bits), a name that is referred to and not copied, or none.
#include <cstdint>

namespace LYRGUI {

struct ResourceDescription {
    enum Type : int32_t { kIntegerType = 0, kStringType = 1, kUnknownType = 2 };

    Type type{kUnknownType};
    union {
        int32_t id;
        const char* name;
    } u{};

    constexpr ResourceDescription() = default;
    constexpr ResourceDescription(int32_t id) : type(kIntegerType) { u.id = id; }
    constexpr ResourceDescription(const char* name) : type(kStringType) { u.name = name; }
};

} // namespace LYRGUI
