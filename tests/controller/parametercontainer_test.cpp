// The container's order, lookups and its edits and restarts to a recording handler.
#include <gtest/gtest.h>

#include "framework/controller/parametercontainer.h"
#include "tools/hostobjects/componenthandler.h"

using namespace LYR3;
using namespace LYR3::Controller;
using Call = LYR3::Host::RecordingComponentHandler::Call;
using Kind = LYR3::Host::RecordingComponentHandler::Kind;

namespace {

// The range builder runs before the container listens, so these steps do not reach a handler. The
// value starts at 0, the default.
Parameter makeParameter(ParamID id) {
    Parameter p;
    p.setId(id).setTitle("P");
    p.setFlagBit0(true);
    p.makeRange(0, 100, 0);
    return p;
}

struct ContainerFixture : ::testing::Test {
    ContainerFixture() {
        // The provider captures the fixture and looks up the handler each time it is called. The
        // handler is declared before the container and is therefore destroyed after it.
        container.setHandlerProvider([this] { return handler.get(); });
    }
    InterfacePtr<Host::RecordingComponentHandler> handler = Host::RecordingComponentHandler::make();
    ParameterContainer container;
};

TEST_F(ContainerFixture, KeepsTheOrderOfAdditionAndStableAddresses) {
    Parameter* first = container.addParameter(makeParameter(7));
    // Twelve more additions make the storage grow; the pointer from the first one must still be
    // valid afterwards. The ids are unsorted and include 0, so an order by id would be noticed,
    // and 0 cannot mean "none".
    for (ParamID id : {3u, 11u, 0u, 5u, 100u, 42u, 8u, 9u, 12u, 13u, 14u, 15u})
        container.addParameter(makeParameter(id));
    EXPECT_EQ(container.parameterCount(), 13);
    EXPECT_EQ(container.idAt(0), 7u);
    EXPECT_EQ(container.idAt(1), 3u);
    EXPECT_EQ(container.idAt(3), 0u);
    // Index 13 is one past the last; out-of-range indexes on either side give the marker id.
    EXPECT_EQ(container.idAt(13), ParameterContainer::kNoParamId);
    EXPECT_EQ(container.idAt(-1), ParameterContainer::kNoParamId);
    EXPECT_EQ(container.parameterById(7), first);
    EXPECT_EQ(container.parameterById(4), nullptr);
}

TEST_F(ContainerFixture, DuplicateIdIsRefusedAndChangesNothing) {
    Parameter* kept = container.addParameter(makeParameter(1));
    kept->setNormalizedValue(0.3);
    Parameter again = makeParameter(1);
    EXPECT_EQ(container.addParameter(std::move(again)), nullptr);
    EXPECT_EQ(container.parameterCount(), 1);
    EXPECT_EQ(container.parameterById(1)->normalizedValue(), 0.3);
    // The one listener is the container itself. The refused parameter must have none, or it would
    // report to a container that does not hold it.
    EXPECT_EQ(kept->listeners().size(), 1u);
    EXPECT_EQ(again.listeners().size(), 0u);
}

TEST_F(ContainerFixture, ValueReachesTheHostOnlyInsideAnEditBracket) {
    Parameter* p = container.addParameter(makeParameter(4));
    // Drops whatever was recorded so far, so that the comparison covers only the calls below.
    handler->clear();
    p->setNormalizedValue(0.2);
    EXPECT_TRUE(handler->calls().empty());
    p->startEdit();
    p->setNormalizedValue(0.6);
    p->setNormalizedValue(0.6); // unchanged: no second perform
    p->finishEdit();
    p->setNormalizedValue(0.1);
    // Only 0.6 is forwarded: 0.2 comes before the bracket and 0.1 after it. Begin and end carry no
    // value, so their entries hold 0.0.
    const std::vector<Call> expected = {{Kind::BeginEdit, 4, 0.0, 0},
                                        {Kind::PerformEdit, 4, 0.6, 0},
                                        {Kind::EndEdit, 4, 0.0, 0}};
    EXPECT_EQ(handler->calls(), expected);
}

TEST_F(ContainerFixture, EveryDescriptionChangeRestartsWithFlag16) {
    Parameter* p = container.addParameter(makeParameter(2));
    handler->clear();
    p->setFlagBit1(true);
    // The flag and the step count each cause one restart and the title causes none, hence two.
    p->setStepCountValue(3);
    p->setTitle("Not told");
    EXPECT_EQ(handler->count(Kind::Restart), 2u);
    handler->clear();
    p->makeStringList({"a", "b"}); // two description notifications
    EXPECT_EQ(handler->count(Kind::Restart), 2u);
    for (const Call& c : handler->calls()) {
        if (c.kind == Kind::Restart) {
            EXPECT_EQ(c.flags, kRestartParamTitlesChanged);
        }
    }
}

TEST_F(ContainerFixture, ChangesBeforeAddingReachNoOne) {
    Parameter p = makeParameter(6);
    handler->clear();
    p.setFlagBit1(true);
    p.startEdit();
    p.setNormalizedValue(0.9);
    p.finishEdit();
    // The container starts to listen here, so the earlier edit is not replayed, and the addition
    // itself sends nothing to the handler.
    container.addParameter(std::move(p));
    EXPECT_TRUE(handler->calls().empty());
}

TEST(ParameterContainer, WithoutHandlerEditsAreDropped) {
    ParameterContainer container;
    Parameter* p = container.addParameter(makeParameter(1));
    p->startEdit();
    p->setNormalizedValue(0.5);
    p->finishEdit();
    // Covers the second way to have no handler: a provider that is set but returns null. Before
    // this line there was no provider at all.
    container.setHandlerProvider([] { return nullptr; });
    p->setFlagBit1(true);
    EXPECT_EQ(container.componentHandler(), nullptr);
}

TEST(ParameterContainer, LeavesItsParametersListenersOnDestruction) {
    // Declared before the container, so the listener is still alive when the container destroys
    // the parameter that points to it.
    struct Watch : ParameterListenerAdapter {} watch;
    auto container = std::make_unique<ParameterContainer>();
    Parameter* p = container->addParameter(makeParameter(1));
    p->addListener(&watch);
    // The container and the watch.
    EXPECT_EQ(p->listeners().size(), 2u);
    container.reset(); // under the sanitizer, no use of the container after its end
}

} // namespace
