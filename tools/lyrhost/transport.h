#pragma once
// The transport a host plays while it processes a file: --tempo BPM starts it (playing from
// --ppq Q quarter notes, or stopped with --stopped), and --jump SAMPLE:PPQ moves the musical
// position at a sample, as a host does when its cycle loops or the user relocates. Each
// block's process context is filled at the block's first sample.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/hostobjects/processblock.h"

namespace LyrHost {

class TransportPlan {
public:
    // Takes one option (args[i] and, where it has one, its value at args[i + 1]); i is
    // advanced past what was used. False with a reason when the option is malformed; not
    // an option of this plan: false with an empty reason.
    bool takeOption(const std::vector<std::string>& args, size_t& i, std::string& error);

    bool active() const { return tempo_ > 0.0; }
    // Sets the block's context at its first sample; without a tempo the transport stands
    // stopped at the start.
    void fillBlock(LYR3::Host::ProcessBlock& block, double sampleRate, int64_t start) const;

private:
    struct Jump {
        int64_t sample;
        double ppq;
    };
    // Musical position at a sample, counting the last jump at or before it.
    double positionAt(int64_t sample, double sampleRate) const;

    double tempo_ = 0.0;
    double startPpq_ = 0.0;
    bool playing_ = true;
    std::vector<Jump> jumps_; // in sample order
};

} // namespace LyrHost
