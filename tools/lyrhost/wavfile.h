#pragma once
// WAV files for the stand-in host: reads 16/24-bit PCM and 32-bit float (plain or extensible
// format), writes 32-bit float. Samples are held planar in doubles, which hold every input
// sample exactly.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace LyrHost {

struct WavAudio {
    uint32_t sampleRate = 0;
    std::vector<std::vector<double>> channels;  // channels[c][frame]

    size_t frameCount() const { return channels.empty() ? 0 : channels[0].size(); }
};

// Parses a whole file image; on failure answers false with a reason and leaves out alone.
bool parseWav(const uint8_t* data, size_t size, WavAudio& out, std::string& error);
// A 32-bit float WAV image of the audio (every channel must have the same length).
std::vector<uint8_t> encodeWavFloat(const WavAudio& audio);

// Files named by UTF-8 paths.
bool readWavFile(const std::string& path, WavAudio& out, std::string& error);
bool writeWavFile(const std::string& path, const WavAudio& audio, std::string& error);

} // namespace LyrHost
