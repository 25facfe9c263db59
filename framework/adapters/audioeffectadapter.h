#pragma once
// The processor object the host receives for an effect E: every processor interface,
// translated into calls of E's hooks (LYR3::Processor::AudioEffect<E>). Every host call
// answers a result code; no exception leaves it. The adapter follows the host's life
// cycle (created, initialized, set up, active, processing): a call out of that order
// answers a failure and changes nothing, so no order can leave a kernel without a rate
// or a bus table built twice.
#include <atomic>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

#include "framework/base/fuid.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/iaudioprocessor.h"
#include "framework/interfaces/ibstream.h"
#include "framework/interfaces/icomponent.h"
#include "framework/interfaces/iconnectionpoint.h"
#include "framework/interfaces/iprogramlistdata.h"
#include "framework/io/ibstreamwrapper.h"
#include "framework/messages/messagehandlerbase.h"
#include "framework/messages/peerconnection.h"
#include "framework/processor/audioeffect.h"
#include "framework/processor/bushandler.h"
#include "framework/processor/flushtozero.h"
#include "framework/processor/processentry.h"
#include "framework/processor/programlistdatasupport.h"

namespace LYR3::Processor {

// Runs a hook that answers bool: true gives kResultOk, false or an exception kResultFalse.
template <class F>
int32_t hookResult(F&& hook)
{
    try {
        return hook() ? kResultOk : kResultFalse;
    } catch (...) {
        return kResultFalse;
    }
}

// Component, buses, messages and state for an effect E.
template <class E>
class ComponentBaseAdapter : public IConnectionPoint, public IComponent, public MessageHandlerBase, public BusHandler {
    static_assert(std::is_base_of_v<AudioEffectBase, E>);

public:
    virtual ~ComponentBaseAdapter() = default;

    // IConnectionPoint
    int32_t connectPeer(IConnectionPoint* other) override { return peer.connect(other); }
    int32_t disconnectPeer(IConnectionPoint* other) override { return peer.disconnect(other); }
    int32_t receiveMessage(IHostMessage* message) override
    {
        try {
            dispatch(message);
        } catch (...) {
        }
        return kResultOk;
    }

    // IPluginBase
    int32_t initialize(FUnknown* context) override
    {
        if (initialized_)
            return kResultFalse;
        if (context != hostContext_.get())
            hostContext_ = InterfacePtr<FUnknown>::share(context);
        // Even a failed initialize may have made ramps and buses: only terminate undoes them.
        initialized_ = true;
        return hookResult([&] { return effect.initialize(); });
    }
    int32_t terminate() override
    {
        if (!initialized_ || isActive())
            return kResultFalse;
        const int32_t result = hookResult([&] { return effect.terminate(); });
        BusHandler::clear();
        hostContext_.reset();
        initialized_ = false;
        setUp_ = false;
        return result;
    }

    // IComponent
    int32_t queryControllerClassId(uint8_t* classId) override
    {
        if (!classId)
            return kInvalidArgument;
        try {
            effect.controllerClassId().copyTo(classId);
        } catch (...) {
            return kResultFalse;
        }
        return kResultOk;
    }
    int32_t selectIoMode(int32_t) override { return kResultFalse; }
    int32_t countBuses(int32_t mediaType, int32_t direction) override { return busCount(mediaType, direction); }
    int32_t describeBus(int32_t mediaType, int32_t direction, int32_t index, BusInfo* info) override
    {
        if (!hasBus(mediaType, direction, index))
            return kInvalidArgument;
        if (!info)
            return kInvalidArgument;
        busRecord(mediaType, direction, index).describe(*info);
        return kResultOk;
    }
    int32_t describeRouting(RoutingInfo*, RoutingInfo*) override { return kNotImplemented; }
    int32_t setBusActive(int32_t mediaType, int32_t direction, int32_t index, bool state) override
    {
        if (!hasBus(mediaType, direction, index))
            return kInvalidArgument;
        busRecord(mediaType, direction, index).active = state;
        return kResultOk;
    }
    int32_t setComponentActive(bool state) override
    {
        if (!state) {
            active_.store(false, std::memory_order_relaxed);
            processing_ = false;
            return hookResult([&] { return effect.onDeactivate(); });
        }
        // A kernel needs the ramps of initialize and the rate of a set-up.
        if (!initialized_ || !setUp_ || isActive())
            return kResultFalse;
        const int32_t result = hookResult([&] { return effect.createKernel(); });
        if (result == kResultOk)
            active_.store(true, std::memory_order_relaxed);
        return result;
    }
    int32_t restoreState(IHostStream* stream) override
    {
        // Before initialize there are no ramps to load into: the state would be lost.
        if (!initialized_)
            return kResultFalse;
        return withStream(stream, [&](IO::IStream& s, IAttributeStore* a) { return effect.loadState(s, a); });
    }
    int32_t storeState(IHostStream* stream) override
    {
        if (!initialized_)
            return kResultFalse;
        return withStream(stream, [&](IO::IStream& s, IAttributeStore* a) { return effect.saveState(s, a); });
    }

