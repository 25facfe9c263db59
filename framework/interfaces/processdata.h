#pragma once
// Per-block records the host hands to process, and the event and parameter-change
// lists. Layouts not fixed by the bundle's contract are chosen by us.
#include <cstddef>
#include <cstdint>

#include "framework/base/funknown.h"
#include "framework/interfaces/lyr3types.h"

namespace LYR3 {

constexpr int32_t kRealtime = 0; // process modes
constexpr int32_t kPrefetch = 1;
constexpr int32_t kOffline = 2;

struct ProcessSetup {
    int32_t processMode;
    int32_t symbolicSampleSize; // kSample32 or kSample64
    int32_t maxSamplesPerBlock;
    double sampleRate;
};
static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, sampleRate) == 16);

// One bus of a block: channel pointers in the block's sample type.
struct AudioBusBuffers {
    int32_t channelCount;
    uint64_t silenceFlags; // bit c set: channel c is silent
    union {
        float** channels32;
        double** channels64;
    };
};
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, silenceFlags) == 8 &&
              offsetof(AudioBusBuffers, channels32) == 16);

// Transport information (layout chosen by us).
struct ProcessContext {
    // state bits
    static constexpr uint32_t kPlaying = 1u << 1;
    static constexpr uint32_t kCycleActive = 1u << 2;
    static constexpr uint32_t kRecording = 1u << 3;
    static constexpr uint32_t kSystemTimeValid = 1u << 8;
    static constexpr uint32_t kProjectTimeMusicValid = 1u << 9;
    static constexpr uint32_t kTempoValid = 1u << 10;
    static constexpr uint32_t kBarPositionValid = 1u << 11;
    static constexpr uint32_t kCycleValid = 1u << 12;
    static constexpr uint32_t kTimeSignatureValid = 1u << 13;
    static constexpr uint32_t kContinuousTimeValid = 1u << 17;

    uint32_t state;
    double sampleRate;
    int64_t projectTimeSamples;
    int64_t systemTime;           // nanoseconds
    int64_t continuousTimeSamples;
    double projectTimeMusic;      // quarter notes
    double barPositionMusic;      // quarter notes
    double cycleStartMusic;
    double cycleEndMusic;
    double tempo;                 // quarter notes per minute
    int32_t timeSigNumerator;
    int32_t timeSigDenominator;
    int32_t samplesToNextClock;
};
static_assert(sizeof(ProcessContext) == 96 && offsetof(ProcessContext, projectTimeSamples) == 16 &&
              offsetof(ProcessContext, projectTimeMusic) == 40 && offsetof(ProcessContext, tempo) == 72);

// Bits of IProcessContextRequirements::processContextRequirements.
constexpr uint32_t kNeedSystemTime = 1u << 0;
constexpr uint32_t kNeedContinuousTimeSamples = 1u << 1;
constexpr uint32_t kNeedProjectTimeMusic = 1u << 2;
constexpr uint32_t kNeedBarPositionMusic = 1u << 3;
constexpr uint32_t kNeedCycleMusic = 1u << 4;
constexpr uint32_t kNeedSamplesToNextClock = 1u << 5;
constexpr uint32_t kNeedTempo = 1u << 6;
constexpr uint32_t kNeedTimeSignature = 1u << 7;
constexpr uint32_t kNeedChord = 1u << 8;
constexpr uint32_t kNeedFrameRate = 1u << 9;
constexpr uint32_t kNeedTransportState = 1u << 10;

// Event record, 48 bytes: sample offset at 4, type at 18, note pitch at 26 and
// note-on velocity at 32 are relied on; the rest is chosen by us.
struct NoteOnEvent {
    int16_t channel;
    int16_t pitch;
    float tuning;   // cents
    float velocity; // 0 to 1; 0 acts as a note end
    int32_t length; // samples, 0 when unknown
    int32_t noteId; // -1 when none
};
struct NoteOffEvent {
    int16_t channel;
    int16_t pitch;
    float velocity;
    int32_t noteId;
    float tuning;
};
struct DataEvent {
    uint32_t size;
    uint32_t type;
    const uint8_t* bytes;
};

struct Event {
    static constexpr uint16_t kNoteOn = 0;
    static constexpr uint16_t kNoteOff = 1;
    static constexpr uint16_t kData = 2;

    static constexpr uint16_t kIsLive = 1; // flags

    int32_t busIndex;
    int32_t sampleOffset;
    double musicalPosition; // quarter notes
    uint16_t flags;
    uint16_t type;
    union {
        NoteOnEvent noteOn;
        NoteOffEvent noteOff;
        DataEvent data;
    };
};
static_assert(sizeof(Event) == 48);
static_assert(offsetof(Event, sampleOffset) == 4 && offsetof(Event, type) == 18 &&
              offsetof(Event, noteOn) == 24);
static_assert(offsetof(Event, noteOn) + offsetof(NoteOnEvent, pitch) == 26 &&
              offsetof(Event, noteOn) + offsetof(NoteOnEvent, velocity) == 32 &&
              offsetof(Event, noteOff) + offsetof(NoteOffEvent, pitch) == 26);

class IEventList : public FUnknown {
public:
    virtual int32_t eventCount() = 0;                        // 3
    virtual int32_t readEvent(int32_t index, Event* e) = 0;  // 4: kResultOk or kInvalidArgument
    virtual int32_t addEvent(const Event* e) = 0;            // 5

    static const FUID iid; // chosen by us
};

// The points of one parameter within a block.
class IParamValueQueue : public FUnknown {
public:
    virtual ParamID parameterId() = 0;                                                // 3
    virtual int32_t pointCount() = 0;                                                 // 4
    virtual int32_t readPoint(int32_t index, int32_t* sampleOffset, double* value) = 0; // 5
    // Appends a point and writes its index.
    virtual int32_t addPoint(int32_t sampleOffset, double value, int32_t* index) = 0; // 6

    static const FUID iid; // chosen by us
};

class IParameterChanges : public FUnknown {
public:
    virtual int32_t parameterCount() = 0;                      // 3
    virtual IParamValueQueue* parameterData(int32_t index) = 0; // 4: null outside 0..count-1
    // The queue of id, added when missing; writes its index. Null when none can be had.
    virtual IParamValueQueue* addParameterData(ParamID id, int32_t* index) = 0; // 5

    static const FUID iid; // chosen by us
};

// Layout chosen by us.
struct ProcessData {
    int32_t processMode;
    int32_t symbolicSampleSize;
    int32_t sampleCount;
    int32_t inputCount;  // audio input buses
    int32_t outputCount; // audio output buses
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};
static_assert(sizeof(ProcessData) == 80 && offsetof(ProcessData, inputs) == 24 &&
              offsetof(ProcessData, processContext) == 72);

} // namespace LYR3
