#pragma once
// Calls onIdle on every attached view that asked for idle calls, about 30 times a
// second, from one process-wide timer that exists only while such a view does.
#include <cstdint>

namespace LYRGUI {

class CView;

class IdleViewUpdater {
public:
    static void add(CView* view);
    static void remove(CView* view);
    // Whether the updater (and its timer) exists.
    static bool isActive();

    static constexpr uint32_t kIdleRate = 1000 / 30;
};

} // namespace LYRGUI
