/*
 * Gives the parameters their start values, makes the kernel and carries parameter values to and
 * from saved bytes. Saving goes from the ramp values through writeState into a bank; loading a
 * state or a program goes through readState to publishParameters. Bypass takes its own way as a
 * flag of the bank beside the payload, so saveState and loadState handle it separately. A program
 * import also passes its raw payload on in a host message.
 */
#include "source/brisano/brisanoeffect.h"

#include <limits>

#include "framework/interfaces/icomponent.h"
#include "framework/io/byteorderstream.h"
#include "framework/messages/hostmessage.h"
#include "framework/messages/messageids.h"
#include "framework/state/legacyprogramchunk.h"
#include "source/brisano/brisanodescription.h"
#include "source/brisano/brisanokernel.h"
#include "source/brisano/brisanoparameters.h"
#include "source/brisano/brisanopayload.h"
#include "source/classlist.h"

namespace Corvane::Lyr::Brisano {

namespace {

// A view, not a copy: the buffer has to outlive the span and must not be resized while it is in
// use.
std::span<const uint8_t> bytesOf(const LYR3::Buffer<char>& b)
{
    return {reinterpret_cast<const uint8_t*>(b.data()), static_cast<size_t>(b.size())};
}

} // namespace

Effect::Effect() : DescribedEffect(kDescription) {}

bool Effect::initDefaults(ParameterRampSet& ramps)
{
    for (const GlobalDefault& d : kProcessorGlobalDefaults)
        ramps.setDefault(d.id, d.value);
    for (int p = 0; p < kPatternCount; ++p)
        for (int k = 0; k < kStepCount; ++k) {
            // Each pattern takes 32 ids, cutoffs first: pattern 1, step 0 sets ids 41 and 57.
            ramps.setDefault(cutoffStepId(p, k), double(kDefaultCutoffSteps[p][k]));
            ramps.setDefault(resonanceStepId(p, k), double(kDefaultResonanceSteps[p][k]));
        }
    for (const GlobalDefault& d : kProcessorTailDefaults)
        ramps.setDefault(d.id, d.value);
    return true;
}

bool Effect::createKernel()
{
    // An arrangement without channels keeps no kernel made for channels it lacks.
    if (channelCount == 0) {
        kernel.reset();
        return true;
    }
    // The seed source is asked anew on each call, so a new kernel does not reuse a stored seed.
    return makeKernel<KernelProcessor>(processSetup, seedSource());
}

bool Effect::onDeactivate()
{
    return reset();
}

bool Effect::reset()
{
    for (auto& [id, ramp] : ramps())
        ramp.settle();
    // The kernel takes its resting path, which does not advance the ramps, only when this list is
    // empty, so the ramps must be settled by then.
    ramps().clearChanged();
    return true;
}

bool Effect::writeState(LYR3::Buffer<char>& buffer, const LYR3::ParameterValueMap& values)
{
    // The buffer gets its full size first because writePayload writes through a bare pointer; if
    // that fails, nothing is written.
    if (!buffer.resize(kPayloadBytes))
        return false;
    writePayload(values, reinterpret_cast<uint8_t*>(buffer.data()));
    return true;
}

LYR3::ParameterValueMap Effect::readState(std::span<const uint8_t> payload, int32_t blockIndex)
{
    LYR3::ParameterValueMap values;
    readPayload(payload, blockIndex, [&](uint32_t id, double v) { values[id] = v; });
    return values;
}

bool Effect::saveState(LYR3::IO::IStream& stream, LYR3::IAttributeStore*)
{
    const LYR3::ParameterValueMap values = rampValues();
    LYR3::LegacyBank bank;
    if (!writeState(bank.chunk, values))
        return false;
    const auto bypass = values.find(kBypassId);
    // The bank holds only on or off: 0.5 is saved as on and loads as 1.0, 0.49 loads as 0.0. A
    // missing value counts as off.
    bank.bypass = bypass != values.end() && bypass->second >= 0.5;
    return LYR3::writeLegacyProgramData(bank, stream, kChunkId);
}

// A payload of another length than the three is ignored, and the state still counts
// as read.
bool Effect::loadState(LYR3::IO::IStream& stream, LYR3::IAttributeStore*)
{
    LYR3::IO::BigEndianStream in(stream);
    const auto bank = LYR3::readLegacyProgramData(in, kChunkId);
    if (!bank)
        return false;
    const std::span<const uint8_t> payload = bytesOf(bank->chunk);
    if (!isKnownPayloadLength(payload.size()))
        return true;
    LYR3::ParameterValueMap values = readState(payload, bank->currentProgram);
    // Set after readState so that the bank's flag wins over any bypass value in the map.
    values[kBypassId] = bank->bypass ? 1.0 : 0.0;
    publishParameters(values);
    return true;
}

bool Effect::supportsProgramData(int32_t)
{
    return true;
}

bool Effect::exportProgram(int32_t, int32_t, LYR3::IO::IStream&)
{
    return false;
}

// Read as far as the payload goes; a program without payload bytes changes nothing.
bool Effect::importProgram(int32_t, int32_t, LYR3::IO::IStream& stream)
{
    LYR3::IO::BigEndianStream in(stream);
    const auto program = LYR3::readLegacyProgram(in, kChunkId);
    if (!program || program->chunk.size() == 0)
        return false;
    const std::span<const uint8_t> payload = bytesOf(program->chunk);
    // Reads block 0, whereas loadState takes the block from the bank's current program; no bypass
    // flag is applied here.
    publishParameters(readState(payload, 0));
    if (LYR3::MessageHandlerBase* handler = messageHandler()) {
        LYR3::sendHostMessage(*handler, LYR3::MessageIds::kOnSetProgramData, [&](const LYR3::Message& m) {
            // The length is passed as 32 bits; a longer payload is not attached, so its size is
            // never cut short.
            if (payload.size() <= std::numeric_limits<uint32_t>::max())
                m.setBinary(LYR3::MessageIds::kData, payload.data(), static_cast<uint32_t>(payload.size()));
        });
    }
    return true;
}

} // namespace Corvane::Lyr::Brisano
