#pragma once
// Sulvadra's sound engine without the processing frame: the parameter block that the
// ramps fill, the engine's running state, and the render step that ages n sample frames
// of N channels: crackle from the table, a narrow band-pass, Distort, noise and hum.
//
// Crackle, noise and hum are made once per frame and added alike to every channel; only
// the band-pass keeps a state per channel. The float engine rounds to 32 bits at the
// points below, the double engine keeps every value in double.
#include <array>
#include <cmath>
#include <cstdint>

#include "framework/base/saturate.h"
#include "framework/dsp/chamberlinsvf.h"
#include "framework/dsp/polysine.h"
#include "framework/dsp/random15.h"
#include "framework/dsp/svfcoefficient.h"
#include "source/sulvadra/crackletable.h"
#include "source/sulvadra/sulvadraparameters.h"

namespace Corvane::Lyr::Sulvadra {

// 2 * pi * 1900 / 2, the band-pass centre in the filter coefficient 2 sin(pi fc / sr).
inline constexpr double kBandCentreTerm = 5969.026041820607;
// 1 / 10.16, the resonance of the band-pass.
inline constexpr double kBandDamping = 0.09842519685039369;
// Degrees to radians, cut after 14 decimals as the hum has always used it.
inline constexpr double kDegreesToRadians = 0.01745329251994;

// Everything the render step reads; the ramps set it through applyParameter.
struct KernelParameters {
    explicit KernelParameters(double rate) : sampleRate(rate), filterF(bandCoefficient(rate)) {}

    // 2 sin(pi 1900 / rate), kept where the filter stays stable (from about 3.2 to 4.7 kHz
    // and in places below 1.9 kHz it would not be); a rate so small that the angle is no
    // number leaves the band silent.
    static double bandCoefficient(double rate)
    {
        return DSP::stableSvfCoefficient(2.0 * std::sin(kBandCentreTerm / rate), kBandDamping);
    }

    // v is the ramp's normalized value; ids of no engine parameter (Bypass among them)
    // change nothing.
    void applyParameter(uint32_t id, double v)
    {
        switch (id) {
        case kSpeedId: {
            // A negative k, or a value that is no number, keeps the step.
            const int32_t k = saturatingTrunc(3.0 * v);
            if (k >= 0 && v == v)
                step = k == 0 ? 1 : (k == 1 ? 2 : 4);
            break;
        }
        case kCrackleId:
            crackleGain = v * 0.65 * 0.0078125;
            break;
        case kDistortId:
            distort = 2.5 * v;
            break;
        case kEqId:
            bandGain = v;
            throughGain = (1.0 - v) * 0.5;
            break;
        case kNoiseId:
            noiseLevel = 0.01 * v;
            break;
        case kAcId:
            humLevel = 0.2 * v;
            break;
        case kAcFreqId:
            setHumFrequency(v);
            break;
        case kMixId:
            mix = v;
            wetGain = v;
            dryGain = 1.0 - v;
            break;
        default:
            break;
        }
    }

    // 100 Hz up to 0.5, 120 Hz above (and for NaN).
    void setHumFrequency(double v)
    {
        humFrequency = v <= 0.5 ? 100.0 : 120.0;
        humIncrement = 360.0 / sampleRate * humFrequency;
    }

    // The gains of a sub-block while Bypass moves: the wet part fades out towards b = 1.
    void applyBypass(double b)
    {
        wetGain = (1.0 - b) * mix;
        dryGain = 1.0 - wetGain;
    }

