// The controller adapter driven through its host interfaces with the host objects.
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "framework/adapters/editcontrolleradapter.h"
#include "framework/interfaces/icomponent.h"
#include "framework/io/buffer.h"
#include "framework/io/memorystream.h"
#include "framework/state/frameworkstaterecord.h"
#include "framework/state/programstatewriter.h"
#include "tests/support/examplecontroller.h"
#include "tools/hostobjects/componenthandler.h"
#include "tools/hostobjects/hostcontext.h"
#include "tools/hostobjects/hostmemorystream.h"
#include "tools/hostobjects/hostmessage.h"

using namespace LYR3;
using namespace ControllerTests;
using LYR3::Controller::EditControllerAdapter;
using Call = LYR3::Host::RecordingComponentHandler::Call;
using Kind = LYR3::Host::RecordingComponentHandler::Kind;

namespace {

// Creates the adapter through its factory and casts back by way of IEditController, because
// FUnknown is reachable through several bases and a direct cast would be ambiguous. The caller
// owns the one reference and has to release it.
template <class C>
EditControllerAdapter<C>* make() {
    FUnknown* object = EditControllerAdapter<C>::createControllerObject(nullptr);
    EXPECT_NE(object, nullptr);
    return static_cast<EditControllerAdapter<C>*>(static_cast<IEditController*>(object));
}

// A peer that keeps the ids of the messages it receives.
class RecordingPeer
    : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>, QIM::Directly<IConnectionPoint>> {
public:
    static InterfacePtr<RecordingPeer> make() { return InterfacePtr<RecordingPeer>::adopt(new RecordingPeer); }
    // Answers success but stores no pointer, so the peer holds no reference that could keep the
    // adapter alive.
    int32_t connectPeer(IConnectionPoint*) override { return kResultOk; }
    int32_t disconnectPeer(IConnectionPoint*) override { return kResultOk; }
    int32_t receiveMessage(IHostMessage* m) override {
        ids.push_back(m ? m->messageId() : "<none>");
        return kResultOk;
    }
    std::vector<std::string> ids;
};

// Sets just the id; a test adds the attributes it needs through store(), or leaves them out to
// check how a missing one is handled.
InterfacePtr<Host::HostMessage> message(const char* id) {
    auto m = Host::HostMessage::make();
    m->setMessageId(id);
    return m;
}

// Copies the bytes, so a test can cut or change the result without touching the buffer. An empty
// buffer gives an empty vector.
std::vector<uint8_t> bytesOf(const Buffer<char>& b) {
    return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(b.data()),
                                reinterpret_cast<const uint8_t*>(b.data()) + b.size());
}

// Owns one adapter, created but not yet initialized, so that tests can also check calls made
// before initialize. Those that need a running controller call initialize() themselves.
struct AdapterFixture : ::testing::Test {
    AdapterFixture() {
        // The log and the failure switches are static and shared by the controllers of all tests.
        // They are reset before the adapter is made, or counts and failures from an earlier test
        // would carry over.
        ExampleController::log = {};
        ExampleController::failInitParameters = false;
        ExampleController::failOnInitialize = false;
        adapter = make<ExampleController>();
    }
    ~AdapterFixture() override {
        if (adapter) {
            // The count must reach zero here: any other answer means that the test or the adapter
            // kept a reference too many. The context and handler members are still alive at this
            // point.
            EXPECT_EQ(static_cast<IEditController*>(adapter)->release(), 0u);
        }
    }
    // The handler is attached after initialize and then cleared, so tests count from an empty list
    // whatever attaching may have recorded.
    void initialize() {
        ASSERT_EQ(adapter->initialize(context.get()), kResultOk);
        adapter->attachComponentHandler(handler.get());
        handler->clear();
    }
    // Gives the controller's own parameter, so a test can change it from the inside, as a user
    // edit would, and not through the host's slots.
    Controller::Parameter* param(ParamID id) { return adapter->controller().parameters()->parameterById(id); }
    // Flags are compared as a whole: a restart that combines the wanted flag with another one is
    // not counted.
    size_t restarts(int32_t flags) const {
        size_t n = 0;
        for (const Call& c : handler->calls())
            n += c.kind == Kind::Restart && c.flags == flags;
        return n;
    }

    // A plain pointer that stands for the one reference from make; the destructor gives it back.
    EditControllerAdapter<ExampleController>* adapter = nullptr;
    InterfacePtr<Host::HostContext> context = Host::HostContext::make();
    InterfacePtr<Host::RecordingComponentHandler> handler = Host::RecordingComponentHandler::make();
};

// Query-interface and reference counting

