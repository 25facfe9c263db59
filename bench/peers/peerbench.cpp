// brevant_peerbench EFFECT [--block N] [--repeats N] [--seconds S]
// Times the free plug-in that does the nearest job to one of our effects, loaded in this
// process through its LADSPA descriptor (from LADSPA_PATH or /usr/lib/ladspa), on our
// effect's benchmark input at 48 kHz stereo, its controls moving as ours do: a new value
// for each moving control before every block. Mono plug-ins run one instance per
// channel. Prints the fastest of N runs (default 11) of S seconds (default 2):
//   peer decimator for Quarnel 32-bit 2 channels block 256: 3.210 ns per channel-sample (fastest of 11 runs of 2 s)
#include <dlfcn.h>
#include <ladspa.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "tools/benchhost/workload.h"

namespace {

// Channels of input and output the benchmark runs. A plug-in's audio width has to divide this
// number, so a width of 1 gives two instances and a width of 2 gives one.
constexpr int kChannels = 2;

// A control at centre + depth * sin(2 pi hz t); depth 0 holds it.
struct Control {
    // Compared byte for byte with the plug-in's port name, so spacing, case and units have to
    // match exactly.
    const char* port;
    // In the port's own units, passed on without scaling or clamping: 10.0 with depth 1.2 sweeps
    // from 8.8 to 11.2.
    double centre;
    double depth = 0.0;
    double hz = 0.0;
};

struct Peer {
    const char* effect;
    const char* file;
    const char* label;
    std::vector<Control> controls;
};

// Built on the first call and never changed, so main can hold a pointer to an entry until it
// exits.
const std::vector<Peer>& peers()
{
    static const std::vector<Peer> list = {
        {"Quarnel", "decimator_1202.so", "decimator", {{"Bit depth", 10.0, 1.2, 1.5}, {"Sample rate (Hz)", 7000.0, 3000.0, 1.9}}},
        {"Dravik", "tap_tremolo.so", "tap_tremolo",
         {{"Frequency [Hz]", 4.0}, {"Depth [%]", 50.0, 40.0, 1.0}, {"Gain [dB]", 0.0, 3.0, 1.9}}},
        {"Pemmet", "shaper_1187.so", "shaper", {{"Waveshape", 5.0, 4.0, 1.5}}},
        {"Sulvadra", "vynil_1905.so", "vynil",
         {{"Year", 1950.0, 20.0, 1.9},
          {"RPM", 33.0},
          {"Surface warping", 0.5},
          {"Crackle", 0.45, 0.25, 1.5},
          {"Wear", 0.5, 0.3, 1.0}}},
        {"Fennoch", "svf_1214.so", "svf",
         {{"Filter type (0=none, 1=LP, 2=HP, 3=BP, 4=BR, 5=AP)", 3.0},
          {"Filter freq", 1000.0, 700.0, 1.9},
          {"Filter Q", 0.5, 0.3, 1.0},
          {"Filter resonance", 0.3}}},
        {"Brisano", "svf_1214.so", "svf",
         {{"Filter type (0=none, 1=LP, 2=HP, 3=BP, 4=BR, 5=AP)", 1.0},
          {"Filter freq", 1500.0, 1200.0, 1.5},
          {"Filter Q", 0.4},
          {"Filter resonance", 0.5, 0.3, 1.0}}},
        {"Tarrow", "gate_1410.so", "gate",
         {{"LF key filter (Hz)", 100.0},
          {"HF key filter (Hz)", 10000.0},
          {"Threshold (dB)", -10.0},
          {"Attack (ms)", 5.0, 4.0, 1.5},
          {"Hold (ms)", 20.0},
          {"Decay (ms)", 50.0, 45.0, 1.9},
          {"Range (dB)", -90.0},
          {"Output select (-1 = key listen, 0 = gate, 1 = bypass)", 0.0}}},
        {"Halvix", "ringmod_1188.so", "ringmod_1i1o1l",
         {{"Modulation depth (0=none, 1=AM, 2=RM)", 1.5, 0.5, 1.5},
          {"Frequency (Hz)", 440.0, 300.0, 1.9},
          {"Sine level", 1.0},
          {"Triangle level", 0.5, 0.4, 1.0},
          {"Sawtooth level", 0.0},
          {"Square level", 0.0}}},
        {"Wexmoor", "ringmod_1188.so", "ringmod_1i1o1l",
         {{"Modulation depth (0=none, 1=AM, 2=RM)", 1.2, 0.6, 1.5},
          {"Frequency (Hz)", 250.0, 50.0, 1.0},
          {"Sine level", 1.0},
          {"Triangle level", 0.0},
          {"Sawtooth level", 0.0},
          {"Square level", 0.3, 0.2, 1.9}}},
    };
    return list;
}

// Ignores ASCII letter case by setting bit 0x20 on both sides: 'Q' (0x51) and 'q' (0x71) both
// become 0x71. The sizes are compared first, so std::equal never reads past the end of b.
bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

int fail(const std::string& text)
{
    std::fprintf(stderr, "brevant_peerbench: %s\n", text.c_str());
    return 1;
}

// Lists only effects that have both a workload and a peer, the same two conditions main needs to
// go on. Returns 2, where fail returns 1.
int usage()
{
    std::fprintf(stderr, "usage: brevant_peerbench EFFECT [--block N] [--repeats N] [--seconds S]\n  EFFECT:");
    for (const Bench::Workload& w : Bench::effectWorkloads())
        for (const Peer& p : peers())
            if (sameName(p.effect, w.effect))
                std::fprintf(stderr, " %s", std::string(Bench::rowName(w)).c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

bool parseNumber(const char* text, double low, double high, double& out)
{
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // Rejects text with no number, trailing characters such as "256x", and values out of range.
    // The range test is negated so that NaN, which fails every comparison, is rejected too. `out`
    // keeps its default on failure.
    if (end == text || *end || !(v >= low && v <= high))
        return false;
    out = v;
    return true;
}

const LADSPA_Descriptor* findDescriptor(void* library, const char* label)
{
    auto entry = reinterpret_cast<LADSPA_Descriptor_Function>(dlsym(library, "ladspa_descriptor"));
    if (!entry)
        return nullptr;
    // A LADSPA library has no count of its plug-ins: indexes run up from 0 until the entry
    // function returns null.
    for (unsigned long i = 0;; ++i) {
        const LADSPA_Descriptor* d = entry(i);
        if (!d)
            return nullptr;
        if (std::strcmp(d->Label, label) == 0)
            return d;
    }
}

// Takes the first directory in which the file can be opened for reading.
std::string libraryPath(const char* file)
{
    const char* env = std::getenv("LADSPA_PATH");
    std::string dirs = env && *env ? env : "/usr/lib/ladspa";
    // At the last directory find returns npos, which min turns into the string's size; start then
    // becomes size + 1 and ends the loop.
    for (size_t start = 0; start <= dirs.size();) {
        const size_t colon = std::min(dirs.find(':', start), dirs.size());
        const std::string path = dirs.substr(start, colon - start) + "/" + file;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            std::fclose(f);
            return path;
        }
        start = colon + 1;
    }
    // Found nowhere: the default path is still returned, so that dlopen fails on it and main's
    // message has a path to show.
    return std::string("/usr/lib/ladspa/") + file;
}

} // namespace

// Resolves the effect to a workload and a peer, matches the peer's ports, computes all input and
// control values ahead of the timing, then connects the instances and times runs of blocks. Bad
// arguments or an unknown effect return 2, a plug-in that cannot be used returns 1.
int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    const std::string effect = argv[1];
    double block = 256, repeats = 11, seconds = 2.0;
    // Options come in name and value pairs. A name without a value, an unknown name or a bad
    // number all leave ok false.
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const bool ok = i + 1 < argc && ((a == "--block" && parseNumber(argv[i + 1], 1, 65536, block)) ||
                                         (a == "--repeats" && parseNumber(argv[i + 1], 1, 1000, repeats)) ||
                                         (a == "--seconds" && parseNumber(argv[i + 1], 0.001, 60, seconds)));
        if (!ok)
            return usage();
        ++i;
    }
    const Bench::Workload* workload = Bench::findEffectWorkload(effect);
    const Peer* peer = nullptr;
    for (const Peer& p : peers())
        if (workload && sameName(p.effect, workload->effect))
            peer = &p;
    if (!peer || !workload)
        return usage();

    const std::string path = libraryPath(peer->file);
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return fail(std::string("cannot load ") + path + ": " + dlerror());
    const LADSPA_Descriptor* d = findDescriptor(library, peer->label);
    if (!d)
        return fail(std::string(path) + " has no plug-in labelled " + peer->label);

    // The ports: audio in order, controls by name.
    std::vector<unsigned long> audioIn, audioOut;
    // -1 marks a control whose port has not been found.
    std::vector<long> controlPort(peer->controls.size(), -1);
    for (unsigned long p = 0; p < d->PortCount; ++p) {
        const LADSPA_PortDescriptor pd = d->PortDescriptors[p];
        if (LADSPA_IS_PORT_AUDIO(pd)) {
            (LADSPA_IS_PORT_INPUT(pd) ? audioIn : audioOut).push_back(p);
            continue;
        }
        for (size_t c = 0; c < peer->controls.size(); ++c)
            if (std::strcmp(d->PortNames[p], peer->controls[c].port) == 0)
                controlPort[c] = long(p);
    }
    // Each control has to be found, since the -1 would otherwise be cast to a huge port number
    // when the ports are connected.
    for (size_t c = 0; c < peer->controls.size(); ++c)
        if (controlPort[c] < 0)
            return fail(std::string(peer->label) + " has no control '" + peer->controls[c].port + "'");
    const size_t width = audioIn.size();
    // Width 0 is tested first, which keeps the remainder from dividing by zero.
    if (width == 0 || audioOut.size() != width || kChannels % width != 0)
        return fail(std::string(peer->label) + ": unexpected audio ports");

    // A second of our input in whole blocks, repeating, and every block's control values.
    const auto n = static_cast<size_t>(block);
    // Rounded up to whole blocks: at 256 samples, 48000 become 188 blocks, or 48128 samples.
    const size_t blocks = (static_cast<size_t>(Bench::kRate) + n - 1) / n;
    std::vector<std::vector<LADSPA_Data>> in(kChannels, std::vector<LADSPA_Data>(blocks * n));
    std::vector<std::vector<LADSPA_Data>> out(kChannels, std::vector<LADSPA_Data>(n));
    for (int c = 0; c < kChannels; ++c)
        for (size_t i = 0; i < blocks * n; ++i)
            in[size_t(c)][i] = static_cast<LADSPA_Data>(workload->signal(c, i));
    const size_t controls = peer->controls.size();
    std::vector<LADSPA_Data> values(blocks * controls);
    for (size_t b = 0; b < blocks; ++b)
        for (size_t c = 0; c < controls; ++c) {
            const Control& k = peer->controls[c];
            // The time of the block's last sample: for the first block of 256 that is 255 / 48000,
            // about 5.3 ms.
            const double t = double((b + 1) * n - 1) / Bench::kRate;
            values[b * controls + c] = LADSPA_Data(k.centre + k.depth * std::sin(2 * std::numbers::pi * k.hz * t));
        }

    // One instance per group of `width` channels, each with its own control values.
    const size_t count = kChannels / width;
    std::vector<LADSPA_Handle> instances;
    // The plug-ins keep pointers into these vectors, `unused` and `out`, so none of them may be
    // resized while the instances live.
    std::vector<std::vector<LADSPA_Data>> controlValues(count, std::vector<LADSPA_Data>(controls));
    std::vector<LADSPA_Data> unused(d->PortCount);
    for (size_t k = 0; k < count; ++k) {
        LADSPA_Handle h = d->instantiate(d, static_cast<unsigned long>(Bench::kRate));
        if (!h)
            return fail(std::string(peer->label) + " does not instantiate");
        instances.push_back(h);
        // Gives every port a valid address first. The ports in use are connected again below, the
        // audio inputs in runBlock. A control input missing from the peer's list reads its
        // zero-initialised slot.
        for (unsigned long p = 0; p < d->PortCount; ++p)
            d->connect_port(h, p, &unused[p]); // outputs we do not read
        for (size_t c = 0; c < controls; ++c) {
            controlValues[k][c] = values[c];
            d->connect_port(h, static_cast<unsigned long>(controlPort[c]), &controlValues[k][c]);
        }
        for (size_t w = 0; w < width; ++w)
            d->connect_port(h, audioOut[w], out[k * width + w].data());
        if (d->activate)
            d->activate(h);
    }

    int64_t position = 0;
    auto runBlock = [&] {
        // position is not reset between runs, so input and controls carry on where the last run
        // stopped and wrap after `blocks` blocks.
        const size_t slice = static_cast<size_t>(position % int64_t(blocks));
        for (size_t k = 0; k < count; ++k) {
            for (size_t c = 0; c < controls; ++c)
                controlValues[k][c] = values[slice * controls + c];
            // The input address moves on with every block, so reconnecting it, like copying the
            // controls, is part of the measured time.
            for (size_t w = 0; w < width; ++w)
                d->connect_port(instances[k], audioIn[w], in[k * width + w].data() + slice * n);
            d->run(instances[k], static_cast<unsigned long>(n));
        }
        ++position;
    };
    // `seconds` is audio time, not elapsed time: 2 s at 256 samples are 375 blocks. Short requests
    // still run one block.
    const auto blocksPerRun = std::max<int64_t>(1, int64_t(seconds * Bench::kRate / block));
    double best = 0.0;
    // Run -1 warms up and its time is dropped.
    for (int r = -1; r < int(repeats); ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int64_t b = 0; b < blocksPerRun; ++b)
            runBlock();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // With 375 blocks of 256 samples on 2 channels, the elapsed time is divided by 192000.
        const double ns = s * 1e9 / double(blocksPerRun * int64_t(n) * kChannels);
        // The first counted run sets best, as a minimum with the initial 0.0 would stay 0.
        if (r >= 0)
            best = r == 0 ? ns : std::min(best, ns);
    }
    // Nothing else reads the output buffers; the volatile read makes use of one sample.
    volatile LADSPA_Data keep = out[0][0];
    (void)keep;
    // LADSPA lets activate and deactivate be null, but cleanup is required for each instance.
    for (LADSPA_Handle h : instances) {
        if (d->deactivate)
            d->deactivate(h);
        d->cleanup(h);
    }
    // The seconds printed are those really run: a request for 0.001 s at block 256 shows
    // 0.00533333.
    std::printf("peer %s for %s 32-bit %d channels block %d: %.3f ns per channel-sample (fastest of %d runs of %g s)\n",
                peer->label, peer->effect, kChannels, int(n), best, int(repeats),
                double(blocksPerRun) * block / Bench::kRate);
    return 0;
}
