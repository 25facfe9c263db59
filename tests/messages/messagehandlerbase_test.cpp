/*
 * Exercises the messaging layer from id hashing and listener dispatch up to creating a message
 * through the host and sending it to a peer. Incoming messages go to dispatch(), which picks
 * listeners by message id; outgoing ones are created from the handler's host context, filled by a
 * callback and passed to the connected peer. The tests also cover the empty cases: no message, no
 * host, no peer and a host that refuses to create one.
 */
#include "framework/messages/messagehandlerbase.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/messages/fnv1a.h"
#include "framework/messages/hostmessage.h"
#include "framework/messages/messaging.h"
#include "framework/messages/peerconnection.h"
#include "tests/support/recordingpeer.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/hostmessage.h"

using namespace LYR3;

namespace {

// An adapter's messaging side as both adapters build it.
class Handler : public MessageHandlerBase {
public:
    // Null until a test assigns context, which is how the case without a host is produced.
    FUnknown* hostContext() override { return context.get(); }
    void sendMessage(const Message& m) override { peer.send(m.message()); }

    InterfacePtr<FUnknown> context;
    PeerConnection peer;
};

InterfacePtr<Host::HostMessage> hostMessage(const char* id)
{
    auto m = Host::HostMessage::make();
    m->setMessageId(id);
    return m;
}

} // namespace

TEST(Fnv1a, MatchesKnownValues)
{
    // With no bytes to mix in, the result is the hash's 64-bit starting value.
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ull);
}

TEST(MessageHandlerBase, DispatchesByIdExactly)
{
    Handler h;
    std::string calls;
    h.addListener("ChannelCount", [&](const Message& m) {
        // The fallback 99 would show up as "c99" if the attribute did not reach the listener.
        calls += "c" + std::to_string(m.getUInt32("ChannelCount").value_or(99));
    });
    // Differs only in case, so it would add "lower" if ids were compared loosely.
    h.addListener("channelcount", [&](const Message&) { calls += "lower"; });
    auto m = hostMessage("ChannelCount");
    m->store().setInteger("ChannelCount", 6);
    h.dispatch(m.get());
    EXPECT_EQ(calls, "c6");
    h.dispatch(hostMessage("Unknown").get());
    h.dispatch(nullptr); // the empty id, where nothing listens
    EXPECT_EQ(calls, "c6");
    // A null message is dispatched under the empty id, so this listener does run, with a Message
    // whose message() is null.
    h.addListener("", [&](const Message& msg) { calls += msg.message() ? "?" : "none"; });
    h.dispatch(nullptr);
    EXPECT_EQ(calls, "c6none");
}

TEST(MessageHandlerBase, ListsStayValidWhileListenersRegisterManyIds)
{
    Handler h;
    int calls = 0;
    // The second "grow" listener must still be called after the map has been rebuilt under the
    // running dispatch, so the list being walked may not move or be copied away.
    h.addListener("grow", [&](const Message&) {
        ++calls;
        for (int i = 0; i < 100; ++i) // forces several rehashes during the dispatch
            h.addListener("id" + std::to_string(i), [](const Message&) {});
    });
    h.addListener("grow", [&](const Message&) { ++calls; });
    h.dispatch(hostMessage("grow").get());
    EXPECT_EQ(calls, 2);
    // The 100 new ids plus "grow" itself.
    EXPECT_EQ(h.listenerMap().size(), 101u);
    EXPECT_EQ(h.listenerMap().bucketCount(), 128u);
    EXPECT_EQ(h.addListener("x", nullptr), nullptr); // an empty callback is not registered
}

TEST(MessageHandlerBase, RemovedListenerIsNotCalledAgain)
{
    Handler h;
    int calls = 0;
    auto handle = h.addListener("m", [&](const Message&) { ++calls; });
    h.dispatch(hostMessage("m").get());
    h.removeListener("m", handle);
    // Removing under an id that was never registered must be harmless, even with a handle that has
    // already been removed.
    h.removeListener("none", handle);
    h.dispatch(hostMessage("m").get());
    EXPECT_EQ(calls, 1);
}

TEST(Message, ReceiversAcceptUnsignedThirtyTwoBitIntegersOnly)
{
    auto m = hostMessage("UpdateLatencySamples");
    const Message msg(m->attributes(), m.get());
    EXPECT_FALSE(msg.getUInt32("Samples"));
    // Both sides of each limit: -1 must not wrap to a large value, and 4294967296 must be
    // rejected, not cut down to 0.
    for (auto [value, ok] : {std::pair<int64_t, bool>{512, true}, {-1, false}, {4294967295ll, true},
                             {4294967296ll, false}}) {
        msg.setInteger("Samples", value);
        EXPECT_EQ(msg.getUInt32("Samples").has_value(), ok) << value;
    }
    // Without an attribute store a write reports false, and the id is an empty string, never null,
    // so callers can compare it directly.
    const Message empty;
    EXPECT_FALSE(empty.setInteger("Samples", 1));
    EXPECT_STREQ(empty.messageId(), "");
}

TEST(PeerConnection, KeepsOnePeer)
{
    PeerConnection c;
    auto a = Testing::RecordingPeer::make();
    auto b = Testing::RecordingPeer::make();
    EXPECT_EQ(c.connect(nullptr), kInternalError);
    EXPECT_EQ(c.disconnect(nullptr), kResultOk); // nothing stored, none given
    EXPECT_EQ(c.connect(a.get()), kResultOk);
    // A second peer does not replace the first; a has to be disconnected before b is accepted.
    EXPECT_EQ(c.connect(b.get()), kInternalError);
    EXPECT_EQ(c.peer(), a.get());
    // Only the stored peer can end the connection, so b is refused and a remains.
    EXPECT_EQ(c.disconnect(b.get()), kInvalidArgument);
    EXPECT_EQ(c.disconnect(a.get()), kResultOk);
    EXPECT_EQ(c.connect(b.get()), kResultOk);
}

TEST(HostMessage, IsMadeThroughTheHostAndSentToThePeer)
{
    Handler h;
    auto peer = Testing::RecordingPeer::make();
    // With no host context there is no message to fill, so the callback must not run at all.
    sendHostMessage(h, "ChannelCount", [](const Message&) { FAIL() << "no store without a host"; });
    EXPECT_TRUE(peer->received.empty()); // no peer yet: nothing sent

    auto context = Host::HostContext::make();
    h.context = InterfacePtr<FUnknown>::share(context.get());
    ASSERT_EQ(h.peer.connect(peer.get()), kResultOk);
    Messaging<Handler> messaging(h);
    messaging.send("ChannelCount", [](const Message& m) { m.setInteger("ChannelCount", 2); });
    ASSERT_EQ(peer->received.size(), 1u);
    EXPECT_EQ(peer->received[0].id, "ChannelCount");
    EXPECT_EQ(peer->received[0].integers.at("ChannelCount"), 2);
    EXPECT_EQ(context->messagesCreated(), 1);

    // The peer stays connected here, so the unchanged count of 1 comes from the failed creation
    // alone.
    context->setRefuseCreation(true);
    const Message failed = createHostMessage(h, "X");
    EXPECT_EQ(failed.message(), nullptr);
    EXPECT_EQ(failed.attributes(), nullptr);
    messaging.send("X", [](const Message&) { FAIL() << "nothing to fill"; });
    EXPECT_EQ(peer->received.size(), 1u); // no message from the host: nothing delivered
}
