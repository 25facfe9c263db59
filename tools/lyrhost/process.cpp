// lyrhost process BUNDLE EFFECT IN.wav OUT.wav [--set ID=VALUE]... [--double] [--block N]
//                 [--automate ID=FROM:TO]... [--note SAMPLE:PITCH:VELOCITY]... [--notes FILE]
//                 [--tempo BPM [--ppq Q] [--stopped] [--jump SAMPLE:PPQ]...] [--outputs]
// Runs a WAV file through an effect's processor at the file's sample rate and writes the
// result as 32-bit float WAV. --set values reach the processor before the first sample;
// --automate moves a parameter across the file as host parameter points, one at the end of
// every block. Output parameter values the host receives are listed at the end; --outputs
// also prints every point as it arrives.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/hostobjects/processblock.h"
#include "tools/lyrhost/bundle.h"
#include "tools/lyrhost/effectsession.h"
#include "tools/lyrhost/notes.h"
#include "tools/lyrhost/outputs.h"
#include "tools/lyrhost/transport.h"
#include "tools/lyrhost/wavfile.h"

namespace LyrHost {

namespace {

// Upper limit of --block, shared by the parser, its error message and the usage text.
constexpr int32_t kMaxBlock = 65536;

int usage()
{
    std::fprintf(stderr, "usage: lyrhost process BUNDLE EFFECT IN.wav OUT.wav [--set ID=VALUE]... [--double] "
                         "[--block N] [--automate ID=FROM:TO]... [--note SAMPLE:PITCH:VELOCITY]... [--notes FILE]\n"
                         "       [--tempo BPM [--ppq Q] [--stopped] [--jump SAMPLE:PPQ]...] [--outputs]\n"
                         "  values are normalized (0 to 1); N is 1 to %d samples (default 256)\n",
                 static_cast<int>(kMaxBlock));
    return kExitUsage;
}

// Filled by parseOptions. Repeated --set and --automate options pile up in command-line order,
// while a repeated --block replaces the earlier value.
struct Options {
    std::string bundle, effect, input, output;
    std::vector<ParameterSetting> settings;
    std::vector<ParameterSweep> sweeps;
    bool doublePrecision = false;
    int32_t block = 256;
    NoteSchedule notes;
    TransportPlan transport;
    bool listOutputs = false;
};

bool parseOptions(const std::vector<std::string>& args, Options& o)
{
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but stands last fails its own branch for this reason and
        // falls through to the later ones.
        const bool hasValue = i + 1 < args.size();
        if (a == "--double") {
            o.doublePrecision = true;
        } else if (a == "--set" && hasValue) {
            ParameterSetting s;
            // ++i steps onto the value, so args[i] in the message below is the value, while the
            // reference a still names the option.
            if (!parseParameterSetting(args[++i], s)) {
                std::fprintf(stderr, "lyrhost: --set wants ID=VALUE with VALUE from 0 to 1, not '%s'\n", args[i].c_str());
                return false;
            }
            o.settings.push_back(s);
        } else if (a == "--automate" && hasValue) {
            ParameterSweep s;
            if (!parseParameterSweep(args[++i], s)) {
                std::fprintf(stderr, "lyrhost: --automate wants ID=FROM:TO with values from 0 to 1, not '%s'\n",
                             args[i].c_str());
                return false;
            }
            o.sweeps.push_back(s);
        } else if (a == "--block" && hasValue) {
            if (!parseCount(args[++i], kMaxBlock, o.block)) {
                std::fprintf(stderr, "lyrhost: --block wants a count from 1 to %d, not '%s'\n",
                             static_cast<int>(kMaxBlock), args[i].c_str());
                return false;
            }
        } else if ((a == "--note" || a == "--notes") && hasValue) {
            std::string error;
            if (!(a == "--note" ? o.notes.addNoteOption(args[++i], error) : o.notes.addNotesFile(args[++i], error))) {
                std::fprintf(stderr, "lyrhost: %s\n", error.c_str());
                return false;
            }
        } else if (a == "--outputs") {
            o.listOutputs = true;
        } else if (std::string error; o.transport.takeOption(args, i, error) || !error.empty()) {
            if (!error.empty()) {
                std::fprintf(stderr, "lyrhost: %s\n", error.c_str());
                return false;
            }
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            std::fprintf(stderr, "lyrhost: unknown or incomplete option '%s'\n", a.c_str());
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 4)
        return false;
    o.bundle = positional[0];
    o.effect = positional[1];
    o.input = positional[2];
    o.output = positional[3];
    return true;
}

// The sweeps' points for the block that ends at sample `last` of a file of `total` samples.
void addSweepPoints(LYR3::Host::ParameterChanges& changes, const std::vector<ParameterSweep>& sweeps, int32_t offset,
                    size_t last, size_t total)
{
    // Progress through the file, from the first sample (0) to the last (1). With 1000 samples in
    // blocks of 256, the blocks end at samples 255, 511, 767 and 999, so position runs 255/999,
    // 511/999, 767/999 and exactly 1. A one-sample file goes straight to the end value, which also
    // avoids dividing by zero.
    const double position = total > 1 ? double(last) / double(total - 1) : 1.0;
    for (const ParameterSweep& s : sweeps)
        changes.add(s.id, offset, s.from + (s.to - s.from) * position);
}

} // namespace

int runProcess(const std::vector<std::string>& args)
{
    Options o;
    if (!parseOptions(args, o))
        return usage();

    WavAudio in;
    std::string error;
    // The input is read before the bundle is opened, as its channel count and sample rate are
    // needed to start the session.
    if (!readWavFile(o.input, in, error)) {
        std::fprintf(stderr, "lyrhost: %s\n", error.c_str());
        return kExitFailed;
    }
    const int32_t channels = static_cast<int32_t>(in.channels.size());
    const size_t frames = in.frameCount();

    Bundle bundle;
    if (!bundle.open(o.bundle, error)) {
        std::fprintf(stderr, "lyrhost: %s\n", error.c_str());
        return kExitFailed;
    }
    WavAudio out;
    out.sampleRate = in.sampleRate;
    out.channels.assign(in.channels.size(), std::vector<double>(frames));
    OutputParameterLog outputs;
    {
        // Lives in an inner scope, so that the process block and then the session are destroyed
        // before the output is written, and both before the bundle.
        EffectSession session;
        const int32_t sampleSize = o.doublePrecision ? LYR3::kSample64 : LYR3::kSample32;
        // start runs only if create succeeded, and error then holds the reason of whichever
        // failed.
        if (!session.create(bundle, o.effect, error) ||
            !session.start(channels, double(in.sampleRate), sampleSize, o.block, error)) {
            std::fprintf(stderr, "lyrhost: %s\n", error.c_str());
            return kExitFailed;
        }

        // The settings and the sweeps' start values, before the first sample.
        std::vector<ParameterSetting> initial = o.settings;
        // Sweep points sit at block ends, so the first one comes only at sample n - 1. Giving the
        // start value here covers the samples before it. Sweeps go behind the --set values in the
        // list.
        for (const ParameterSweep& s : o.sweeps)
            initial.push_back({s.id, s.from});
        session.apply(initial);

        LYR3::Host::ProcessBlock block(sampleSize, channels, channels, o.block);
        for (size_t start = 0; start < frames; start += size_t(o.block)) {
            // The last block may be short: 1000 frames in blocks of 256 end with one of 232. A
            // file without frames skips the loop and still yields an output file.
            const int32_t n = static_cast<int32_t>(std::min<size_t>(size_t(o.block), frames - start));
            // The same ProcessBlock serves every round, so clearing comes first, ahead of the
            // notes, transport and sweep points filled in for this block.
            block.clearInputs();
            o.notes.fillBlock(block.inputEvents(), static_cast<int64_t>(start), n);
            o.transport.fillBlock(block, double(in.sampleRate), static_cast<int64_t>(start));
            // n - 1 is the offset inside the block and the next argument the same sample counted
            // from the start of the file: 231 and 999 for that short last block.
            addSweepPoints(block.inputChanges(), o.sweeps, n - 1, start + size_t(n) - 1, frames);
            for (int32_t c = 0; c < channels; ++c)
                for (int32_t i = 0; i < n; ++i) {
                    // Audio is held as double on both sides of the effect; only a 32-bit run
                    // narrows it to float on the way in.
                    const double x = in.channels[size_t(c)][start + size_t(i)];
                    if (sampleSize == LYR3::kSample64)
                        block.input64(c)[i] = x;
                    else
                        block.input32(c)[i] = float(x);
                }
            block.beginBlock(n);
            session.processor()->process(&block.data());
            for (int32_t c = 0; c < channels; ++c)
                for (int32_t i = 0; i < n; ++i)
                    out.channels[size_t(c)][start + size_t(i)] =
                        sampleSize == LYR3::kSample64 ? block.output64(c)[i] : block.output32(c)[i];
            // Output points are taken out before the next round reuses the block. The index
            // printed for --outputs is the block's number from 0, so start 512 with blocks of 256
            // gives 2.
            outputs.collect(block.outputChanges());
            if (o.listOutputs)
                printOutputPoints(stdout, static_cast<int64_t>(start / size_t(o.block)), block.outputChanges());
        }
    }

    // Written only after every block has run, so a failure to open the bundle or start the session
    // leaves an existing output file untouched.
    if (!writeWavFile(o.output, out, error)) {
        std::fprintf(stderr, "lyrhost: %s\n", error.c_str());
        return kExitFailed;
    }
    std::printf("processed %zu frames, %d channel%s at %u Hz, %s-bit, blocks of %d: %s\n", frames,
                static_cast<int>(channels), channels == 1 ? "" : "s", static_cast<unsigned>(in.sampleRate),
                o.doublePrecision ? "64" : "32", static_cast<int>(o.block), o.output.c_str());
    outputs.print();
    return kExitOk;
}

} // namespace LyrHost
