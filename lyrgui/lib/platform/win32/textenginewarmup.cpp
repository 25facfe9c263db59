/*
 * Lays out a short text on a background thread, which start launches once and join waits for.
 * Errors inside the thread just end it early, since its result is not used.
 */
#include "lyrgui/lib/platform/win32/textenginewarmup.h"

#include <iterator>

#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {

void TextEngineWarmUp::start(IDWriteFactory* factory) noexcept
{
    if (!factory || started)
        return;
    started = true;
    try {
        // The thread holds its own reference, so the factory outlives the caller's use of it.
        thread = std::thread([kept = ComPtr<IDWriteFactory>(factory)] {
            ComPtr<IDWriteTextFormat> format;
            if (FAILED(kept->CreateTextFormat(L"Arial", nullptr, DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STYLE_NORMAL,
                                              DWRITE_FONT_STRETCH_NORMAL, 12.f, L"en-us", &format)))
                return;
            static constexpr wchar_t kText[] = L"0123456789 Aa (%)";
            ComPtr<IDWriteTextLayout> layout;
            if (SUCCEEDED(kept->CreateTextLayout(kText, static_cast<UINT32>(std::size(kText) - 1), format.Get(),
                                                 1000.f, 100.f, &layout))) {
                DWRITE_TEXT_METRICS metrics;
                // Asking for the metrics forces the actual layout, which DirectWrite otherwise
                // puts off.
                layout->GetMetrics(&metrics);
            }
        });
    } catch (...) {
        // No thread to spare: the first layout starts the engine itself.
    }
}

void TextEngineWarmUp::join() noexcept
{
    if (thread.joinable())
        thread.join();
}

} // namespace LYRGUI