TEST_F(AdapterFixture, QueryInterfaceHandsOutTheControllerInterfaces) {
    struct Case {
        const FUID& iid;
        void* expected;
    };
    // The two pointers name different bases of the same object and can hold different addresses.
    // The table compares addresses, so each interface id must yield exactly the base it belongs
    // to, and FUnknown must yield the IConnectionPoint one.
    IConnectionPoint* cp = adapter;
    IEditController* ec = adapter;
    const Case cases[] = {{FUnknown::iid, cp},
                          {IConnectionPoint::iid, cp},
                          {IPluginBase::iid, ec},
                          {IEditController::iid, ec},
                          {IEditController2::iid, static_cast<IEditController2*>(adapter)},
                          {IEditControllerHostEditing::iid, static_cast<IEditControllerHostEditing*>(adapter)}};
    for (const Case& c : cases) {
        void* obj = nullptr;
        EXPECT_EQ(ec->queryInterface(c.iid, &obj), kResultOk) << c.iid.toString();
        EXPECT_EQ(obj, c.expected) << c.iid.toString();
        // The successful query took a reference, which raised the count from 1 to 2; giving it
        // back must leave the fixture's own.
        EXPECT_EQ(ec->release(), 1u);
    }
    for (const FUID* iid : {&IUnitInfo::iid, &IMidiMapping::iid, &INoteExpressionController::iid,
                            &INoteExpressionPhysicalUIMapping::iid, &IAutomationState::iid, &IComponent::iid}) {
        // Starts as a non-null value, so the check below proves that a refused query clears the
        // pointer and does not just leave it.
        void* obj = reinterpret_cast<void*>(1);
        EXPECT_EQ(ec->queryInterface(*iid, &obj), kNoInterface) << iid->toString();
        EXPECT_EQ(obj, nullptr);
    }
    EXPECT_EQ(ec->queryInterface(IEditController::iid, nullptr), kInvalidArgument);
}

// All the interfaces share one count. It starts at 1, goes to 2 and 3 through two different bases,
// and comes back to 1, the reference the fixture releases.
TEST_F(AdapterFixture, CountsReferencesAtomically) {
    IConnectionPoint* cp = adapter;
    EXPECT_EQ(cp->addRef(), 2u);
    EXPECT_EQ(static_cast<IEditController2*>(adapter)->addRef(), 3u);
    EXPECT_EQ(cp->release(), 2u);
    EXPECT_EQ(cp->release(), 1u);
}

TEST(EditControllerAdapter, LastReleaseDestroysAndCopiesOfTheHandlerGoQuiet) {
    auto handler = Host::RecordingComponentHandler::make();
    auto* adapter = make<ExampleController>();
    adapter->attachComponentHandler(handler.get());
    // This copy outlives the adapter. The test still holds the handler itself, so when the copy
    // later yields null, that comes from the adapter's end and not from a handler that is gone.
    const ComponentHandler copy = adapter->controller().componentHandler();
    EXPECT_EQ(copy.get(), handler.get());
    auto peer = RecordingPeer::make();
    adapter->connectPeer(peer.get());
    adapter->initialize(Host::HostContext::make().get());
    EXPECT_EQ(static_cast<IEditController*>(adapter)->release(), 0u);
    EXPECT_EQ(copy.get(), nullptr);
    // A restart through the cut-off copy answers failure and does not reach the handler.
    EXPECT_EQ(copy.restartComponent(4), kResultFalse);
}

// initialize and terminate

TEST_F(AdapterFixture, InitializeDeclaresAndTerminateDropsTheContext) {
    initialize();
    EXPECT_EQ(adapter->hostContext(), context.get());
    EXPECT_EQ(adapter->countParameters(), 3);
    EXPECT_EQ(ExampleController::log.onInitialize, 1);
    EXPECT_EQ(adapter->terminate(), kResultOk);
    EXPECT_EQ(ExampleController::log.onTerminate, 1);
    // The adapter lets go of the context at terminate, although the fixture still holds it.
    EXPECT_EQ(adapter->hostContext(), nullptr);
}

// Parameters are declared once in the life of the object, while onInitialize runs at each
// successful initialize: the log shows 1 against 2. Anything registered a second time would show
// up as a larger count of members or listeners.
TEST_F(AdapterFixture, InitializeAfterTerminateAddsNothingTwice) {
    initialize();
    ASSERT_EQ(adapter->terminate(), kResultOk);
    ASSERT_EQ(adapter->initialize(context.get()), kResultOk);
    auto& c = adapter->controller();
    EXPECT_EQ(ExampleController::log.initParameters, 1);
    EXPECT_EQ(ExampleController::log.onInitialize, 2);
    EXPECT_EQ(adapter->countParameters(), 3);
    EXPECT_EQ(c.group.members().size(), 3u);
    EXPECT_EQ(param(kModeId)->listeners().size(), 2u); // container and group, once each
    EXPECT_EQ((*c.ui)[0].listeners().size(), 1u);

    // The group follows again, and each message has one listener.
    param(kModeId)->setNormalizedValue(1.0);
    // The mode has two steps and so three entries: 0.0 selects entry 0, 0.5 entry 1 and 1.0 entry
    // 2.
    EXPECT_EQ((*c.ui)[2].normalizedValue(), 1.0);
    // Setting the mode may have recorded calls, so the list is emptied before restarts are
    // counted.
    handler->clear();
    auto latency = message(MessageIds::kUpdateLatencySamples);
    latency->store().setInteger(MessageIds::kSamples, 64);
    adapter->receiveMessage(latency.get());
    // Exactly one restart: a message listener added again by the second initialize would make it
    // two.
    EXPECT_EQ(restarts(kRestartLatencyChanged), 1u);
    auto program = message(MessageIds::kOnSetProgramData);
    const float values[] = {0.5f};
    program->store().setInteger(MessageIds::kDataPoints, 1);
    program->store().setBinary(MessageIds::kData, values, sizeof values);
    adapter->receiveMessage(program.get());
    EXPECT_EQ(restarts(kRestartParamValuesChanged), 1u);
    // The same constant is both the id of the message and the key of the attribute it carries.
    auto channels = message(MessageIds::kChannelCount);
    channels->store().setInteger(MessageIds::kChannelCount, 2);
    adapter->receiveMessage(channels.get());
    EXPECT_EQ(ExampleController::log.channelCounts, std::vector<uint32_t>{2});
}

