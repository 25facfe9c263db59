// The brief's example controller, plus hooks that record what the frame calls.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/controller/editcontroller.h"
#include "framework/controller/loadedvalues.h"
#include "framework/controller/paramgrouphandler.h"
#include "framework/controller/programdatalistener.h"
#include "framework/controller/unitinfosupport.h"
#include "framework/messages/messageids.h"
#include "framework/state/legacyprogramchunk.h"
#include "framework/state/programstatereader.h"

namespace ControllerTests {

using LYR3::Controller::Parameter;
using LYR3::Controller::ParameterContainer;

constexpr uint32_t kModeId = 0;
constexpr uint32_t kDepthId = 1;
constexpr uint32_t kBypassId = 2;
// Passed to readProgramState, so a legacy chunk must be written with the same four characters to
// be taken as this controller's.
constexpr uint32_t kChunkId = LYR3::fourCharCode("Tst1");

// What the hooks saw, shared by every example controller.
struct HookLog {
    // These add up over every ExampleController in the program, so a test that compares exact
    // counts starts from a fresh HookLog.
    int initParameters = 0, onInitialize = 0, onTerminate = 0, onConnect = 0, onDisconnect = 0;
    std::vector<int32_t> knobModes;
    std::vector<LYR3::ParamID> hostBegins, hostEnds;
    std::vector<std::string> viewNames;
    std::vector<uint32_t> channelCounts;
    // A borrowed pointer from the last component state load, null if that load had no attributes.
    // It is good for comparing, not for use after the load has returned.
    LYR3::IAttributeStore* lastAttributes = nullptr;
};

// initParameters builds the parameters and sets up the group, onInitialize attaches the group, and
// onTerminate detaches it. The hooks write to one static log, which a test can still read once the
// controller is gone.
class ExampleController : public LYR3::Controller::EditController<ExampleController> {
public:
    static inline HookLog log;
    // Static like the log: a flag set by one test stays set for later controllers until it is
    // cleared.
    static inline bool failInitParameters = false;
    static inline bool failOnInitialize = false;

    bool initParameters(const std::shared_ptr<ParameterContainer>& c) override {
        // Counted before the flag is tested, so a failing attempt shows up in the log too. Such an
        // attempt adds no parameter and leaves ui null and the group without set-up.
        ++log.initParameters;
        if (failInitParameters)
            return false;
        {
            Parameter p;
            p.setId(kModeId).setTitle("Mode").setShortTitle("Mode");
            p.setFlagBit0(true);
            p.setDefaultNormalizedValue(0);
            p.makeStringList({"A", "B", "C"});
            c->addParameter(std::move(p));
        }
        {
            Parameter p;
            p.setId(kDepthId).setTitle("Depth").setShortTitle("Depth").setUnits("bits");
            p.setFlagBit0(true);
            p.setDefaultNormalizedValue(0.5);
            p.makeRange(0, 24, 1);
            c->addParameter(std::move(p));
        }
        {
            Parameter p;
            p.setId(kBypassId).setTitle("Bypass");
            // Set on this parameter alone; Mode and Depth have only bit 0.
            p.setFlagBit16(true);
            p.setFlagBit0(true);
            p.setDefaultNormalizedValue(0);
            p.makeOnOff("off", "on");
            c->addParameter(std::move(p));
        }
        // These three parameters, ids 1000 to 1002, live in this vector and are not added to the
        // container.
        ui = std::make_shared<std::vector<Parameter>>();
        // Room for all three up front, so the elements do not move while the loop fills them.
        ui->reserve(3);
        for (uint32_t i = 0; i < 3; ++i) {
            Parameter& b = ui->emplace_back();
            b.setId(1000 + i).setTitle("UI Mode");
            b.setFlagBit0(true);
            b.makeOnOff("off", "on");
        }
        // Comes after Mode was added, since it is looked up by id, and pairs its three entries
        // with three on/off parameters. The group receives raw element pointers, so ui must not be
        // grown or replaced while the group uses them.
        group.setup(c->parameterById(kModeId), {&(*ui)[0], &(*ui)[1], &(*ui)[2]});
        return true;
    }
    bool onInitialize() override {
        ++log.onInitialize;
        // Relies on the group set-up done in initParameters.
        group.attach();
        Corvane::Lyr::registerLegacyProgramListDataMessageListener(messaging(), parameters(), componentHandler());
        // The lambda captures nothing, as the log is static. A message with this id but no such
        // attribute is ignored; one that has it adds an entry, repeats included.
        addMessageListener(LYR3::MessageIds::kChannelCount, [](const LYR3::Message& m) {
            if (const auto n = m.getUInt32(LYR3::MessageIds::kChannelCount))
                log.channelCounts.push_back(*n);
        });
        // Read last, so a failure asked for here comes after the group is attached and both
        // listeners are registered.
        return !failOnInitialize;
    }
    bool onTerminate() override {
        ++log.onTerminate;
        group.detach();
        return true;
    }
    // The legacy chunk of the processor first, the framework state record otherwise.
    bool loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore* attributes) override {
        // Recorded before anything is read, so it is set even when the load fails.
        log.lastAttributes = attributes;
        // The attempt to read a legacy chunk moves the stream, so its starting point is noted
        // first. It need not be 0: a state that begins at byte 16 is read again from byte 16.
        const LYR3::IO::StreamResult start = stream.tell();
        LYR3::ParameterValueMap values;
        if (LYR3::readProgramState(stream, kChunkId, kBypassId, SIZE_MAX, values)) {
            LYR3::Controller::applyLoadedValues(*parameters(), values);
            // Sent after the values are applied, so a host that reads parameters in response gets
            // the new ones.
            componentHandler().restartComponent(LYR3::kRestartParamValuesChanged);
            return true;
        }
        // A position that could not be read matters only here, once the legacy attempt has failed;
        // without it the second format cannot be tried from the right place.
        if (!start.ok() || !stream.seek(LYR3::IO::kSeekFromStart, start.value).ok())
            return false;
        return loadFrameworkStateRecord(stream);
    }
    void onConnect() override { ++log.onConnect; }
    void onDisconnect() override { ++log.onDisconnect; }
    void onHostBeginEdit(LYR3::ParamID id) override { log.hostBegins.push_back(id); }
    void onHostEndEdit(LYR3::ParamID id) override { log.hostEnds.push_back(id); }
    void onKnobModeChanged(int32_t mode) override { log.knobModes.push_back(mode); }
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override {
        // Logged before the base class decides, so names it has no view for are recorded as well.
        log.viewNames.emplace_back(name);
        return EditController::createView(name);
    }

