#pragma once
// An owned reference to an interface object: releases it when it goes.
#include <utility>

#include "framework/base/funknown.h"

namespace LYR3 {

template <class I>
class InterfacePtr {
public:
    InterfacePtr() = default;
    InterfacePtr(std::nullptr_t) {}
    InterfacePtr(const InterfacePtr& o) : p_(o.p_) {
        if (p_)
            p_->addRef();
    }
    InterfacePtr(InterfacePtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~InterfacePtr() { reset(); }

    InterfacePtr& operator=(const InterfacePtr& o) {
        InterfacePtr copy(o);
        swap(copy);
        return *this;
    }
    InterfacePtr& operator=(InterfacePtr&& o) noexcept {
        InterfacePtr moved(std::move(o));
        swap(moved);
        return *this;
    }

    // Takes over a reference the caller already holds.
    static InterfacePtr adopt(I* p) {
        InterfacePtr r;
        r.p_ = p;
        return r;
    }
    // Adds a reference of its own.
    static InterfacePtr share(I* p) {
        InterfacePtr r;
        r.p_ = p;
        if (p)
            p->addRef();
        return r;
    }
    // Queries obj for I; empty when obj is null or lacks the interface.
    template <class From>
    static InterfacePtr query(From* obj) {
        void* out = nullptr;
        if (!obj || obj->queryInterface(I::iid, &out) != kResultOk || !out)
            return {};
        return adopt(static_cast<I*>(out));
    }

    void reset() {
        if (I* p = std::exchange(p_, nullptr))
            p->release();
    }
    // Hands the reference to the caller.
    I* detach() { return std::exchange(p_, nullptr); }
    void swap(InterfacePtr& o) noexcept { std::swap(p_, o.p_); }

    I* get() const { return p_; }
    I* operator->() const { return p_; }
    I& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    I* p_ = nullptr;
};

} // namespace LYR3