// A declaration that fails makes initialize answer false before onInitialize is called, but the
// context stays set. The adapter does not count as initialized, so the next initialize may try
// again without a terminate in between.
TEST_F(AdapterFixture, FailingDeclarationAnswersFalseAndIsRetried) {
    ExampleController::failInitParameters = true;
    EXPECT_EQ(adapter->initialize(context.get()), kResultFalse);
    EXPECT_EQ(adapter->hostContext(), context.get());
    EXPECT_EQ(ExampleController::log.onInitialize, 0);
    ExampleController::failInitParameters = false;
    EXPECT_EQ(adapter->initialize(context.get()), kResultOk);
    EXPECT_EQ(adapter->countParameters(), 3);
    // A second initialize without terminate changes nothing.
    EXPECT_EQ(adapter->initialize(context.get()), kResultFalse);
    EXPECT_EQ(ExampleController::log.onInitialize, 1);
    ASSERT_EQ(adapter->terminate(), kResultOk);
    EXPECT_EQ(adapter->terminate(), kResultFalse); // not initialized
    // The parameters are already declared, so this failure comes from onInitialize itself: the
    // hook is called, the log goes to 2, and its refusal becomes the answer.
    ExampleController::failOnInitialize = true;
    EXPECT_EQ(adapter->initialize(context.get()), kResultFalse);
    EXPECT_EQ(ExampleController::log.onInitialize, 2);
}

// Parameter slots

TEST_F(AdapterFixture, DescribeParameterEdges) {
    initialize();
    ParameterInfo info;
    // Fills the record with a known pattern, so that the id still reading 0x5A5A5A5A proves that
    // the two refused calls wrote nothing to it. Valid indexes here are 0 to 2.
    std::memset(&info, 0x5A, sizeof info);
    EXPECT_EQ(adapter->describeParameter(-1, &info), kResultFalse);
    EXPECT_EQ(adapter->describeParameter(3, &info), kResultFalse);
    EXPECT_EQ(info.id, 0x5A5A5A5Au);
    EXPECT_EQ(adapter->describeParameter(0, nullptr), kInvalidArgument);
    ASSERT_EQ(adapter->describeParameter(1, &info), kResultOk);
    // Compares whole records, byte for byte, so the bytes after the end of a short text must match
    // as well. Index 1 gives the depth parameter.
    EXPECT_EQ(std::memcmp(&info, &param(kDepthId)->info(), sizeof info), 0);
    EXPECT_EQ(info.id, kDepthId);
    EXPECT_EQ(std::u16string(info.units), u"bits");
    EXPECT_EQ(info.defaultNormalizedValue, 0.5);
    EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate);
    ASSERT_EQ(adapter->describeParameter(0, &info), kResultOk);
    // Two steps mean three values, in line with the three entries of the mode.
    EXPECT_EQ(info.stepCount, 2);
    EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsList);
}

TEST_F(AdapterFixture, TextAndValueSlots) {
    initialize();
    adapter->controller().parameters()->addParameter(Controller::Parameter()); // id 0 exists: refused
    // A parameter with nothing but an id. Its text slots answer kNotImplemented, which tells it
    // apart from the unknown id 99, where the answer is kResultFalse.
    Controller::Parameter bare;
    bare.setId(50);
    adapter->controller().parameters()->addParameter(std::move(bare));

    String128 text{};
    EXPECT_EQ(adapter->parameterValueToText(99, 0.5, text), kResultFalse);
    EXPECT_EQ(adapter->parameterValueToText(50, 0.5, text), kNotImplemented);
    EXPECT_EQ(adapter->parameterValueToText(kDepthId, 0.5, nullptr), kInvalidArgument);
    // The depth numbers in this test fit a span of 24: 0.5 gives 12.0 and 6 gives 6 / 24 = 0.25.
    // The text "30" would lie at 1.25 and is refused.
    EXPECT_EQ(adapter->parameterValueToText(kDepthId, 0.5, text), kResultOk);
    EXPECT_EQ(std::u16string(text), u"12.0");
    // Exactly half counts as on for the two-state bypass.
    EXPECT_EQ(adapter->parameterValueToText(kBypassId, 0.5, text), kResultOk);
    EXPECT_EQ(std::u16string(text), u"on");

    // A value outside 0 to 1, so that a write by any of the refused calls would be seen in the
    // check that follows them.
    double x = -1;
    EXPECT_EQ(adapter->parameterTextToValue(99, u"1", &x), kResultFalse);
    EXPECT_EQ(adapter->parameterTextToValue(50, u"1", &x), kNotImplemented);
    EXPECT_EQ(adapter->parameterTextToValue(kDepthId, u"6", nullptr), kInvalidArgument);
    EXPECT_EQ(adapter->parameterTextToValue(kDepthId, nullptr, &x), kResultFalse);
    EXPECT_EQ(adapter->parameterTextToValue(kDepthId, u"30", &x), kResultFalse);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(adapter->parameterTextToValue(kDepthId, u"6", &x), kResultOk);
    EXPECT_EQ(x, 0.25);

    // These slots return a plain double and have no result code, so an unknown id answers 0.0,
    // which a host cannot tell from a real zero.
    EXPECT_EQ(adapter->normalizedToPlain(99, 0.5), 0.0);
    EXPECT_EQ(adapter->normalizedToPlain(kDepthId, 0.5), 12.0);
    EXPECT_EQ(adapter->plainToNormalized(99, 6), 0.0);
    EXPECT_EQ(adapter->plainToNormalized(kDepthId, 6), 0.25);
    // The bare parameter hands the plain value back as it came, with no limit to 0 to 1.
    EXPECT_EQ(adapter->plainToNormalized(50, 6), 6.0);
    EXPECT_EQ(adapter->parameterNormalizedValue(99), 0.0);
    EXPECT_EQ(adapter->parameterNormalizedValue(kDepthId), 0.5);
}

