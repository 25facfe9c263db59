#pragma once
// Brisano's parameter ids, the processor's start values, the default step tables and the
// constants the kernel derives its values from. Processor, kernel, state and controller
// all address parameters by these numbers.
#include <cstdint>

#include "framework/dsp/notevalues.h"
#include "framework/state/legacyprogramchunk.h"

namespace Corvane::Lyr::Brisano {

// Globals.
constexpr uint32_t kBaseCutoffId = 0;
constexpr uint32_t kBaseResonanceId = 1;
constexpr uint32_t kPatternId = 2;
constexpr uint32_t kFilterTypeId = 3;
constexpr uint32_t kGlideId = 4;
constexpr uint32_t kOutputId = 5;
constexpr uint32_t kMixId = 6;
constexpr uint32_t kSyncRateId = 7;
constexpr uint32_t kSyncEnableId = 8;
constexpr uint32_t kBypassId = 265;
constexpr uint32_t kBandLocationId = 266;
constexpr uint32_t kFilterModeId = 267;
constexpr uint32_t kNumberOfStepsId = 268;
constexpr uint32_t kHardClipId = 269;
constexpr uint32_t kCutoffRandomnessId = 270;
constexpr uint32_t kResonanceRandomnessId = 271;
constexpr uint32_t kActualFrequencyId = 272;
constexpr uint32_t kActualResonanceId = 273;
constexpr uint32_t kLastParameterId = 273;

// Editor-only switches; never in the parameter container.
constexpr uint32_t kCopyStepsId = 100000;
constexpr uint32_t kPasteStepsId = 100001;

// Steps: 8 patterns of 16, in blocks of 32 ids per pattern.
constexpr int kPatternCount = 8;
constexpr int kStepCount = 16;
constexpr uint32_t kFirstStepId = 9;
constexpr uint32_t kLastStepId = 264;
constexpr uint32_t kPatternIdStride = 32;

constexpr uint32_t cutoffStepId(int pattern, int step)
{
    return kFirstStepId + kPatternIdStride * uint32_t(pattern) + uint32_t(step);
}
constexpr uint32_t resonanceStepId(int pattern, int step)
{
    return cutoffStepId(pattern, step) + kStepCount;
}

// The pattern units 'pa1 ' .. 'pa8 ': the third character counts the pattern.
constexpr int32_t patternUnitId(int pattern)
{
    return int32_t(LYR3::fourCharCode("pa1 ") + (uint32_t(pattern) << 8));
}

constexpr uint32_t kChunkId = LYR3::fourCharCode("BRSN");

// Process-context requirements: project time in quarter notes and tempo.
constexpr uint32_t kContextRequirements = 0x44;

// Processor start values of the globals (the step tables are below).
struct GlobalDefault {
    uint32_t id;
    double value;
};
// In the order initDefaults sets them (the steps come between 273 and 265).
inline constexpr GlobalDefault kProcessorGlobalDefaults[] = {
    {kBaseCutoffId, 0.322175},   {kBaseResonanceId, 0.909467}, {kPatternId, 0.0},
    {kFilterTypeId, 0.83871},    {kGlideId, 0.0},              {kOutputId, 1.0},
    {kMixId, 1.0},               {kSyncRateId, 0.12},          {kSyncEnableId, 1.0},
    {kNumberOfStepsId, 1.0},     {kHardClipId, 0.0},           {kCutoffRandomnessId, 0.0},
    {kResonanceRandomnessId, 0.0}, {kActualFrequencyId, 0.0},  {kActualResonanceId, 0.0},
};
inline constexpr GlobalDefault kProcessorTailDefaults[] = {
    {kBypassId, 0.0}, {kBandLocationId, 0.0}, {kFilterModeId, 0.0}};

// Start values of the steps, [pattern][step], as the nearest floats.
extern const float kDefaultCutoffSteps[kPatternCount][kStepCount];
extern const float kDefaultResonanceSteps[kPatternCount][kStepCount];

// Sync Rate's note values (the shared list texts kNoteValueNames): their lengths in
// quarter notes, triplets to ten decimals as the effect always had them.
extern const double kNoteValueLengths[kNoteValueCount];

// The curves of the modern cutoff and of the modern glide:
// ln(0.07930720145852324) / ln(0.5) and ln(0.09954977488744371) / ln(0.6).
constexpr double kBrisanoCurveExponent = 3.656404314554465;
constexpr double kBrisanoCurveExponent2 = 4.516409127574989;

} // namespace Corvane::Lyr::Brisano
