// A host saves a project right after loading it, often before a block is processed, and
// never processes a suspended track: the saved state must be what was loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framework/interfaces/ieditcontroller.h"
#include "tests/support/alleffects.h"

namespace LYR3::Testing {
namespace {

// A value for every parameter of the effect that differs from its default, on its steps.
std::vector<std::pair<uint32_t, double>> awayFromDefaults(CreateFunction controller)
{
    ControllerHost c(controller);
    std::vector<std::pair<uint32_t, double>> values;
    const int32_t n = c.edit->countParameters();
    for (int32_t i = 0; i < n; ++i) {
        ParameterInfo info{};
        if (c.edit->describeParameter(i, &info) != kResultOk || (info.flags & ParameterInfo::kIsReadOnly))
            continue;
        double v = 0.3;
        if (info.stepCount > 0)
            v = info.defaultNormalizedValue < 0.5 ? 1.0 : 0.0;
        else if (std::abs(v - info.defaultNormalizedValue) < 0.1)
            v = 0.7;
        values.emplace_back(info.id, v);
    }
    return values;
}

TEST(SaveAfterLoad, TheLoadedStateIsSavedBeforeAndAfterProcessingAndWithoutIt)
{
    for (const EffectClass& effect : effectClasses())
        for (int32_t sampleSize : {kSample32, kSample64}) {
            SCOPED_TRACE(std::string(effect.name) + (sampleSize == kSample64 ? ", 64-bit" : ", 32-bit"));
            ProcessorHost::Setup setup;
            setup.sampleSize = sampleSize;
            std::vector<uint8_t> loaded, defaults;
            {
                ProcessorHost source(effect.processor, setup);
                defaults = source.save();
                source.set(awayFromDefaults(effect.controller));
                loaded = source.save();
            }
            ASSERT_NE(loaded, defaults);

            ProcessorHost immediately(effect.processor, setup);
            ASSERT_EQ(immediately.load(loaded), kResultOk);
            EXPECT_EQ(immediately.save(), loaded) << "saved before a block";
            immediately.run(silence(2, 256));
            EXPECT_EQ(immediately.save(), loaded) << "saved after a block";
            // A second load before a block: the newer one is saved.
            ASSERT_EQ(immediately.load(defaults), kResultOk);
            ASSERT_EQ(immediately.load(loaded), kResultOk);
            EXPECT_EQ(immediately.save(), loaded);

            setup.activate = false;
            ProcessorHost suspended(effect.processor, setup);
            ASSERT_EQ(suspended.load(loaded), kResultOk);
            EXPECT_EQ(suspended.save(), loaded) << "never activated";
            ASSERT_EQ(suspended.load(defaults), kResultOk);
            EXPECT_EQ(suspended.save(), defaults);
        }
}

} // namespace
} // namespace LYR3::Testing
