/*
 * Declares calls a host makes on the audio side through virtual tables. Bus layout, sample size,
 * set-up and processing share IAudioProcessor, while presentation latency and context requirements
 * are interfaces of their own, each with its own iid.
 */
#pragma once
// The processor's audio interface and two small processor-side interfaces.
#include "framework/base/funknown.h"
#include "framework/interfaces/lyr3types.h"
#include "framework/interfaces/processdata.h"

namespace LYR3 {

// The trailing numbers are virtual table slots, the first three belonging to FUnknown. Moving or
// inserting a method shifts the later slots, and a caller built against the old order would reach
// the wrong method.
class IAudioProcessor : public FUnknown {
public:
    virtual int32_t acceptBusArrangements(SpeakerArrangement* inputs, int32_t inputCount,
                                          SpeakerArrangement* outputs, int32_t outputCount) = 0; // 3
    virtual int32_t busArrangement(int32_t direction, int32_t index, SpeakerArrangement* arrangement) = 0; // 4
    virtual int32_t supportsSampleSize(int32_t symbolicSampleSize) = 0; // 5
    virtual uint32_t latencySamples() = 0;                              // 6
    virtual int32_t configureProcessing(ProcessSetup* setup) = 0;       // 7
    virtual int32_t setProcessingState(bool state) = 0;                 // 8
    virtual int32_t process(ProcessData* data) = 0;                     // 9
    virtual uint32_t tailSamples() = 0;                                 // 10

    static const FUID iid;
};

class IAudioPresentationLatency : public FUnknown {
public:
    // Latency is given per bus, chosen by direction and index, and counted in samples.
    virtual int32_t setPresentationLatency(int32_t direction, int32_t busIndex, uint32_t latencySamples) = 0; // 3

    static const FUID iid;
};

class IProcessContextRequirements : public FUnknown {
public:
    virtual uint32_t processContextRequirements() = 0; // 3: kNeed* bits

    static const FUID iid;
};

} // namespace LYR3
