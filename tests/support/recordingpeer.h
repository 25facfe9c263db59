/*
 * Copies what each message carries into a Received, appends it to the lists and only then passes
 * the message on, so anything the forwarding sends back here is listed after it. The lists ids and
 * received grow together, one entry per call, while channelCounts grows only for messages with
 * that attribute. Connecting and disconnecting succeed without keeping the peer; the onward path
 * is set through forward alone.
 */
#pragma once
// A connection point standing in for the other half of an effect: it records every
// message it receives (id, integer and binary attributes) and, when forward is set, hands
// it on as the host's message relay would.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/iconnectionpoint.h"

namespace LYR3::Testing {

class RecordingPeer : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>,
                                                 QIM::Directly<IConnectionPoint>> {
public:
    struct Received {
        bool present = false;
        std::string id;
        std::map<std::string, int64_t> integers;
        std::map<std::string, std::vector<uint8_t>> binaries;
    };

    static InterfacePtr<RecordingPeer> make() { return InterfacePtr<RecordingPeer>::adopt(new RecordingPeer); }

    int32_t connectPeer(IConnectionPoint*) override { return kResultOk; }
    int32_t disconnectPeer(IConnectionPoint*) override { return kResultOk; }
    int32_t receiveMessage(IHostMessage* message) override
    {
        // A null message is recorded too, with present false and an empty id, and is forwarded as
        // null.
        Received r;
        if (message) {
            r.present = true;
            r.id = message->messageId() ? message->messageId() : "";
            if (IAttributeStore* a = message->attributes()) {
                for (const char* key : {"DataPoints", "ChannelCount", "Samples"}) {
                    int64_t v = 0;
                    if (a->getInteger(key, &v) == kResultOk)
                        r.integers[key] = v;
                }
                const void* data = nullptr;
                uint32_t size = 0;
                if (a->getBinary("Data", &data, &size) == kResultOk) {
                    const auto* p = static_cast<const uint8_t*>(data);
                    // Copied, so the record does not depend on how long the sender's buffer lives.
                    r.binaries["Data"] = std::vector<uint8_t>(p, p + size);
                }
            }
        }
        // Tested with count first, because operator[] would insert a zero for a missing attribute.
        if (r.integers.count("ChannelCount"))
            channelCounts.push_back(r.integers["ChannelCount"]);
        ids.push_back(r.id);
        received.push_back(r);
        return forward ? forward->receiveMessage(message) : kResultOk;
    }

    std::vector<Received> received;
    std::vector<std::string> ids;
    std::vector<int64_t> channelCounts;
    // Not owned: the target must outlive its use here. Null ends the path with kResultOk.
    IConnectionPoint* forward = nullptr;

private:
    RecordingPeer() = default;
};

} // namespace LYR3::Testing
