/*
 * Tests how a listener list behaves when its listeners change it while it is being notified.
 * Additions and removals made during a dispatch are held back until the outermost notifyAll()
 * ends, yet a removed listener that has not had its turn is skipped at once. The tests record
 * calls as text or counters, then usually dispatch again to see the list after the changes took
 * effect.
 */
#include "framework/messages/messagelistenerlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using LYR3::ListenerHandle;
using LYR3::Message;
using LYR3::MessageCallback;
using LYR3::MessageListenerList;

namespace {

// The returned pointer is the listener's identity: remove() needs this same handle, not an equal
// callback.
ListenerHandle handle(MessageCallback cb) { return std::make_shared<MessageCallback>(std::move(cb)); }

} // namespace

TEST(MessageListenerList, CallsListenersInRegistrationOrder)
{
    MessageListenerList list;
    std::string calls;
    list.add(handle([&](const Message&) { calls += "a"; }));
    list.add(handle([&](const Message&) { calls += "b"; }));
    list.notifyAll(Message());
    EXPECT_EQ(calls, "ab");
}

TEST(MessageListenerList, ListenerRemovingItselfFinishesThisDispatchOnly)
{
    MessageListenerList list;
    std::string calls;
    // Declared before the callback is made, because the lambda captures it by reference to remove
    // itself.
    ListenerHandle self;
    self = handle([&](const Message&) {
        calls += "s";
        list.remove(self);
        // Runs after the removal, so the list must keep the callback alive until it returns.
        calls += "!";
    });
    list.add(self);
    list.add(handle([&](const Message&) { calls += "o"; }));
    list.notifyAll(Message());
    EXPECT_EQ(calls, "s!o");
    list.notifyAll(Message());
    EXPECT_EQ(calls, "s!oo");
    EXPECT_EQ(list.size(), 1u);
}

TEST(MessageListenerList, ListenerAddedDuringDispatchWaitsForTheNext)
{
    MessageListenerList list;
    std::string calls;
    bool added = false;
    list.add(handle([&](const Message&) {
        calls += "a";
        // The flag limits this to one addition; the second dispatch therefore adds just "an" to
        // the first "a".
        if (!added) {
            added = true;
            list.add(handle([&](const Message&) { calls += "n"; }));
        }
    }));
    list.notifyAll(Message());
    EXPECT_EQ(calls, "a");
    list.notifyAll(Message());
    EXPECT_EQ(calls, "aan");
}

TEST(MessageListenerList, NestedDispatchAppliesPendingChangesOnceAtTheOuterEnd)
{
    MessageListenerList list;
    std::vector<std::string> calls;
    // Tags each call with its nesting level and stops the inner call of first from recursing
    // again.
    int depth = 0;
    ListenerHandle first;
    first = handle([&](const Message&) {
        calls.push_back("first@" + std::to_string(depth));
        if (depth == 0) {
            ++depth;
            list.add(handle([&](const Message&) { calls.push_back("late@" + std::to_string(depth)); }));
            list.notifyAll(Message()); // a second message of the same id, from inside
            EXPECT_TRUE(list.isDispatching());
            EXPECT_EQ(list.size(), 2u); // nothing applied by the inner dispatch
            // The inner dispatch is over but the outer one is not, so this removal waits as well.
            // The outer pass goes on to second@0, and only then does first leave and late join,
            // which gives second@0, late@0 next time.
            list.remove(first);
            --depth;
        }
    });
    list.add(first);
    list.add(handle([&](const Message&) { calls.push_back("second@" + std::to_string(depth)); }));
    list.notifyAll(Message());
    EXPECT_EQ(calls, (std::vector<std::string>{"first@0", "first@1", "second@1", "second@0"}));
    EXPECT_FALSE(list.isDispatching());
    calls.clear();
    list.notifyAll(Message());
    EXPECT_EQ(calls, (std::vector<std::string>{"second@0", "late@0"}));
}

TEST(MessageListenerList, AddedAndRemovedInOneDispatchIsGone)
{
    MessageListenerList list;
    int lateCalls = 0;
    ListenerHandle late = handle([&](const Message&) { ++lateCalls; });
    list.add(handle([&](const Message&) {
        // Both changes are pending together and must cancel out, leaving only the outer listener.
        list.add(late);
        list.remove(late);
    }));
    list.notifyAll(Message());
    list.notifyAll(Message());
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(list.size(), 1u);
}

TEST(MessageListenerList, ThrowingListenerLeavesTheListUsable)
{
    MessageListenerList list;
    list.add(handle([](const Message&) { throw 1; }));
    EXPECT_THROW(list.notifyAll(Message()), int);
    // The dispatch state has to be undone while the exception unwinds; otherwise later additions
    // and removals would stay pending.
    EXPECT_FALSE(list.isDispatching());
}

TEST(MessageListenerList, ListenerRemovedByAnEarlierOneIsNotCalledInThatDispatch)
{
    MessageListenerList list;
    std::string calls;
    ListenerHandle victim = handle([&](const Message&) { calls += "v"; });
    list.add(handle([&](const Message&) {
        calls += "k";
        list.remove(victim);
        // The list may not depend on the owner's handle when it reaches the victim's place. In the
        // second dispatch this listener calls remove() with an empty handle, which must do no
        // harm.
        victim.reset(); // the owner lets go of its only handle
    }));
    list.add(victim);
    list.notifyAll(Message());
    EXPECT_EQ(calls, "k");
    EXPECT_EQ(list.size(), 1u);
    list.notifyAll(Message());
    EXPECT_EQ(calls, "kk");
}
