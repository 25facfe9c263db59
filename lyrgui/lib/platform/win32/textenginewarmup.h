#pragma once
// Wine's text engine spends the first text layout of a process starting itself (about
// 25 ms, whatever the font); begun on a thread of its own while the first device is
// made, which takes far longer, it is ready when the first text is laid out.
#include <dwrite.h>

#include <thread>

namespace LYRGUI {

class TextEngineWarmUp {
public:
    TextEngineWarmUp() = default;
    ~TextEngineWarmUp() noexcept { join(); }
    TextEngineWarmUp(const TextEngineWarmUp&) = delete;
    TextEngineWarmUp& operator=(const TextEngineWarmUp&) = delete;

    // Lays out one text with the factory on another thread; once per warm-up.
    void start(IDWriteFactory* factory) noexcept;
    // Waits for it (a few tens of milliseconds at most).
    void join() noexcept;

private:
    std::thread thread;
    bool started{false};
};

} // namespace LYRGUI
