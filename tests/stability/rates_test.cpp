// Every effect at every supported sample rate, in both sample types, with white noise
// under its defaults and under extreme settings: the output stays finite and bounded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/stability/effectrun.h"

namespace Corvane::Lyr::Testing {
namespace {

constexpr double kRates[] = {8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0};

struct Setting {
    std::string name;
    std::vector<std::pair<uint32_t, double>> values;
};

// Defaults, every parameter at 0 and at 1 (Bypass off), and three random combinations
// (Bypass among them).
std::vector<Setting> settingsFor(const EffectClass& effect)
{
    const std::vector<HostParameter> parameters = hostParameters(effect);
    EXPECT_FALSE(parameters.empty()) << effect.name;
    std::vector<Setting> settings{{"defaults", {}}};
    for (double v : {0.0, 1.0}) {
        Setting s{v == 0.0 ? "all 0" : "all 1", {}};
        for (const HostParameter& p : parameters)
            s.values.emplace_back(p.id, isBypass(p) ? 0.0 : v);
        settings.push_back(s);
    }
    std::mt19937 random(19);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int k = 0; k < 3; ++k) {
        Setting s{"random " + std::to_string(k), {}};
        for (const HostParameter& p : parameters)
            s.values.emplace_back(p.id, unit(random));
        settings.push_back(s);
    }
    return settings;
}

class EveryRate : public ::testing::TestWithParam<EffectClass> {};

TEST_P(EveryRate, WhiteNoiseStaysFiniteAndBounded)
{
    const EffectClass& effect = GetParam();
    const double bound = std::pow(10.0, effect.largestGainDb / 20.0);
    for (const Setting& setting : settingsFor(effect))
        for (int32_t sampleSize : {LYR3::kSample32, LYR3::kSample64})
            for (double rate : kRates) {
                EffectRun run(effect, sampleSize, rate);
                ASSERT_TRUE(run.ready());
                run.setNext(setting.values);
                WhiteNoise noise(7);
                const int64_t samples = std::max<int64_t>(int64_t(rate / 4.0), 8192);
                const double gain = run.run(samples, noise) / noise.amplitude();
                EXPECT_LT(gain, bound) << effect.name << ", " << setting.name << ", "
                                       << (sampleSize == LYR3::kSample64 ? "double" : "float") << ", " << rate
                                       << " Hz: peak gain " << 20.0 * std::log10(gain) << " dB";
                if (std::getenv("BREVANT_PRINT_GAINS"))
                    std::printf("%s %s %d %g: %.1f dB\n", effect.name, setting.name.c_str(), sampleSize, rate,
                                20.0 * std::log10(gain));
            }
}

// Rates below the supported ones, where a fixed-frequency band-pass reaches a quarter of
// the rate (Sulvadra's centre of 1900 Hz from 3.2 to 4.7 kHz) or folds over: finite output.
TEST_P(EveryRate, LowRatesStayFinite)
{
    const EffectClass& effect = GetParam();
    for (const Setting& setting : settingsFor(effect))
        for (double rate : {1000.0, 1900.0, 3800.0, 4000.0, 4410.0, 6000.0}) {
            EffectRun run(effect, LYR3::kSample64, rate);
            ASSERT_TRUE(run.ready());
            run.setNext(setting.values);
            WhiteNoise noise(11);
            EXPECT_TRUE(std::isfinite(run.run(8192, noise))) << effect.name << ", " << setting.name << ", " << rate << " Hz";
        }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, EveryRate, ::testing::ValuesIn(effectClasses()), effectName);

} // namespace
} // namespace Corvane::Lyr::Testing
