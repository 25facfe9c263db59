#pragma once
// Message ids and attribute keys exchanged between the two halves of an effect.
namespace LYR3::MessageIds {

constexpr const char* kOnSetProgramData = "OnSetProgramData";
constexpr const char* kDataPoints = "DataPoints";
constexpr const char* kData = "Data";
constexpr const char* kChannelCount = "ChannelCount";
constexpr const char* kUpdateLatencySamples = "UpdateLatencySamples";
constexpr const char* kUpdateTailSamples = "UpdateTailSamples";
constexpr const char* kSamples = "Samples";

} // namespace LYR3::MessageIds
