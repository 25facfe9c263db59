// The processing frame's own cost: a kernel that only copies, driven through the
// processor adapter at 48 kHz stereo in 256-sample blocks while four parameters move.
#include <array>
#include <cstdint>

#include "bench/benchharness.h"
#include "framework/base/fuid.h"
#include "framework/processor/audioeffect.h"
#include "framework/adapters/audioeffectadapter.h"
#include "framework/processor/kernelframe.h"
#include "framework/processor/stereomainbuses.h"

namespace {

// Ids 0 to 3 index the kernel's values array and the bypass id comes right after them, so adding a
// value means changing both this number and the array's size.
constexpr uint32_t kBypassId = 4;

template <class T, int N>
class CopyKernel : public Corvane::Lyr::KernelFrame<CopyKernel<T, N>, T, N> {
    using Frame = Corvane::Lyr::KernelFrame<CopyKernel<T, N>, T, N>;

public:
    explicit CopyKernel(LYR3::Processor::ParameterRampSet& ramps) : Frame(ramps, kBypassId) {}
    void applyParameter(uint32_t id, const LYR3::Processor::ParameterRamp& ramp)
    {
        // The bound keeps an id outside the array from writing past its end: id 3 is stored, id 4
        // is ignored.
        if (id < values.size())
            values[id] = ramp.currentValue();
    }
    void updateGains(double b) { bypass = b; }
    // Neither values nor bypass is read here, so the samples are copied unchanged whatever the
    // parameters hold and no gain arithmetic adds to the measured cost.
    void renderSubBlock(const typename Frame::InputChannels& in, const typename Frame::OutputChannels& out, int32_t n)
    {
        for (int c = 0; c < N; ++c)
            for (int32_t i = 0; i < n; ++i)
                out[c][i] = in[c][i];
    }

    std::array<double, 4> values{};
    double bypass = 0.0;
};

class CopyEffect : public LYR3::Processor::AudioEffect<CopyEffect> {
public:
    bool initDefaults(ParameterRampSet& r) override
    {
        // The bound is inclusive, so five parameters, 0 to 4, get a default; prepareProcessing
        // runs over the same range.
        for (uint32_t id = 0; id <= kBypassId; ++id)
            r.setDefault(id, 0.0);
        return true;
    }
    bool setupBuses(LYR3::Processor::BusHandler& b) override
    {
        LYR3::Processor::addStereoMainBuses(b);
        return true;
    }
    bool checkBusArrangements(const Arrangements& in, const Arrangements& out) override
    {
        return acceptEqualArrangements(in, out);
    }
    Corvane::FUID controllerClassId() const override { return {}; }
    bool prepareProcessing(const LYR3::ProcessSetup& s) override
    {
        // A hundredth of the sample rate is 10 ms: 48000 / 100 = 480 samples, longer than a
        // 256-sample block, so a ramp is still under way when the next block starts.
        for (uint32_t id = 0; id <= kBypassId; ++id)
            setMinimumLength(id, s.sampleRate / 100.0);
        return true;
    }
    bool createKernel() override { return makeKernel<CopyKernel>(); }
};

double quarter(int, size_t) { return 0.25; }

void BM_Frame_CopyKernelMoving_32(benchmark::State& state)
{
    // A new target every block keeps every ramp moving (each glide is 480 samples).
    const Bench::Workload w{.effect = "copy",
                            .signal = quarter,
                            .sweeps = {{0, 0.5, 0.4, 1.5}, {1, 0.5, 0.4, 1.9}, {2, 0.5, 0.4, 1.0}, {3, 0.5, 0.4, 1.3}}};
    Bench::runProcessor<float>(state, LYR3::Processor::AudioEffectAdapter<CopyEffect>::createProcessorObject, w);
}

} // namespace

BENCHMARK(BM_Frame_CopyKernelMoving_32);
