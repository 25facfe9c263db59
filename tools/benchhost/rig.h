#pragma once
// The host side of a benchmark: buffers, parameter points, notes and transport for one
// workload at one sample size, channel count and block size, all made up front (a second
// of input, every block's point values) so that a timed block only points at its slice,
// copies a few values and calls process.
//
//   Bench::Rig rig(workload, LYR3::kSample32, 2, 256);
//   rig.start(*processor);            // the settings, before timing
//   for (...) rig.process(*processor); // timed
#include <cstdint>
#include <vector>

#include "framework/interfaces/iaudioprocessor.h"
#include "framework/interfaces/processdata.h"
#include "tools/benchhost/fixedparameterchanges.h"
#include "tools/benchhost/workload.h"
#include "tools/hostobjects/eventlist.h"

namespace Bench {

class Rig {
public:
    Rig(const Workload& workload, int32_t symbolicSampleSize, int32_t channels, int32_t blockSize);
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // A block of no samples carrying the settings and every sweep's first value.
    void start(LYR3::IAudioProcessor& processor);
    // The next block: its slice of the input, its points, notes and transport; then the
    // process call. Answers the call's result.
    int32_t process(LYR3::IAudioProcessor& processor);

    int32_t blockSize() const { return blockSize_; }
    int32_t channels() const { return channels_; }
    LYR3::ProcessData& data() { return data_; }
    // Keeps the output alive for an optimizer.
    const void* output() const;

private:
    void addNotes(int64_t first, int32_t n);

    const Workload& workload_;
    int32_t channels_;
    int32_t blockSize_;
    size_t inputBlocks_;
    int64_t block_ = 0;
    std::vector<std::vector<float>> in32_, out32_;
    std::vector<std::vector<double>> in64_, out64_;
    std::vector<float*> inPointers32_, outPointers32_;
    std::vector<double*> inPointers64_, outPointers64_;
    std::vector<double> points_; // inputBlocks_ rows of one value per sweep
    LYR3::AudioBusBuffers inputBus_{};
    LYR3::AudioBusBuffers outputBus_{};
    FixedParameterChanges inputChanges_;
    FixedParameterChanges outputChanges_;
    LYR3::Host::EventList events_;
    LYR3::ProcessContext context_{};
    LYR3::ProcessData data_{};
};

} // namespace Bench
