#pragma once
// Quarnel's coefficients: what its kernel derives from the normalized parameter values.

#include <algorithm>
#include <cstdint>

#include "framework/base/saturate.h"
#include "framework/dsp/poweroftwo.h"
#include "source/quarnel/quarnelparameters.h"
#include "source/quarnel/sampledivider.h"

namespace Corvane::Lyr::Quarnel {

struct Coefficients {
    int32_t mode = 0;           // 0..3
    double scale = 1.0;         // 2^bits
    double inverseScale = 1.0;
    int32_t divider = 1;        // a capture every 1..65 samples
    double inverseDivider = 1.0;
    double wet = 0.0;           // gain of the processed signal
    double dry = 0.0;           // gain of the input
    double mix = 0.0;           // current normalized Mix and Output, for the gain step
    double output = 0.0;
    // Depth's scales made ahead: aheadCount of them from index aheadNext on.
    static constexpr int kAhead = 4;
    double aheadDepth[kAhead] = {};
    double aheadScale[kAhead] = {};
    double aheadInverseScale[kAhead] = {};
    int32_t aheadNext = 0;
    int32_t aheadCount = 0;

    // Recomputes what depends on one parameter; ids without coefficients (Bypass) change nothing.
    void applyParameter(uint32_t id, double v)
    {
        switch (id) {
        case kModeId: setMode(v); break;
        case kDepthId: setDepth(v); break;
        case kSampleDividerId: setSampleDivider(v); break;
        case kMixId: setMix(v); break;
        case kOutputId: setOutput(v); break;
        default: break;
        }
    }

    void setMode(double v) { mode = std::clamp(saturatingTrunc(v * 4.0), int32_t{0}, int32_t{3}); }
    void setDepth(double v)
    {
        // Recomputed every sub-block while Depth glides: no library call.
        scale = DSP::powerOfTwo(v * 24.0);
        inverseScale = 1.0 / scale;
    }
    void setSampleDivider(double v)
    {
        // While the divider glides its whole value mostly stays: no division then.
        const int32_t d = sampleDivider(v);
        if (d != divider) {
            divider = d;
            inverseDivider = 1.0 / d;
        }
    }
    void setMix(double v)
    {
        mix = v;
        wet = v * output;
        dry = output - wet;
    }
    void setOutput(double v)
    {
        output = v;
        wet = v * mix;
        dry = v - wet;
    }
    // Mix and Output where the gain step sets the gains from them next.
    void setMixBeforeGains(double v) { mix = v; }
    void setOutputBeforeGains(double v) { output = v; }

    // Depth from its ramp: its value v and its step per sub-block while it glides. The
    // scales of the next kAhead values the ramp reaches (each step added as the ramp adds
    // it) are made together, whose chains of dependent steps then overlap, and taken when
    // those values come: a glide pays the power and the division once per kAhead
    // sub-blocks instead of waiting for them in each.
    void applyDepth(double v, double step)
    {
        if (aheadCount > 0 && v == aheadDepth[aheadNext]) {
            scale = aheadScale[aheadNext];
            inverseScale = aheadInverseScale[aheadNext];
            ++aheadNext;
            --aheadCount;
        } else {
            setDepth(v);
            aheadCount = 0;
        }
        if (aheadCount == 0 && step != 0.0) {
            double next = v;
            for (int i = 0; i < kAhead; ++i) {
                next = next + step;
                aheadDepth[i] = next;
            }
            for (int i = 0; i < kAhead; ++i) {
                aheadScale[i] = DSP::powerOfTwo(aheadDepth[i] * 24.0);
                aheadInverseScale[i] = 1.0 / aheadScale[i];
            }
            aheadNext = 0;
            aheadCount = kAhead;
        }
    }

    // Gain step of every sub-block, with b the bypass ramp's value: b = 1 passes the input unchanged.
    void applyBypass(double b)
    {
        const double g = std::min(b + output, 1.0);
        wet = (1.0 - b) * mix * g;
        dry = g - wet;
    }
};

} // namespace Corvane::Lyr::Quarnel
