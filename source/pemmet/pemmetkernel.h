#pragma once

#include <cstdint>

#include "framework/interfaces/processdata.h"
#include "framework/processor/kernelframe.h"
#include "source/pemmet/levelmeter.h"
#include "source/pemmet/pemmetparameters.h"
#include "source/pemmet/shapercore.h"
#include "source/pemmet/shaperstate.h"

// Pemmet's kernel for one sample type and channel count: the shaper on the frame's
// sub-blocks, with the peak of the shaped signal reported as the "Vu" output value.

namespace Corvane::Lyr::Pemmet {

template <typename T, int N>
class KernelProcessor : public KernelFrame<KernelProcessor<T, N>, T, N>
{
    using Frame = KernelFrame<KernelProcessor<T, N>, T, N>;

public:
    // Every sample carries its state to the next, whatever the calls.
    static constexpr bool kRendersAnySplit = true;

    using typename Frame::InputChannels;
    using typename Frame::OutputChannels;
    using typename Frame::ParameterRamp;
    using typename Frame::ParameterRampSet;

    KernelProcessor(ParameterRampSet& ramps, const LYR3::ProcessSetup& setup)
        : Frame(ramps, kBypassId)
    {
        initShaperCurves(shaper);
        meter.setup(setup.sampleRate);
        this->applyAllParameters(ramps);
        refreshTable();
    }

    void applyParameter(uint32_t id, const ParameterRamp& ramp)
    {
        const double v = ramp.currentValue();
        switch (id)
        {
        case kDriveId:
        {
            // While Drive glides the entries are computed from the curves; the table is
            // rebuilt once the glide has ended (onBlockEnd).
            const double drive = v + 0.5;
            if (drive != shaper.drive)
            {
                shaper.drive = drive;
                tableCurrent = false;
            }
            break;
        }
        case kMixId:
            shaper.mix = v;
            shaper.dryGain = 1.0 - v;
            shaper.wetGain = v * 0.5;
            break;
        case kOutputId:
            shaper.outputGain = v + v;
            break;
        default:
            break;
        }
    }

    // Bypass fades the wet part out; the output then tends to input * outputGain.
    void updateGains(double bypass)
    {
        const double l = (1.0 - bypass) * shaper.mix;
        shaper.dryGain = 1.0 - l;
        shaper.wetGain = 0.5 * l;
    }

    void renderSubBlock(const InputChannels& in, const OutputChannels& out, int32_t n)
    {
        const T peak = tableCurrent ? Pemmet::renderSubBlock(shaper, in, out, n)
                                    : renderShaper(shaper, ShaperCurveLookup(shaper), in, out, n);
        if (peak > blockPeak)
            blockPeak = peak;
    }

    // Every process call ends here, whichever way it went.
    void onBlockEnd(LYR3::ProcessData& data, ParameterRampSet& ramps)
    {
        if (!ramps.isChanged(kDriveId))
            refreshTable();
        updateMeter(data);
    }

    // The table for the present drive, current also while Drive glides.
    const ShaperState& shaperState()
    {
        refreshTable();
        return shaper;
    }
    const LevelMeter& levelMeter() const { return meter; }

private:
    void refreshTable()
    {
        if (tableCurrent)
            return;
        computeShaperTable(shaper);
        tableCurrent = true;
    }

    // At most one point per call, at the block's start, and only when the value moved.
    void updateMeter(LYR3::ProcessData& data)
    {
        if (!meter.countDown(data.sampleCount))
            return;
        const double peak = blockPeak;
        blockPeak = 0;
        double point = 0.0;
        if (!meter.follow(peak, point) || !data.outputParameterChanges)
            return;
        int32_t queueIndex = 0;
        LYR3::IParamValueQueue* queue = data.outputParameterChanges->addParameterData(meterParamId, &queueIndex);
        if (!queue)
            return;
        int32_t pointIndex = 0;
        queue->addPoint(0, point, &pointIndex);
    }

    const uint32_t meterParamId = kVuId;
    LevelMeter meter;
    ShaperState shaper;
    bool tableCurrent = true;
    T blockPeak = 0;
};

} // namespace Corvane::Lyr::Pemmet