    int32_t step = 1;           // table entries per sample
    double sampleRate;
    double wetGain = 1.0;
    double dryGain = 0.0;
    double crackleGain = 0.0;   // per table unit
    double distort = 0.0;
    double bandGain = 0.0;
    double throughGain = 0.0;
    double noiseLevel = 0.0;
    double humLevel = 0.0;
    double humFrequency = 100.0;
    double humIncrement = 0.816; // degrees per sample; the replay sets the real one
    double filterF;
    double mix = 1.0;
};

template <class T>
using BandPassState = DSP::ChamberlinSvfState<T>;

// The engine's running state: the crackle position and hum phase shared by all
// channels, one band-pass state per channel, and the engine's own random source.
template <class T, int N>
struct EngineState {
    int32_t cracklePosition = 0;
    std::array<BandPassState<T>, N> filters{};
    T humPhase = 0;
    DSP::Random15 random;
};

namespace Detail {

template <class T, int N, bool Band, bool Distort, bool Hum>
void renderFrames(EngineState<T, N>& s, const KernelParameters& p, const std::array<const T*, N>& in,
                  const std::array<T*, N>& out, int32_t n)
{
    const double crackleGain = p.crackleGain;
    const double noiseLevel = p.noiseLevel;
    const double humLevel = p.humLevel;
    const double humIncrement = p.humIncrement;
    const double F = p.filterF;
    const double bandGain = p.bandGain;
    const double throughGain = p.throughGain;
    const double distort = p.distort;
    const double wet = p.wetGain;
    const double dry = p.dryGain;
    const int32_t step = p.step;
    // Locals, so that the output stores cannot be taken to change them.
    int32_t position = s.cracklePosition;
    T phase = s.humPhase;
    std::array<BandPassState<T>, N> filters = s.filters;
    DSP::Random15 random = s.random;
    const std::array<const T*, N> src = in;
    const std::array<T*, N> dst = out;

    // A run of frames in three passes: the recurrences frame by frame (hum phase, crackle
    // position, random source, band-pass states: short chains that run side by side),
    // then the hum's sines in pairs, then the rest of each frame, which depends on
    // nothing of the frame before, lane by lane. Every value is rounded where the
    // frame-by-frame order rounds it, and all input is read before any output is written.
    constexpr int32_t kRun = 32;
    T hums[kRun + 1];
    double angles[kRun + 1];
    double noises[kRun];
    T dryIn[N][kRun];
    T shaped[N][kRun]; // x after the crackle and the band-pass
    for (int32_t start = 0; start < n; start += kRun) {
        const int32_t m = n - start < kRun ? n - start : kRun;
        for (int32_t j = 0; j < m; ++j) {
            if constexpr (Hum) {
                if (phase >= T(360)) {
                    phase = static_cast<T>(phase - T(360));
                    // Only a sample rate that turns the hum by 360 degrees or more per
                    // sample gets here; an increment too large to be a number restarts
                    // the phase.
                    if (phase >= T(360)) {
                        phase = static_cast<T>(std::fmod(phase, T(360)));
                        if (!(phase >= T(0)))
                            phase = 0;
                    }
                }
                angles[j] = phase * kDegreesToRadians;
                phase = static_cast<T>(phase + humIncrement);
            }
            // Crackle: past the table's end, a new pass starts at a random even index.
            position += step;
            if (static_cast<uint32_t>(position) > static_cast<uint32_t>(kCrackleTableSize - 1))
                position = static_cast<int32_t>((random.next() & 0x7fff) * 2);
            const double c = kCrackleTable[position] * crackleGain;
            // Noise: a draw every frame, whatever the level; never negative.
            noises[j] = random.next() * noiseLevel / 32767.0;
            for (int ch = 0; ch < N; ++ch) {
                const T x0 = src[ch][start + j];
                T x = static_cast<T>(x0 + c);
                if constexpr (Band) {
                    BandPassState<T>& f = filters[ch];
                    // F is a double, so the float engine forms low and band in double and
                    // rounds each to 32 bits.
                    DSP::chamberlinSvfStep(f.low, f.band, x, F, kBandDamping);
                    x = static_cast<T>(f.band * bandGain * 0.85 + x * throughGain);
                }
                dryIn[ch][j] = x0;
                shaped[ch][j] = x;
            }
        }
        if constexpr (Hum) {
            angles[m] = 0.0; // the spare lane of an odd run
            for (int32_t j = 0; j < m; j += 2) {
                const DSP::DoublePair sines = DSP::polySinePair(DSP::DoublePair{angles[j], angles[j + 1]});
                hums[j] = static_cast<T>(sines[0] * humLevel);
                hums[j + 1] = static_cast<T>(sines[1] * humLevel);
            }
        } else {
            for (int32_t j = 0; j < m; ++j)
                hums[j] = 0;
        }
        for (int ch = 0; ch < N; ++ch) {
            T* const o = dst[ch] + start;
            for (int32_t j = 0; j < m; ++j) {
                T x = shaped[ch][j];
                if constexpr (Distort)
                    x = static_cast<T>(distort * x / 1.2 + x);
                T y = static_cast<T>(x + noises[j]);
                y = y + hums[j];
                o[j] = static_cast<T>(y * wet + dryIn[ch][j] * dry);
            }
        }
    }
    s.cracklePosition = position;
    s.humPhase = phase;
    s.filters = filters;
    s.random = random;
}

} // namespace Detail

// Renders n frames of all N channels from in to out (the caller moves the pointers).
// The band-pass runs only while EQ is above 0, the hum phase turns only while AC is
// not 0; a NaN counts as "not 0" for Distort and AC and as "not above 0" for EQ.
template <class T, int N>
void renderSubBlock(EngineState<T, N>& s, const KernelParameters& p, const std::array<const T*, N>& in,
                    const std::array<T*, N>& out, int32_t n)
{
    const bool band = p.bandGain > 0.0;
    const bool distort = p.distort != 0.0;
    const bool hum = p.humLevel != 0.0;
    const int variant = (band ? 4 : 0) | (distort ? 2 : 0) | (hum ? 1 : 0);
    switch (variant) {
    case 0: Detail::renderFrames<T, N, false, false, false>(s, p, in, out, n); break;
    case 1: Detail::renderFrames<T, N, false, false, true>(s, p, in, out, n); break;
    case 2: Detail::renderFrames<T, N, false, true, false>(s, p, in, out, n); break;
    case 3: Detail::renderFrames<T, N, false, true, true>(s, p, in, out, n); break;
    case 4: Detail::renderFrames<T, N, true, false, false>(s, p, in, out, n); break;
    case 5: Detail::renderFrames<T, N, true, false, true>(s, p, in, out, n); break;
    case 6: Detail::renderFrames<T, N, true, true, false>(s, p, in, out, n); break;
    default: Detail::renderFrames<T, N, true, true, true>(s, p, in, out, n); break;
    }
}

} // namespace Corvane::Lyr::Sulvadra
