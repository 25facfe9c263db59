#pragma once
// Note events for the process command: "--note SAMPLE:PITCH:VELOCITY" (velocity 0 is a
// note-off; repeatable) and "--notes FILE" (one event a line: sample, on|off, pitch,
// velocity). Each event reaches the input event list of the block that holds its sample,
// at its offset within that block, in sample order (events of one sample in the order
// given).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/hostobjects/eventlist.h"

namespace LyrHost {

struct NoteEvent {
    int64_t sample = 0; // from the first sample of the file
    bool on = true;     // false: note-off
    int16_t pitch = 0;
    float velocity = 0.0f; // 0..1
};

class NoteSchedule {
public:
    // One "--note" value. On failure answers false with a reason and adds nothing.
    bool addNoteOption(const std::string& text, std::string& error);
    // The lines of a notes file: fields separated by blanks or commas; empty lines and
    // lines starting with '#' are skipped. On failure nothing of the text is added and
    // the reason names the line.
    bool addNotesText(const std::string& text, std::string& error);
    // "--notes FILE", the path in UTF-8.
    bool addNotesFile(const std::string& path, std::string& error);

    // Appends the events of samples [start, start + n) to list, at sample - start.
    void fillBlock(LYR3::Host::EventList& list, int64_t start, int32_t n) const;

    const std::vector<NoteEvent>& events() const { return events_; }
    bool empty() const { return events_.empty(); }

private:
    void insert(const NoteEvent& event);

    std::vector<NoteEvent> events_; // ordered by sample, stable
};

} // namespace LyrHost
