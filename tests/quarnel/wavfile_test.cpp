// The stand-in host's WAV reader and writer. The host's sources build only for Windows; the
// WAV code is portable, so it is compiled into this program to be tested natively as well.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tools/lyrhost/filebytes.cpp"
#include "tools/lyrhost/wavfile.cpp"

namespace LyrHost {
namespace {

// Collects chunks in bytes without the RIFF header, which file() puts in front. Sizes are passed
// by hand and never checked, so a test can declare more data than it supplies.
struct Builder {
    std::vector<uint8_t> bytes;
    void tag(const char* t) { bytes.insert(bytes.end(), t, t + 4); }
    // Little-endian, low 16 bits only; u32 builds on it by writing the low half first.
    void u16(uint32_t v) { bytes.push_back(uint8_t(v)); bytes.push_back(uint8_t(v >> 8)); }
    void u32(uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); }
    void raw(std::initializer_list<uint8_t> b) { bytes.insert(bytes.end(), b); }
    // Writes a 16-byte format chunk, or the 40-byte extensible form. In the latter tagValue is
    // ignored, 0xFFFE takes its place, and sub carries the real sample format.
    void format(uint16_t tagValue, uint16_t channels, uint32_t rate, uint16_t bits, bool extensible = false, uint16_t sub = 1)
    {
        tag("fmt ");
        u32(extensible ? 40 : 16);
        u16(extensible ? 0xFFFE : tagValue);
        u16(channels);
        u32(rate);
        u32(rate * channels * bits / 8);
        u16(channels * bits / 8);
        u16(bits);
        if (extensible) {
            // The extension's size: 2 bytes of valid bits, 4 of channel mask, 2 of sub and 14 of
            // zeros make 22.
            u16(22);
            u16(bits);
            u32(0);
            u16(sub);
            for (int i = 0; i < 14; ++i)
                bytes.push_back(0);
        }
    }
    std::vector<uint8_t> file()
    {
        std::vector<uint8_t> f = {'R', 'I', 'F', 'F'};
        // The RIFF size leaves out its own 8-byte header but counts the 4 bytes of WAVE, hence the
        // 4 added to the chunks.
        const uint32_t n = uint32_t(bytes.size() + 4);
        f.insert(f.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24), 'W', 'A', 'V', 'E'});
        f.insert(f.end(), bytes.begin(), bytes.end());
        return f;
    }
};

TEST(WavFile, Reads16BitPcm)
{
    Builder b;
    b.format(1, 2, 44100, 16);
    b.tag("data");
    b.u32(8);
    // Two interleaved frames: 0x4000 is 16384 / 32768 = 0.5 on the left, and 0x8000 is -1.0 on the
    // right. Positive full scale stays just below 1.
    b.raw({0x00, 0x40, 0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00});
    const std::vector<uint8_t> f = b.file();
    WavAudio a;
    std::string error;
    ASSERT_TRUE(parseWav(f.data(), f.size(), a, error)) << error;
    EXPECT_EQ(a.sampleRate, 44100u);
    ASSERT_EQ(a.channels.size(), 2u);
    EXPECT_EQ(a.channels[0], (std::vector<double>{0.5, 32767 / 32768.0}));
    EXPECT_EQ(a.channels[1], (std::vector<double>{-1.0, 0.0}));
}

TEST(WavFile, ReadsExtensible24BitPcmAndSkipsOddChunks)
{
    Builder b;
    b.tag("LIST");
    b.u32(3);
    // The declared size of 3 excludes the pad byte. A reader that does not step over it would look
    // for the next chunk one byte early.
    b.raw({1, 2, 3, 0});  // odd size, one pad byte
    b.format(1, 3, 96000, 24, true, 1);
    b.tag("data");
    b.u32(9);
    // One frame of three channels. FF FF FF must be sign-extended to -1, giving -1 / 8388608, and
    // 00 00 80 is the most negative value.
    b.raw({0x00, 0x00, 0x40, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80});
    const std::vector<uint8_t> f = b.file();
    WavAudio a;
    std::string error;
    ASSERT_TRUE(parseWav(f.data(), f.size(), a, error)) << error;
    EXPECT_EQ(a.sampleRate, 96000u);
    ASSERT_EQ(a.channels.size(), 3u);
    EXPECT_EQ(a.channels[0][0], 0.5);
    EXPECT_EQ(a.channels[1][0], -1.0 / 8388608.0);
    EXPECT_EQ(a.channels[2][0], -1.0);
}

