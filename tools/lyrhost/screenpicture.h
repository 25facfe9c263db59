#pragma once
// A rectangle of a window as the screen shows it, as a picture, and that picture as a
// PNG file.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace LyrHost {

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, rows top to bottom
};

// Copies the rectangle (client coordinates) from the window's DC, children's pixels
// included; false with a reason when it cannot (or when it is not all on the screen).
bool captureWindow(HWND window, const RECT& rect, Picture& picture, std::string& error);
// True when every pixel has the first one's colour (an empty picture too).
bool isFlat(const Picture& picture);
// Writes a 24-bit PNG through WIC (COM must be initialised); path is UTF-8.
bool writePng(const Picture& picture, const std::string& path, std::string& error);

} // namespace LyrHost
