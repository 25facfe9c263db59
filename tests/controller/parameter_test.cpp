// Parameter description record, value notification rule, edit flag, moves, and the
// listener list's behaviour under re-entrant changes.
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/controller/parameter.h"

using namespace LYR3;
using namespace LYR3::Controller;

namespace {

// Counts every callback and runs an optional action inside onValueChanged.
struct Recorder : ParameterListenerAdapter {
    int begins = 0, ends = 0, values = 0, infos = 0;
    // Left empty by tests that only count. Calling an empty std::function throws, hence the check
    // before the call.
    std::function<void(const Parameter&)> onValue;
    void onBeginEdit(const Parameter&) override { ++begins; }
    void onEndEdit(const Parameter&) override { ++ends; }
    void onValueChanged(const Parameter& p) override {
        // The counter goes up before the action runs, so an action can tell from values which call
        // it is in; on the first one it reads 1.
        ++values;
        if (onValue)
            onValue(p);
    }
    void onInfoChanged(const Parameter&) override { ++infos; }
};

// Reads a field from the raw bytes, so the tests check the record's layout and not just its member
// names. The copy through memcpy avoids alignment and aliasing trouble; T has to be trivially
// copyable.
template <class T>
T at(const ParameterInfo& info, size_t offset) {
    T v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&info) + offset, sizeof v);
    return v;
}

TEST(ParameterRecord, HostSeesTheFieldsAtTheirOffsets) {
    // The size adds up without padding: 4 bytes of id, three texts of 256 bytes each up to 772,
    // the step count up to 776, the 8-byte default up to 784, then unit id and flags of 4 bytes
    // each.
    static_assert(sizeof(ParameterInfo) == 792);
    Parameter p;
    p.setId(0x01020304).setTitle("Depth").setShortTitle("Dp").setUnits("bits");
    p.setStepCountValue(7).setDefaultNormalizedValue(0.25).setUnitId(-5);
    p.setFlagBit0(true).setFlagBit16(true);
    const ParameterInfo& info = p.info();
    EXPECT_EQ(at<uint32_t>(info, 0), 0x01020304u);
    EXPECT_EQ(at<char16_t>(info, 4), u'D');
    // "Depth" has five units of two bytes, so its terminator is at 4 + 10 = 14.
    EXPECT_EQ(at<char16_t>(info, 4 + 2 * 5), u'\0');
    EXPECT_EQ(at<char16_t>(info, 260), u'D');
    EXPECT_EQ(at<char16_t>(info, 262), u'p');
    EXPECT_EQ(at<char16_t>(info, 516), u'b');
    EXPECT_EQ(at<int32_t>(info, 772), 7);
    EXPECT_EQ(at<double>(info, 776), 0.25);
    EXPECT_EQ(at<int32_t>(info, 784), -5);
    // Bit 0 and bit 16 together: 0x1 + 0x10000.
    EXPECT_EQ(at<uint32_t>(info, 788), 0x10001u);
}

TEST(ParameterRecord, NewParameterIsAllZeroAndShorterTitlesLeaveNoTail) {
    Parameter p;
    const std::vector<unsigned char> zero(sizeof(ParameterInfo), 0);
    // Compares every byte of the record, so a field left uninitialised would show up.
    EXPECT_EQ(std::memcmp(&p.info(), zero.data(), zero.size()), 0);
    EXPECT_EQ(p.normalizedValue(), 0.0);
    EXPECT_FALSE(p.isEditing());

    p.setTitle("A long title");
    p.setTitle("Mix");
    // "Mix" takes units 0 to 2 and its terminator unit 3. The rest must be zero too, or the end of
    // the longer title would stay in the record.
    for (size_t unit = 4; unit < 128; ++unit)
        EXPECT_EQ(p.info().title[unit], u'\0') << unit;
}

