#pragma once
// The common gradient, counting the change notifications it receives.
#include "lyrgui/lib/platform/platformgradientbase.h"

namespace LYRGUI::TestPlatform {

class TestGradient : public PlatformGradientBase {
public:
    int changeCount() const { return changes; }

protected:
    void changed() override { ++changes; }

private:
    int changes{0};
};

} // namespace LYRGUI::TestPlatform
