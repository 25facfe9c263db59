/*
 * Converts between WAV bytes and one vector of doubles per channel. Reading walks the RIFF chunks
 * until the first data chunk and accepts 16-bit and 24-bit PCM and 32-bit float; writing produces
 * 32-bit float. The file functions wrap the in-memory ones, adding the path to parse errors and a
 * size check before encoding.
 */
#include "tools/lyrhost/wavfile.h"

#include <algorithm>
#include <cstring>

#include "tools/lyrhost/filebytes.h"

namespace LyrHost {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
// Each byte is widened before its shift, so a high top byte does not land in the sign bit of an
// int.
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

void put16(std::vector<uint8_t>& v, uint32_t x)
{
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}
// Low half first, and put16 puts the low byte first: 0x12345678 is stored as 78 56 34 12.
void put32(std::vector<uint8_t>& v, uint32_t x)
{
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}
void putTag(std::vector<uint8_t>& v, const char* tag) { v.insert(v.end(), tag, tag + 4); }

// Expects a format parseWav has already accepted: what is neither float nor 16-bit is read as
// 24-bit. Integers are scaled by their negative limit, so 16-bit -32768 gives -1.0 and 32767 stays
// just below 1.0.
double sampleAt(const uint8_t* p, uint16_t format, uint16_t bits)
{
    if (format == kFormatFloat) {
        const uint32_t u = le32(p);
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    if (bits == 16)
        return int16_t(le16(p)) / 32768.0;
    // 24-bit: sign-extend through the top byte of a 32-bit word.
    const int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
    // The bytes 00 00 80 become -8388608 after the shift and give exactly -1.0.
    return v / 8388608.0;
}

} // namespace

bool parseWav(const uint8_t* data, size_t size, WavAudio& out, std::string& error)
{
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    size_t pos = 12;
    // pos never passes size, because the step at the end of the loop is checked first; the
    // unsigned subtraction therefore cannot wrap.
    while (size - pos >= 8) {
        const uint8_t* chunk = data + pos;
        const size_t available = size - pos - 8;
        const size_t chunkSize = le32(chunk + 4);
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The size is checked against both the fields read below and the bytes really there,
            // before any field is touched.
            if (chunkSize < 16 || chunkSize > available) {
                error = "truncated format chunk";
                return false;
            }
            format = le16(body);
            channels = le16(body + 2);
            rate = le32(body + 4);
            blockAlign = le16(body + 12);
            bits = le16(body + 14);
            if (format == kFormatExtensible) {
                if (chunkSize < 40) {
                    error = "truncated extensible format chunk";
                    return false;
                }
                format = le16(body + 24);  // first two bytes of the sub-format id
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before format chunk";
                return false;
            }
            const bool supported = (format == kFormatPcm && (bits == 16 || bits == 24)) ||
                                   (format == kFormatFloat && bits == 32);
            if (!supported) {
                error = "unsupported sample format (16/24-bit PCM or 32-bit float only)";
                return false;
            }
            // Also protects the division below: with channels and sample width nonzero, a matching
            // blockAlign cannot be zero.
            if (channels == 0 || rate == 0 || blockAlign != channels * (bits / 8)) {
                error = "inconsistent format chunk";
                return false;
            }
            // A data size beyond the end of the file (a stream that was cut) reads what is there.
            const size_t bytes = std::min(chunkSize, available);
            // An incomplete last frame is dropped: 10 bytes at a blockAlign of 4 give 2 frames.
            const size_t frames = bytes / blockAlign;
            // Filled locally and moved at the end, so out changes only on success.
            WavAudio audio;
            audio.sampleRate = rate;
            audio.channels.assign(channels, std::vector<double>(frames));
            const size_t width = bits / 8;
            for (size_t f = 0; f < frames; ++f)
                for (size_t c = 0; c < channels; ++c)
                    audio.channels[c][f] = sampleAt(body + f * blockAlign + c * width, format, bits);
            out = std::move(audio);
            return true;
        }
        // Chunks are padded to an even length that their size field leaves out: a chunk of 5 bytes
        // advances by 8 + 5 + 1 = 14.
        const size_t advance = 8 + chunkSize + (chunkSize & 1);
        if (advance > size - pos)
            break;
        pos += advance;
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

// Sizes are computed in 32 bits here, so the caller has to make sure the audio fits, as
// writeWavFile does.
std::vector<uint8_t> encodeWavFloat(const WavAudio& audio)
{
    const uint32_t channels = uint32_t(audio.channels.size());
    const uint32_t frames = uint32_t(audio.frameCount());
    const uint32_t dataBytes = frames * channels * 4;
    std::vector<uint8_t> v;
    v.reserve(58 + size_t(dataBytes));
    putTag(v, "RIFF");
    // The RIFF size covers all that follows it: the WAVE tag (4), the format chunk (8 + 18), the
    // fact chunk (8 + 4), the data header (8) and the samples. With 100 stereo frames that is 50 +
    // 800 = 850, in a file of 858 bytes.
    put32(v, 4 + 26 + 12 + 8 + dataBytes);
    putTag(v, "WAVE");
    putTag(v, "fmt ");
    put32(v, 18);
    put16(v, kFormatFloat);
    put16(v, channels);
    put32(v, audio.sampleRate);
    put32(v, audio.sampleRate * channels * 4);
    put16(v, channels * 4);
    put16(v, 32);
    // The format chunk's extension size: zero, as no extra fields follow.
    put16(v, 0);
    putTag(v, "fact");
    put32(v, 4);
    put32(v, frames);
    putTag(v, "data");
    put32(v, dataBytes);
    for (uint32_t f = 0; f < frames; ++f)
        for (uint32_t c = 0; c < channels; ++c) {
            const float s = float(audio.channels[c][f]);
            uint32_t u;
            std::memcpy(&u, &s, 4);
            put32(v, u);
        }
    return v;
}

bool readWavFile(const std::string& path, WavAudio& out, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes, error))
        return false;
    if (!parseWav(bytes.data(), bytes.size(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool writeWavFile(const std::string& path, const WavAudio& audio, std::string& error)
{
    // Counted in 64 bits, before the encoder narrows it. The margin of 64 leaves room for the 50
    // header bytes that the RIFF size field adds to the samples.
    const uint64_t bytes = uint64_t(audio.frameCount()) * audio.channels.size() * 4;
    if (bytes > 0xFFFFFFFFull - 64) {
        error = "audio too long for a WAV file";
        return false;
    }
    return writeFileBytes(path, encodeWavFloat(audio), error);
}

} // namespace LyrHost
