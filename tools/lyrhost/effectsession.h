#pragma once
// One effect's processor driven the way a host drives it, for the commands that process
// audio or move state: created by class name from a bundle, initialised with a host
// context, given a bus arrangement and a set-up, and activated.
//
//   EffectSession session;
//   if (!session.create(bundle, "Quarnel", error) || !session.start(2, 44100.0, LYR3::kSample32, 256, error)) ...
//   session.processor()->process(&block.data());
//   session.stop();  // also done by the destructor; before the bundle closes

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/fuid.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/iaudioprocessor.h"
#include "framework/interfaces/icomponent.h"
#include "framework/interfaces/ieditcontroller.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/parameterchanges.h"
#include "tools/lyrhost/bundle.h"

namespace LyrHost {

// "ID=VALUE": a parameter id and a normalized value (0 to 1).
struct ParameterSetting {
    uint32_t id = 0;
    double value = 0.0;
};
bool parseParameterSetting(const std::string& text, ParameterSetting& out);
// "ID=FROM:TO": a parameter moving from one normalized value to another.
struct ParameterSweep {
    uint32_t id = 0;
    double from = 0.0;
    double to = 0.0;
};
bool parseParameterSweep(const std::string& text, ParameterSweep& out);
// A positive decimal integer of at most `limit`.
bool parseCount(const std::string& text, int32_t limit, int32_t& out);

class EffectSession {
public:
    EffectSession() = default;
    ~EffectSession() { stop(); }
    EffectSession(const EffectSession&) = delete;
    EffectSession& operator=(const EffectSession&) = delete;

    // Makes the processor of the audio module class called `effect` (ASCII case ignored)
    // and initialises it.
    bool create(const Bundle& bundle, const std::string& effect, std::string& error);
    // The same for a processor made outside any bundle (one reference, adopted; null
    // answers false); it has no controller.
    bool adopt(LYR3::FUnknown* object, const std::string& name, std::string& error);
    // Equal input and output arrangements of `channels` channels, the set-up, activation and
    // the processing state.
    bool start(int32_t channels, double sampleRate, int32_t sampleSize, int32_t maxBlock, std::string& error);
    // Deactivates, terminates and releases the processor.
    void stop();

    // A block of no samples that carries the settings: the processor takes them at once.
    void apply(const std::vector<ParameterSetting>& settings);

    // The processor's edit controller, made from the same bundle and initialised; empty
    // when the class gives none.
    LYR3::InterfacePtr<LYR3::IEditController> createController(std::string& error) const;

    LYR3::IComponent* component() const { return component_.get(); }
    LYR3::IAudioProcessor* processor() const { return processor_.get(); }
    LYR3::FUnknown* context() const { return context_.get(); }
    int32_t sampleSize() const { return sampleSize_; }
    int32_t channels() const { return channels_; }

private:
    bool initialize(const std::string& effect, std::string& error);

    const Bundle* bundle_ = nullptr;
    LYR3::InterfacePtr<LYR3::Host::HostContext> context_;
    LYR3::InterfacePtr<LYR3::IComponent> component_;
    LYR3::InterfacePtr<LYR3::IAudioProcessor> processor_;
    int32_t sampleSize_ = LYR3::kSample32;
    int32_t channels_ = 0;
    bool initialized_ = false;
    bool active_ = false;
};

// The count of points and the last value of every output parameter the host received.
class OutputParameterLog {
public:
    void collect(LYR3::Host::ParameterChanges& changes);
    // One line per id, in id order: "output id=ID count=N last=VALUE".
    void print() const;

private:
    struct Entry {
        uint32_t id;
        int64_t count;
        double last;
    };
    std::vector<Entry> entries_;
};

} // namespace LyrHost
