/*
 * Turns command-line options into a musical timeline and writes the matching transport into each
 * block's context. takeOption collects tempo, start and jumps; fillBlock then derives the position
 * from the block's first sample alone, so blocks do not depend on one another. Without a tempo,
 * the start and the jumps have no effect.
 */
#include "tools/lyrhost/transport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace LyrHost {

namespace {

// The whole text must be one finite number: "120x" fails because parsing stops before the end, and
// "inf" parses but is not finite.
bool parseNumber(const std::string& text, double& out)
{
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

} // namespace

bool TransportPlan::takeOption(const std::vector<std::string>& args, size_t& i, std::string& error)
{
    // Cleared first, as an old text would make an unknown option look malformed.
    error.clear();
    const std::string& a = args[i];
    if (a == "--stopped") {
        playing_ = false;
        return true;
    }
    if (a != "--tempo" && a != "--ppq" && a != "--jump")
        return false;
    if (i + 1 >= args.size()) {
        error = a + " wants a value";
        return false;
    }
    // i ends on the value, not after it: with --tempo at 3 it comes back as 4, and the caller's
    // loop makes the last step.
    const std::string& value = args[++i];
    if (a == "--tempo") {
        if (!parseNumber(value, tempo_) || !(tempo_ > 0.0 && tempo_ <= 999.0)) {
            error = "--tempo wants beats per minute above 0 and up to 999, not '" + value + "'";
            return false;
        }
        return true;
    }
    if (a == "--ppq") {
        if (!parseNumber(value, startPpq_)) {
            error = "--ppq wants a position in quarter notes, not '" + value + "'";
            return false;
        }
        return true;
    }
    // Sample indices must be whole and at most 9.0e15, a range in which a double holds every
    // integer exactly, so the cast loses nothing.
    const size_t colon = value.find(':');
    double sample = 0.0;
    Jump jump{};
    if (colon == std::string::npos || !parseNumber(value.substr(0, colon), sample) || sample < 0.0 ||
        sample != std::floor(sample) || sample > 9.0e15 || !parseNumber(value.substr(colon + 1), jump.ppq)) {
        error = "--jump wants SAMPLE:PPQ (a sample index and a position in quarter notes), not '" + value + "'";
        return false;
    }
    jump.sample = static_cast<int64_t>(sample);
    // Inserting after equal samples lets the later option win: given 100:4 and then 100:8,
    // positionAt ends on 8.
    const auto at = std::upper_bound(jumps_.begin(), jumps_.end(), jump.sample,
                                     [](int64_t s, const Jump& j) { return s < j.sample; });
    jumps_.insert(at, jump);
    return true;
}

double TransportPlan::positionAt(int64_t sample, double sampleRate) const
{
    int64_t from = 0;
    double ppq = startPpq_;
    for (const Jump& j : jumps_) {
        if (j.sample > sample)
            break;
        from = j.sample;
        ppq = j.ppq;
    }
    // Jumps apply to a stopped transport too; only the advance is left out.
    if (!playing_)
        return ppq;
    // At 120 BPM and 48000 Hz, a jump 24000:8 puts sample 48000 at 8 + 0.5 * 120 / 60 = 9.
    return ppq + double(sample - from) / sampleRate * tempo_ / 60.0;
}

void TransportPlan::fillBlock(LYR3::Host::ProcessBlock& block, double sampleRate, int64_t start) const
{
    // Without --tempo the host's transport stands at the start, at 120 BPM.
    const double tempo = active() ? tempo_ : 120.0;
    block.setHasContext(true);
    block.setTransport(sampleRate, tempo, active() && playing_);
    LYR3::ProcessContext& c = block.context();
    c.state |= LYR3::ProcessContext::kContinuousTimeValid;
    // This counter follows the processed samples and ignores jumps, unlike the project time below.
    c.continuousTimeSamples = start;
    c.projectTimeMusic = active() ? positionAt(start, sampleRate) : 0.0;
    // The project time follows the musical position, so a jump moves both as a locator does.
    c.projectTimeSamples = static_cast<int64_t>(std::llround(c.projectTimeMusic * 60.0 / tempo * sampleRate));
}

} // namespace LyrHost
