/*
 * Copies a rectangle of a window through GDI into 32-bit pixels, tells whether such pixels are all
 * one colour, and encodes them as a PNG through WIC. The Picture is what passes between the three
 * steps: captureWindow fills it, isFlat and writePng read it. Failures come back as false with a
 * text in error, and a failed capture leaves the caller's Picture as it was.
 */
#include "tools/lyrhost/screenpicture.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/lyrhost/filebytes.h"

namespace LyrHost {

namespace {

// The cast makes the signed HRESULT print as its bit pattern, so E_FAIL gives 0x80004005: ten
// characters and the terminator, which fit in 16.
std::string hex(HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

// Owns one COM reference and releases it at the end of the scope. Taking its address yields the
// inner pointer, so a creating call can write straight into it. Nothing is released at that
// moment, so take the address once per object, while p is still null.
template <class T>
struct ComRef {
    T* p = nullptr;
    ~ComRef()
    {
        if (p)
            p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

} // namespace

bool captureWindow(HWND window, const RECT& rect, Picture& picture, std::string& error)
{
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        error = "nothing to capture";
        return false;
    }
    // Only what is on the screen can be read.
    POINT origin{rect.left, rect.top};
    // The screen position serves the bounds check alone; BitBlt below still takes the client
    // coordinates of rect, because GetDC answers a DC for the client area.
    ClientToScreen(window, &origin);
    const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (origin.x < 0 || origin.y < 0 || origin.x + width > screenWidth || origin.y + height > screenHeight) {
        error = "the window (" + std::to_string(width) + "x" + std::to_string(height) + " at " +
                std::to_string(origin.x) + "," + std::to_string(origin.y) + ") does not fit on the " +
                std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + " screen";
        return false;
    }
    // Each handle is asked for only if the one before it exists, so a failure at any of the three
    // ends in the single "no bitmap" branch, and the cleanup tests each DC by itself.
    HDC source = GetDC(window);
    HDC memory = source ? CreateCompatibleDC(source) : nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = memory ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    bool ok = false;
    if (bitmap) {
        // The old bitmap goes back into the DC before DeleteObject, since GDI does not delete a
        // bitmap that is still selected.
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, width, height, source, rect.left, rect.top, SRCCOPY) != FALSE;
        // GDI may batch drawing calls; the flush makes sure the blit has reached the section's
        // memory before bits is read directly.
        GdiFlush();
        SelectObject(memory, old);
        if (ok) {
            const auto* pixels = static_cast<const uint32_t*>(bits);
            picture.width = width;
            picture.height = height;
            // At 32 bits a pixel the rows have no padding, so the whole image is one run of width
            // * height words. The copy has to happen before DeleteObject frees that memory.
            picture.pixels.assign(pixels, pixels + size_t(width) * size_t(height));
            // The top byte of a BI_RGB pixel carries no colour; clearing it lets isFlat compare
            // whole words.
            for (uint32_t& p : picture.pixels)
                p &= 0xFFFFFF;
        } else {
            error = "BitBlt from the window failed";
        }
        DeleteObject(bitmap);
    } else {
        error = "no bitmap for the capture";
    }
    if (memory)
        DeleteDC(memory);
    if (source)
        ReleaseDC(window, source);
    return ok;
}

bool isFlat(const Picture& picture)
{
    // The empty test must stay first: it keeps front() from being evaluated on an empty vector.
    return picture.pixels.empty() ||
           std::all_of(picture.pixels.begin(), picture.pixels.end(),
                       [first = picture.pixels.front()](uint32_t p) { return p == first; });
}

bool writePng(const Picture& picture, const std::string& path, std::string& error)
{
    if (picture.width <= 0 || picture.height <= 0) {
        error = "no picture";
        return false;
    }
    // Every step below runs only while hr is a success, so the first failing code survives to the
    // message at the end. The references are released in reverse order: frame, encoder, stream,
    // factory.
    ComRef<IWICImagingFactory> factory;
    HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(&factory));
    ComRef<IWICStream> stream;
    if (SUCCEEDED(hr))
        hr = factory->CreateStream(&stream);
    if (SUCCEEDED(hr))
        hr = stream->InitializeFromFilename(utf8Path(path).wstring().c_str(), GENERIC_WRITE);
    ComRef<IWICBitmapEncoder> encoder;
    if (SUCCEEDED(hr))
        hr = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder);
    if (SUCCEEDED(hr))
        hr = encoder->Initialize(stream.p, WICBitmapEncoderNoCache);
    ComRef<IWICBitmapFrameEncode> frame;
    if (SUCCEEDED(hr))
        hr = encoder->CreateNewFrame(&frame, nullptr);
    if (SUCCEEDED(hr))
        hr = frame->Initialize(nullptr);
    if (SUCCEEDED(hr))
        hr = frame->SetSize(static_cast<UINT>(picture.width), static_cast<UINT>(picture.height));
    // SetPixelFormat writes back the format the encoder really chose. Any other than 24-bit BGR is
    // refused, because the rows below are packed for that one.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    if (SUCCEEDED(hr))
        hr = frame->SetPixelFormat(&format);
    if (SUCCEEDED(hr) && format != GUID_WICPixelFormat24bppBGR)
        hr = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    if (SUCCEEDED(hr)) {
        // Rows are packed without padding: a picture 5 pixels wide has a stride of 15 bytes. The
        // bytes go blue, green, red, so 0x00112233 becomes 33 22 11.
        const UINT stride = static_cast<UINT>(picture.width) * 3;
        std::vector<BYTE> rows(size_t(stride) * size_t(picture.height));
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            const uint32_t p = picture.pixels[i];
            rows[i * 3] = static_cast<BYTE>(p);
            rows[i * 3 + 1] = static_cast<BYTE>(p >> 8);
            rows[i * 3 + 2] = static_cast<BYTE>(p >> 16);
        }
        hr = frame->WritePixels(static_cast<UINT>(picture.height), stride, static_cast<UINT>(rows.size()), rows.data());
    }
    // The frame must be committed before the encoder, whose own commit finishes the file.
    if (SUCCEEDED(hr))
        hr = frame->Commit();
    if (SUCCEEDED(hr))
        hr = encoder->Commit();
    if (FAILED(hr)) {
        error = "the PNG encoder failed (" + hex(hr) + ") for " + path;
        return false;
    }
    return true;
}

} // namespace LyrHost
