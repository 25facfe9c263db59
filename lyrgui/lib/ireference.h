#pragma once
// Intrusive reference counting of every shared GUI object.
#include <atomic>
#include <cstdint>

namespace LYRGUI {

// Shared interfaces derive from this virtually, so that an object implementing
// several of them still has exactly one count.
class IReference {
public:
    virtual void release() = 0;
    virtual void retain() = 0;

protected:
    ~IReference() noexcept = default;
};

// T is int32_t (UI-thread objects) or std::atomic<int32_t> (drawing and platform
// objects). A new object holds the one reference that belongs to its creator.
template <typename T>
class ReferenceCounted : virtual public IReference {
public:
    ReferenceCounted() noexcept = default;
    // A copy is a new object: it starts with its own single reference.
    ReferenceCounted(const ReferenceCounted&) noexcept {}
    ReferenceCounted& operator=(const ReferenceCounted&) noexcept { return *this; }
    virtual ~ReferenceCounted() noexcept = default;

    virtual int32_t getReferenceCount() const { return count; }
    // Runs once when the count has just reached zero, while the object is whole.
    virtual void beforeDelete() {}

    void release() override
    {
        if (count-- == 1) {
            beforeDelete();
            delete this;
        }
    }
    void retain() override { ++count; }

private:
    T count{1};
};

using PlainReferenceCounted = ReferenceCounted<int32_t>;
using AtomicReferenceCounted = ReferenceCounted<std::atomic<int32_t>>;

} // namespace LYRGUI
