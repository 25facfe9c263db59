#pragma once
// Dravik's processor and controller as a host drives them: made through the class list's
// creation functions, initialised, negotiated, activated, fed blocks with transport, and
// listened to through a recording peer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "framework/controller/editcontrolleradapter.h"
#include "source/classlist.h"
#include "source/dravik/dravikcontroller.h"
#include "tools/hostobjects/componenthandler.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/hostobjects/hostmessage.h"
#include "tools/hostobjects/processblock.h"

namespace Corvane::Lyr::Dravik::Testing {

using Signal = std::vector<std::vector<double>>; // [channel][sample]

// Stands in for the controller: keeps the "ChannelCount" values it receives.
class ChannelCountPeer : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                                         LYR3::QIM::Directly<LYR3::IConnectionPoint>> {
public:
    static LYR3::InterfacePtr<ChannelCountPeer> make()
    {
        return LYR3::InterfacePtr<ChannelCountPeer>::adopt(new ChannelCountPeer);
    }
    int32_t connectPeer(LYR3::IConnectionPoint*) override { return LYR3::kResultOk; }
    int32_t disconnectPeer(LYR3::IConnectionPoint*) override { return LYR3::kResultOk; }
    int32_t receiveMessage(LYR3::IHostMessage* message) override
    {
        int64_t v = -1;
        if (message && message->messageId() && std::string(message->messageId()) == "ChannelCount" &&
            message->attributes())
            message->attributes()->getInteger("ChannelCount", &v);
        counts.push_back(v);
        return LYR3::kResultOk;
    }
    std::vector<int64_t> counts;

private:
    ChannelCountPeer() = default;
};

class Processor {
public:
    explicit Processor(int32_t sampleSize = LYR3::kSample32, int32_t channels = 2, double rate = 48000.0,
                       int32_t maxBlock = 1024)
        : sampleSize_(sampleSize), channels_(channels), maxBlock_(maxBlock),
          block_(sampleSize, channels, channels, maxBlock)
    {
        auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(createProcessorObject(nullptr));
        component = LYR3::InterfacePtr<LYR3::IComponent>::query(object.get());
        audio = LYR3::InterfacePtr<LYR3::IAudioProcessor>::query(object.get());
        connection = LYR3::InterfacePtr<LYR3::IConnectionPoint>::query(object.get());
        EXPECT_TRUE(component && audio && connection);
        EXPECT_EQ(component->initialize(hostContext.get()), LYR3::kResultOk);
        EXPECT_EQ(connection->connectPeer(peer.get()), LYR3::kResultOk);
        LYR3::SpeakerArrangement arrangement = (1ull << channels) - 1;
        EXPECT_EQ(audio->acceptBusArrangements(&arrangement, 1, &arrangement, 1), LYR3::kResultOk);
        LYR3::ProcessSetup setup{LYR3::kRealtime, sampleSize, maxBlock, rate};
        EXPECT_EQ(audio->configureProcessing(&setup), LYR3::kResultOk);
        EXPECT_EQ(component->setComponentActive(true), LYR3::kResultOk);
        block_.setHasContext(false);
    }
    ~Processor()
    {
        if (component) {
            component->setComponentActive(false);
            connection->disconnectPeer(peer.get());
            component->terminate();
        }
    }

    // Transport for the following blocks: playing from position 0 at `tempo`, advanced
    // by every block.
    void play(double tempo)
    {
        block_.setHasContext(true);
        block_.setTransport(48000.0, tempo, true);
    }
    LYR3::ProcessContext& context() { return block_.context(); }

    // Runs the signal through in blocks of `block` samples; `points` may add host
    // parameter points for a block (its first sample's index is given).
    Signal run(const Signal& in, int32_t block = 256,
               const std::function<void(LYR3::Host::ParameterChanges&, int32_t start)>& points = {})
    {
        const int32_t total = int32_t(in[0].size());
        Signal out(channels_, std::vector<double>(total));
        for (int32_t start = 0; start < total; start += block) {
            const int32_t n = std::min(block, total - start);
            block_.clearInputs();
            if (points)
                points(block_.inputChanges(), start);
            for (int32_t c = 0; c < channels_; ++c)
                for (int32_t i = 0; i < n; ++i) {
                    if (sampleSize_ == LYR3::kSample64)
                        block_.input64(c)[i] = in[c][start + i];
                    else
                        block_.input32(c)[i] = float(in[c][start + i]);
                }
            block_.beginBlock(n);
            EXPECT_EQ(audio->process(&block_.data()), LYR3::kResultOk);
            if (block_.data().processContext)
                block_.advanceTransport(n);
            for (int32_t c = 0; c < channels_; ++c)
                for (int32_t i = 0; i < n; ++i)
                    out[c][start + i] = sampleSize_ == LYR3::kSample64 ? block_.output64(c)[i] : block_.output32(c)[i];
        }
        return out;
    }

