// Reference counts in both flavours and the shared pointer over them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "lyrgui/lib/cbaseobject.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/lib/sharedpointer.h"

namespace LYRGUI {
namespace {

// Checks when counts rise and fall and when the object dies, for a count in a plain int32_t and
// one in a std::atomic. The probe classes write what happens to them into a Trace owned by the
// test, so the outcome can still be read once the object is gone. Tests on raw pointers call
// retain and release themselves; the later ones let SharedPointer do it and compare the count
// after each step. A Trace has to outlive its object, so each test declares it first.
struct Trace {
    int beforeDeleteCalls{0};
    bool deleted{false};
    std::string beforeDeleteSawClass;
};

template <typename Count>
class Counted : public ReferenceCounted<Count> {
public:
    explicit Counted(Trace& trace) : trace(trace) {}
    ~Counted() noexcept override { trace.deleted = true; }
    // Counts its calls instead of setting a flag, so that a second call for the same object would
    // show up in the test.
    void beforeDelete() override
    {
        ++trace.beforeDeleteCalls;
        // Still whole: a virtual call reaches the most derived class.
        trace.beforeDeleteSawClass = name();
    }
    // Virtual so that beforeDelete can record which class answers. Called from ~Counted, it would
    // give "Counted" even for a Derived, because the derived part is already gone by then.
    virtual std::string name() const { return "Counted"; }

private:
    Trace& trace;
};

template <typename Count>
class Derived : public Counted<Count> {
public:
    using Counted<Count>::Counted;
    std::string name() const override { return "Derived"; }
};

template <typename Count>
class ReferenceCountedTest : public ::testing::Test {};
using CountTypes = ::testing::Types<int32_t, std::atomic<int32_t>>;
// Each TYPED_TEST below runs once per count type. The alias is needed because the preprocessor
// would split a type list written here at its comma.
TYPED_TEST_SUITE(ReferenceCountedTest, CountTypes);

TYPED_TEST(ReferenceCountedTest, LastReleaseRunsBeforeDeleteOnceThenDeletes)
{
    Trace trace;
    auto* object = new Derived<TypeParam>(trace);
    EXPECT_EQ(object->getReferenceCount(), 1);
    object->retain();
    EXPECT_EQ(object->getReferenceCount(), 2);
    object->release();
    EXPECT_EQ(object->getReferenceCount(), 1);
    EXPECT_EQ(trace.beforeDeleteCalls, 0);
    EXPECT_FALSE(trace.deleted);
    // The count goes from 1 to 0 and the object deletes itself, so from here on only the trace may
    // be read.
    object->release();
    EXPECT_EQ(trace.beforeDeleteCalls, 1);
    EXPECT_EQ(trace.beforeDeleteSawClass, "Derived");
    EXPECT_TRUE(trace.deleted);
}

TYPED_TEST(ReferenceCountedTest, CopyStartsWithItsOwnSingleReference)
{
    Trace trace;
    Trace copyTrace;
    auto* object = new Counted<TypeParam>(trace);
    object->retain();
    auto* copy = new Counted<TypeParam>(copyTrace);
    // Assigns the counting base alone: Counted holds a reference member, so it has no copy
    // assignment of its own.
    static_cast<ReferenceCounted<TypeParam>&>(*copy) = *object;
    // The source stands at 2 here. Had the assignment carried the count over, the single release
    // below would not delete the copy.
    EXPECT_EQ(copy->getReferenceCount(), 1);
    copy->release();
    object->release();
    object->release();
    EXPECT_TRUE(trace.deleted);
    EXPECT_TRUE(copyTrace.deleted);
}

TEST(SharedPointerTest, AdoptingTakesOverTheCreationReference)
{
    Trace trace;
    {
        // adopt takes no reference of its own: the object is created with 1 and stays at 1. With a
        // retain it would be 2, and the end of the scope would leave the object alive.
        auto ptr = SharedPointer<Counted<int32_t>>::adopt(new Counted<int32_t>(trace));
        EXPECT_EQ(ptr->getReferenceCount(), 1);
    }
    EXPECT_TRUE(trace.deleted);

    Trace made;
    {
        auto ptr = adoptNew<Counted<int32_t>>(made);
        EXPECT_EQ(ptr->getReferenceCount(), 1);
    }
    EXPECT_TRUE(made.deleted);
}

TEST(SharedPointerTest, SharingAnExistingObjectLeavesItsCountUnchangedAfterwards)
{
    Trace trace;
    auto* object = new Counted<int32_t>(trace);
    {
        // Unlike adopt, construction from a raw pointer retains: 1 becomes 2, then 1 again at the
        // end of the scope. The test still owes the release for the creation reference.
        SharedPointer<Counted<int32_t>> ptr(object);
        EXPECT_EQ(object->getReferenceCount(), 2);
    }
    EXPECT_EQ(object->getReferenceCount(), 1);
    object->release();
    EXPECT_TRUE(trace.deleted);
}

TEST(SharedPointerTest, CopyMoveAssignAndResetKeepTheCountRight)
{
    Trace traceA;
    Trace traceB;
    auto a = adoptNew<Counted<int32_t>>(traceA);
    auto b = adoptNew<Counted<int32_t>>(traceB);

    SharedPointer<Counted<int32_t>> copy = a;
    EXPECT_EQ(a->getReferenceCount(), 2);

    // The move passes the reference on and empties its source, so the count stays at 2 instead of
    // reaching 3.
    SharedPointer<Counted<int32_t>> moved = std::move(copy);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 2);