    // MessageHandlerBase
    FUnknown* hostContext() override { return hostContext_.get(); }
    void sendMessage(const Message& message) override { peer.send(message.message()); }

    E& getEffect() { return effect; }
    IConnectionPoint* connectedPeer() const { return peer.peer(); }
    bool isInitialized() const { return initialized_; }
    bool isActive() const { return active_.load(std::memory_order_relaxed); }
    bool isProcessing() const { return processing_; }

protected:
    ComponentBaseAdapter() { effect.attachOwner(this, this); }

    // Wraps the host stream (and its attribute store, when it offers one) for one call.
    template <class F>
    int32_t withStream(IHostStream* stream, F&& hook)
    {
        try {
            InterfacePtr<IAttributeStore> attributes;
            if (auto source = InterfacePtr<IStreamAttributeSource>::query(stream))
                attributes = InterfacePtr<IAttributeStore>::share(source->attributes());
            IO::IBStreamWrapper wrapper = IO::IBStreamWrapper::sharing(stream);
            return hook(wrapper, attributes.get()) ? kResultOk : kResultFalse;
        } catch (...) {
            return kResultFalse;
        }
    }

    uint32_t addRefImpl() { return static_cast<uint32_t>(referenceCount.fetch_add(1) + 1); }
    uint32_t releaseImpl()
    {
        const int32_t left = referenceCount.fetch_sub(1) - 1;
        if (left == 0) {
            delete this;
            return 0;
        }
        return static_cast<uint32_t>(left);
    }

