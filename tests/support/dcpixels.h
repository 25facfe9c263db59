#pragma once
// The pixels a device context shows in a rectangle, read through a DIB section as 0xRRGGBB
// (alpha dropped: windows carry none that shows); empty when GDI cannot read them.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace LYR3::Testing {

inline std::vector<uint32_t> dcPixels(HDC source, int x, int y, int width, int height)
{
    std::vector<uint32_t> pixels;
    if (!source || width <= 0 || height <= 0)
        return pixels;
    HDC memory = CreateCompatibleDC(source);
    if (!memory)
        return pixels;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    if (HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0)) {
        HGDIOBJ old = SelectObject(memory, section);
        if (BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY)) {
            GdiFlush();
            const auto* p = static_cast<const uint32_t*>(bits);
            pixels.assign(p, p + size_t(width) * size_t(height));
            for (uint32_t& px : pixels)
                px &= 0x00FFFFFFu;
        }
        SelectObject(memory, old);
        DeleteObject(section);
    }
    DeleteDC(memory);
    return pixels;
}

} // namespace LYR3::Testing