// A value from the host must reach the parameter and its listeners but not return as an edit, or
// the host would see its own change as one made by the user.
TEST_F(AdapterFixture, HostSetValueReachesListenersButNoEditGoesBack) {
    initialize();
    EXPECT_EQ(adapter->setParameterNormalizedValue(99, 0.5), kResultFalse);
    EXPECT_EQ(adapter->setParameterNormalizedValue(kModeId, 0.5), kResultOk);
    EXPECT_EQ(adapter->parameterNormalizedValue(kModeId), 0.5);
    EXPECT_EQ((*adapter->controller().ui)[1].normalizedValue(), 1.0);
    // Restart calls are allowed here, and an empty list passes too; the check rules out begin,
    // perform and end.
    for (const Call& c : handler->calls())
        EXPECT_EQ(c.kind, Kind::Restart);
}

TEST_F(AdapterFixture, UserEditReachesTheAttachedHandler) {
    initialize();
    Controller::Parameter* depth = param(kDepthId);
    depth->startEdit();
    depth->setNormalizedValue(0.75);
    depth->finishEdit();
    // Begin and end carry the value 0; the new value travels in the perform call alone. The order
    // matters, since the lists are compared element by element.
    const std::vector<Call> expected = {{Kind::BeginEdit, kDepthId, 0, 0},
                                        {Kind::PerformEdit, kDepthId, 0.75, 0},
                                        {Kind::EndEdit, kDepthId, 0, 0}};
    EXPECT_EQ(handler->calls(), expected);
    // A handler attached later is the one reached.
    auto other = Host::RecordingComponentHandler::make();
    adapter->attachComponentHandler(other.get());
    depth->startEdit();
    depth->finishEdit();
    // A begin and an end, with no value set between them. The first handler stays at its three
    // calls, so attaching replaces the old handler and does not add to it.
    EXPECT_EQ(other->calls().size(), 2u);
    EXPECT_EQ(handler->calls().size(), 3u);
    // Null detaches the handler: the parameter can still be edited, but the calls reach nobody.
    adapter->attachComponentHandler(nullptr);
    depth->startEdit();
    depth->finishEdit();
    EXPECT_EQ(other->calls().size(), 2u);
}

TEST_F(AdapterFixture, KnobModeHostEditingAndHelp) {
    initialize();
    // The hook hears of changes only. Choosing 0 on a new controller and choosing 2 a second time
    // both answer kResultOk without a call, so the log holds a single 2.
    EXPECT_EQ(adapter->selectKnobMode(0), kResultOk);
    EXPECT_EQ(adapter->selectKnobMode(2), kResultOk);
    EXPECT_EQ(adapter->selectKnobMode(2), kResultOk);
    EXPECT_EQ(ExampleController::log.knobModes, std::vector<int32_t>{2});
    EXPECT_EQ(adapter->controller().knobMode(), 2);
    EXPECT_EQ(adapter->openHelp(false), kNotImplemented);
    EXPECT_EQ(adapter->openAboutBox(true), kNotImplemented);
    // The ids are handed to the hooks as they come: 7 and 8 are not declared parameters, and the
    // end need not match the begin.
    EXPECT_EQ(adapter->hostBeginsEdit(7), kResultOk);
    EXPECT_EQ(adapter->hostEndsEdit(8), kResultOk);
    EXPECT_EQ(ExampleController::log.hostBegins, std::vector<ParamID>{7});
    EXPECT_EQ(ExampleController::log.hostEnds, std::vector<ParamID>{8});
}

TEST_F(AdapterFixture, CreateViewPassesTheNameAndAnswersNoViewYet) {
    initialize();
    EXPECT_EQ(adapter->createView("editor"), nullptr);
    EXPECT_EQ(adapter->createView("Editor"), nullptr);
    EXPECT_EQ(adapter->createView(nullptr), nullptr);
    // Two names for three calls: a null name answers no view without reaching the hook. The
    // spelling is passed on as given, capitals included.
    EXPECT_EQ(ExampleController::log.viewNames, (std::vector<std::string>{"editor", "Editor"}));
}

