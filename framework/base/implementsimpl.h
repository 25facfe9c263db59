#pragma once
// Query-interface and reference counting over lists of implemented interfaces.
//
//   class View : public LYR3::QIM::ImplementsImpl<
//       LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
//       LYR3::QIM::Directly<IPlugView, IParameterFinder>, LYR3::QIM::Indirectly<>> { ... };
//
// Layout: the flavour's primary part (destructor, before-destroy hook, and for the
// reference-counted flavour the count), then one sub-object per direct interface.
#include <atomic>
#include <cstdint>
#include <type_traits>

#include "framework/base/funknown.h"

namespace LYR3::QIM {

template <class... I>
struct Directly {};
template <class... J>
struct Indirectly {};

namespace Detail {

struct RefCounted {};
struct NonDestroyable {};

template <class Flavour>
class QueryInterfaceEnd;

template <>
class QueryInterfaceEnd<RefCounted> {
public:
    virtual ~QueryInterfaceEnd() = default;
    // Runs once, from the release that takes the count to 0, before the destructor.
    virtual void beforeDestroy() {}

protected:
    QueryInterfaceEnd() = default;
    QueryInterfaceEnd(const QueryInterfaceEnd&) = delete;
    QueryInterfaceEnd& operator=(const QueryInterfaceEnd&) = delete;

    uint32_t addRefImpl() { return static_cast<uint32_t>(refCount_.fetch_add(1) + 1); }
    uint32_t releaseImpl() {
        if (refCount_.fetch_sub(1) == 1) {
            beforeDestroy();
            refCount_.exchange(-1000);
            delete this;
            return 0;
        }
        return static_cast<uint32_t>(refCount_.load());
    }

private:
    std::atomic<int32_t> refCount_{1};
};

// For static singletons: counting changes nothing, release never destroys.
template <>
class QueryInterfaceEnd<NonDestroyable> {
public:
    virtual ~QueryInterfaceEnd() = default;
    virtual void beforeDestroy() {}

protected:
    QueryInterfaceEnd() = default;
    QueryInterfaceEnd(const QueryInterfaceEnd&) = delete;
    QueryInterfaceEnd& operator=(const QueryInterfaceEnd&) = delete;

    static constexpr uint32_t kFixedCount = 1000;
    uint32_t addRefImpl() { return kFixedCount; }
    uint32_t releaseImpl() { return kFixedCount; }
};

template <class J, class... I>
struct FirstDeriving;
template <class J, class I0, class... I>
struct FirstDeriving<J, I0, I...> {
    using type = std::conditional_t<std::is_base_of_v<J, I0>, I0, typename FirstDeriving<J, I...>::type>;
};
template <class J>
struct FirstDeriving<J> {
    using type = void;
};

} // namespace Detail

template <class End, class Direct, class Indirect = Indirectly<>>
class ImplementsImpl;

template <class End, class I1, class... In, class... Jm>
class ImplementsImpl<End, Directly<I1, In...>, Indirectly<Jm...>> : public End, public I1, public In... {
    static_assert((std::is_base_of_v<FUnknown, I1> && ... && std::is_base_of_v<FUnknown, In>));
    static_assert((!std::is_void_v<typename Detail::FirstDeriving<Jm, I1, In...>::type> && ...),
                  "every indirect interface must be a base of a direct one");

public:
    int32_t queryInterface(const IdBytes iid, void** obj) override {
        if (!obj)
            return kInvalidArgument;
        void* found = nullptr;
        if (FUID::equal(iid, I1::iid.data()) || FUID::equal(iid, FUnknown::iid.data()))
            found = static_cast<I1*>(this);
        else
            (void)((FUID::equal(iid, In::iid.data()) && (found = static_cast<In*>(this), true)) || ...);
        if (!found)
            (void)((FUID::equal(iid, Jm::iid.data()) && (found = indirect<Jm>(), true)) || ...);
        if (!found) {
            *obj = nullptr;
            return kNoInterface;
        }
        *obj = found;
        addRef();
        return kResultOk;
    }
    uint32_t addRef() override { return End::addRefImpl(); }
    uint32_t release() override { return End::releaseImpl(); }

protected:
    ImplementsImpl() = default;
    ~ImplementsImpl() override = default;

private:
    template <class J>
    J* indirect() {
        using Owner = typename Detail::FirstDeriving<J, I1, In...>::type;
        return static_cast<J*>(static_cast<Owner*>(this));
    }
};

} // namespace LYR3::QIM
