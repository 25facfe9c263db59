#pragma once
// The base of every effect's processor logic: parameter ramps, the hand-over of loaded
// values to the audio thread, the kernel, the stored set-up, and the hooks through which
// the processor adapter asks the effect for defaults, buses, kernel and state.
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "framework/base/fuid.h"
#include "framework/base/funknown.h"
#include "framework/interfaces/iconnectionpoint.h"
#include "framework/interfaces/lyr3types.h"
#include "framework/interfaces/processdata.h"
#include "framework/io/istream.h"
#include "framework/messages/messagehandlerbase.h"
#include "framework/processor/bushandler.h"
#include "framework/processor/kernelprocessorbase.h"
#include "framework/processor/parameterhandover.h"
#include "framework/processor/parameterrampset.h"
#include "framework/state/parametervaluemap.h"

namespace LYR3::Processor {

// Marks an effect that processes 32-bit and 64-bit samples through kernels templated
// on the sample type.
class SampleTemplateProcessingTag {};

using Arrangements = std::vector<SpeakerArrangement>;

class AudioEffectBase {
public:
    using ParameterRamp = LYR3::Processor::ParameterRamp;
    using ParameterRampSet = LYR3::Processor::ParameterRampSet;
    using BusHandler = LYR3::Processor::BusHandler;
    using Arrangements = LYR3::Processor::Arrangements;

    AudioEffectBase() = default;
    AudioEffectBase(const AudioEffectBase&) = delete;
    AudioEffectBase& operator=(const AudioEffectBase&) = delete;

    // Hooks, in slot order.
    virtual ~AudioEffectBase();
    virtual bool initDefaults(ParameterRampSet& ramps) = 0;
    virtual bool setupBuses(BusHandler& buses) = 0;
    virtual bool checkBusArrangements(const Arrangements& inputs, const Arrangements& outputs) = 0;
    virtual Corvane::FUID controllerClassId() const = 0;
    virtual void setProcessContextRequirements() {}
    virtual bool prepareProcessing(const ProcessSetup&) { return true; }
    virtual bool createKernel() { return true; }
    virtual bool onDeactivate() { return true; }
    // Default: the framework state record.
    virtual bool loadState(IO::IStream& stream, IAttributeStore* attributes);
    virtual bool saveState(IO::IStream& stream, IAttributeStore* attributes);
    virtual bool onInitialize() { return true; }
    virtual bool onTerminate() { return true; }
    // Hooks no effect of the bundle overrides, kept overridable with neutral defaults.
    virtual void extensionHook0() {}
    virtual void extensionHook1() {}
    virtual void extensionHook2() {}
    virtual void extensionHook3() {}
    virtual void extensionHook4() {}
    virtual bool extensionCheck0() { return true; }
    virtual bool extensionCheck1() { return true; }
    virtual bool extensionQuery() { return false; }
    virtual int32_t extensionResult() { return kNotImplemented; }

    // Called by the adapter.
    bool initialize();
    bool terminate();
    void attachOwner(MessageHandlerBase* messages, BusHandler* buses);
    template <class T>
    void process(ProcessData& data);

    // For effects.
    ParameterRampSet& ramps() { return rampSet; }
    const ParameterRampSet& ramps() const { return rampSet; }
    MessageHandlerBase* messageHandler() const { return messages_; }
    BusHandler* busHandler() const { return buses_; }

    // UI thread: hands values (ids with a ramp, clamped to [0,1], NaN to the ramp's
    // default) to the audio thread, which glides each ramp to its value.
    void publishParameters(const ParameterValueMap& values);
    // Every ramp's normalized value, or the loaded value the audio thread has not applied
    // yet; safe while the audio thread processes.
    ParameterValueMap rampValues() const;
    // The legacy program state of every ramp.
    bool saveProgramState(IO::IStream& stream, IAttributeStore* attributes, uint32_t chunkId, uint32_t bypassId) const;
    // Reads the current program (at most maxValues values) and the bypass flag into
    // initial and publishes it; false changes nothing.
    bool loadProgramState(IO::IStream& stream, uint32_t chunkId, uint32_t bypassId, size_t maxValues,
                          ParameterValueMap initial = {});
    // Sets the ramp's minimum length, truncated toward zero.
    void setMinimumLength(uint32_t id, double samples);
    // Exactly one input and one output arrangement, equal, with at most maxChannels
    // channels: stores the channel count. Anything else changes nothing.
    bool acceptEqualArrangements(const Arrangements& inputs, const Arrangements& outputs, int maxChannels = 6);

    // Makes Kernel<T,N>(ramps(), extra...) for the stored sample size and channelCount
    // (1 to 6), applies every ramp and replaces the current kernel. Other sample sizes
    // or channel counts keep the current kernel. Always true.
    template <template <class, int> class Kernel, class... A>
    bool makeKernel(A&&... extra);
    // The same for kernels made for the sample type only.
    template <template <class> class Kernel, class... A>
    bool makeSampleKernel(A&&... extra);

    ProcessSetup processSetup{};
    uint32_t latencySamples = 0;
    uint32_t tailSamples = 0;
    uint32_t processContextRequirements = 0;
    int32_t channelCount = 2;
    std::unique_ptr<Corvane::Lyr::KernelProcessorBase> kernel;

private:
    static double savedValue(uint32_t id, const ParameterRamp& ramp, const ParameterValueMap* unapplied);
    template <class K, class... A>
    void installKernel(A&... extra);
    template <class T, template <class, int> class Kernel, class... A>
    void makeKernelFor(A&... extra);

    ParameterRampSet rampSet;
    ParameterHandOver handOver;
    MessageHandlerBase* messages_ = nullptr;
    BusHandler* buses_ = nullptr;
};

// The base an effect E derives from. E names the effect the base belongs to; the base
// itself needs nothing of it.
template <class E>
class AudioEffect : public AudioEffectBase {
protected:
    AudioEffect() = default;
};

} // namespace LYR3::Processor

#include "framework/processor/audioeffect-impl.h"
