#pragma once
// The name of a bitmap's or stream's source: an integer resource id (the platform
// uses its low 16 bits), a name that is referred to and not copied, or none.
#include <cstdint>

namespace LYRGUI {

struct ResourceDescription {
    enum Type : int32_t { kById = 0, kByName = 1, kNone = 2 };

    Type type{kNone};
    union {
        int32_t id;
        const char* name;
    } u{};

    constexpr ResourceDescription() = default;
    constexpr ResourceDescription(int32_t id) : type(kById) { u.id = id; }
    constexpr ResourceDescription(const char* name) : type(kByName) { u.name = name; }
};

} // namespace LYRGUI