TEST(WavFile, FloatRoundTripIsExact)
{
    WavAudio a;
    a.sampleRate = 48000;
    // Each value fits a 32-bit float exactly, which is why 0.1f is used: a double 0.1 would come
    // back changed. 1.5 and -3.0 show that nothing is clipped to full scale.
    a.channels = {{0.25, -0.125, 1.5}, {0.1f, -3.0, 0.0}};
    const std::vector<uint8_t> f = encodeWavFloat(a);
    // The 24 bytes are the samples: 3 frames of 2 channels at 4 bytes each.
    EXPECT_EQ(f.size(), 58u + 24u);
    WavAudio back;
    std::string error;
    ASSERT_TRUE(parseWav(f.data(), f.size(), back, error)) << error;
    EXPECT_EQ(back.sampleRate, 48000u);
    EXPECT_EQ(back.channels, a.channels);
}

TEST(WavFile, CutDataReadsTheWholeFramesThatArePresent)
{
    Builder b;
    b.format(3, 1, 8000, 32);
    b.tag("data");
    b.u32(400);
    // The chunk promises 400 bytes but 7 follow. The first four are 1.0f, and the remaining three
    // do not fill a frame, so they are dropped.
    b.raw({0, 0, 0x80, 0x3F, 0, 0, 0});
    const std::vector<uint8_t> f = b.file();
    WavAudio a;
    std::string error;
    ASSERT_TRUE(parseWav(f.data(), f.size(), a, error)) << error;
    EXPECT_EQ(a.channels[0], (std::vector<double>{1.0}));
}

// Each file breaks one requirement. The shared loop at the end expects a refusal with a message
// and an untouched result.
TEST(WavFile, RefusesWhatItCannotRead)
{
    std::vector<std::vector<uint8_t>> files;
    {
        Builder b;  // 8-bit PCM
        b.format(1, 1, 8000, 8);
        b.tag("data");
        b.u32(2);
        b.raw({1, 2});
        files.push_back(b.file());
    }
    {
        Builder b;  // data before format
        b.tag("data");
        b.u32(2);
        b.raw({1, 2});
        files.push_back(b.file());
    }
    {
        Builder b;  // no data
        b.format(1, 1, 8000, 16);
        files.push_back(b.file());
    }
    {
        Builder b;  // format chunk cut short
        b.tag("fmt ");
        b.u32(16);
        // Only 3 of the 16 declared bytes follow, so the fields after them would lie beyond the
        // end of the file.
        b.raw({1, 0, 1});
        files.push_back(b.file());
    }
    {
        Builder b;  // block alignment that does not match
        b.format(1, 2, 8000, 16);
        // Offset 20 is the 8-byte chunk header plus tag, channels, rate and byte rate (2 + 2 + 4 +
        // 4). Two 16-bit channels need an alignment of 4.
        b.bytes[20] = 3;  // block align
        b.tag("data");
        b.u32(0);
        files.push_back(b.file());
    }
    {
        Builder b;  // zero channels
        // Zero channels also make the block alignment 0, which cannot serve as a divisor for a
        // frame count.
        b.format(1, 0, 8000, 16);
        b.tag("data");
        b.u32(0);
        files.push_back(b.file());
    }
    files.push_back({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '});
    files.push_back({});
    for (size_t i = 0; i < files.size(); ++i) {
        WavAudio a;
        // A marker value that shows whether a failed parse wrote to its output.
        a.sampleRate = 7;
        std::string error;
        EXPECT_FALSE(parseWav(files[i].data(), files[i].size(), a, error)) << "file " << i;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(a.sampleRate, 7u);
    }
}

// Cuts the file at each length from 0 to its full size. Either outcome is allowed, but a
// successful parse may not report more than the 3 frames written.
TEST(WavFile, EveryPrefixOfAFileIsSafe)
{
    WavAudio a;
    a.sampleRate = 22050;
    a.channels = {{0.5, 0.25, -0.5}, {1.0, 0.0, -1.0}};
    const std::vector<uint8_t> f = encodeWavFloat(a);
    for (size_t n = 0; n <= f.size(); ++n) {
        // A separate copy ends where the prefix ends. Parsing f itself with a shorter length would
        // leave valid bytes behind the cut, hiding a read past it from a memory checker.
        std::vector<uint8_t> prefix(f.begin(), f.begin() + n);
        WavAudio out;
        std::string error;
        if (parseWav(prefix.data(), prefix.size(), out, error)) {
            EXPECT_LE(out.frameCount(), 3u);
        }
    }
}

} // namespace
} // namespace LyrHost
