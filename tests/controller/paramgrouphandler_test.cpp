// Radio groups: a list parameter in the container and one UI-only on/off member per entry.
#include <vector>

#include <gtest/gtest.h>

#include "framework/controller/paramgrouphandler.h"
#include "framework/controller/parametercontainer.h"
#include "tools/hostobjects/componenthandler.h"

using namespace LYR3;
using namespace LYR3::Controller;
using Call = LYR3::Host::RecordingComponentHandler::Call;
using Kind = LYR3::Host::RecordingComponentHandler::Kind;

namespace {

// The fixture wires a list of four entries to four on/off members. The list belongs to the
// container, while the members live in a plain vector beside it and are known only to the group.
struct GroupFixture : ::testing::Test {
    GroupFixture() {
        container.setHandlerProvider([this] { return handler.get(); });
        Parameter mode;
        mode.setId(0).setTitle("Mode");
        mode.setFlagBit0(true);
        mode.setDefaultNormalizedValue(0);
        mode.makeStringList({"I", "II", "III", "IV"});
        list = container.addParameter(std::move(mode));
        // The group is given the addresses of these elements, so the vector must not grow once
        // setup has run.
        members.reserve(4);
        for (ParamID id = 1000; id < 1004; ++id) {
            Parameter& b = members.emplace_back();
            b.setId(id).setTitle("UI Mode");
            b.setFlagBit0(true);
            b.makeOnOff("off", "on");
        }
        group.setup(list, {&members[0], &members[1], &members[2], &members[3]});
        // Drops whatever the set-up itself reported, so that a test sees only the calls it causes.
        handler->clear();
    }
    // The destructor body runs before any field is destroyed, so the group lets go while the list
    // and the members still exist.
    ~GroupFixture() override { group.detach(); }

    // Member values and read-only flags, as "1r" / "0w" per member.
    std::vector<std::string> state() const {
        std::vector<std::string> s;
        // The values are compared exactly: a member stuck at 0.5 appears as "?w" and fails the
        // comparison instead of being rounded to on or off.
        for (const Parameter& m : members)
            s.push_back(std::string(m.normalizedValue() == 1.0 ? "1" : m.normalizedValue() == 0.0 ? "0" : "?") +
                        (m.flagBit1() ? "r" : "w"));
        return s;
    }
    // What the user's click on a member does through the control's edit bracket.
    void press(size_t i) {
        // The value has to change between start and finish, because the tests expect the resulting
        // list edit to arrive as one complete bracket.
        members[i].startEdit();
        members[i].setNormalizedValue(1.0);
        members[i].finishEdit();
    }

    InterfacePtr<Host::RecordingComponentHandler> handler = Host::RecordingComponentHandler::make();
    ParameterContainer container;
    Parameter* list = nullptr;
    std::vector<Parameter> members;
    Corvane::Lyr::ParamGroupHandler group;
};

using S = std::vector<std::string>;

TEST_F(GroupFixture, SetUpMirrorsTheCurrentEntry) {
    EXPECT_EQ(state(), (S{"1r", "0w", "0w", "0w"}));
    EXPECT_EQ(group.members().size(), 4u);
    EXPECT_TRUE(handler->calls().empty());
}

TEST_F(GroupFixture, ListChangeFromTheHostMovesTheButtonsWithoutEdits) {
    // Four entries have three steps between them, so 2/3 is index 2, entry III. The member that
    // was on is switched off and becomes editable again.
    list->setNormalizedValue(2.0 / 3.0);
    EXPECT_EQ(state(), (S{"0w", "0w", "1r", "0w"}));
    for (const Call& c : handler->calls())
        EXPECT_EQ(c.kind, Kind::Restart); // only the flag changes' restarts
}

TEST_F(GroupFixture, PressingAMemberIsAnEditOfTheList) {
    // Moves the list to III first, so that pressing member 0 is a real change. The calls this
    // causes are then dropped.
    list->setNormalizedValue(2.0 / 3.0);
    handler->clear();
    press(0);
    std::vector<Call> edits;
    for (const Call& c : handler->calls())
        if (c.kind != Kind::Restart)
            edits.push_back(c);
    // The host sees one bracket under id 0, the list's id, with value 0.0 for the first entry. The
    // ids of the members, from 1000 on, do not appear.
    const std::vector<Call> expected = {{Kind::BeginEdit, 0, 0.0, 0},
                                        {Kind::PerformEdit, 0, 0.0, 0},
                                        {Kind::EndEdit, 0, 0.0, 0}};
    EXPECT_EQ(edits, expected);
    EXPECT_EQ(list->normalizedValue(), 0.0);
    EXPECT_EQ(state(), (S{"1r", "0w", "0w", "0w"}));
}

TEST_F(GroupFixture, ReadOnlySelectedMemberCannotBePressedOff) {
    // A control would not even let the click through; a value set anyway is put back.
    members[0].setNormalizedValue(0.0);
    // Member 0 is back on and still read-only, and the list has not moved from its entry.
    EXPECT_EQ(state(), (S{"1r", "0w", "0w", "0w"}));
    EXPECT_EQ(list->normalizedValue(), 0.0);
}

TEST_F(GroupFixture, ValueOutsideTheListLeavesAllOffAndEditable) {
    // Index 7 lies beyond the four entries, so whatever value is set, no member matches and none
    // is locked.
    list->setToPlainFunction([](double) { return 7.0; });
    list->setNormalizedValue(0.9);
    EXPECT_EQ(state(), (S{"0w", "0w", "0w", "0w"}));
}

TEST_F(GroupFixture, ChangesMadeWhileTheHandlerWritesAreIgnored) {
    struct Meddler : ParameterListenerAdapter {
        Parameter* target = nullptr;
        void onValueChanged(const Parameter& p) override {
            // The target's own changes are skipped, so the listener could not set itself off again
            // even if it were added to the target.
            if (&p != target && p.normalizedValue() == 1.0)
                target->setNormalizedValue(1.0); // another member changed from inside the update
        }
    } meddler;
    meddler.target = &members[3];
    members[1].addListener(&meddler);
    // Entry II switches member 1 on, which calls the meddler, which switches member 3 on while the
    // group is still writing.
    list->setNormalizedValue(1.0 / 3.0);
    // The meddler is a local and the members outlive it, so it has to be removed before the test
    // returns.
    members[1].removeListener(&meddler);
    // The handler was busy: member 3's change selected nothing, and list stays at entry II.
    EXPECT_EQ(list->normalizedValue(), 1.0 / 3.0);
    // Member 3 was not locked as a selected entry would be. Its value is left unchecked.
    EXPECT_EQ(members[3].flagBit1(), false);
}

TEST_F(GroupFixture, DetachStopsFollowingAndAttachResumesWithoutDoubling) {
    group.detach();
    list->setNormalizedValue(1.0);
    EXPECT_EQ(state(), (S{"1r", "0w", "0w", "0w"}));
    group.attach();
    // Attaching reads the list afresh: 1.0 is index 3, so the change missed while detached shows
    // up now.
    EXPECT_EQ(state(), (S{"0w", "0w", "0w", "1r"}));
    group.attach(); // already attached: nothing added twice
    EXPECT_EQ(list->listeners().size(), 2u); // container and group
    EXPECT_EQ(members[0].listeners().size(), 1u);
    // A second set-up replaces the first one: there are still four members, not eight, and the
    // group listens to the list once.
    group.setup(list, {&members[0], &members[1], &members[2], &members[3]});
    EXPECT_EQ(group.members().size(), 4u);
    EXPECT_EQ(list->listeners().size(), 2u);
}

} // namespace
