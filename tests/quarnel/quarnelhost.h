#pragma once
// Quarnel's processor and controller as a host drives them: made through the class list's
// creation functions, initialised, negotiated, activated, and fed whole signals block by block.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "source/classlist.h"
#include "tools/hostobjects/componenthandler.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/hostobjects/processblock.h"

namespace Corvane::Lyr::Quarnel::Testing {

using Signal = std::vector<std::vector<double>>;  // [channel][sample]

class Processor {
public:
    explicit Processor(int32_t sampleSize = LYR3::kSample32, int32_t channels = 2, double rate = 44100.0,
                       int32_t maxBlock = 1024)
        : sampleSize_(sampleSize), channels_(channels), maxBlock_(maxBlock)
    {
        auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(createProcessorObject(nullptr));
        component = LYR3::InterfacePtr<LYR3::IComponent>::query(object.get());
        audio = LYR3::InterfacePtr<LYR3::IAudioProcessor>::query(object.get());
        EXPECT_TRUE(component && audio);
        EXPECT_EQ(component->initialize(context.get()), LYR3::kResultOk);
        LYR3::SpeakerArrangement arrangement = channels >= 64 ? ~0ull : (1ull << channels) - 1;
        EXPECT_EQ(audio->acceptBusArrangements(&arrangement, 1, &arrangement, 1), LYR3::kResultOk);
        LYR3::ProcessSetup setup{LYR3::kRealtime, sampleSize, maxBlock, rate};
        EXPECT_EQ(audio->configureProcessing(&setup), LYR3::kResultOk);
        EXPECT_EQ(component->setComponentActive(true), LYR3::kResultOk);
    }
    ~Processor()
    {
        if (component) {
            component->setComponentActive(false);
            component->terminate();
        }
    }

    // Runs the signal through in blocks of `block` samples; before each block, `points` may
    // add host parameter points for it (its first sample's index is given).
    Signal run(const Signal& in, int32_t block = 256,
               const std::function<void(LYR3::Host::ParameterChanges&, int32_t start, int32_t n)>& points = {})
    {
        const int32_t total = int32_t(in[0].size());
        Signal out(channels_, std::vector<double>(total));
        LYR3::Host::ProcessBlock b(sampleSize_, channels_, channels_, maxBlock_);
        for (int32_t start = 0; start < total; start += block) {
            const int32_t n = std::min(block, total - start);
            b.clearInputs();
            if (points)
                points(b.inputChanges(), start, n);
            for (int32_t c = 0; c < channels_; ++c)
                for (int32_t i = 0; i < n; ++i) {
                    if (sampleSize_ == LYR3::kSample64)
                        b.input64(c)[i] = in[c][start + i];
                    else
                        b.input32(c)[i] = float(in[c][start + i]);
                }
            b.beginBlock(n);
            EXPECT_EQ(audio->process(&b.data()), LYR3::kResultOk);
            for (int32_t c = 0; c < channels_; ++c)
                for (int32_t i = 0; i < n; ++i)
                    out[c][start + i] = sampleSize_ == LYR3::kSample64 ? b.output64(c)[i] : b.output32(c)[i];
        }
        return out;
    }

    // Sets parameters (normalized) and lets them settle over a second of silence.
    void set(const std::vector<std::pair<uint32_t, double>>& values)
    {
        run(Signal(channels_, std::vector<double>(4096, 0.0)), 512,
            [&](LYR3::Host::ParameterChanges& changes, int32_t start, int32_t) {
                if (start == 0)
                    for (const auto& [id, v] : values)
                        changes.add(id, 0, v);
            });
    }

    std::vector<uint8_t> save(const std::string& name = {})
    {
        auto stream = LYR3::Host::HostMemoryStream::make(!name.empty());
        if (!name.empty())
            stream->setName(name);
        EXPECT_EQ(component->storeState(stream.get()), LYR3::kResultOk);
        return stream->bytes();
    }
    int32_t load(const std::vector<uint8_t>& bytes)
    {
        auto stream = LYR3::Host::HostMemoryStream::withBytes(bytes);
        return component->restoreState(stream.get());
    }

    LYR3::InterfacePtr<LYR3::Host::HostContext> context = LYR3::Host::HostContext::make();
    LYR3::InterfacePtr<LYR3::IComponent> component;
    LYR3::InterfacePtr<LYR3::IAudioProcessor> audio;

private:
    int32_t sampleSize_;
    int32_t channels_;
    int32_t maxBlock_;
};

class Controller {
public:
    Controller()
    {
        auto object = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(createControllerObject(nullptr));
        edit = LYR3::InterfacePtr<LYR3::IEditController>::query(object.get());
        EXPECT_TRUE(edit);
        EXPECT_EQ(edit->initialize(context.get()), LYR3::kResultOk);
        EXPECT_EQ(edit->attachComponentHandler(handler.get()), LYR3::kResultOk);
    }
    ~Controller()
    {
        if (edit)
            edit->terminate();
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
    int32_t loadComponentState(const std::vector<uint8_t>& bytes)
    {
        auto stream = LYR3::Host::HostMemoryStream::withBytes(bytes);
        return edit->restoreComponentState(stream.get());
    }

    LYR3::InterfacePtr<LYR3::Host::HostContext> context = LYR3::Host::HostContext::make();
    LYR3::InterfacePtr<LYR3::Host::RecordingComponentHandler> handler = LYR3::Host::RecordingComponentHandler::make();
    LYR3::InterfacePtr<LYR3::IEditController> edit;
};

} // namespace Corvane::Lyr::Quarnel::Testing
