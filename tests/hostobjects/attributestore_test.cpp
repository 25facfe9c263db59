/*
 * Checks that the host-side attribute store keeps typed values under string keys, and that the
 * host context hands out messages carrying such a store. The first tests write through a setter
 * and read back through the matching getter, including lookups that must miss and buffers that are
 * too small. The later ones obtain a message through the factory, use its store, and then release
 * the two in an order that shows who keeps the store alive.
 */
#include "tools/hostobjects/attributestore.h"

#include "framework/interfaces/icomponenthandler.h"

#include <gtest/gtest.h>

#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/hostmessage.h"

using namespace LYR3;
using namespace LYR3::Host;

namespace {

TEST(AttributeStore, EveryKindRoundTrips) {
    auto store = AttributeStore::make();
    IAttributeStore* s = store.get();
    EXPECT_EQ(s->setInteger("DataPoints", -3), kResultOk);
    EXPECT_EQ(s->setFloat("Gain", 0.25), kResultOk);
    EXPECT_EQ(s->setText("Name", u"Preset \u00E9"), kResultOk);
    const float data[2] = {0.5f, 1.0f};
    EXPECT_EQ(s->setBinary("Data", data, sizeof data), kResultOk);

    int64_t i = 0;
    EXPECT_EQ(s->getInteger("DataPoints", &i), kResultOk);
    EXPECT_EQ(i, -3);
    double f = 0;
    EXPECT_EQ(s->getFloat("Gain", &f), kResultOk);
    EXPECT_EQ(f, 0.25);
    char16_t text[128];
    // Sizes are in bytes, not characters: this passes 256 for 128 UTF-16 units.
    EXPECT_EQ(s->getText("Name", text, sizeof text), kResultOk);
    EXPECT_EQ(std::u16string(text), u"Preset \u00E9");
    const void* bytes = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(s->getBinary("Data", &bytes, &size), kResultOk);
    // The size comes back in bytes, 8 for two floats. It is asserted because the memcmp below
    // reads that many bytes from data.
    ASSERT_EQ(size, sizeof data);
    EXPECT_EQ(std::memcmp(bytes, data, size), 0);
}

TEST(AttributeStore, KeysAreExactAndKindsDoNotMix) {
    auto store = AttributeStore::make();
    store->setInteger("Samples", 512);
    int64_t i = 7;
    double f = 7;
    // The key differs from the stored one only in the case of its first letter. A miss, like a
    // wrong kind, must leave the caller's variable alone, hence the 7s checked below.
    EXPECT_EQ(store->getInteger("samples", &i), kResultFalse);
    EXPECT_EQ(store->getFloat("Samples", &f), kResultFalse);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(f, 7);
    EXPECT_EQ(store->getInteger(nullptr, &i), kInvalidArgument);
    EXPECT_EQ(store->getInteger("Samples", nullptr), kInvalidArgument);
    EXPECT_EQ(store->setBinary("Data", nullptr, 4), kInvalidArgument);
    // A null pointer is accepted only with a size of zero; the same pointer with size 4 is refused
    // above.
    EXPECT_EQ(store->setBinary("Empty", nullptr, 0), kResultOk);
}

TEST(AttributeStore, TextIsCutToTheBufferAndAlwaysTerminated) {
    auto store = AttributeStore::make();
    store->setUtf8Text("StateType", "Project");
    // The non-zero fill makes the terminator visible: of the four units, three take "Pro" and the
    // last must become 0.
    char16_t small[4] = {1, 1, 1, 1};
    EXPECT_EQ(store->getText("StateType", small, sizeof small), kResultOk);
    EXPECT_EQ(std::u16string(small), u"Pro");
    char16_t odd[3] = {1, 1, 1};
    EXPECT_EQ(store->getText("StateType", odd, 5), kResultOk); // 2.5 units: two fit
    EXPECT_EQ(odd[1], 0);
    // Two whole units fit in 5 bytes, 'P' and the terminator, so the third must keep its fill
    // value.
    EXPECT_EQ(odd[2], 1);
    // One byte cannot hold even the terminator, so the call fails instead of leaving text without
    // one.
    EXPECT_EQ(store->getText("StateType", small, 1), kInvalidArgument);
}

TEST(HostContext, MakesMessagesThatCarryAnIdAndAttributes) {
    auto context = HostContext::make();
    auto factory = InterfacePtr<IHostFactory>::query(context.get());
    ASSERT_TRUE(factory);
    void* out = nullptr;
    ASSERT_EQ(factory->createInstance(IHostMessage::iid, IHostMessage::iid, &out), kResultOk);
    auto message = InterfacePtr<IHostMessage>::adopt(static_cast<IHostMessage*>(out));
    message->setMessageId("OnSetProgramData");
    EXPECT_STREQ(message->messageId(), "OnSetProgramData");
    IAttributeStore* attributes = message->attributes();
    ASSERT_NE(attributes, nullptr);
    attributes->setInteger("DataPoints", 2);
    int64_t n = 0;
    EXPECT_EQ(message->attributes()->getInteger("DataPoints", &n), kResultOk);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(context->messagesCreated(), 1);
    // The store outlives the message while someone holds it.
    attributes->addRef();
    message.reset();
    EXPECT_EQ(attributes->getInteger("DataPoints", &n), kResultOk);
    // A count of zero shows that the message gave up its own reference when it went, leaving the
    // one added above as the last.
    EXPECT_EQ(attributes->release(), 0u);
}

TEST(HostContext, RefusesOtherClassesAndOnRequest) {
    auto context = HostContext::make();
    // Starting from a non-null pointer proves that a failed call itself clears the output.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_NE(context->createInstance(IComponentHandler::iid, IHostMessage::iid, &out), kResultOk);
    EXPECT_EQ(out, nullptr);
    out = reinterpret_cast<void*>(1);
    // Here the class is known but the interface asked for is not one it has, which gives the more
    // specific kNoInterface.
    EXPECT_EQ(context->createInstance(IHostMessage::iid, IComponentHandler::iid, &out), kNoInterface);
    EXPECT_EQ(out, nullptr);
    context->setRefuseCreation(true);
    EXPECT_NE(context->createInstance(IHostMessage::iid, IHostMessage::iid, &out), kResultOk);
    // Refused requests, whatever the reason, do not count as created messages.
    EXPECT_EQ(context->messagesCreated(), 0);
    String128 name;
    EXPECT_EQ(context->hostName(name), kResultOk);
    EXPECT_EQ(std::u16string(name), u"lyrhost");
}

} // namespace