    moved = b; // drops a's extra reference, takes one on b
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(b->getReferenceCount(), 2);

    moved = moved; // self-assignment changes nothing
    EXPECT_EQ(b->getReferenceCount(), 2);

    SharedPointer<IReference> base = b; // converting copy
    EXPECT_EQ(b->getReferenceCount(), 3);
    base = std::move(moved); // converting move: releases its old reference to b
    EXPECT_EQ(b->getReferenceCount(), 2);

    // b's object has two holders left, base and b. Resetting both takes it from 2 to 0, while a
    // still holds its own object.
    base.reset();
    b.reset();
    EXPECT_TRUE(traceB.deleted);
    EXPECT_FALSE(traceA.deleted);

    SharedPointer<Counted<int32_t>> none;
    none = nullptr;
    SharedPointer<Counted<int32_t>> alsoNone = none; // null is never retained
    EXPECT_EQ(alsoNone.get(), nullptr);
}

TEST(SharedPointerTest, TakeHandsTheReferenceToTheCaller)
{
    Trace trace;
    auto ptr = adoptNew<Counted<int32_t>>(trace);
    // take empties the pointer without releasing, so the count stays at 1 and the caller must
    // release it.
    Counted<int32_t>* raw = ptr.take();
    EXPECT_EQ(ptr.get(), nullptr);
    EXPECT_FALSE(trace.deleted);
    EXPECT_EQ(raw->getReferenceCount(), 1);
    raw->release();
    EXPECT_TRUE(trace.deleted);
}

// An object with two shared interfaces still has one count.
class IFirst : virtual public IReference {
public:
    virtual int first() const = 0;
};
class ISecond : virtual public IReference {
public:
    virtual int second() const = 0;
};
// Virtual inheritance leaves one IReference in the object, so a retain through either interface
// reaches the count that PlainReferenceCounted brings in.
class Both : public IFirst, public ISecond, public PlainReferenceCounted {
public:
    explicit Both(bool& deleted) : deleted(deleted) {}
    ~Both() noexcept override { deleted = true; }
    int first() const override { return 1; }
    int second() const override { return 2; }

private:
    bool& deleted;
};

TEST(SharedPointerTest, SeveralInterfacesShareOneCount)
{
    bool deleted = false;
    auto both = adoptNew<Both>(deleted);
    // The raw pointer converts to the interface and is retained, so the two interface pointers
    // raise the count from 1 to 3.
    SharedPointer<IFirst> first = both.get();
    SharedPointer<ISecond> second = both.get();
    EXPECT_EQ(both->getReferenceCount(), 3);
    both.reset();
    first.reset();
    // Two of the three references are gone; the one held through ISecond is enough to keep the
    // whole object alive.
    EXPECT_FALSE(deleted);
    EXPECT_EQ(second->second(), 2);
    second.reset();
    EXPECT_TRUE(deleted);
}

TEST(CBaseObjectTest, DefaultsAnswerNotHandledAndNoClone)
{
    auto object = adoptNew<CBaseObject>();
    EXPECT_EQ(object->notify(nullptr, "kMsgViewSizeChanged"), kMessageNotHandled);
    EXPECT_EQ(object->clone(), nullptr);
}

} // namespace
} // namespace LYRGUI