TEST(ParameterRecord, TitleOf127UnitsIsStoredAnd128Refused) {
    Parameter p;
    // 127 units and the terminator fill the field exactly. A longer text is refused as a whole and
    // the old one stays, which for the units is still the empty text.
    p.setTitle(std::string(127, 't'));
    EXPECT_EQ(p.title(), std::string(127, 't'));
    p.setTitle(std::string(128, 'u'));
    EXPECT_EQ(p.title(), std::string(127, 't'));
    p.setUnits(std::string(200, 'u'));
    EXPECT_EQ(p.units(), "");
}

TEST(ParameterValue, SameValueIsSilentUnlessReadOnly) {
    Parameter p;
    Recorder r;
    p.addListener(&r);
    p.setNormalizedValue(0.5);
    // Doubles near 0.5 are about 1e-16 apart, so adding 1e-17 gives 0.5 again and no notification
    // follows.
    p.setNormalizedValue(0.5 + 1e-17);
    EXPECT_EQ(r.values, 1);
    EXPECT_EQ(p.setNormalizedValue(0.7), kResultOk);
    EXPECT_EQ(r.values, 2);
    // With flag bit 1 set, each call notifies even if the value is the same: two calls take the
    // count from 2 to 4.
    p.setFlagBit1(true);
    p.setNormalizedValue(0.7);
    p.setNormalizedValue(0.7);
    EXPECT_EQ(r.values, 4);
    p.setNormalizedValue(1.5); // not limited
    EXPECT_EQ(p.normalizedValue(), 1.5);
    // The recorder is declared after the parameter and so is destroyed first; it must leave the
    // list before that, here and in the other tests.
    p.removeListener(&r);
}

TEST(ParameterValue, BuildersResetToTheDefaultSetBeforeThem) {
    Parameter p;
    p.setDefaultNormalizedValue(0.5);
    // makeRange copies the default into the current value once. Changing the default afterwards
    // does not move the value.
    p.makeRange(0, 24, 1);
    EXPECT_EQ(p.normalizedValue(), 0.5);
    p.setDefaultNormalizedValue(0.9);
    EXPECT_EQ(p.normalizedValue(), 0.5);
    Parameter q;
    q.setDefaultNormalizedValue(0.5);
    // Unlike makeRange, makeContinuous does not take over the default, so the value stays at 0.
    q.makeContinuous(0, 1, 2);
    EXPECT_EQ(q.normalizedValue(), 0.0);
}

TEST(ParameterValue, NoFunctionsMeansIdentity) {
    Parameter p;
    EXPECT_EQ(p.toPlain(0.3), 0.3);
    // Without a conversion function the value passes through as it is, even outside 0..1. The text
    // functions have no such fallback and answer kNotImplemented, not kResultFalse.
    EXPECT_EQ(p.toNormalized(42.0), 42.0);
    String128 out{};
    double x = 0;
    EXPECT_EQ(p.toString(0.3, out), kNotImplemented);
    EXPECT_EQ(p.fromString(u"1", x), kNotImplemented);
}

TEST(ParameterValue, ThrowingCustomFunctionAnswersFailure) {
    Parameter p;
    // The exception must not leave toString; it is turned into the same answer as an ordinary
    // refusal.
    p.setToStringFunction([](double, String128&) -> int32_t { throw std::runtime_error("x"); });
    String128 out{};
    EXPECT_EQ(p.toString(0.0, out), kResultFalse);
}

TEST(ParameterEdit, StartAndFinishNotifyAndSetTheFlag) {
    Parameter p;
    Recorder r;
    p.addListener(&r);
    p.startEdit();
    EXPECT_TRUE(p.isEditing());
    p.finishEdit();
    EXPECT_FALSE(p.isEditing());
    EXPECT_EQ(r.begins, 1);
    EXPECT_EQ(r.ends, 1);
    p.removeListener(&r);
}

