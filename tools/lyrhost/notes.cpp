/*
 * Turns --note values and notes files into timed events and hands them out one audio block at a
 * time. Both text forms go through the same field parsers and end in insert, which keeps events_
 * sorted by sample; fillBlock depends on that order for its binary searches. Errors travel
 * outwards as text, each layer putting its own context (option, line or path) in front of the
 * reason.
 */
#include "tools/lyrhost/notes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

#include "tools/lyrhost/filebytes.h"

namespace LyrHost {

namespace {

// Whole-token numbers in the classic format, whatever the process locale.
bool parseWhole(std::string_view t, int64_t& out)
{
    // from_chars stops at the first character it cannot use, so the end pointer must also reach
    // the end of the token: "12x" parses 12 but is refused.
    const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && !t.empty();
}
bool parseWhole(std::string_view t, float& out)
{
    const auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && !t.empty();
}

bool parseSample(std::string_view t, int64_t& sample, std::string& error)
{
    if (!parseWhole(t, sample) || sample < 0) {
        error = "sample '" + std::string(t) + "' is not a whole number from 0";
        return false;
    }
    return true;
}

bool parsePitch(std::string_view t, int16_t& pitch, std::string& error)
{
    int64_t v = 0;
    // Parsed as 64 bits first, so that 40000 is refused by the range check instead of wrapping in
    // the cast to int16_t.
    if (!parseWhole(t, v) || v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max()) {
        error = "pitch '" + std::string(t) + "' is not a whole number from -32768 to 32767";
        return false;
    }
    pitch = static_cast<int16_t>(v);
    return true;
}

bool parseVelocity(std::string_view t, float& velocity, std::string& error)
{
    // Written as a negated range test because from_chars accepts "nan", and a NaN fails both
    // comparisons and so is refused too.
    if (!parseWhole(t, velocity) || !(velocity >= 0.0f && velocity <= 1.0f)) {
        error = "velocity '" + std::string(t) + "' is not a number from 0 to 1";
        return false;
    }
    return true;
}

// Runs of separators count as one, so no field is ever empty and callers may use front() on one.
// The views point into the line's own storage.
std::vector<std::string_view> split(std::string_view line, std::string_view separators)
{
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        const size_t start = line.find_first_not_of(separators, i);
        if (start == std::string_view::npos)
            break;
        const size_t end = std::min(line.find_first_of(separators, start), line.size());
        fields.push_back(line.substr(start, end - start));
        i = end;
    }
    return fields;
}

} // namespace

void NoteSchedule::insert(const NoteEvent& event)
{
    // upper_bound lands behind events with the same sample, which keeps them in the order given;
    // lower_bound would reverse them.
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.sample,
                                     [](int64_t s, const NoteEvent& e) { return s < e.sample; });
    events_.insert(at, event);
}

bool NoteSchedule::addNoteOption(const std::string& text, std::string& error)
{
    const std::string_view t(text);
    const size_t a = t.find(':');
    // For "12:60:0.5" a is 2 and b is 5, giving "12", "60" and "0.5". A missing first colon
    // carries npos over to b, so one test covers both.
    const size_t b = a == std::string_view::npos ? a : t.find(':', a + 1);
    if (b == std::string_view::npos || t.find(':', b + 1) != std::string_view::npos) {
        error = "--note '" + text + "': expected SAMPLE:PITCH:VELOCITY";
        return false;
    }
    NoteEvent e;
    std::string reason;
    if (!parseSample(t.substr(0, a), e.sample, reason) || !parsePitch(t.substr(a + 1, b - a - 1), e.pitch, reason) ||
        !parseVelocity(t.substr(b + 1), e.velocity, reason)) {
        error = "--note '" + text + "': " + reason;
        return false;
    }
    e.on = e.velocity != 0.0f;
    insert(e);
    return true;
}

bool NoteSchedule::addNotesText(const std::string& text, std::string& error)
{
    // Events are gathered here and inserted only once every line has parsed, so an error on a late
    // line leaves the schedule as it was.
    std::vector<NoteEvent> parsed;
    std::string_view rest(text);
    for (int line = 1; !rest.empty(); ++line) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view l = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Carriage return is a separator, so files with Windows line endings parse alike and a
        // line holding only "\r" counts as empty.
        const std::vector<std::string_view> f = split(l, " \t\r,");
        if (f.empty() || f[0].front() == '#')
            continue;
        const std::string where = "line " + std::to_string(line) + ": ";
        if (f.size() != 4) {
            error = where + "expected SAMPLE on|off PITCH VELOCITY";
            return false;
        }
        NoteEvent e;
        std::string reason;
        if (f[1] == "on" || f[1] == "off") {
            // Here the word decides, not the velocity: "on" with velocity 0 stays a note-on,
            // unlike in addNoteOption.
            e.on = f[1] == "on";
        } else {
            error = where + "'" + std::string(f[1]) + "' is neither on nor off";
            return false;
        }
        if (!parseSample(f[0], e.sample, reason) || !parsePitch(f[2], e.pitch, reason) ||
            !parseVelocity(f[3], e.velocity, reason)) {
            error = where + reason;
            return false;
        }
        parsed.push_back(e);
    }
    for (const NoteEvent& e : parsed)
        insert(e);
    return true;
}

bool NoteSchedule::addNotesFile(const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes, error))
        return false;
    std::string reason;
    if (!addNotesText(std::string(bytes.begin(), bytes.end()), reason)) {
        error = path + ": " + reason;
        return false;
    }
    return true;
}

void NoteSchedule::fillBlock(LYR3::Host::EventList& list, int64_t start, int32_t n) const
{
    if (n <= 0)
        return;
    const auto bySample = [](const NoteEvent& e, int64_t s) { return e.sample < s; };
    auto it = std::lower_bound(events_.begin(), events_.end(), start, bySample);
    // The range is half open, so neighbouring blocks neither repeat nor lose an event. With start
    // 256 and n 256, sample 300 goes out at offset 44 and sample 512 waits for the next block.
    const auto end = std::lower_bound(it, events_.end(), start + n, bySample);
    for (; it != end; ++it) {
        const auto offset = static_cast<int32_t>(it->sample - start);
        if (it->on)
            list.addNoteOn(offset, it->pitch, it->velocity);
        else
            list.addNoteOff(offset, it->pitch, it->velocity);
    }
}

} // namespace LyrHost
