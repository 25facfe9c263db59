#pragma once
// What a benchmark asks of an effect, as data both the native benchmark program and the
// stand-in host under Wine read, so that their figures compare: the input, the settings
// before the first block, the parameters that get a new target in every block, the
// transport and the notes. Values are normalized (0 to 1); times are in frames at kRate.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Bench {

inline constexpr double kRate = 48000.0;

// Sample `frame` of a channel of the input.
using Signal = double (*)(int channel, size_t frame);

// Two partials (110 and 1750 Hz) whose level swells between -21 and 0 dB 1.5 times a
// second, so that filters, envelope followers and gates all have work; peak 0.8.
double programme(int channel, size_t frame);
// A 220 Hz sine at 0.8, its phase offset by the channel's number in radians.
double tone(int channel, size_t frame);

struct Setting {
    uint32_t id;
    double value;
};

// A parameter moving along centre + depth * sin(2 pi hz t), held to [0, 1]; the host
// gives it a point at the last sample of every block.
struct Sweep {
    uint32_t id;
    double centre;
    double depth;
    double hz;
    double at(double seconds) const;
};

// A note-on every `period` frames at `onFrame` of the period, its note-off `holdFrames`
// later (at most the period); pitches walk up from lowPitch over pitchSpan keys.
struct NotePattern {
    int64_t period = 0; // 0: no notes
    int64_t onFrame = 0;
    int64_t holdFrames = 0;
    int16_t lowPitch = 48;
    int16_t pitchSpan = 24;
    float velocity = 0.8f;
};

struct Workload {
    std::string_view effect; // the bundle's class name
    std::string_view row{};  // the table row's name, when an effect has more than one
    Signal signal = programme;
    std::vector<Setting> settings{};
    std::vector<Sweep> sweeps{};
    double tempo = 0.0;     // a playing transport at this tempo when above 0
    int64_t loopFrames = 0; // the transport jumps back to the start this often when above 0
    NotePattern notes{};
};

// The row a workload makes in the comparison table: its own name or its effect's.
std::string_view rowName(const Workload& workload);

// The workloads the comparison table is made of, one or two per effect of the bundle:
// settings that keep every stage at work, and new targets in every block.
const std::vector<Workload>& effectWorkloads();
// The workload of a table row (ASCII case ignored), or null.
const Workload* findEffectWorkload(std::string_view row);

} // namespace Bench