TEST(ParameterDescription, NotificationCounts) {
    struct Case {
        const char* what;
        std::function<void(Parameter&)> act;
        int infos;
        int values;
    };
    // The counts are info and value notifications for each action. Flag setters notify even when
    // nothing changes: setFlagBit1(false) on a new parameter is one of the four. Titles, units,
    // unit id and conversion functions are silent. makeList gives no value call because it leaves
    // the value alone, and makeStringList gives one info call more.
    const Case cases[] = {
        {"setId", [](Parameter& p) { p.setId(3); }, 1, 0},
        {"titles", [](Parameter& p) { p.setTitle("T").setShortTitle("S").setUnits("U").setUnitId(2); }, 0, 0},
        {"flags", [](Parameter& p) { p.setFlagBit0(true).setFlagBit1(false).setFlagBit3(true).setFlagBit16(true); }, 4, 0},
        {"makeRange", [](Parameter& p) { p.makeRange(0, 1, 1); }, 1, 1},
        {"makeStringList", [](Parameter& p) { p.makeStringList({"a", "b"}); }, 2, 1},
        {"makeList", [](Parameter& p) { p.makeList({"a", "b"}); }, 1, 0},
        {"makeStepped", [](Parameter& p) { p.makeStepped(4, 0); }, 1, 1},
        {"makeOnOff", [](Parameter& p) { p.makeOnOff("off", "on"); }, 1, 1},
        {"setFunction", [](Parameter& p) { p.setToPlainFunction([](double x) { return x; }); }, 0, 0},
    };
    for (const Case& c : cases) {
        Parameter p;
        // Done before the recorder is added, so this change is not counted.
        p.setNormalizedValue(0.25); // builders that reset move it to the default 0
        Recorder r;
        p.addListener(&r);
        c.act(p);
        EXPECT_EQ(r.infos, c.infos) << c.what;
        EXPECT_EQ(r.values, c.values) << c.what;
        p.removeListener(&r);
    }
}

TEST(ParameterMove, CarriesEverythingButTheEditFlag) {
    Parameter p;
    Recorder r;
    p.setId(9).setTitle("Mix");
    p.setDefaultNormalizedValue(1.0);
    p.makeRange(0, 100, 0);
    // Added after makeRange, so the reset to the default is not counted and the single value call
    // at the end comes from the moved parameter. The listener list moves along, which is why the
    // recorder is removed from the new object.
    p.addListener(&r);
    p.startEdit();
    Parameter moved(std::move(p));
    EXPECT_FALSE(moved.isEditing());
    EXPECT_EQ(moved.id(), 9u);
    EXPECT_EQ(moved.title(), "Mix");
    EXPECT_EQ(moved.normalizedValue(), 1.0);
    EXPECT_EQ(moved.toPlain(0.5), 50.0);
    moved.setNormalizedValue(0.5);
    EXPECT_EQ(r.values, 1);
    moved.removeListener(&r);
}

TEST(ParameterListeners, SelfRemovalDuringNotification) {
    Parameter p;
    Recorder self, other;
    // The list shrinks while it is being walked. The listener after the removed one must still get
    // its call in the same pass.
    self.onValue = [&](const Parameter&) { p.removeListener(&self); };
    p.addListener(&self);
    p.addListener(&other);
    p.setNormalizedValue(0.1);
    EXPECT_EQ(self.values, 1);
    EXPECT_EQ(other.values, 1);
    p.setNormalizedValue(0.2);
    EXPECT_EQ(self.values, 1);
    EXPECT_EQ(other.values, 2);
    p.removeListener(&other);
}

TEST(ParameterListeners, RemovedLaterListenerIsNotCalledInThatPass) {
    Parameter p;
    Recorder first, second;
    // The second listener has not been reached when it is removed, so the running pass must skip
    // it.
    first.onValue = [&](const Parameter&) { p.removeListener(&second); };
    p.addListener(&first);
    p.addListener(&second);
    p.setNormalizedValue(0.1);
    EXPECT_EQ(second.values, 0);
    p.setNormalizedValue(0.2);
    EXPECT_EQ(second.values, 0);
    EXPECT_EQ(first.values, 2);
    p.removeListener(&first);
}