    std::shared_ptr<std::vector<Parameter>> ui;
    Corvane::Lyr::ParamGroupHandler group;
};

// A controller with units: three under the root.
class UnitController : public LYR3::Controller::EditController<UnitController>,
                       public LYR3::Controller::UnitInfoSupport {
public:
    static inline std::vector<std::pair<int32_t, std::string>> applied;

    bool initParameters(const std::shared_ptr<ParameterContainer>& c) override {
        Parameter p;
        // Unit 100 is the one registerUnits adds as "Env"; the two numbers must stay equal for the
        // parameter to belong to it.
        p.setId(0).setTitle("Env Amount").setUnitId(100);
        p.setFlagBit0(true);
        p.makeRange(0, 100, 0);
        c->addParameter(std::move(p));
        return true;
    }
    bool registerUnits(LYR3::Controller::Unit& root) override {
        addUnit(root, 100, "Env");
        addUnit(root, 200, "Oscillator");
        addUnit(root, 300, "LFO");
        return true;
    }
};

// Units whose hooks answer something.
class ChoosyUnitController : public LYR3::Controller::EditController<ChoosyUnitController>,
                             public LYR3::Controller::UnitInfoSupport {
public:
    bool registerUnits(LYR3::Controller::Unit&) override { return false; }
    std::optional<int32_t> unitForBus(int32_t, int32_t, int32_t busIndex, int32_t) override {
        // Bus index 1 maps to unit 77 whatever the other arguments are; any other index has no
        // unit.
        return busIndex == 1 ? std::optional<int32_t>(77) : std::nullopt;
    }
    int32_t currentUnit() override { return 5; }
    // Accepts just the id that currentUnit reports, so a test can see both answers.
    bool chooseUnit(int32_t id) override { return id == 5; }
    bool applyUnitProgramData(int32_t, LYR3::IO::IBStreamWrapper& stream) override {
        // Starts at 0, so a read that delivers no byte is refused even if it reports success.
        char c = 0;
        return stream.read(LYR3::IO::StreamBuffer{1, &c}).ok() && c == 'u';
    }
};

// Every hook throws.
class ThrowingController : public LYR3::Controller::EditController<ThrowingController> {
public:
    // Marked noreturn so that hooks with a result type need no return statement, and static so
    // that lambdas without captures can call it.
    [[noreturn]] static void boom() { throw std::runtime_error("hook"); }
    // Does not throw itself: it leaves one parameter in the container whose three conversion
    // functions throw when called. A throw here would leave no parameter to try them on.
    bool initParameters(const std::shared_ptr<ParameterContainer>& c) override {
        Parameter p;
        p.setId(0);
        p.setToStringFunction([](double, LYR3::String128&) -> int32_t { boom(); });
        p.setFromStringFunction([](const char16_t*, double&) -> int32_t { boom(); });
        p.setToPlainFunction([](double) -> double { boom(); });
        c->addParameter(std::move(p));
        return true;
    }
    bool onInitialize() override { boom(); }
    bool onTerminate() override { boom(); }
    bool loadComponentState(LYR3::IO::IBStreamWrapper&, LYR3::IAttributeStore*) override { boom(); }
    bool loadState(LYR3::IO::IBStreamWrapper&, LYR3::IAttributeStore*) override { boom(); }
    void onConnect() override { boom(); }
    void onKnobModeChanged(int32_t) override { boom(); }
    void onHostBeginEdit(LYR3::ParamID) override { boom(); }
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView) override { boom(); }
    void updateLatencySamples(uint32_t) override { boom(); }
    int32_t queryExtraInterface(const LYR3::IdBytes, void**) override { boom(); }
};

} // namespace ControllerTests