    InterfacePtr<FUnknown> hostContext_;
    PeerConnection peer;
    E effect;
    std::atomic<int32_t> referenceCount{1};
    // Life cycle, changed on the UI thread; the audio thread reads active_.
    bool initialized_ = false;
    bool setUp_ = false; // a set-up succeeded since initialize
    std::atomic<bool> active_{false};
    bool processing_ = false;
};

template <class E>
class AudioEffectAdapter : public ComponentBaseAdapter<E>,
                           public IAudioProcessor,
                           public IAudioPresentationLatency,
                           public IProcessContextRequirements,
                           public IUnitData,
                           public IProgramListData,
                           public IPrefetchableSupport {
    using Base = ComponentBaseAdapter<E>;

public:
    using ProcessEntry = void (*)(E&, ProcessData&);

    // The class list's creation function: the IAudioProcessor face with one reference,
    // or null when the object cannot be made.
    static FUnknown* createProcessorObject(void* /*context*/)
    {
        AudioEffectAdapter* adapter = nullptr;
        try {
            adapter = new (std::nothrow) AudioEffectAdapter();
            if (!adapter)
                return nullptr;
            adapter->effect.setProcessContextRequirements();
        } catch (...) {
            delete adapter;
            return nullptr;
        }
        return static_cast<IAudioProcessor*>(adapter);
    }

    static void processFloat(E& effect, ProcessData& data) { effect.template process<float>(data); }
    static void processDouble(E& effect, ProcessData& data) { effect.template process<double>(data); }

    // FUnknown, for every face.
    int32_t queryInterface(const IdBytes iid, void** obj) override
    {
        if (!obj)
            return kInvalidArgument;
        FUnknown* face = nullptr;
        if (FUID::equal(iid, IAudioProcessor::iid.data()))
            face = static_cast<IAudioProcessor*>(this);
        else if (FUID::equal(iid, IAudioPresentationLatency::iid.data()))
            face = static_cast<IAudioPresentationLatency*>(this);
        else if (FUID::equal(iid, IProcessContextRequirements::iid.data()))
            face = static_cast<IProcessContextRequirements*>(this);
        else if (FUID::equal(iid, IProgramListData::iid.data()))
            face = static_cast<IProgramListData*>(this);
        else if (FUID::equal(iid, FUnknown::iid.data()) || FUID::equal(iid, IConnectionPoint::iid.data()))
            face = static_cast<IConnectionPoint*>(this);
        else if (FUID::equal(iid, IPluginBase::iid.data()) || FUID::equal(iid, IComponent::iid.data()))
            face = static_cast<IComponent*>(this);
        if (!face)
            return kNoInterface; // out is left as it was
        face->addRef();
        *obj = face;
        return kResultOk;
    }
    uint32_t addRef() override { return this->addRefImpl(); }
    uint32_t release() override { return this->releaseImpl(); }

    // IAudioProcessor
    int32_t acceptBusArrangements(SpeakerArrangement* inputs, int32_t inputCount, SpeakerArrangement* outputs,
                                  int32_t outputCount) override
    {
        // An arrangement can only be applied to a declared bus, so more arrangements than
        // buses (or a missing array) are refused before the effect is asked.
        if (this->isActive())
            return kResultFalse; // the kernel was made for the current channels
        if ((inputCount > 0 && !inputs) || (outputCount > 0 && !outputs) ||
            inputCount > this->busCount(kAudio, kInput) || outputCount > this->busCount(kAudio, kOutput))
            return kResultFalse;
        try {
            Arrangements in(inputs, inputs + (inputCount > 0 ? inputCount : 0));
            Arrangements out(outputs, outputs + (outputCount > 0 ? outputCount : 0));
            if (!this->effect.checkBusArrangements(in, out))
                return kResultFalse;
            apply(kInput, in);
            apply(kOutput, out);
        } catch (...) {
            return kResultFalse;
        }
        return kResultOk;
    }
    int32_t busArrangement(int32_t direction, int32_t index, SpeakerArrangement* arrangement) override
    {
        if (!this->hasBus(kAudio, direction, index) || !arrangement)
            return kInvalidArgument;
        *arrangement = this->busRecord(kAudio, direction, index).arrangement;
        return kResultOk;
    }
    int32_t supportsSampleSize(int32_t symbolicSampleSize) override
    {
        return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultOk : kResultFalse;
    }
    uint32_t latencySamples() override { return this->effect.latencySamples; }
    int32_t configureProcessing(ProcessSetup* setup) override
    {
        // A set-up while active would leave the running kernel on the old rate; before
        // initialize there are no ramps to prepare.
        if (!this->initialized_ || this->isActive())
            return kResultFalse;
        // Every ramp length and coefficient divides by the rate: refuse one that is not a
        // finite positive number before anything changes.
        if (!setup || !(setup->sampleRate > 0.0 && setup->sampleRate <= std::numeric_limits<double>::max()))
            return kResultFalse;
        this->effect.processSetup = *setup;
        if (hookResult([&] { return this->effect.prepareProcessing(*setup); }) != kResultOk)
            return kResultFalse;
        processEntry = nullptr;
        this->setUp_ = false;
        if (setup->symbolicSampleSize == kSample32)
            processEntry = &AudioEffectAdapter::processFloat;
        else if (setup->symbolicSampleSize == kSample64)
            processEntry = &AudioEffectAdapter::processDouble;
        else
            return kResultFalse;
        this->setUp_ = true;
        return kResultOk;
    }
    int32_t setProcessingState(bool state) override
    {
        if (state && !this->isActive())
            return kResultFalse;
        this->processing_ = state;
        return kResultOk;
    }
    int32_t process(ProcessData* data) override
    {
        if (!data)
            return kResultOk;
        ScopedFlushToZero flushToZero;
        try {
            // Only an active processor has a kernel made for the current set-up.
            if (processEntry && this->isActive())
                processEntry(this->effect, *data);
            else if (data->symbolicSampleSize == kSample32)
                passThrough<float>(*data);
            else if (data->symbolicSampleSize == kSample64)
                passThrough<double>(*data);
        } catch (...) {
        }
        return kResultOk;
    }
    uint32_t tailSamples() override { return this->effect.tailSamples; }

    // IAudioPresentationLatency: nothing is stored.
    int32_t setPresentationLatency(int32_t, int32_t, uint32_t) override { return kResultOk; }

    // IProcessContextRequirements
    uint32_t processContextRequirements() override { return this->effect.processContextRequirements; }

    // IUnitData: not offered.
    int32_t supportsUnitData(int32_t) override { return kNotImplemented; }
    int32_t exportUnitData(int32_t, IHostStream*) override { return kNotImplemented; }
    int32_t importUnitData(int32_t, IHostStream*) override { return kNotImplemented; }

    // IProgramListData
    int32_t supportsProgramData(int32_t) override { return kResultOk; }
    int32_t exportProgramData(int32_t, int32_t, IHostStream*) override { return kResultFalse; }
    int32_t importProgramData(int32_t listId, int32_t programIndex, IHostStream* stream) override
    {
        if constexpr (std::is_base_of_v<ProgramListDataSupport, E>) {
            if (!this->initialized_)
                return kResultFalse;
            return this->withStream(stream, [&](IO::IStream& s, IAttributeStore*) {
                return static_cast<ProgramListDataSupport&>(this->effect).importProgram(listId, programIndex, s);
            });
        } else {
            return kResultFalse;
        }
    }

    // IPrefetchableSupport: not offered.
    int32_t prefetchableSupport(uint32_t*) override { return kNotImplemented; }

    ProcessEntry installedProcessEntry() const { return processEntry; }

private:
    AudioEffectAdapter() = default;

    void apply(int32_t direction, const Arrangements& arrangements)
    {
        for (size_t i = 0; i < arrangements.size(); ++i) {
            const int32_t index = static_cast<int32_t>(i);
            if (!this->hasBus(kAudio, direction, index))
                break;
            BusRecord& bus = this->busRecord(kAudio, direction, index);
            bus.arrangement = arrangements[i];
            bus.channelCount = channelCountOf(arrangements[i]);
        }
    }

    ProcessEntry processEntry = nullptr;
};

} // namespace LYR3::Processor