// A view that owns another listener and deletes it from inside a notification: the list
// must never call the deleted one (AddressSanitizer reports the use after free).
TEST(ParameterListeners, ListenerDestroyedByAnotherInsideANotificationIsNeverCalled) {
    struct SelfRemoving : ParameterListenerAdapter {
        Parameter& p;
        // The counter lives outside the object, so it can still be read after the listener is
        // deleted.
        int* calls;
        SelfRemoving(Parameter& parameter, int* counter) : p(parameter), calls(counter) { p.addListener(this); }
        // Runs inside the notification when the killer deletes the object, so removeListener has
        // to work in the middle of a pass.
        ~SelfRemoving() override { p.removeListener(this); }
        void onValueChanged(const Parameter&) override { ++*calls; }
    };
    Parameter p;
    int victimCalls = 0;
    auto* victim = new SelfRemoving(p, &victimCalls);
    Recorder killer;
    killer.onValue = [&](const Parameter&) {
        delete victim;
        // The action runs again on the second change; deleting a null pointer then does nothing,
        // where the old pointer would be deleted twice.
        victim = nullptr;
    };
    p.removeListener(victim); // the killer goes first, the victim after it
    p.addListener(&killer);
    p.addListener(victim);
    p.setNormalizedValue(0.3);
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(killer.values, 1);
    p.setNormalizedValue(0.4);
    EXPECT_EQ(killer.values, 2);
    p.removeListener(&killer);
}

TEST(ParameterListeners, AddedListenerIsCalledFromTheNextNotificationOn) {
    Parameter p;
    Recorder adder, added;
    adder.onValue = [&](const Parameter&) {
        // The recorder has already counted this call, so the listener is added on the first one
        // only.
        if (adder.values == 1)
            p.addListener(&added);
    };
    p.addListener(&adder);
    p.setNormalizedValue(0.1);
    EXPECT_EQ(added.values, 0);
    p.setNormalizedValue(0.2);
    EXPECT_EQ(added.values, 1);
    p.removeListener(&adder);
    p.removeListener(&added);
}

TEST(ParameterListeners, NestedChangeNotifiesEveryoneBeforeTheOuterPassGoesOn) {
    Parameter p;
    Recorder changer, watcher, late;
    std::vector<double> seen;
    changer.onValue = [&](const Parameter& q) {
        // Ends the recursion: the nested change to 0.2 calls this action again, and then the
        // condition is false.
        if (q.normalizedValue() == 0.1) {
            p.addListener(&late); // pending until the outer pass ends
            p.setNormalizedValue(0.2);
        }
    };
    watcher.onValue = [&](const Parameter& q) { seen.push_back(q.normalizedValue()); };
    p.addListener(&changer);
    p.addListener(&watcher);
    p.setNormalizedValue(0.1);
    // The inner pass ran first (0.2), then the outer pass reached the watcher (value now 0.2).
    EXPECT_EQ(seen, (std::vector<double>{0.2, 0.2}));
    // The end of the inner pass does not admit the pending listener either, so it hears neither
    // 0.1 nor 0.2.
    EXPECT_EQ(late.values, 0);
    EXPECT_EQ(p.listeners().size(), 3u); // added once, after the outer pass
    p.setNormalizedValue(0.3);
    EXPECT_EQ(late.values, 1);
    p.removeListener(&changer);
    p.removeListener(&watcher);
    p.removeListener(&late);
}

TEST(ParameterListeners, TwiceAddedIsCalledTwiceAndAThrowDoesNotLeaveTheListBusy) {
    Parameter p;
    Recorder twice;
    p.addListener(&twice);
    p.addListener(&twice);
    p.setNormalizedValue(0.4);
    EXPECT_EQ(twice.values, 2);
    p.removeListener(&twice);
    p.removeListener(&twice);

    Recorder thrower, after;
    thrower.onValue = [&](const Parameter&) {
        // The addition is still pending when the exception leaves the pass. It must take effect
        // during unwinding, and the list must not stay marked as busy, or later additions would
        // wait for a pass that has already ended.
        p.addListener(&after);
        throw std::runtime_error("listener");
    };
    p.addListener(&thrower);
    EXPECT_THROW(p.setNormalizedValue(0.9), std::runtime_error);
    EXPECT_FALSE(p.listeners().isBusy());
    EXPECT_TRUE(p.listeners().contains(&after));
    p.removeListener(&thrower);
    p.removeListener(&after);
}

} // namespace