TEST_F(AdapterFixture, SubObjectsWithoutUnitsAnswerNotImplemented) {
    UnitRecord record{};
    ProgramListRecord list{};
    String128 text{};
    // Checked again further down: a call that is not implemented must leave its output alone.
    int32_t unit = 9;
    EXPECT_EQ(adapter->unitCount(), 0);
    EXPECT_EQ(adapter->unitRecordAt(0, &record), kNotImplemented);
    EXPECT_EQ(adapter->programListCount(), 0);
    EXPECT_EQ(adapter->programListRecordAt(0, &list), kNotImplemented);
    EXPECT_EQ(adapter->programNameAt(0, 0, text), kNotImplemented);
    EXPECT_EQ(adapter->programAttribute(0, 0, "x", text), kNotImplemented);
    EXPECT_EQ(adapter->offersPitchNames(0, 0), kNotImplemented);
    EXPECT_EQ(adapter->pitchName(0, 0, 60, text), kNotImplemented);
    EXPECT_EQ(adapter->currentUnit(), 0);
    EXPECT_EQ(adapter->chooseUnit(0), kNotImplemented);
    EXPECT_EQ(adapter->unitForBus(0, 0, 0, 0, &unit), kNotImplemented);
    // The null stream is not reported as a bad argument, because a controller without units
    // answers kNotImplemented before that matters. The null records passed further down behave the
    // same way.
    EXPECT_EQ(adapter->applyUnitProgramData(0, -1, nullptr), kNotImplemented);
    EXPECT_EQ(unit, 9);
    ParamID id = 0;
    EXPECT_EQ(adapter->midiControllerAssignment(0, 0, 7, &id), kNotImplemented);
    EXPECT_EQ(adapter->noteExpressionCount(0, 0), 0);
    EXPECT_EQ(adapter->describeNoteExpression(0, 0, 0, nullptr), kNotImplemented);
    EXPECT_EQ(adapter->noteExpressionValueToText(0, 0, 0, 0.5, text), kNotImplemented);
    double v = 0;
    EXPECT_EQ(adapter->noteExpressionTextToValue(0, 0, 0, u"1", &v), kNotImplemented);
    EXPECT_EQ(adapter->physicalUIMapping(0, 0, nullptr), kNotImplemented);
    EXPECT_EQ(adapter->setAutomationState(1), kNotImplemented);
}

// Connection and messages

TEST_F(AdapterFixture, ConnectionEdges) {
    auto peer = RecordingPeer::make();
    auto stranger = RecordingPeer::make();
    EXPECT_EQ(adapter->connectPeer(peer.get()), kInternalError); // before initialize
    EXPECT_EQ(adapter->connectedPeer(), nullptr);
    initialize();
    // Disconnecting null with nothing connected succeeds and still calls the hook, which is why
    // the later real disconnect brings the count to 2.
    EXPECT_EQ(adapter->disconnectPeer(nullptr), kResultOk);
    EXPECT_EQ(ExampleController::log.onDisconnect, 1);
    EXPECT_EQ(adapter->connectPeer(nullptr), kInternalError);
    EXPECT_EQ(adapter->connectPeer(peer.get()), kResultOk);
    // One peer at a time: the second is refused and the first stays. The hook count of 1 shows
    // that neither this call nor the null one before it got that far.
    EXPECT_EQ(adapter->connectPeer(stranger.get()), kInternalError);
    EXPECT_EQ(ExampleController::log.onConnect, 1);
    // Only the connected peer can be disconnected, so a stranger changes nothing.
    EXPECT_EQ(adapter->disconnectPeer(stranger.get()), kInvalidArgument);
    EXPECT_EQ(adapter->connectedPeer(), peer.get());

    adapter->controller().messaging().send("Hello", [](const Message&) {});
    EXPECT_EQ(peer->ids, std::vector<std::string>{"Hello"});
    EXPECT_EQ(adapter->disconnectPeer(peer.get()), kResultOk);
    EXPECT_EQ(ExampleController::log.onDisconnect, 2);
    // With no peer the message is dropped quietly, and the old peer's list does not grow.
    adapter->controller().messaging().send("Lost", [](const Message&) {});
    EXPECT_EQ(peer->ids.size(), 1u);
    EXPECT_EQ(adapter->connectPeer(peer.get()), kResultOk);
}

TEST_F(AdapterFixture, LatencyAndTailMessages) {
    initialize();
    struct Case {
        const char* id;
        std::optional<int64_t> samples;
        size_t latencyRestarts;
    };
    // A latency has to fit in 32 unsigned bits: 4294967295 is the largest accepted and 1 << 32 the
    // first refused. Cut to 32 bits, the latter would read as 0 and pass for a real latency. A
    // missing count is ignored too, and a tail message asks for no restart.
    const Case cases[] = {{MessageIds::kUpdateLatencySamples, -1, 0},
                          {MessageIds::kUpdateLatencySamples, int64_t(1) << 32, 0},
                          {MessageIds::kUpdateLatencySamples, std::nullopt, 0},
                          {MessageIds::kUpdateLatencySamples, 512, 1},
                          {MessageIds::kUpdateLatencySamples, 4294967295, 1},
                          {MessageIds::kUpdateTailSamples, 512, 0}};
    for (const Case& c : cases) {
        handler->clear();
        auto m = message(c.id);
        if (c.samples)
            m->store().setInteger(MessageIds::kSamples, *c.samples);
        EXPECT_EQ(adapter->receiveMessage(m.get()), kResultOk);
        EXPECT_EQ(restarts(kRestartLatencyChanged), c.latencyRestarts) << c.id << " " << c.samples.value_or(-99);
        // The total equals the expected latency restarts, so no other kind of call slipped in.
        EXPECT_EQ(handler->calls().size(), c.latencyRestarts);
    }
    EXPECT_EQ(adapter->receiveMessage(nullptr), kResultOk);
}

