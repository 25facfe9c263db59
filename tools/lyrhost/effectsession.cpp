/*
 * Takes one processor through its life: create or adopt obtains it, both go through initialize,
 * start configures and activates it, and stop undoes whichever of these steps were reached. The
 * flags initialized_ and active_ record how far it got. Failures come back as false or an empty
 * pointer with a message in error. The text parsers turn command arguments into settings, and
 * OutputParameterLog sums up the output parameters gathered over many blocks.
 */
#include "tools/lyrhost/effectsession.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "framework/base/interfaceids.h"
#include "tools/hostobjects/processblock.h"

namespace LyrHost {

namespace {

// Accepts plain decimal digits that fit 32 bits; a sign, a space or trailing text fails. A text
// such as "12x" fails but still leaves 12 in out, so callers parse into a local first.
bool parseUnsigned(std::string_view text, uint32_t& out)
{
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && !text.empty();
}

bool parseNormalized(std::string_view text, double& out)
{
    const char* end = text.data() + text.size();
    double v = 0.0;
    const auto r = std::from_chars(text.data(), end, v);
    // The range test is written as a negation so that NaN, which from_chars can read, is refused
    // as well.
    if (r.ec != std::errc() || r.ptr != end || text.empty() || !(v >= 0.0 && v <= 1.0))
        return false;
    out = v;
    return true;
}

std::string hex(int32_t result)
{
    char text[16];
    // The cast prints a negative result as its 32-bit pattern: -1 becomes 0xFFFFFFFF.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
    return text;
}

} // namespace

bool parseParameterSetting(const std::string& text, ParameterSetting& out)
{
    const size_t eq = text.find('=');
    if (eq == std::string::npos)
        return false;
    // Filled in completely before it is copied, so out keeps its old value when either half is
    // bad.
    ParameterSetting s;
    if (!parseUnsigned(std::string_view(text).substr(0, eq), s.id) ||
        !parseNormalized(std::string_view(text).substr(eq + 1), s.value))
        return false;
    out = s;
    return true;
}

bool parseParameterSweep(const std::string& text, ParameterSweep& out)
{
    const size_t eq = text.find('=');
    // The colon is looked for from the equals sign on. In "3=0.25:1" they stand at 1 and 6, so the
    // middle part is the 4 characters "0.25" and the rest is "1".
    const size_t colon = text.find(':', eq == std::string::npos ? 0 : eq);
    if (eq == std::string::npos || colon == std::string::npos)
        return false;
    const std::string_view view(text);
    ParameterSweep s;
    if (!parseUnsigned(view.substr(0, eq), s.id) || !parseNormalized(view.substr(eq + 1, colon - eq - 1), s.from) ||
        !parseNormalized(view.substr(colon + 1), s.to))
        return false;
    out = s;
    return true;
}

bool parseCount(const std::string& text, int32_t limit, int32_t& out)
{
    uint32_t v = 0;
    if (!parseUnsigned(text, v) || v < 1 || v > uint32_t(limit))
        return false;
    out = int32_t(v);
    return true;
}

bool EffectSession::create(const Bundle& bundle, const std::string& effect, std::string& error)
{
    const int32_t index = bundle.findClass(kAudioModuleClass, effect);
    if (index < 0) {
        error = "the bundle has no effect called '" + effect + "'";
        return false;
    }
    int32_t result = 0;
    component_ = bundle.create<LYR3::IComponent>(bundle.classId(index), &result);
    if (!component_) {
        error = effect + ": the processor cannot be created (result " + hex(result) + ")";
        return false;
    }
    // Only the address is kept, for createController, so the bundle must outlive its use here.
    bundle_ = &bundle;
    return initialize(effect, error);
}

bool EffectSession::adopt(LYR3::FUnknown* object, const std::string& name, std::string& error)
{
    // Takes over the caller's reference at once, so it is released on every way out; component_
    // holds one of its own from the query.
    auto owned = LYR3::InterfacePtr<LYR3::FUnknown>::adopt(object);
    component_ = LYR3::InterfacePtr<LYR3::IComponent>::query(owned.get());
    if (!component_) {
        error = name + ": the processor cannot be created";
        return false;
    }
    bundle_ = nullptr;
    return initialize(name, error);
}

bool EffectSession::initialize(const std::string& effect, std::string& error)
{
    processor_ = LYR3::InterfacePtr<LYR3::IAudioProcessor>::query(component_.get());
    if (!processor_) {
        error = effect + ": the processor has no audio interface";
        // initialized_ is still false here, so stop only drops the pointers and does not call
        // terminate.
        stop();
        return false;
    }
    context_ = LYR3::Host::HostContext::make();
    const int32_t r = component_->initialize(context_.get());
    if (r != LYR3::kResultOk) {
        error = effect + ": initialize answered " + hex(r);
        stop();
        return false;
    }
    initialized_ = true;
    return true;
}

bool EffectSession::start(int32_t channels, double sampleRate, int32_t sampleSize, int32_t maxBlock,
                          std::string& error)
{
    if (channels < 1 || channels > 64) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    // Sets one bit per channel: 2 channels give (1 << 2) - 1 = 3. 64 is handled apart because
    // shifting a 64-bit value by 64 is undefined.
    LYR3::SpeakerArrangement arrangement = channels == 64 ? ~0ull : (1ull << channels) - 1;
    LYR3::SpeakerArrangement output = arrangement;
    if (processor_->acceptBusArrangements(&arrangement, 1, &output, 1) != LYR3::kResultOk) {
        error = "the effect does not accept " + std::to_string(channels) + " channel" + (channels == 1 ? "" : "s");
        return false;
    }
    if (processor_->supportsSampleSize(sampleSize) != LYR3::kResultOk) {
        error = std::string("the effect does not process ") + (sampleSize == LYR3::kSample64 ? "64" : "32") +
                "-bit samples";
        return false;
    }
    // The set-up has to reach the processor while it is inactive, hence before setComponentActive.
    LYR3::ProcessSetup setup{LYR3::kRealtime, sampleSize, maxBlock, sampleRate};
    if (const int32_t r = processor_->configureProcessing(&setup); r != LYR3::kResultOk) {
        error = "configureProcessing answered " + hex(r);
        return false;
    }
    if (const int32_t r = component_->setComponentActive(true); r != LYR3::kResultOk) {
        error = "activation answered " + hex(r);
        return false;
    }
    active_ = true;
    processor_->setProcessingState(true);
    // Remembered only after activation succeeded; apply shapes its block from these two.
    sampleSize_ = sampleSize;
    channels_ = channels;
    return true;
}

// Runs the steps of start and initialize backwards. Cleared flags and empty pointers make a
// repeated call do nothing, which the destructor relies on after an explicit stop. The context
// goes last because the component was initialised with it.
void EffectSession::stop()
{
    if (active_) {
        processor_->setProcessingState(false);
        component_->setComponentActive(false);
        active_ = false;
    }
    if (initialized_) {
        component_->terminate();
        initialized_ = false;
    }
    processor_.reset();
    component_.reset();
    context_.reset();
}

// Needs a successful start first: it uses the processor without a check and takes the channel
// count from there. Every setting becomes a point at sample offset 0.
void EffectSession::apply(const std::vector<ParameterSetting>& settings)
{
    LYR3::Host::ProcessBlock block(sampleSize_, channels_, channels_, 1);
    for (const ParameterSetting& s : settings)
        block.inputChanges().add(s.id, 0, s.value);
    block.beginBlock(0);
    processor_->process(&block.data());
}

LYR3::InterfacePtr<LYR3::IEditController> EffectSession::createController(std::string& error) const
{
    uint8_t id[16] = {};
    // An adopted processor has no bundle and so always ends here.
    if (!bundle_ || !component_ || component_->queryControllerClassId(id) != LYR3::kResultOk) {
        error = "the processor names no controller";
        return {};
    }
    int32_t result = 0;
    auto controller = bundle_->create<LYR3::IEditController>(Corvane::FUID::fromBytes(id), &result);
    if (!controller) {
        error = "the controller cannot be created (result " + hex(result) + ")";
        return {};
    }
    if (const int32_t r = controller->initialize(context_.get()); r != LYR3::kResultOk) {
        error = "the controller's initialize answered " + hex(r);
        return {};
    }
    // The session keeps no reference to the controller and stop does not touch it; the caller has
    // to terminate it.
    return controller;
}

void OutputParameterLog::collect(LYR3::Host::ParameterChanges& changes)
{
    for (int32_t q = 0; q < changes.parameterCount(); ++q) {
        LYR3::IParamValueQueue* queue = changes.parameterData(q);
        const int32_t points = queue ? queue->pointCount() : 0;
        int32_t offset = 0;
        double value = 0.0;
        // Points are in time order, so the last one holds the value at the block's end. A queue
        // that is empty or cannot be read adds nothing, not even to the count.
        if (points <= 0 || queue->readPoint(points - 1, &offset, &value) != LYR3::kResultOk)
            continue;
        const uint32_t id = queue->parameterId();
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        // Inserting before the first larger id keeps the entries sorted, which print relies on: a
        // new 5 goes between 2 and 9.
        if (it == entries_.end())
            it = entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), id,
                                                  [](uint32_t i, const Entry& e) { return i < e.id; }),
                                 Entry{id, 0, 0.0});
        // The count grows by all points although only the last is read: blocks with 3 and 2 points
        // give 5.
        it->count += points;
        it->last = value;
    }
}

void OutputParameterLog::print() const
{
    for (const Entry& e : entries_)
        std::printf("output id=%u count=%lld last=%.9g\n", static_cast<unsigned>(e.id), static_cast<long long>(e.count),
                    e.last);
}

} // namespace LyrHost
