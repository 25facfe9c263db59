#pragma once
// The smart pointer over IReference counts. Taking a pointer adds a reference;
// adopting takes over the creation reference of a new object.
#include <cstddef>
#include <utility>

namespace LYRGUI {

template <class I>
class SharedPointer {
public:
    SharedPointer() noexcept = default;
    SharedPointer(std::nullptr_t) noexcept {}
    SharedPointer(I* ptr) noexcept : ptr(ptr) { acquire(); }
    SharedPointer(const SharedPointer& other) noexcept : ptr(other.ptr) { acquire(); }
    SharedPointer(SharedPointer&& other) noexcept : ptr(std::exchange(other.ptr, nullptr)) {}
    template <class T>
    SharedPointer(const SharedPointer<T>& other) noexcept : ptr(other.get())
    {
        acquire();
    }
    template <class T>
    SharedPointer(SharedPointer<T>&& other) noexcept : ptr(other.take())
    {
    }
    ~SharedPointer() noexcept { drop(); }

    // Takes over the creation reference of a newly made object.
    static SharedPointer adopt(I* ptr) noexcept
    {
        SharedPointer result;
        result.ptr = ptr;
        return result;
    }

    SharedPointer& operator=(I* other) noexcept
    {
        if (other != ptr) {
            I* old = ptr;
            ptr = other;
            acquire();
            if (old)
                old->release();
        }
        return *this;
    }
    SharedPointer& operator=(const SharedPointer& other) noexcept { return *this = other.ptr; }
    SharedPointer& operator=(SharedPointer&& other) noexcept
    {
        if (this != &other) {
            I* old = ptr;
            ptr = std::exchange(other.ptr, nullptr);
            if (old)
                old->release();
        }
        return *this;
    }
    template <class T>
    SharedPointer& operator=(const SharedPointer<T>& other) noexcept
    {
        return *this = static_cast<I*>(other.get());
    }
    template <class T>
    SharedPointer& operator=(SharedPointer<T>&& other) noexcept
    {
        // Releasing the old reference is right even when both held the same object.
        I* old = ptr;
        ptr = other.take();
        if (old)
            old->release();
        return *this;
    }

    void reset() noexcept { *this = nullptr; }

    I* get() const noexcept { return ptr; }
    I* operator->() const noexcept { return ptr; }
    I& operator*() const noexcept { return *ptr; }
    operator I*() const noexcept { return ptr; }

    // Hands the held reference to the caller; the pointer becomes null.
    I* take() noexcept { return std::exchange(ptr, nullptr); }

    template <class T>
    SharedPointer<T> cast() const noexcept
    {
        return SharedPointer<T>(dynamic_cast<T*>(ptr));
    }

private:
    void acquire() noexcept
    {
        if (ptr)
            ptr->retain();
    }
    void drop() noexcept
    {
        if (I* old = std::exchange(ptr, nullptr))
            old->release();
    }

    I* ptr{nullptr};
};

// Makes an object and adopts its creation reference.
template <class T, class... Args>
SharedPointer<T> adoptNew(Args&&... args)
{
    return SharedPointer<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace LYRGUI