TEST_F(AdapterFixture, ProgramDataSetsWhatDataHolds) {
    initialize();
    struct Case {
        std::optional<int64_t> points;
        std::vector<float> data;
        // Kept apart from an empty data vector, so that a row can leave the attribute out
        // altogether.
        bool hasData;
        std::vector<double> expected; // values of ids 0, 1, 2 afterwards
        size_t restarts;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The defaults are 0, 0.5 and 0. The smaller of the point count and the number of floats
    // decides how many parameters are set; the others keep their values. A message whose count is
    // missing or out of range, or that has no data, is dropped whole and asks for no restart.
    const Case cases[] = {
        {3, {1.0f, 0.25f, 1.0f}, true, {1.0, 0.25, 1.0}, 1},
        {9, {0.5f, 0.75f}, true, {0.5, 0.75, 0.0}, 1},   // fewer floats than points: no read past the end
        {1, {0.5f, 0.75f, 1.0f}, true, {0.5, 0.5, 0.0}, 1}, // fewer points than floats
        {2, {-3.0f, nan}, true, {0.0, 0.5, 0.0}, 1},       // limited to 0..1, NaN to the default
        {std::nullopt, {1.0f}, true, {0.0, 0.5, 0.0}, 0},
        {-1, {1.0f}, true, {0.0, 0.5, 0.0}, 0},
        {int64_t(1) << 32, {1.0f}, true, {0.0, 0.5, 0.0}, 0},
        {1, {}, false, {0.0, 0.5, 0.0}, 0},
    };
    for (const Case& c : cases) {
        // Puts the defaults back so that no row depends on the one before. This comes before the
        // clear, because setting values may record calls of its own.
        for (ParamID id = 0; id < 3; ++id)
            param(id)->setNormalizedValue(param(id)->defaultNormalizedValue());
        handler->clear();
        auto m = message(MessageIds::kOnSetProgramData);
        if (c.points)
            m->store().setInteger(MessageIds::kDataPoints, *c.points);
        if (c.hasData)
            m->store().setBinary(MessageIds::kData, c.data.data(), uint32_t(c.data.size() * sizeof(float)));
        adapter->receiveMessage(m.get());
        for (ParamID id = 0; id < 3; ++id)
            EXPECT_EQ(param(id)->normalizedValue(), c.expected[id]) << c.points.value_or(-99) << " id " << id;
        // One restart covers the whole set of values, not one for each parameter.
        EXPECT_EQ(restarts(kRestartParamValuesChanged), c.restarts);
        for (const Call& call : handler->calls())
            EXPECT_EQ(call.kind, Kind::Restart); // values set this way are never edits
    }
}

// The adapter must look the handler up when the message arrives: at initialize there was none to
// remember.
TEST(EditControllerAdapter, ProgramDataRestartReachesAHandlerAttachedAfterInitialize) {
    auto* adapter = make<ExampleController>();
    adapter->initialize(Host::HostContext::make().get());
    auto handler = Host::RecordingComponentHandler::make();
    adapter->attachComponentHandler(handler.get());
    auto m = message(MessageIds::kOnSetProgramData);
    const float values[] = {0.5f};
    m->store().setInteger(MessageIds::kDataPoints, 1);
    m->store().setBinary(MessageIds::kData, values, sizeof values);
    adapter->receiveMessage(m.get());
    EXPECT_EQ(handler->count(Kind::Restart), 1u);
    static_cast<IEditController*>(adapter)->release();
}

// State

TEST_F(AdapterFixture, ComponentStateFromTheProcessorsSavedStream) {
    initialize();
    Buffer<char> saved;
    IO::MemoryStream out(saved);
    // The bytes come from the processor side's own writer, so writer and reader are checked
    // against each other. All three values differ from the defaults, so one that was not restored
    // would show.
    ASSERT_TRUE(Processor::writeProgramState(out, nullptr, {{kModeId, 1.0}, {kDepthId, 0.25}, {kBypassId, 1.0}},
                                             kChunkId, kBypassId));
    // The second argument gives the stream attributes; the controller must be handed this very
    // object, as the pointer comparison below checks.
    auto stream = Host::HostMemoryStream::withBytes(bytesOf(saved), true);
    EXPECT_EQ(adapter->restoreComponentState(stream.get()), kResultOk);
    EXPECT_EQ(param(kModeId)->normalizedValue(), 1.0);
    EXPECT_EQ(param(kDepthId)->normalizedValue(), 0.25);
    EXPECT_EQ(param(kBypassId)->normalizedValue(), 1.0);
    EXPECT_EQ((*adapter->controller().ui)[2].normalizedValue(), 1.0);
    EXPECT_EQ(ExampleController::log.lastAttributes, stream->attributes());
    // Three parameters changed, but the host is asked just once to read the values again.
    EXPECT_EQ(restarts(kRestartParamValuesChanged), 1u);
    for (const Call& c : handler->calls())
        EXPECT_EQ(c.kind, Kind::Restart);
}

TEST_F(AdapterFixture, ComponentStateFallsBackToTheFrameworkRecord) {
    initialize();
    Buffer<char> saved;
    IO::MemoryStream out(saved);
    // One list covers several rules: id 77 is not declared and is skipped without failing the
    // rest, depth appears twice, and the mode value lies above the range.
    const std::vector<std::pair<uint32_t, double>> pairs = {{kDepthId, 0.1}, {77, 0.9}, {kDepthId, 0.75}, {kModeId, 2.0}};
    ASSERT_TRUE(writeFrameworkStateRecord(out, pairs));
    auto stream = Host::HostMemoryStream::withBytes(bytesOf(saved));
    EXPECT_EQ(adapter->restoreComponentState(stream.get()), kResultOk);
    EXPECT_EQ(param(kDepthId)->normalizedValue(), 0.75); // the last pair of an id wins
    EXPECT_EQ(param(kModeId)->normalizedValue(), 1.0);   // limited to 1
    // This stream was made without attributes, and the controller is told so with a null pointer.
    EXPECT_EQ(ExampleController::log.lastAttributes, nullptr);
    EXPECT_EQ(restarts(kRestartParamValuesChanged), 1u);
}

TEST_F(AdapterFixture, BadComponentStateChangesNothing) {
    initialize();
    Buffer<char> saved;
    IO::MemoryStream out(saved);
    // Both values differ from the defaults 0.5 and 0.0. A reader that set parameters while still
    // reading would leave one of them changed when it met the missing end.
    ASSERT_TRUE(writeFrameworkStateRecord(out, std::vector<std::pair<uint32_t, double>>{{kDepthId, 0.1}, {kModeId, 1.0}}));
    std::vector<uint8_t> truncated = bytesOf(saved);
    truncated.resize(truncated.size() - 4); // the count promises more than the stream holds
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {{"truncated record", truncated},
                          {"empty", {}},
                          {"garbage", {'x', 'y', 'z', 'w', 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    for (const Case& c : cases) {
        auto stream = Host::HostMemoryStream::withBytes(c.bytes);
        EXPECT_EQ(adapter->restoreComponentState(stream.get()), kResultFalse) << c.what;
        EXPECT_EQ(param(kDepthId)->normalizedValue(), 0.5) << c.what;
        EXPECT_EQ(param(kModeId)->normalizedValue(), 0.0) << c.what;
    }
    EXPECT_EQ(adapter->restoreComponentState(nullptr), kResultFalse);
    // The bytes are the complete record, so the failing reads alone cause the refusal.
    auto failing = Host::HostMemoryStream::withBytes(bytesOf(saved));
    failing->setFailReads(true);
    EXPECT_EQ(adapter->restoreComponentState(failing.get()), kResultFalse);
    // Holds for all the refused streams together: not even a restart was asked for.
    EXPECT_TRUE(handler->calls().empty());
}

// A controller that keeps no state of its own succeeds without touching the stream, so null is
// accepted here, while restoreComponentState refuses it.
TEST_F(AdapterFixture, ControllerStateDefaultsReadAndWriteNothing) {
    initialize();
    auto stream = Host::HostMemoryStream::make(true);
    EXPECT_EQ(adapter->storeState(stream.get()), kResultOk);
    EXPECT_TRUE(stream->bytes().empty());
    EXPECT_EQ(adapter->restoreState(stream.get()), kResultOk);
    EXPECT_EQ(adapter->restoreState(nullptr), kResultOk);
}

// Units

TEST(EditControllerAdapterUnits, UnitInfoIsHandedOutAndAnswersFromTheUnitList) {
    auto* adapter = make<UnitController>();
    IEditController* ec = adapter;
    // The context is a temporary, and the test holds no reference to it after this statement.
    ASSERT_EQ(ec->initialize(Host::HostContext::make().get()), kResultOk);
    void* obj = nullptr;
    // The query adds a second reference, given back through units at the end before the last
    // release can reach zero.
    ASSERT_EQ(ec->queryInterface(IUnitInfo::iid, &obj), kResultOk);
    auto* units = static_cast<IUnitInfo*>(obj);
    EXPECT_EQ(units, static_cast<IUnitInfo*>(adapter));
    // The root at index 0 and three more. The root's parent is -1, while unit 100 hangs under the
    // root with parent 0.
    EXPECT_EQ(units->unitCount(), 4);
    UnitRecord r;
    ASSERT_EQ(units->unitRecordAt(0, &r), kResultOk);
    EXPECT_EQ(r.id, 0);
    EXPECT_EQ(r.parentUnitId, -1);
    EXPECT_EQ(std::u16string(r.name), u"Root");
    EXPECT_EQ(r.programListId, -1);
    ASSERT_EQ(units->unitRecordAt(1, &r), kResultOk);
    EXPECT_EQ(r.id, 100);
    EXPECT_EQ(r.parentUnitId, 0);
    ASSERT_EQ(units->unitRecordAt(3, &r), kResultOk);
    EXPECT_EQ(std::u16string(r.name), u"LFO");
    EXPECT_EQ(units->unitRecordAt(4, &r), kResultFalse);
    EXPECT_EQ(units->unitRecordAt(-1, &r), kResultFalse);
    // Still the id of the unit at index 3, the last good answer: the calls with 4 and -1 left the
    // record alone.
    EXPECT_EQ(r.id, 300); // untouched
    EXPECT_EQ(units->unitRecordAt(0, nullptr), kInvalidArgument);
    EXPECT_EQ(units->programListCount(), 0);
    ProgramListRecord list{};
    EXPECT_EQ(units->programListRecordAt(0, &list), kNotImplemented);
    EXPECT_EQ(units->currentUnit(), 0);
    // With units in place, a request that nothing handles answers kResultFalse, where a controller
    // without units answers kNotImplemented. The output stays untouched either way.
    EXPECT_EQ(units->chooseUnit(100), kResultFalse);
    int32_t unit = 42;
    EXPECT_EQ(units->unitForBus(0, 0, 0, 0, &unit), kResultFalse);
    EXPECT_EQ(unit, 42);
    auto stream = Host::HostMemoryStream::make();
    // The second argument tells the two answers apart: index 0 is an invalid argument, while -1
    // gets as far as an ordinary refusal.
    EXPECT_EQ(units->applyUnitProgramData(100, 0, stream.get()), kInvalidArgument);
    EXPECT_EQ(units->applyUnitProgramData(100, -1, stream.get()), kResultFalse);
    ParameterInfo info;
    ASSERT_EQ(ec->describeParameter(0, &info), kResultOk);
    EXPECT_EQ(info.unitId, 100);
    // A second initialize keeps the one unit list.
    ec->terminate();
    // Null is accepted as a context. The list must still hold 4 units and not gain a second set.
    ec->initialize(nullptr);
    EXPECT_EQ(units->unitCount(), 4);
    units->release();
    EXPECT_EQ(ec->release(), 0u);
}

TEST(EditControllerAdapterUnits, HooksDecideAndRefusedRegistrationKeepsTheList) {
    auto* adapter = make<ChoosyUnitController>();
    ASSERT_EQ(adapter->initialize(nullptr), kResultOk);
    // No units are listed, yet the calls below succeed: the answers come from the controller's
    // hooks and do not depend on the list.
    EXPECT_EQ(adapter->unitCount(), 0);
    EXPECT_EQ(adapter->currentUnit(), 5);
    EXPECT_EQ(adapter->chooseUnit(5), kResultOk);
    // The hook can turn down a single unit, and its refusal reaches the host as kResultFalse.
    EXPECT_EQ(adapter->chooseUnit(6), kResultFalse);
    int32_t unit = 0;
    EXPECT_EQ(adapter->unitForBus(0, 0, 1, 0, &unit), kResultOk);
    EXPECT_EQ(unit, 77);
    // The missing output is reported even though the same bus was answered a moment ago.
    EXPECT_EQ(adapter->unitForBus(0, 0, 1, 0, nullptr), kInvalidArgument);
    auto stream = Host::HostMemoryStream::withBytes({'u'});
    EXPECT_EQ(adapter->applyUnitProgramData(3, -1, stream.get()), kResultOk);
    static_cast<IEditController*>(adapter)->release();
}

// Nothing thrown crosses the host boundary

TEST(EditControllerAdapter, ThrowingHooksBecomeResultCodes) {
    auto* adapter = make<ThrowingController>();
    auto handler = Host::RecordingComponentHandler::make();
    adapter->attachComponentHandler(handler.get());
    // What is thrown during initialize becomes kInternalError, and the parameter declared before
    // that stays, so the calls below have something to work on.
    EXPECT_EQ(adapter->initialize(nullptr), kInternalError);
    EXPECT_EQ(adapter->countParameters(), 1);
    String128 text{};
    double x = 0;
    // The code depends on the slot: text conversions and the restore calls answer kResultFalse,
    // while normalizedToPlain, which has no result code, answers 0.0.
    EXPECT_EQ(adapter->parameterValueToText(0, 0.5, text), kResultFalse);
    EXPECT_EQ(adapter->parameterTextToValue(0, u"1", &x), kResultFalse);
    EXPECT_EQ(adapter->normalizedToPlain(0, 0.5), 0.0);
    auto stream = Host::HostMemoryStream::make();
    EXPECT_EQ(adapter->restoreComponentState(stream.get()), kResultFalse);
    EXPECT_EQ(adapter->restoreState(stream.get()), kResultFalse);
    auto peer = RecordingPeer::make();
    // The connection is made although initialize did not succeed, and what the hook does cannot
    // undo it: the peer is still there afterwards.
    EXPECT_EQ(adapter->connectPeer(peer.get()), kResultOk);
    EXPECT_EQ(adapter->connectedPeer(), peer.get());
    // These slots answer kResultOk whatever happens in the hook, as the hook's outcome is not part
    // of the answer.
    EXPECT_EQ(adapter->selectKnobMode(3), kResultOk);
    EXPECT_EQ(adapter->hostBeginsEdit(0), kResultOk);
    EXPECT_EQ(adapter->createView("editor"), nullptr);
    auto m = message(MessageIds::kUpdateLatencySamples);
    m->store().setInteger(MessageIds::kSamples, 10);
    EXPECT_EQ(adapter->receiveMessage(m.get()), kResultOk);
    // Non-null at the start, to prove that the failed query clears it.
    void* obj = reinterpret_cast<void*>(1);
    EXPECT_EQ(adapter->queryInterface(IUnitInfo::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
    // A failing terminate is reported with the same code as a failing initialize, and the object
    // can still be released normally.
    EXPECT_EQ(adapter->terminate(), kInternalError);
    EXPECT_EQ(adapter->hostContext(), nullptr);
    static_cast<IEditController*>(adapter)->release();
}

} // namespace
