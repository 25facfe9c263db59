#pragma once
// The private state of a view, shared by the files that implement it.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/cview.h"
#include "lyrgui/lib/listenerlist.h"

#define VIEW_ASSERT(cond, text, message)                                                          \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::LYRGUI::reportAssertion("lib/cview", LYRGUI_STRINGIFY(__LINE__), text, message);     \
    } while (false)

namespace LYRGUI {

struct CView::Impl {
    std::unordered_map<CViewAttributeID, std::vector<uint8_t>> attributes;
    std::unique_ptr<ListenerList<IViewListener>> viewListeners;
    std::unique_ptr<ListenerList<IViewEventListener>> viewEventListeners;
    std::unique_ptr<ListenerList<IViewMouseListener>> viewMouseListener;
    CRect viewRect;
    uint32_t viewFlags{kMouseEnabled | kVisible};
    int32_t autosizeFlags{kAutosizeNone};
    CFrame* frame{nullptr};
    CView* parentView{nullptr};

    template <typename Proc>
    void forEachViewListener(Proc&& proc)
    {
        if (viewListeners)
            viewListeners->forEach(proc);
    }
};

// A pointer stored as a view attribute, or null.
template <typename T>
inline T* readPointer(const CView& view, CViewAttributeID id)
{
    T* pointer = nullptr;
    uint32_t size = 0;
    if (view.getAttribute(id, sizeof(pointer), &pointer, size) && size == sizeof(pointer))
        return pointer;
    return nullptr;
}

} // namespace LYRGUI
