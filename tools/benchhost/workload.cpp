#include "tools/benchhost/workload.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "source/brisano/brisanoparameters.h"
#include "source/dravik/dravikparameters.h"
#include "source/fennoch/fennochparameters.h"
#include "source/halvix/halvixparameters.h"
#include "source/pemmet/pemmetparameters.h"
#include "source/quarnel/quarnelparameters.h"
#include "source/sulvadra/sulvadraparameters.h"
#include "source/tarrow/tarrowparameters.h"
#include "source/wexmoor/wexmoorparameters.h"

namespace Bench {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

bool sameName(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

std::vector<Workload> makeEffectWorkloads()
{
    namespace Lyr = Corvane::Lyr;
    std::vector<Workload> w;
    {
        using namespace Lyr::Quarnel;
        // About 10 bits, a capture every 4 to 11 samples, Mode through all four modes 20 times
        // a second (a third of the time each in I and IV, a sixth each in II and III), so that
        // every timed stretch of 50 ms or more holds each mode for its share.
        const std::vector<Sweep> sweeps = {{kDepthId, 0.4, 0.05, 1.5}, {kSampleDividerId, 0.3, 0.1, 1.9},
                                           {kMixId, 0.8, 0.15, 1.0}};
        std::vector<Sweep> allModes = sweeps;
        allModes.push_back({kModeId, 0.5, 0.5, 20.0});
        w.push_back({.effect = "Quarnel", .sweeps = allModes});
        // The same with Mode held at I, sample-and-hold.
        w.push_back({.effect = "Quarnel", .row = "Quarnel-I", .sweeps = sweeps});
    }
    {
        using namespace Lyr::Dravik;
        w.push_back({.effect = "Dravik",
                     .settings = {{kWaveformId, 0.0}, {kSyncId, 0.0}, {kSpeedId, 0.1}},
                     .sweeps = {{kMixId, 0.5, 0.4, 1.5}, {kInputLevelId, 0.5, 0.3, 1.9}, {kDepthId, 0.5, 0.5, 1.0}},
                     .tempo = 120.0});
    }
    {
        using namespace Lyr::Pemmet;
        w.push_back({.effect = "Pemmet",
                     .sweeps = {{kDriveId, 0.5, 0.5, 1.5}, {kMixId, 0.5, 0.4, 1.9}, {kOutputId, 0.5, 0.3, 1.0}}});
    }
    {
        using namespace Lyr::Sulvadra;
        // Every stage on, hum included (the defaults).
        w.push_back({.effect = "Sulvadra",
                     .sweeps = {{kCrackleId, 0.45, 0.25, 1.5},
                                {kEqId, 0.5, 0.4, 1.9},
                                {kAcId, 0.35, 0.25, 1.0},
                                {kMixId, 0.75, 0.25, 1.2}}});
    }
    {
        using namespace Lyr::Fennoch;
        // The sweep synced to a playing transport that loops back now and then.
        w.push_back({.effect = "Fennoch",
                     .settings = {{kSyncId, 1.0}, {kSpeedId, 4.0 / 17.0}},
                     .sweeps = {{kMixId, 0.6, 0.3, 1.5}, {kSharpnessId, 0.5, 0.4, 1.9}, {kToneId, 0.5, 0.4, 1.0}},
                     .tempo = 120.0,
                     .loopFrames = 64 * 256});
    }
    {
        using namespace Lyr::Brisano;
        // The modern filter model stepping at 1/16 with random cutoffs.
        w.push_back({.effect = "Brisano",
                     .settings = {{kFilterModeId, 1.0}, {kSyncRateId, 4.0 / 17.0}, {kCutoffRandomnessId, 0.3}},
                     .sweeps = {{kFilterTypeId, 0.5, 0.5, 1.5}, {kOutputId, 0.7, 0.3, 1.9}, {kHardClipId, 0.5, 0.4, 1.0}},
                     .tempo = 120.0});
    }
    {
        using namespace Lyr::Tarrow;
        // A note every 1024 frames, held for 712: attack, hold, release and the shut gate
        // all take their turn while the envelope's parameters move.
        w.push_back({.effect = "Tarrow",
                     .sweeps = {{kAttackId, 0.055, 0.045, 1.5},
                                {kReleaseId, 0.0167, 0.015, 1.9},
                                {kVelocityToVcaId, 0.5, 0.4, 1.0},
                                {kNoteToAttackId, 0.05, 0.05, 0.5}},
                     .notes = {.period = 1024, .onFrame = 17, .holdFrames = 712}});
    }
    {
        using namespace Lyr::Halvix;
        // The LFO and both envelope followers at work on the oscillators.
        w.push_back({.effect = "Halvix",
                     .settings = {{kLfoAmountId, 0.6}, {kLfoEnvAmountId, 0.3}, {kOscEnvAmountId, 0.7}},
                     .sweeps = {{kMixId, 0.6, 0.3, 1.5},
                                {kFrequencyId, 0.5, 0.4, 1.9},
                                {kSpeedId, 0.5, 0.4, 1.0},
                                {kAttackId, 0.5, 0.3, 1.3}}});
    }
    {
        using namespace Lyr::Wexmoor;
        // A 250 Hz carrier, the LFO synced to a playing transport.
        w.push_back({.effect = "Wexmoor",
                     .settings = {{kPitchId, 0.05},
                                  {kDepthId, 0.3},
                                  {kWaveformId, 0.75},
                                  {kSyncId, 1.0},
                                  {kSpeedId, 3.0 / 17.0},
                                  {kMixId, 0.8}},
                     .sweeps = {{kMixId, 0.5, 0.4, 1.5}, {kInputLevelId, 0.5, 0.3, 1.9}, {kDepthId, 0.3, 0.2, 1.0}},
                     .tempo = 120.0});
    }
    return w;
}

} // namespace

double programme(int channel, size_t frame)
{
    const double t = static_cast<double>(frame) / kRate;
    const double swell = 0.55 + 0.45 * std::sin(kTwoPi * 1.5 * t);
    return swell * (0.5 * std::sin(kTwoPi * 110.0 * t + channel) + 0.3 * std::sin(kTwoPi * 1750.0 * t + 2 * channel));
}

double tone(int channel, size_t frame)
{
    return 0.8 * std::sin(kTwoPi * 220.0 * static_cast<double>(frame) / kRate + channel);
}

double Sweep::at(double seconds) const
{
    return std::clamp(centre + depth * std::sin(kTwoPi * hz * seconds), 0.0, 1.0);
}

const std::vector<Workload>& effectWorkloads()
{
    static const std::vector<Workload> workloads = makeEffectWorkloads();
    return workloads;
}

std::string_view rowName(const Workload& workload) { return workload.row.empty() ? workload.effect : workload.row; }

const Workload* findEffectWorkload(std::string_view row)
{
    for (const Workload& w : effectWorkloads())
        if (sameName(rowName(w), row))
            return &w;
    return nullptr;
}

} // namespace Bench
