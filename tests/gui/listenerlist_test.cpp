// Listener lists under re-entrance: removals and additions during a pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lyrgui/lib/listenerlist.h"
#include "tests/gui/support/stepgrowth.h"

namespace LYRGUI {
namespace {

struct Listener {
    std::string name;
    // Receives the listener being called, so a handler can remove itself. It may be empty, and a
    // pass then only records the name.
    std::function<void(Listener&)> onCall;
};

class ListenerListTest : public ::testing::Test {
protected:
    Listener& make(const std::string& name)
    {
        // Each listener has its own allocation, so the references handed out and the pointers in
        // the list stay valid when the pool grows.
        pool.push_back(std::make_unique<Listener>(Listener{name, nullptr}));
        return *pool.back();
    }
    // One forward pass; answers the names called, in order.
    std::string pass()
    {
        // The string is local to one pass, so a nested pass started by a handler records its calls
        // separately. The name is added before the handler runs.
        std::string calls;
        list.forEach([&](Listener* l) {
            calls += l->name;
            if (l->onCall)
                l->onCall(*l);
        });
        return calls;
    }

    ListenerList<Listener> list;
    std::vector<std::unique_ptr<Listener>> pool;
};

// Adding a listener twice makes two entries. Removing it takes out one, so "aba" becomes "ba" and
// not "b".
TEST_F(ListenerListTest, PassCallsInRegistrationOrderAndDuplicatesTwice)
{
    Listener& a = make("a");
    Listener& b = make("b");
    list.add(&a);
    list.add(&b);
    list.add(&a);
    EXPECT_EQ(pass(), "aba");
    list.remove(&a); // only the first entry
    EXPECT_EQ(pass(), "ba");
    list.remove(&make("x")); // not registered: nothing changes
    EXPECT_EQ(pass(), "ba");
}

TEST_F(ListenerListTest, ListenerRemovingItselfIsCalledOnceAndTheRestStillRun)
{
    Listener& a = make("a");
    Listener& b = make("b");
    Listener& c = make("c");
    b.onCall = [&](Listener& self) { list.remove(&self); };
    list.add(&a);
    list.add(&b);
    list.add(&c);
    EXPECT_EQ(pass(), "abc");
    EXPECT_EQ(pass(), "ac");
}

TEST_F(ListenerListTest, ListenerRemovedBeforeItsTurnIsNotCalled)
{
    Listener& a = make("a");
    Listener& b = make("b");
    Listener& c = make("c");
    // When this runs, c is still registered and ahead in the walk. Its entry must be skipped at
    // once and not only from the next pass on.
    a.onCall = [&](Listener&) { list.remove(&c); };
    list.add(&a);
    list.add(&b);
    list.add(&c);
    EXPECT_EQ(pass(), "ab");
    EXPECT_EQ(pass(), "ab");
}

TEST_F(ListenerListTest, ListenerAddedDuringAPassWaitsForTheNextOne)
{
    Listener& a = make("a");
    Listener& b = make("b");
    Listener& late = make("L");
    bool added = false;
    a.onCall = [&](Listener&) {
        // In the second pass a is called again, and this guard keeps it from registering L a
        // second time.
        if (!std::exchange(added, true))
            list.add(&late);
    };
    list.add(&a);
    list.add(&b);
    EXPECT_EQ(pass(), "ab");
    EXPECT_EQ(pass(), "abL");
}

// L is still waiting to be appended when b removes it, so the removal has to look among the
// pending additions as well as the entries being walked.
TEST_F(ListenerListTest, ListenerAddedAndRemovedInOnePassIsNeverAppended)
{
    Listener& a = make("a");
    Listener& b = make("b");
    Listener& late = make("L");
    a.onCall = [&](Listener&) { list.add(&late); };
    b.onCall = [&](Listener&) { list.remove(&late); };
    list.add(&a);
    list.add(&b);
    EXPECT_EQ(pass(), "ab");
    // Without handlers the second pass shows only what the first one left in the list.
    a.onCall = nullptr;
    b.onCall = nullptr;
    EXPECT_EQ(pass(), "ab");
}

// The old entry of b stays dead for the rest of the pass, and the new one waits for its end. So b
// is missed once, then appears exactly once.
TEST_F(ListenerListTest, RemoveThenAddAgainInOnePassKeepsTheListenerOnce)
{
    Listener& a = make("a");
    Listener& b = make("b");
    a.onCall = [&](Listener&) {
        list.remove(&b);
        list.add(&b);
    };
    list.add(&a);
    list.add(&b);
    EXPECT_EQ(pass(), "a");
    a.onCall = nullptr;
    EXPECT_EQ(pass(), "ab");
}

TEST_F(ListenerListTest, NestedPassWalksTheSameEntriesAndSettlingWaitsForTheOuterPass)
{
    Listener& a = make("a");
    Listener& b = make("b");
    Listener& late = make("L");
    std::string inner;
    bool nested = false;
    a.onCall = [&](Listener&) {
        // The nested pass calls a again, and this stops it from nesting further.
        if (std::exchange(nested, true))
            return;
        list.remove(&b);
        list.add(&late);
        // The outer pass is still walking the entries, so the end of this one must neither drop b
        // nor append L. Doing so would change the list under the outer walk.
        inner = pass(); // b is dead, late pending
    };
    list.add(&a);
    list.add(&b);
    EXPECT_EQ(pass(), "a");
    EXPECT_EQ(inner, "a");
    // With the outer pass over, the dead entry of b is gone and L has been appended.
    EXPECT_EQ(pass(), "aL");
}

TEST_F(ListenerListTest, PassOverAnEmptyListLeavesNoState)
{
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(pass(), "");
    Listener& a = make("a");
    list.add(&a); // not busy: added at once
    EXPECT_FALSE(list.isEmpty());
    EXPECT_EQ(pass(), "a");
}

TEST_F(ListenerListTest, ReversePassStopsAtTheFirstListenerThatSaysSo)
{
    for (const char* name : {"a", "b", "c", "d"})
        list.add(&make(name));
    std::string calls;
    list.forEachReverse([&](Listener* l) {
        calls += l->name;
        // Returning true ends the pass after the current listener, so a and b are never reached.
        return l->name == "c"; // the second-newest stops the pass
    });
    EXPECT_EQ(calls, "dc");
}

// Long lists find a listener through an index: the same rules hold there, with the
// listeners in question among many others.
TEST_F(ListenerListTest, RulesHoldInALongList)
{
    for (size_t others : {0u, 5u, 40u}) {
        SCOPED_TRACE(others);
        ListenerList<Listener> fresh;
        // Each round starts from an empty list, and the old one is destroyed with the local at the
        // end of the round. The pool is kept, so pointers from earlier rounds remain valid.
        std::swap(list, fresh);
        std::vector<Listener*> crowd;
        for (size_t i = 0; i < others; ++i)
            crowd.push_back(&make("."));
        // The listeners under test are registered after the crowd, so both their calls and their
        // removals happen behind all the other entries.
        Listener& a = make("a");
        Listener& b = make("b");
        Listener& c = make("c");
        Listener& late = make("L");
        for (Listener* l : crowd)
            list.add(l);
        list.add(&a);
        list.add(&b);
        list.add(&a);
        list.add(&c);
        const std::string dots(others, '.');
        EXPECT_EQ(pass(), dots + "abac");
        list.remove(&a); // the oldest registration
        EXPECT_EQ(pass(), dots + "bac");
        // During a pass: b removes itself, adds late twice and takes one back; a then
        // removes c before its turn.
        b.onCall = [&](Listener& self) {
            list.remove(&self);
            list.add(&late);
            list.add(&late);
            list.remove(&late);
        };
        a.onCall = [&](Listener&) { list.remove(&c); };
        // After the dots the walk covers b, a and c. The two late registrations wait for the end
        // of the pass and c is removed by a, which leaves "ba".
        EXPECT_EQ(pass(), dots + "ba");
        a.onCall = nullptr;
        b.onCall = nullptr;
        // Two additions less one removal leave a single L behind a.
        EXPECT_EQ(pass(), dots + "aL");
        for (Listener* l : crowd)
            list.remove(l);
        // Removing everything ahead of a and L must not upset their order or a later lookup, which
        // the next two removals rely on.
        EXPECT_EQ(pass(), "aL");
        list.remove(&a);
        list.remove(&late);
        EXPECT_TRUE(list.isEmpty());
        EXPECT_EQ(pass(), "");
    }
}

TEST_F(ListenerListTest, ASecondRemovalInOnePassFindsTheDeadEntryFirst)
{
    for (size_t others : {0u, 40u}) {
        SCOPED_TRACE(others);
        ListenerList<Listener> fresh;
        std::swap(list, fresh);
        Listener& a = make("a");
        Listener& b = make("b");
        for (size_t i = 0; i < others; ++i)
            list.add(&make("."));
        list.add(&a);
        list.add(&b);
        list.add(&a);
        b.onCall = [&](Listener&) {
            // The first a has already been called and is dead after this removal, but its entry
            // remains until the pass ends. The second removal meets that same entry and changes
            // nothing, so only one registration is lost.
            list.remove(&a);
            list.remove(&a);
        };
        const std::string dots(others, '.');
        // Both removals meet the first registration: the second a is still called.
        EXPECT_EQ(pass(), dots + "aba");
        b.onCall = nullptr;
        EXPECT_EQ(pass(), dots + "ba");
    }
}

// Removing listeners one by one, oldest first and newest first, outside a pass and
// from within one, costs the same per listener at any length.
TEST_F(ListenerListTest, RemovalsCostTheSameAtAnyLength)
{
    BREVANT_TIMED_NATIVELY();
    struct Case {
        const char* name;
        bool newestFirst;
        bool inPass;
    };
    // The orders strain different designs: a search from the front is slowest when the newest goes
    // first, and closing the gap in an array is slowest when the oldest does.
    for (const Case& c : {Case{"oldest first", false, false}, Case{"newest first", true, false},
                          Case{"within a pass", true, true}}) {
        SCOPED_TRACE(c.name);
        const double growth = TestPlatform::stepGrowth(1000, [&](size_t n) {
            // Sized once and declared before the list, so the addresses stay fixed and the
            // listeners outlive the list that points to them.
            std::vector<Listener> listeners(n);
            ListenerList<Listener> many;
            for (Listener& l : listeners)
                many.add(&l);
            Listener trigger;
            // Only the removals are timed, as the list is filled beforehand.
            return TestPlatform::secondsOf([&] {
                auto removeAll = [&] {
                    for (size_t i = 0; i < n; ++i)
                        many.remove(&listeners[c.newestFirst ? n - 1 - i : i]);
                };
                if (c.inPass) {
                    bool done = false;
                    many.forEach([&](Listener*) {
                        // The first listener called removes them all. The flag makes sure that
                        // this happens once, whatever the walk does afterwards.
                        if (!std::exchange(done, true))
                            removeAll();
                    });
                } else {
                    removeAll();
                }
            });
        });
        RecordProperty(std::string("growth ") + c.name, std::to_string(growth));
        EXPECT_LT(growth, TestPlatform::kMaxGrowth) << "4x the listeners cost " << growth << "x";
    }
}

} // namespace
} // namespace LYRGUI
