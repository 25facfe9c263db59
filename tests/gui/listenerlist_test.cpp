// Listener lists under re-entrance: removals and additions during a pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lyrgui/lib/listenerlist.h"

namespace LYRGUI {
namespace {

struct Listener {
    std::string name;
    std::function<void(Listener&)> onCall;
};

class ListenerListTest : public ::testing::Test {
protected:
    Listener& make(const std::string& name)
    {
        pool.push_back(std::make_unique<Listener>(Listener{name, nullptr}));
        return *pool.back();
    }
    // One forward pass; answers the names called, in order.
    std::string pass()
    {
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
        if (!std::exchange(added, true))
            list.add(&late);
    };
    list.add(&a);
    list.add(&b);
    EXPECT_EQ(pass(), "ab");
    EXPECT_EQ(pass(), "abL");
}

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
    a.onCall = nullptr;
    b.onCall = nullptr;
    EXPECT_EQ(pass(), "ab");
}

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
        if (std::exchange(nested, true))
            return;
        list.remove(&b);
        list.add(&late);
        inner = pass(); // b is dead, late pending
    };
    list.add(&a);
    list.add(&b);
    EXPECT_EQ(pass(), "a");
    EXPECT_EQ(inner, "a");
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
        return l->name == "c"; // the second-newest stops the pass
    });
    EXPECT_EQ(calls, "dc");
}

} // namespace
} // namespace LYRGUI
