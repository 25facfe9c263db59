// lyrhost bench BUNDLE EFFECT [--double] [--block N[,N]...] [--channels N[,N]...] [--repeats N]
//               [--seconds S]
// Times an effect's processor in this process with the performance counter, on the
// workload the native benchmarks use (the input, the settings, a new point for its moving
// parameters in every block, notes, transport) at 48 kHz. Every run processes S seconds
// of audio (default 2) after one untimed run; the line gives the fastest of N runs
// (default 11), one line per block size and channel count:
//   bench Quarnel 32-bit 2 channels block 256: 12.345 ns per channel-sample (fastest of 11 runs of 2 s)
// EFFECT is a row of the comparison table: an effect's name, or a second workload of one
// ("Quarnel-I"). "floor" is the frame's smoothed-gain processor built into this program, the
// floor the effects are measured against. An arrangement the effect refuses gives
// "declined" in place of the figure; it is not a failure.
#include <windows.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/benchhost/floor.h"
#include "tools/benchhost/rig.h"
#include "tools/benchhost/workload.h"
#include "tools/lyrhost/bundle.h"
#include "tools/lyrhost/effectsession.h"

namespace LyrHost {

namespace {

constexpr int32_t kMaxBlock = 65536;
constexpr int32_t kMaxRepeats = 1000;

int usage()
{
    std::fprintf(stderr, "usage: lyrhost bench BUNDLE EFFECT [--double] [--block N[,N]...] [--channels N[,N]...] "
                         "[--repeats N] [--seconds S]\n"
                         "  EFFECT is a benchmark workload (an effect of the bundle, Quarnel-I) or 'floor'; N blocks from 1 to %d samples (default 256), "
                         "1 to 6 channels (default 2)\n",
                 static_cast<int>(kMaxBlock));
    return kExitUsage;
}

struct Options {
    std::string bundle, effect;
    bool doublePrecision = false;
    std::vector<int32_t> blocks{256};
    std::vector<int32_t> channels{2};
    int32_t repeats = 11;
    double seconds = 2.0;
};

bool parseCounts(const std::string& text, int32_t limit, std::vector<int32_t>& out)
{
    std::vector<int32_t> counts;
    for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        int32_t n = 0;
        if (!parseCount(text.substr(start, comma - start), limit, n))
            return false;
        counts.push_back(n);
        start = comma + 1;
    }
    out = counts;
    return true;
}

bool parseSeconds(const std::string& text, double& out)
{
    double v = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !(v > 0.0 && v <= 60.0))
        return false;
    out = v;
    return true;
}

bool parseOptions(const std::vector<std::string>& args, Options& o)
{
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == "--double")
            o.doublePrecision = true;
        else if (a == "--block" && hasValue)
            ok = parseCounts(args[++i], kMaxBlock, o.blocks);
        else if (a == "--channels" && hasValue)
            ok = parseCounts(args[++i], 6, o.channels);
        else if (a == "--repeats" && hasValue)
            ok = parseCount(args[++i], kMaxRepeats, o.repeats);
        else if (a == "--seconds" && hasValue)
            ok = parseSeconds(args[++i], o.seconds);
        else if (a.size() > 1 && a[0] == '-' && a[1] == '-')
            ok = false;
        else
            positional.push_back(a);
        if (!ok) {
            std::fprintf(stderr, "lyrhost: bad or incomplete option '%s'\n", a.c_str());
            return false;
        }
    }
    if (positional.size() != 2)
        return false;
    o.bundle = positional[0];
    o.effect = positional[1];
    return true;
}

double counterSeconds()
{
    static const double period = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return 1.0 / static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * period;
}

// The fastest run's ns per channel-sample.
double timeRuns(LYR3::IAudioProcessor& processor, Bench::Rig& rig, int64_t blocksPerRun, int32_t repeats)
{
    double best = 0.0;
    for (int32_t r = -1; r < repeats; ++r) {
        const double start = counterSeconds();
        for (int64_t b = 0; b < blocksPerRun; ++b)
            rig.process(processor);
        const double seconds = counterSeconds() - start;
        if (r < 0) // warming up
            continue;
        const double ns = seconds * 1e9 / static_cast<double>(blocksPerRun * rig.blockSize() * rig.channels());
        best = r == 0 ? ns : std::min(best, ns);
    }
    return best;
}

} // namespace

int runBench(const std::vector<std::string>& args)
{
    Options o;
    if (!parseOptions(args, o))
        return usage();
    const bool floor = o.effect == "floor";
    const Bench::Workload* workload = floor ? &Bench::floorWorkload() : Bench::findEffectWorkload(o.effect);
    if (!workload) {
        std::fprintf(stderr, "lyrhost: no benchmark workload for '%s'\n", o.effect.c_str());
        return kExitUsage;
    }
    Bundle bundle;
    std::string error;
    if (!floor && !bundle.open(o.bundle, error)) {
        std::fprintf(stderr, "lyrhost: %s\n", error.c_str());
        return kExitFailed;
    }
    const int32_t sampleSize = o.doublePrecision ? LYR3::kSample64 : LYR3::kSample32;
    int status = kExitOk;
    for (const int32_t channels : o.channels) {
        for (const int32_t block : o.blocks) {
            std::printf("bench %s %s-bit %d channel%s block %d: ", std::string(Bench::rowName(*workload)).c_str(),
                        o.doublePrecision ? "64" : "32", static_cast<int>(channels), channels == 1 ? "" : "s",
                        static_cast<int>(block));
            EffectSession session;
            const bool made = floor ? session.adopt(Bench::createFloorProcessor(nullptr), "floor", error)
                                    : session.create(bundle, std::string(workload->effect), error);
            if (!made) {
                std::printf("failed: %s\n", error.c_str());
                status = kExitFailed;
                continue;
            }
            if (!session.start(channels, Bench::kRate, sampleSize, block, error)) {
                std::printf("declined: %s\n", error.c_str());
                continue;
            }
            Bench::Rig rig(*workload, sampleSize, channels, block);
            rig.start(*session.processor());
            const auto blocksPerRun =
                std::max<int64_t>(1, static_cast<int64_t>(o.seconds * Bench::kRate / static_cast<double>(block)));
            const double ns = timeRuns(*session.processor(), rig, blocksPerRun, o.repeats);
            std::printf("%.3f ns per channel-sample (fastest of %d runs of %g s)\n", ns, static_cast<int>(o.repeats),
                        static_cast<double>(blocksPerRun * block) / Bench::kRate);
            std::fflush(stdout);
        }
    }
    return status;
}

} // namespace LyrHost
