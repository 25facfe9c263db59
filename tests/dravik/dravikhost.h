#pragma once
// Dravik's two halves as a host drives them (the shared test host) at 48 kHz, with the
// channel counts the processor reported and the controller's own parameters within reach.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/adapters/editcontrolleradapter.h"
#include "source/classlist.h"
#include "source/dravik/dravikcontroller.h"
#include "tests/support/effecthost.h"
#include "tools/hostobjects/hostmessage.h"

namespace Corvane::Lyr::Dravik::Testing {

using LYR3::Testing::Signal;

class Processor : public LYR3::Testing::ProcessorHost {
public:
    explicit Processor(int32_t sampleSize = LYR3::kSample32, int32_t channels = 2)
        : ProcessorHost(createProcessorObject, Setup{sampleSize, channels, 48000.0, 1024})
    {
    }

    LYR3::ProcessContext& context() { return block().context(); }

    // Per message the processor sent: its "ChannelCount", or -1 for a message of another id.
    std::vector<int64_t> channelCounts() const
    {
        std::vector<int64_t> counts;
        size_t next = 0;
        for (const std::string& id : peer->ids)
            counts.push_back(id == "ChannelCount" && next < peer->channelCounts.size() ? peer->channelCounts[next++] : -1);
        return counts;
    }
};

class ControllerHost : public LYR3::Testing::ControllerHost {
public:
    ControllerHost() : LYR3::Testing::ControllerHost(createControllerObject) {}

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
};

// A "Drv3" state as the processor writes it.
inline std::vector<uint8_t> legacyState(const std::vector<float>& values, bool bypass = false)
{
    return LYR3::Testing::legacyState("Drv3", values, bypass);
}

} // namespace Corvane::Lyr::Dravik::Testing
