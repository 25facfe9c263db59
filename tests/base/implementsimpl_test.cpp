/*
 * Checks the interface lookup and the reference counting that ImplementsImpl gives a class built
 * from lists of direct and indirect interfaces. One small object is made in two flavours, one that
 * deletes itself at the last release and one whose lifetime belongs to its scope. It reports its
 * end through a Counters struct owned by the test, which can still be read once the object is
 * gone.
 */
#include "framework/base/implementsimpl.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/base/interfaceids.h"

using namespace LYR3;

namespace {

struct Counters {
    int hooks = 0;
    int destroyed = 0;
    // Stays -1 until a destructor runs, so a hook that was skipped (0) can be told from an object
    // still alive.
    int hookCountAtDestruction = -1;
};

class Base1 : public FUnknown {
public:
    virtual int one() = 0;
    static const FUID iid;
};
class Derived1 : public Base1 {
public:
    virtual int two() = 0;
    static const FUID iid;
};
class Other : public FUnknown {
public:
    virtual int three() = 0;
    static const FUID iid;
};
// Base1 and Derived1 differ in the last byte only, and Other differs from Base1 in the first word
// only, so a lookup that compares part of the id would pick the wrong interface.
const FUID Base1::iid(0x11111111, 0x22223333, 0x44445555, 0x66667777);
const FUID Derived1::iid(0x11111111, 0x22223333, 0x44445555, 0x66667778);
const FUID Other::iid(0x88888888, 0x22223333, 0x44445555, 0x66667777);

template <class Flavour>
class Object : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<Flavour>, QIM::Directly<Derived1, Other>,
                                          QIM::Indirectly<Base1>> {
public:
    explicit Object(Counters* c = nullptr) : c_(c) {}
    ~Object() override {
        if (c_) {
            ++c_->destroyed;
            c_->hookCountAtDestruction = c_->hooks;
        }
    }
    void beforeDestroy() override {
        if (c_)
            ++c_->hooks;
    }
    int one() override { return 1; }
    int two() override { return 2; }
    int three() override { return 3; }

private:
    Counters* c_;
};

using Counted = Object<QIM::Detail::RefCounted>;
using Fixed = Object<QIM::Detail::NonDestroyable>;

template <class I, class O>
I* query(O* o, const FUID& id) {
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(o->queryInterface(id, &out), kResultOk);
    return static_cast<I*>(out);
}

TEST(ImplementsImpl, AnswersEachListedInterfaceWithItsSubObject) {
    Counters c;
    auto* o = new Counted(&c);
    Derived1* d = query<Derived1>(o, Derived1::iid);
    EXPECT_EQ(d, static_cast<Derived1*>(o));
    EXPECT_EQ(d->two(), 2);
    Other* other = query<Other>(o, Other::iid);
    EXPECT_EQ(other, static_cast<Other*>(o));
    EXPECT_EQ(other->three(), 3);
    // The indirect interface shares the sub-object of the direct one deriving from it.
    Base1* b = query<Base1>(o, Base1::iid);
    EXPECT_EQ(b, static_cast<Base1*>(static_cast<Derived1*>(o)));
    EXPECT_EQ(b->one(), 1);
    // FUnknown answers the first direct interface.
    FUnknown* u = query<FUnknown>(o, FUnknown::iid);
    // The cast goes through Derived1 because the object holds two FUnknown bases, and a direct
    // cast would be ambiguous.
    EXPECT_EQ(u, static_cast<FUnknown*>(static_cast<Derived1*>(o)));
    // One reference from construction and four from the queries make five, so the first release
    // answers 4.
    EXPECT_EQ(o->release(), 4u);
    EXPECT_EQ(o->release(), 3u);
    EXPECT_EQ(o->release(), 2u);
    EXPECT_EQ(o->release(), 1u);
    EXPECT_EQ(c.destroyed, 0);
    EXPECT_EQ(o->release(), 0u);
    EXPECT_EQ(c.destroyed, 1);
}

TEST(ImplementsImpl, NullOutAnswersInvalidArgumentEvenForAKnownId) {
    Counters c;
    auto* o = new Counted(&c);
    EXPECT_EQ(o->queryInterface(Derived1::iid, nullptr), kInvalidArgument);
    EXPECT_EQ(o->release(), 0u); // no reference was added
    EXPECT_EQ(c.destroyed, 1);
}

TEST(ImplementsImpl, UnknownIdStoresNullAndAddsNoReference) {
    Counters c;
    auto* o = new Counted(&c);
    uint8_t nearMiss[16];
    Other::iid.copyTo(nearMiss);
    // One flipped bit in the last byte makes an id that nothing in the object answers to.
    nearMiss[15] ^= 0x01;
    for (const uint8_t* id : {static_cast<const uint8_t*>(nearMiss), LYR3::IComponent::iid.data()}) {
        void* out = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(o->queryInterface(id, &out), kNoInterface);
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(o->release(), 0u);
    EXPECT_EQ(c.destroyed, 1);
}

TEST(ImplementsImpl, QueriedTwiceReleasedThriceIsDestroyedOnceAfterItsHook) {
    Counters c;
    auto* o = new Counted(&c);
    query<Other>(o, Other::iid);
    query<FUnknown>(o, FUnknown::iid);
    EXPECT_EQ(o->release(), 2u);
    EXPECT_EQ(o->release(), 1u);
    EXPECT_EQ(c.hooks, 0);
    EXPECT_EQ(o->release(), 0u);
    EXPECT_EQ(c.hooks, 1);
    EXPECT_EQ(c.destroyed, 1);
    EXPECT_EQ(c.hookCountAtDestruction, 1); // the hook ran before the destructor
}

// The reference from construction is held throughout, so the count cannot reach zero while the
// threads run, however their 40000 pairs of calls interleave.
TEST(ImplementsImpl, ConcurrentAddAndReleaseDestroyExactlyOnce) {
    Counters c;
    auto* o = new Counted(&c);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([o] {
            for (int i = 0; i < 10000; ++i) {
                o->addRef();
                o->release();
            }
        });
    // Counters holds plain ints, so it is read only after the threads have been joined.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(c.destroyed, 0);
    EXPECT_EQ(o->release(), 0u);
    EXPECT_EQ(c.destroyed, 1);
    EXPECT_EQ(c.hooks, 1);
}

TEST(ImplementsImpl, NeverDestroyedFlavourAnswers1000AndSurvivesReleases) {
    Counters c;
    {
        Fixed o(&c);
        // The fixed flavour does not count: adding and releasing both answer 1000, whatever came
        // before.
        EXPECT_EQ(o.addRef(), 1000u);
        FUnknown* viaBase = query<Base1>(&o, Base1::iid);
        FUnknown* viaDerived = query<Derived1>(&o, Derived1::iid);
        FUnknown* viaRoot = query<FUnknown>(&o, FUnknown::iid);
        // All three queries must give one address, since Base1 and the answer for FUnknown both
        // lie in the Derived1 sub-object.
        EXPECT_EQ(static_cast<void*>(viaBase), static_cast<void*>(viaDerived));
        EXPECT_EQ(static_cast<void*>(viaRoot), static_cast<void*>(viaDerived));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(o.release(), 1000u);
        EXPECT_EQ(c.destroyed, 0);
        EXPECT_EQ(c.hooks, 0);
    }
    EXPECT_EQ(c.destroyed, 1); // by its owner's scope, not by release
    EXPECT_EQ(c.hooks, 0);
}

} // namespace
