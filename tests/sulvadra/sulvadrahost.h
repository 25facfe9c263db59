/*
 * Wraps Sulvadra's two creation functions in the shared host types and builds the byte chunks that
 * tests feed them. A program chunk is cut from a full state, so both come from the same values.
 * The tap sits in a message path, records program data messages and hands everything on to the
 * receiver set in it.
 */
#pragma once
// Sulvadra's processor and controller as the shared test host drives them, and the legacy
// chunks its state and program data are made of.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "source/classlist.h"
#include "tests/support/effecthost.h"

namespace Corvane::Lyr::Sulvadra::Testing {

struct Processor : LYR3::Testing::ProcessorHost {
    explicit Processor(int32_t sampleSize = LYR3::kSample32, int32_t channels = 2, double rate = 44100.0)
        : ProcessorHost(createProcessorObject, Setup{sampleSize, channels, rate})
    {
    }
};

struct Controller : LYR3::Testing::ControllerHost {
    Controller() : ControllerHost(createControllerObject) {}
};

inline std::vector<uint8_t> sulvState(const std::vector<float>& values, bool bypass = false)
{
    return LYR3::Testing::legacyState("Sulv", values, bypass);
}

// The program chunk inside a state: what the program-list interface carries.
inline std::vector<uint8_t> sulvProgram(const std::vector<float>& values)
{
    const std::vector<uint8_t> state = sulvState(values);
    // The cut is at a fixed offset, so the state must hold at least 172 bytes; one of exactly 172
    // would give an empty program.
    return std::vector<uint8_t>(state.begin() + 172, state.end());
}

// Catches "OnSetProgramData" on its way to the controller.
class ProgramDataTap : public LYR3::QIM::ImplementsImpl<LYR3::QIM::Detail::QueryInterfaceEnd<LYR3::QIM::Detail::RefCounted>,
                                                        LYR3::QIM::Directly<LYR3::IConnectionPoint>> {
public:
    static LYR3::InterfacePtr<ProgramDataTap> make() { return LYR3::InterfacePtr<ProgramDataTap>::adopt(new ProgramDataTap); }
    // The peer is not kept: messages go on only to the receiver set in forward.
    int32_t connectPeer(LYR3::IConnectionPoint*) override { return LYR3::kResultOk; }
    int32_t disconnectPeer(LYR3::IConnectionPoint*) override { return LYR3::kResultOk; }
    int32_t receiveMessage(LYR3::IHostMessage* m) override
    {
        if (m && m->messageId() && std::string(m->messageId()) == "OnSetProgramData" && m->attributes()) {
            ++messages;
            m->attributes()->getInteger("DataPoints", &dataPoints);
            const void* data = nullptr;
            uint32_t size = 0;
            // Copies the bytes, so they stay readable after the message is gone; if the read
            // fails, those of the previous message remain.
            if (m->attributes()->getBinary("Data", &data, &size) == LYR3::kResultOk && data)
                bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        }
        // Runs for other messages too, even a null one, and the sender sees the receiver's own
        // result.
        return forward ? forward->receiveMessage(m) : LYR3::kResultOk;
    }
    int messages = 0;
    int64_t dataPoints = -1;
    std::vector<uint8_t> bytes;
    // Not owned: it must outlive its use here, and while null, messages end here with kResultOk.
    LYR3::IConnectionPoint* forward = nullptr;

private:
    ProgramDataTap() = default;
};

} // namespace Corvane::Lyr::Sulvadra::Testing
