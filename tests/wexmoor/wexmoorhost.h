/*
 * Gives tests typed access to a hosted controller and builds the byte records that both halves
 * load. The host class creates the controller through its factory function, reaches through the
 * adapter for parameters and sends it messages as the processor would. The builders work on plain
 * vectors and keep no state, so a test can alter or cut a record before loading it.
 */
#pragma once
// Wexmoor's two halves as a host drives them (the shared test host), with the
// controller's own parameters within reach and messages to hand it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/adapters/editcontrolleradapter.h"
#include "source/classlist.h"
#include "source/wexmoor/wexmoorcontroller.h"
#include "tests/support/effecthost.h"
#include "tools/hostobjects/hostmessage.h"

namespace Corvane::Lyr::Wexmoor::Testing {

class ControllerHost : public LYR3::Testing::ControllerHost {
public:
    ControllerHost() : LYR3::Testing::ControllerHost(createControllerObject) {}

    Controller& controller()
    {
        // The cast is unchecked and relies on createControllerObject returning an adapter around
        // this very Controller type.
        return static_cast<LYR3::Controller::EditControllerAdapter<Controller>*>(edit.get())->controller();
    }
    // The lookup result is dereferenced at once, so id must belong to the controller.
    LYR3::Controller::Parameter& parameter(uint32_t id) { return *controller().parameters()->parameterById(id); }
    LYR3::Controller::Parameter& button(uint32_t id)
    {
        for (LYR3::Controller::Parameter& b : *controller().uiParameters())
            if (b.id() == id)
                return b;
        // An unknown id marks the test as failed but still returns a valid reference, so the test
        // runs on; this needs a list with at least one button.
        ADD_FAILURE() << "no button " << id;
        return controller().uiParameters()->front();
    }

    // The count is passed apart from the values so that a test can announce one that does not
    // match the data.
    void sendProgramData(int64_t dataPoints, const std::vector<float>& values)
    {
        send("OnSetProgramData", [&](LYR3::Host::AttributeStore& s) {
            s.setInteger("DataPoints", dataPoints);
            s.setBinary("Data", values.data(), uint32_t(values.size() * sizeof(float)));
        });
    }
};

inline std::vector<uint8_t> legacyState(const std::vector<float>& values, bool bypass = false)
{
    return LYR3::Testing::legacyState("Wxm3", values, bypass);
}

// One program chunk (no header, no bank) as program-list data carries it.
inline std::vector<uint8_t> programChunk(const char (&chunkId)[5], const std::vector<float>& values)
{
    std::vector<uint8_t> b;
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    auto u32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(uint8_t(v >> s));
    };
    const uint32_t n = uint32_t(values.size());
    // The size counts what follows it: five four-byte fields and 28 zero bytes make 48, plus the
    // values. Ten values give 88, and 96 bytes for the whole chunk.
    tag("CcnK"), u32(48 + 4 * n), tag("FxCk"), u32(1), tag(chunkId), u32(0), u32(n);
    b.insert(b.end(), 28, 0);
    for (float f : values) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        u32(bits);
    }
    return b;
}

// The framework's own state record: 'rpst', a count, then id and value pairs.
inline std::vector<uint8_t> frameworkRecord(const std::vector<std::pair<uint32_t, double>>& pairs)
{
    std::vector<uint8_t> b;
    // Low byte first, the opposite of the program chunk above.
    auto le = [&](uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(uint8_t(v >> (8 * i)));
    };
    le(0x72707374, 4);
    // The count takes 8 bytes and a pair 12, so two pairs make a record of 4 + 8 + 24 = 36 bytes.
    le(pairs.size(), 8);
    for (auto [id, v] : pairs) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        le(id, 4);
        le(bits, 8);
    }
    return b;
}

} // namespace Corvane::Lyr::Wexmoor::Testing
