// Messages from the processor half, from arbitrary bytes, into every effect's controller:
// the bundle's ids or any other, attributes of every kind under the bundle's keys or any
// other, "Data" blobs of any size against any "DataPoints", messages without attributes
// and no message at all. The first byte picks the effect; then each message is
//   id selector, attribute count, then per attribute: key selector, kind, value.
// After every message each parameter's value stays normalized and still forms a text.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "framework/messages/messageids.h"
#include "fuzz/fuzzeffects.h"
#include "tools/hostobjects/componenthandler.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/hostmessage.h"

namespace {

using Fuzz::kEffectCount;

namespace Ids = LYR3::MessageIds;
const char* const kMessageIds[] = {Ids::kOnSetProgramData, Ids::kChannelCount, Ids::kUpdateLatencySamples,
                                   Ids::kUpdateTailSamples, ""};
const char* const kKeys[] = {Ids::kDataPoints, Ids::kData, Ids::kChannelCount, Ids::kSamples};

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

struct Reader {
    const uint8_t* p;
    size_t left;

    bool empty() const { return left == 0; }
    uint8_t byte()
    {
        if (!left)
            return 0;
        --left;
        return *p++;
    }
    template <class T>
    T value()
    {
        T v{};
        const size_t n = left < sizeof(T) ? left : sizeof(T);
        std::memcpy(&v, p, n);
        p += n;
        left -= n;
        return v;
    }
    std::string text(size_t max)
    {
        const size_t n = byte() % (max + 1);
        std::string s;
        while (s.size() < n && left)
            s.push_back(char(byte()));
        return s;
    }
};

// A message object without an attribute store.
class BareMessage : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                                      LYR3::QIM::Directly<LYR3::IHostMessage>> {
public:
    static LYR3::InterfacePtr<BareMessage> make(std::string id)
    {
        auto m = LYR3::InterfacePtr<BareMessage>::adopt(new BareMessage);
        m->id_ = std::move(id);
        return m;
    }
    const char* messageId() override { return id_.c_str(); }
    void setMessageId(const char* id) override { id_ = id ? id : ""; }
    LYR3::IAttributeStore* attributes() override { return nullptr; }

private:
    BareMessage() = default;
    std::string id_;
};

std::string key(Reader& in)
{
    const uint8_t k = in.byte();
    if (k % 8 < 4)
        return kKeys[k % 4];
    return in.text(12); // any other key, possibly empty
}

void addAttribute(Reader& in, LYR3::Host::AttributeStore& store)
{
    const std::string k = key(in);
    switch (in.byte() % 6) {
    case 0: store.setInteger(k.c_str(), in.value<int64_t>()); break;
    case 1: store.setInteger(k.c_str(), int64_t(in.byte()) - 8); break; // small counts and negatives
    case 2: store.setFloat(k.c_str(), in.value<double>()); break;
    case 3: {
        std::u16string t;
        const size_t n = in.byte() % 16;
        while (t.size() < n && !in.empty())
            t.push_back(in.value<char16_t>());
        t = t.substr(0, t.find(u'\0'));
        store.setText(k.c_str(), t.c_str());
        break;
    }
    default: { // binary of any length, often a whole number of floats
        size_t n = in.value<uint16_t>() % 1024;
        if (n > in.left)
            n = in.left;
        std::vector<uint8_t> bytes(in.p, in.p + n);
        in.p += n;
        in.left -= n;
        store.setBinary(k.c_str(), bytes.empty() ? nullptr : bytes.data(), uint32_t(bytes.size()));
        break;
    }
    }
}

void send(Reader& in, LYR3::IConnectionPoint& controller)
{
    const uint8_t selector = in.byte();
    const size_t kind = selector % 8;
    std::string id = kind < 5 ? kMessageIds[kind] : in.text(24);
    if (kind == 7) {
        controller.receiveMessage(nullptr);
        return;
    }
    if (kind == 6) {
        auto bare = BareMessage::make(id);
        controller.receiveMessage(bare.get());
        return;
    }
    auto message = LYR3::Host::HostMessage::make();
    message->setMessageId(id.c_str());
    const int attributes = in.byte() % 6;
    for (int a = 0; a < attributes && !in.empty(); ++a)
        addAttribute(in, message->store());
    controller.receiveMessage(message.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(Fuzz::kEffects[data[0] % kEffectCount].controller(nullptr));
    auto edit = LYR3::InterfacePtr<LYR3::IEditController>::query(object.get());
    auto connection = LYR3::InterfacePtr<LYR3::IConnectionPoint>::query(object.get());
    check(edit && connection);
    auto context = LYR3::Host::HostContext::make();
    auto handler = LYR3::Host::RecordingComponentHandler::make();
    check(edit->initialize(context.get()) == LYR3::kResultOk);
    edit->attachComponentHandler(handler.get());

    Reader in{data + 1, size - 1};
    for (int m = 0; m < 16 && !in.empty(); ++m) {
        send(in, *connection);
        const int32_t count = edit->countParameters();
        for (int32_t i = 0; i < count; ++i) {
            LYR3::ParameterInfo info{};
            check(edit->describeParameter(i, &info) == LYR3::kResultOk);
            const double v = edit->parameterNormalizedValue(info.id);
            check(v >= 0.0 && v <= 1.0);
            LYR3::String128 text{};
            edit->parameterValueToText(info.id, v, text);
        }
    }
    edit->terminate();
    return 0;
}
