#pragma once
// Counts the calls of an editor that may reach the host (edits, resize requests, menu
// actions). A host may close or release the editor from inside any of them; the editor
// then puts off freeing what is still on the call stack until the outermost call has
// returned, when the idle function runs.
#include <utility>

namespace LYR3::UI::LYRGUIAdapter::Detail {

class CallbackGuard {
public:
    using IdleFunction = void (*)(void* context);

    class Scope {
    public:
        explicit Scope(CallbackGuard& guard) : guard_(guard) { ++guard_.depth_; }
        // The idle function may free the guard: nothing here is read after it.
        ~Scope()
        {
            if (--guard_.depth_ == 0 && guard_.idle_)
                guard_.idle_(guard_.context_);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CallbackGuard& guard_;
    };

    void setIdleFunction(IdleFunction idle, void* context)
    {
        idle_ = idle;
        context_ = context;
    }
    bool busy() const { return depth_ > 0; }

private:
    int depth_ = 0;
    IdleFunction idle_ = nullptr;
    void* context_ = nullptr;
};

} // namespace LYR3::UI::LYRGUIAdapter::Detail