    // Sets parameters (normalized) and lets them settle over silence.
    void set(const std::vector<std::pair<uint32_t, double>>& values)
    {
        run(Signal(channels_, std::vector<double>(8192, 0.0)), 512, [&](LYR3::Host::ParameterChanges& changes, int32_t start) {
            if (start == 0)
                for (const auto& [id, v] : values)
                    changes.add(id, 0, v);
        });
    }

    std::vector<uint8_t> save()
    {
        auto stream = LYR3::Host::HostMemoryStream::make();
        EXPECT_EQ(component->storeState(stream.get()), LYR3::kResultOk);
        return stream->bytes();
    }
    // stateType: none for a stream without attributes, "" for attributes without
    // "StateType", else its text.
    int32_t load(const std::vector<uint8_t>& bytes, const char* stateType = nullptr)
    {
        auto stream = LYR3::Host::HostMemoryStream::withBytes(bytes, stateType != nullptr);
        if (stateType && *stateType)
            stream->setStateType(stateType);
        return component->restoreState(stream.get());
    }

    LYR3::InterfacePtr<LYR3::Host::HostContext> hostContext = LYR3::Host::HostContext::make();
    LYR3::InterfacePtr<ChannelCountPeer> peer = ChannelCountPeer::make();
    LYR3::InterfacePtr<LYR3::IComponent> component;
    LYR3::InterfacePtr<LYR3::IAudioProcessor> audio;
    LYR3::InterfacePtr<LYR3::IConnectionPoint> connection;

private:
    int32_t sampleSize_;
    int32_t channels_;
    int32_t maxBlock_;
    LYR3::Host::ProcessBlock block_;
};

class ControllerHost {
public:
    ControllerHost()
    {
        auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(createControllerObject(nullptr));
        edit = LYR3::InterfacePtr<LYR3::IEditController>::query(object.get());
        connection = LYR3::InterfacePtr<LYR3::IConnectionPoint>::query(object.get());
        EXPECT_TRUE(edit && connection);
        EXPECT_EQ(edit->initialize(context.get()), LYR3::kResultOk);
        EXPECT_EQ(edit->attachComponentHandler(handler.get()), LYR3::kResultOk);
    }
    ~ControllerHost()
    {
        if (edit)
            edit->terminate();
    }

    Controller& controller()
    {
        return static_cast<LYR3::Controller::EditControllerAdapter<Controller>*>(edit.get())->controller();
    }
    LYR3::Controller::Parameter& parameter(uint32_t id) { return *controller().parameters()->parameterById(id); }
    LYR3::Controller::Parameter& button(uint32_t id)
    {
        for (LYR3::Controller::Parameter& b : *controller().uiParameters())
            if (b.id() == id)
                return b;
        ADD_FAILURE() << "no button " << id;
        return controller().uiParameters()->front();
    }

    std::string text(uint32_t id, double value)
    {
        LYR3::String128 t{};
        EXPECT_EQ(edit->parameterValueToText(id, value, t), LYR3::kResultOk) << "id " << id;
        std::string s;
        for (const char16_t* p = t; *p; ++p)
            s += char(*p);
        return s;
    }
    std::string text(uint32_t id) { return text(id, edit->parameterNormalizedValue(id)); }
    double value(uint32_t id) { return edit->parameterNormalizedValue(id); }

    int32_t loadComponentState(const std::vector<uint8_t>& bytes)
    {
        auto stream = LYR3::Host::HostMemoryStream::withBytes(bytes);
        return edit->restoreComponentState(stream.get());
    }
    void sendChannelCount(int64_t count)
    {
        auto message = LYR3::Host::HostMessage::make();
        message->setMessageId("ChannelCount");
        message->store().setInteger("ChannelCount", count);
        EXPECT_EQ(connection->receiveMessage(message.get()), LYR3::kResultOk);
    }

    LYR3::InterfacePtr<LYR3::Host::HostContext> context = LYR3::Host::HostContext::make();
    LYR3::InterfacePtr<LYR3::Host::RecordingComponentHandler> handler = LYR3::Host::RecordingComponentHandler::make();
    LYR3::InterfacePtr<LYR3::IEditController> edit;
    LYR3::InterfacePtr<LYR3::IConnectionPoint> connection;
};

// A "Drv3" state as the processor writes it: header with the bypass flag, a bank of one
// program holding `values` as big-endian floats.
inline std::vector<uint8_t> legacyState(const std::vector<float>& values, bool bypass = false)
{
    std::vector<uint8_t> b;
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    auto u32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(uint8_t(v >> s));
    };
    const uint32_t n = uint32_t(values.size());
    tag("LyrW"), u32(8), u32(1), u32(bypass ? 1 : 0);
    tag("CcnK"), u32(156 + 48 + 4 * n), tag("FxBk"), u32(2), tag("Drv3"), u32(0), u32(1), u32(0);
    b.insert(b.end(), 124, 0);
    tag("CcnK"), u32(48 + 4 * n), tag("FxCk"), u32(1), tag("Drv3"), u32(0), u32(n);
    b.insert(b.end(), 28, 0);
    for (float f : values) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        u32(bits);
    }
    return b;
}

} // namespace Corvane::Lyr::Dravik::Testing
