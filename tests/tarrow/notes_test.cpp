// The stand-in host's note options. Its sources build only for Windows; the note code is
// portable, so it is compiled into this program to be tested natively as well.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/lyrhost/filebytes.cpp"
#include "tools/lyrhost/notes.cpp"

namespace LyrHost {
namespace {

// The defaulted comparison covers all five fields, so whole delivery lists can be checked at once.
// Velocities are compared exactly, which holds because both sides come from the same decimal text
// as float.
struct Delivered {
    int block;
    int32_t offset;
    uint16_t type;
    int16_t pitch;
    float velocity;
    bool operator==(const Delivered&) const = default;
};

// What blocks of n samples receive over total samples.
std::vector<Delivered> deliver(const NoteSchedule& s, int32_t n, int64_t total)
{
    std::vector<Delivered> got;
    LYR3::Host::EventList list;
    // Blocks start at multiples of n and the last one is cut to what is left: 1000 samples in
    // blocks of 256 give starts 0, 256, 512 and 768, the last 232 long.
    for (int64_t start = 0, b = 0; start < total; start += n, ++b) {
        // One list serves every block, so it is emptied first; an event left from the block before
        // would be recorded twice.
        list.clear();
        s.fillBlock(list, start, int32_t(std::min<int64_t>(n, total - start)));
        for (const LYR3::Event& e : list.events()) {
            const bool on = e.type == LYR3::Event::kNoteOn;
            // Pitch and velocity sit in a different member for each event type, so the type
            // decides which one is read.
            got.push_back({int(b), e.sampleOffset, e.type, on ? e.noteOn.pitch : e.noteOff.pitch,
                           on ? e.noteOn.velocity : e.noteOff.velocity});
        }
    }
    return got;
}

TEST(LyrHostNotes, NoteOptionsReachTheirBlocksInSampleOrder)
{
    NoteSchedule s;
    std::string error;
    // The options are given out of order, and 255 and 256 lie on the two sides of a block
    // boundary. Velocity 0 makes the first one a note-off.
    for (const char* t : {"1000:64:0", "0:60:0.8", "256:62:1", "255:61:0.5", "256:63:0.25"})
        ASSERT_TRUE(s.addNoteOption(t, error)) << t << ": " << error;
    // Sample 1000 falls in block 3 at 1000 - 768 = 232. The two notes at sample 256 keep the order
    // in which they were added.
    const std::vector<Delivered> expected = {
        {0, 0, LYR3::Event::kNoteOn, 60, 0.8f},  {0, 255, LYR3::Event::kNoteOn, 61, 0.5f},
        {1, 0, LYR3::Event::kNoteOn, 62, 1.0f},  {1, 0, LYR3::Event::kNoteOn, 63, 0.25f},
        {3, 232, LYR3::Event::kNoteOff, 64, 0.0f},
    };
    EXPECT_EQ(deliver(s, 256, 2048), expected);
    // Events past the end are never delivered; a shorter last block gets its own.
    EXPECT_EQ(deliver(s, 256, 1000).size(), 4u);
    // Block 3 starts at 900 and has 101 samples, so sample 1000 is its last one, at offset 100.
    EXPECT_EQ(deliver(s, 300, 1001).back(), (Delivered{3, 100, LYR3::Event::kNoteOff, 64, 0.0f}));
}

TEST(LyrHostNotes, BadNoteOptionsAreRefused)
{
    NoteSchedule s;
    // Among the refusals are a wrong number of fields, an empty field, a pitch too large for 16
    // bits, a velocity outside 0..1 and a sample written with an exponent.
    for (const char* t : {"", "1:2", "1:2:3:4", "-1:60:1", "x:60:1", "0:60:1.5", "0:60:-0.1", "0:60:nan",
                          "0:40000:1", "0:60:", "0::1", "0 :60:1", "1e3:60:1"}) {
        // A fresh string for each option proves that this very call wrote the message.
        std::string error;
        EXPECT_FALSE(s.addNoteOption(t, error)) << t;
        EXPECT_FALSE(error.empty()) << t;
    }
    EXPECT_TRUE(s.empty());
}

TEST(LyrHostNotes, NotesFileLines)
{
    NoteSchedule s;
    std::string error;
    // The text mixes spaces, commas and tabs, both line endings, a blank line, a comment and a
    // last line without an end.
    ASSERT_TRUE(s.addNotesText("# sample on|off pitch velocity\n"
                               "0 on 60 1\r\n"
                               "\n"
                               "  480, off, 60, 0\n"
                               "480\ton\t-12\t0.5\n"
                               "100 off 61 0.3",
                               error))
        << error;
    // Sample 100 is listed last but delivered before 480, which is offset 224 of block 1. The two
    // events at 480 stay in file order, and a note-off keeps its own velocity.
    const std::vector<Delivered> expected = {
        {0, 0, LYR3::Event::kNoteOn, 60, 1.0f},    {0, 100, LYR3::Event::kNoteOff, 61, 0.3f},
        {1, 224, LYR3::Event::kNoteOff, 60, 0.0f}, {1, 224, LYR3::Event::kNoteOn, -12, 0.5f},
    };
    EXPECT_EQ(deliver(s, 256, 1024), expected);

    // A bad line names itself and adds nothing of its file.
    NoteSchedule t;
    // The first text has a good line before the bad one; that good line must not survive either.
    for (const char* text : {"0 on 60 1\n5 up 60 1\n", "0 on 60\n", "0 on 60 1 2\n", "0 on 60 2\n"}) {
        EXPECT_FALSE(t.addNotesText(text, error)) << text;
        EXPECT_NE(error.find("line "), std::string::npos) << error;
    }
    EXPECT_TRUE(t.empty());
}

TEST(LyrHostNotes, NotesFileFromDisk)
{
    const std::string path = ::testing::TempDir() + "lyrhost-notes-test.txt";
    std::string error;
    ASSERT_TRUE(writeFileBytes(path, {'1', '0', ' ', 'o', 'n', ' ', '6', '0', ' ', '1', '\n'}, error)) << error;
    NoteSchedule s;
    ASSERT_TRUE(s.addNotesFile(path, error)) << error;
    EXPECT_EQ(s.events().size(), 1u);
    // With the file gone, the same path must fail, and the message must name it.
    std::remove(path.c_str());
    EXPECT_FALSE(s.addNotesFile(path, error));
    EXPECT_NE(error.find(path), std::string::npos);
}

} // namespace
} // namespace LyrHost
