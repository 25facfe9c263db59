// The gate envelope on its own: lengths against pitch and parameters, the level from the
// velocity, and the gain curve of attack, hold and release on a constant input.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "source/tarrow/gateenvelope.h"

namespace Corvane::Lyr::Tarrow {
namespace {

// One envelope with its parameters, rendering a constant input into N channels.
template <class T, int N = 1>
struct Gate {
    // The envelope state g lives as long as the Gate, so successive render calls continue one
    // envelope and a test can place a note between two calls. The sample rate reaches only the
    // parameters.
    explicit Gate(double rate = 48000.0) : p(rate) {}

    // n samples of input value (channel c gets value * 2^c); the outputs by channel.
    std::array<std::vector<T>, N> render(int32_t n, T value = T(1))
    {
        std::array<std::vector<T>, N> in, out;
        typename GateState<T>::template InputPositions<N> ip{};
        typename GateState<T>::template OutputPositions<N> op{};
        for (int c = 0; c < N; ++c) {
            in[c].assign(size_t(n), value * T(1 << c));
            // A filler that none of the expected outputs equals, so a sample left unwritten shows
            // up.
            out[c].assign(size_t(n), T(-99));
            ip[c] = in[c].data();
            op[c] = out[c].data();
        }
        g.template renderGate<N>(p, ip, op, n);
        for (int c = 0; c < N; ++c) {
            // renderGate moves the position pointers itself; they must end exactly n samples
            // further on, or a caller rendering in pieces would lose its place.
            EXPECT_EQ(ip[c], in[c].data() + n);
            EXPECT_EQ(op[c], out[c].data() + n);
        }
        return out;
    }
    std::vector<T> render1(int32_t n, T value = T(1)) { return render(n, value)[0]; }
    // A velocity of about zero is a note end rather than a start; countdown is the number of
    // samples before the event takes effect.
    void note(int16_t pitch, T velocity, int32_t countdown = 0) { g.startNote(p, pitch, velocity, countdown); }

    GateParameters p;
    GateState<T> g;
};

TEST(GateParameters, LimitsFollowTheSampleRate)
{
    // Limits too large for int32_t stop at this value: at a rate of 1e12 even the 5 ms attack
    // minimum would be 5e9 samples. Zero, negative and NaN rates give one sample throughout.
    // Fractions are dropped, so 5 ms at 44100 Hz is 220, not 220.5.
    const int32_t big = std::numeric_limits<int32_t>::max();
    struct Case {
        double rate;
        std::array<int32_t, 6> limits; // attack, hold, release: minimum and maximum
    } cases[] = {
        {48000.0, {240, 24000, 480, 144000, 240, 144000}},
        {44100.0, {220, 22050, 441, 132300, 220, 132300}},
        {192000.0, {960, 96000, 1920, 576000, 960, 576000}},
        // Below 200 Hz a minimum would be under one sample: it counts as one.
        {100.0, {1, 50, 1, 300, 1, 300}},
        {0.0, {1, 1, 1, 1, 1, 1}},
        {-48000.0, {1, 1, 1, 1, 1, 1}},
        {std::nan(""), {1, 1, 1, 1, 1, 1}},
        {1e12, {big, big, big, big, big, big}},
    };
    for (const Case& c : cases) {
        const GateParameters p(c.rate);
        const std::array<int32_t, 6> got = {p.attackMinimum, p.attackMaximum, p.holdMinimum,
                                            p.holdMaximum,   p.releaseMinimum, p.releaseMaximum};
        EXPECT_EQ(got, c.limits) << c.rate;
    }
}

TEST(GateParameters, HoldLength)
{
    // The length is the value times holdMaximum, raised to holdMinimum if shorter: 0.5 gives
    // 72000, while 0.001 would give 144 and becomes 480. NaN gives the minimum. Above 1 the result
    // is not held to holdMaximum; 1e30 stops only at the int32_t limit.
    const GateParameters p(48000.0);
    const struct {
        double x;
        int32_t samples;
    } cases[] = {{0.0, 480}, {0.001, 480}, {0.5, 72000}, {1.0, 144000}, {std::nan(""), 480}, {1e30, 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(p.holdLengthFor(c.x), c.samples) << c.x;
}

struct LengthCase {
    double attack, noteToAttack, release, noteToRelease;
    int16_t pitch;
    int32_t attackLength, releaseLength;
};

// A length is (parameter + noteTo amount * pitch / 127) times the maximum, cut to whole samples
// and then kept within the limits. Pitch 64 with a full amount gives 64 / 127 * 24000 = 12094.5,
// so 12094; a release of 0.25 with amount 0.5 at pitch 60 gives 0.4862 * 144000, so 70015.
// Negative pitches end at the minimum, and sums above 1 at the maximum.
const LengthCase kLengthCases[] = {
    {0.5, 0.0, 0.0, 0.0, 60, 12000, 240},
    {0.0, 1.0, 0.0, 0.0, 127, 24000, 240},
    {0.0, 1.0, 0.0, 0.0, 0, 240, 240},
    {0.0, 1.0, 0.0, 0.0, 64, 12094, 240},
    {0.0, 1.0, 0.0, 0.0, -20, 240, 240},
    {1.0, 1.0, 1.0, 1.0, 127, 24000, 144000},
    {1.0, 1.0, 1.0, 1.0, 32767, 24000, 144000},
    {0.0, 1.0, 0.0, 1.0, -32768, 240, 240},
    {0.0, 0.0, 1.0, 0.0, 60, 240, 144000},
    {0.0, 0.0, 0.25, 0.5, 60, 240, 70015},
    // Values no control gives stay within the limits too.
    {5.0, 0.0, -5.0, 0.0, 60, 24000, 240},
    {std::nan(""), 0.0, std::numeric_limits<double>::infinity(), 0.0, 60, 240, 144000},
};

template <class T>
void checkLengths()
{
    for (const LengthCase& c : kLengthCases) {
        Gate<T> gate;
        gate.p.attack = c.attack;
        gate.p.noteToAttack = c.noteToAttack;
        gate.p.release = c.release;
        gate.p.noteToRelease = c.noteToRelease;
        gate.note(c.pitch, T(1));
        EXPECT_EQ(gate.g.attackLength, c.attackLength) << "pitch " << c.pitch << " attack " << c.attack;
        EXPECT_EQ(gate.g.releaseLength, c.releaseLength) << "pitch " << c.pitch << " release " << c.release;
        // A note end recomputes both lengths as well.
        gate.g.attackLength = gate.g.releaseLength = 0;
        // The lengths were zeroed just before, so values left over from the note start cannot pass
        // for recomputed ones.
        gate.note(c.pitch, T(0));
        EXPECT_EQ(gate.g.attackLength, c.attackLength);
        EXPECT_EQ(gate.g.releaseLength, c.releaseLength);
    }
}

TEST(GateEnvelope, LengthsFollowPitchAndParametersWithinTheLimits)
{
    checkLengths<float>();
    checkLengths<double>();
}

template <class T>
void checkLevels()
{
    // The level is 1 - velocityToLevel + velocityToLevel * velocity: 0.8 at 0.5 gives 0.5 + 0.4 =
    // 0.9. At 0 the velocity has no effect, and a velocity of 2 is not capped.
    const struct {
        T velocity;
        double velocityToLevel;
        double level;
    } cases[] = {{T(0.8), 0.5, 0.9}, {T(0.3), 0.0, 1.0}, {T(0.25), 1.0, 0.25}, {T(1), 1.0, 1.0}, {T(2), 1.0, 2.0}};
    for (const auto& c : cases) {
        Gate<T> gate;
        gate.p.velocityToLevel = c.velocityToLevel;
        gate.note(60, c.velocity);
        EXPECT_NEAR(double(gate.g.level), c.level, 1e-7) << double(c.velocity);
    }
}

TEST(GateEnvelope, LevelFromVelocity)
{
    checkLevels<float>();
    checkLevels<double>();
}

template <class T>
void checkThreshold(T ends, T starts)
{
    // The sign does not matter, only the magnitude: tiny velocities of either sign are note ends
    // and leave no start pending, which startCountdown shows as -1.
    for (T v : {ends, T(-ends), T(0)}) {
        Gate<T> gate;
        gate.note(60, v);
        EXPECT_EQ(gate.g.startCountdown, -1) << double(v);
    }
    for (T v : {starts, T(-starts)}) {
        Gate<T> gate;
        gate.note(60, v, 3);
        EXPECT_EQ(gate.g.startCountdown, 3) << double(v);
    }
}

TEST(GateEnvelope, VelocityThresholdOfEachSampleType)
{
    // The two values lie on either side of the type's machine epsilon, about 1.2e-7 for float and
    // 2.2e-16 for double, so one threshold shared by both types would fail one of the calls.
    checkThreshold<float>(1e-7f, 1e-6f);
    checkThreshold<double>(2e-16, 1e-15);
}

template <class T>
void checkAttackFromShutGate()
{
    Gate<T> gate;
    gate.p.attack = 0.5; // 12000 samples
    gate.p.velocityToLevel = 1.0;
    gate.p.holdUntilNoteOff = true;
    gate.note(60, T(1));
    // Sample i has gain i / 12000, because the gain is applied before the step is added. The
    // attack thus fills samples 0 to 11999, and the last 10 samples belong to the hold.
    const auto out = gate.render1(12010);
    EXPECT_EQ(out[0], T(0));
    for (int i : {1, 3000, 6000, 11999})
        EXPECT_NEAR(double(out[size_t(i)]), i / 12000.0, 1e-6) << i;
    for (int i = 1; i < 12000; ++i)
        ASSERT_GT(out[size_t(i)], out[size_t(i - 1)]) << i;
    // The first hold sample is at the level times the wet gain, exactly.
    for (int i = 12000; i < 12010; ++i)
        EXPECT_EQ(out[size_t(i)], T(1)) << i;
    // Exact on purpose: 12000 added steps of 1 / 12000 can miss 1 by rounding, and the hold must
    // not inherit that error.
    EXPECT_EQ(gate.g.envelope, 1.0);
    EXPECT_EQ(gate.g.holdRemaining, kHoldUntilNoteOff - 10);
}

TEST(GateEnvelope, AttackFromAShutGateStartsAtGainZero)
{
    checkAttackFromShutGate<float>();
    checkAttackFromShutGate<double>();
}

template <class T>
void checkHoldGain()
{
    Gate<T> gate;
    gate.p.velocityToLevel = 0.5;
    gate.p.wetGain = 0.8;
    gate.p.holdUntilNoteOff = true;
    gate.note(60, T(0.4)); // level 0.7
    gate.render1(240);     // attack
    const T input = T(0.3);
    const auto out = gate.render1(100000, input);
    // Repeats the rounding order the output must have: input times level rounded to T, then the
    // wet gain in double, then T again. Another order can differ in the last bit and fail the
    // exact comparison.
    const T expected = T(double(T(input * gate.g.level)) * 0.8);
    for (size_t i = 0; i < out.size(); i += 997)
        ASSERT_EQ(out[i], expected) << i;
    EXPECT_NEAR(double(out.back()), 0.3 * 0.7 * 0.8, 1e-7);
}

TEST(GateEnvelope, HoldIsExactlyLevelTimesWetGain)
{
    checkHoldGain<float>();
    checkHoldGain<double>();
}

TEST(GateEnvelope, NoteEndDuringAttackReleasesFromTheEnvelope)
{
    Gate<double> gate;
    gate.p.attack = 0.5; // 12000
    gate.p.release = 0.1; // 14400
    gate.p.holdUntilNoteOff = true;
    gate.note(60, 1.0);
    // 3600 of 12000 attack samples leave the envelope at 0.3.
    gate.render1(3600);
    ASSERT_NEAR(gate.g.envelope, 0.3, 1e-12);
    gate.note(60, 0.0);
    const auto out = gate.render1(14400 + 100);
    // The step is the current envelope divided by the release length, so a release from 0.3 still
    // takes all 14400 samples and is at 0.15 halfway.
    EXPECT_NEAR(gate.g.releaseStep, 0.3 / 14400, 1e-15);
    EXPECT_NEAR(out[0], 0.3, 1e-12);
    EXPECT_NEAR(out[7200], 0.15, 1e-9);
    EXPECT_FALSE(gate.g.open);
    EXPECT_NEAR(gate.g.envelope, 0.0, 1e-12);
    for (size_t i = 14400; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0.0) << i;
}

TEST(GateEnvelope, NoteStartDuringReleaseAttacksFromTheEnvelope)
{
    Gate<double> gate;
    gate.p.release = 0.01; // 1440
    gate.p.holdUntilNoteOff = true;
    gate.note(60, 1.0);
    gate.render1(240 + 1000); // attack, then hold
    gate.note(60, 0.0);
    // 864 of 1440 release samples take the envelope from 1 down to 0.4.
    const auto released = gate.render1(864);
    ASSERT_NEAR(gate.g.envelope, 0.4, 1e-12);
    gate.note(60, 1.0);
    const auto out = gate.render1(300);
    // Only the remaining 0.6 is spread over the attack length, so the restart also takes 240
    // samples: 0.4 + 120 * 0.0025 = 0.7 at the middle.
    EXPECT_NEAR(gate.g.attackStep, 0.6 / 240, 1e-15);
    // No jump to 0: the attack continues from where the release stood.
    EXPECT_NEAR(out[0], 0.4, 1e-12);
    EXPECT_LT(std::fabs(out[0] - released.back()), 2.0 / 1440);
    EXPECT_NEAR(out[120], 0.7, 1e-12);
    EXPECT_EQ(out[240], 1.0);
}

TEST(GateEnvelope, ModeOnIgnoresNoteEnds)
{
    Gate<double> gate;
    gate.p.holdUntilNoteOff = false;
    gate.p.holdLength = 480;
    gate.note(60, 1.0);
    gate.render1(100);
    gate.note(60, 0.0); // changes nothing audible
    // No release is pending, so the fixed hold length alone decides when the gate closes.
    EXPECT_EQ(gate.g.releaseCountdown, -1);
    // Indexes here are 100 behind the note start. The hold covers samples 240 to 719 of the note,
    // so 140 to 619 here, and the release ends at 960, so 860 here.
    const auto out = gate.render1(1000);
    // Attack 240, hold 480, release 240 from the first note start.
    EXPECT_NEAR(out[139], 239.0 / 240, 1e-12); // the attack's last sample
    EXPECT_EQ(out[140], 1.0);                  // hold
    EXPECT_EQ(out[619], 1.0);                  // its last sample
    EXPECT_EQ(out[620], 1.0);                  // the release starts at 1
    EXPECT_NEAR(out[740], 0.5, 1e-12);
    EXPECT_FALSE(gate.g.open);
    for (int i = 860; i < 1000; ++i)
        ASSERT_EQ(out[size_t(i)], 0.0) << i;
}

TEST(GateEnvelope, ModeOffHoldsUntilTheNoteEnd)
{
    Gate<float> gate;
    gate.p.holdUntilNoteOff = true;
    gate.p.velocityToLevel = 1.0;
    gate.note(60, 0.5f);
    gate.render1(240);
    // The attack uses up none of the hold; counting starts with the first hold sample.
    EXPECT_EQ(gate.g.holdRemaining, kHoldUntilNoteOff); // the hold cap
    const auto out = gate.render1(200000);
    for (size_t i = 0; i < out.size(); i += 1009)
        ASSERT_EQ(out[i], 0.5f) << i;
    gate.note(72, 0.0f); // any pitch ends the note
    const auto rel = gate.render1(300);
    // Half the release at level 0.5 gives 0.25. The note end's zero velocity must not reach the
    // level, which with velocityToLevel at 1 would silence the release at once.
    EXPECT_NEAR(rel[120], 0.25f, 1e-6);
    EXPECT_EQ(rel[299], 0.0f);
    EXPECT_FALSE(gate.g.open);
}

TEST(GateEnvelope, CountdownOnAShutGateWritesZerosFirst)
{
    Gate<double> gate;
    gate.note(60, 1.0, 10);
    const auto out = gate.render1(20);
    // Eleven zeros for a countdown of 10: samples 0 to 9 wait, and sample 10 is the attack's
    // first, at gain 0.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(out[size_t(i)], 0.0) << i;
    EXPECT_NEAR(out[11], 1.0 / 240, 1e-15);
}

TEST(GateEnvelope, CountdownOnAnOpenGateContinuesThePhase)
{
    Gate<double> gate;
    gate.p.holdUntilNoteOff = true;
    gate.p.velocityToLevel = 1.0;
    gate.note(60, 1.0);
    gate.render1(500); // holding at 1
    gate.note(60, 0.5, 10);
    // The level changes at once; the restarted attack from envelope 1 stays at 1.
    const auto out = gate.render1(400);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0.5) << i;
    // The step is (1 - envelope) / attackLength, which is 0 from a fully open gate.
    EXPECT_EQ(gate.g.attackStep, 0.0);
}

TEST(GateEnvelope, EveryChannelGetsTheSameGain)
{
    Gate<double, 6> gate;
    gate.p.attack = 0.01;
    gate.p.release = 0.01;
    gate.note(60, 0.8);
    const auto out = gate.render(2000, 0.3);
    // Exact comparison works because the channel inputs differ by powers of two, which scale a
    // double without rounding.
    for (int c = 1; c < 6; ++c)
        for (size_t i = 0; i < out[0].size(); ++i)
            ASSERT_EQ(out[size_t(c)][i], out[0][i] * double(1 << c)) << c << " " << i;
    // Silence would satisfy the comparison above as well, so the gate must be seen open.
    EXPECT_GT(out[0][1000], 0.0);
}

TEST(GateEnvelope, CountdownsPastTheCallStayInsideIt)
{
    Gate<float, 2> gate;
    gate.p.holdUntilNoteOff = true;
    gate.note(60, 1.0f, 1000);
    const auto out = gate.render(64); // the buffers hold exactly 64 samples
    EXPECT_EQ(out[0][63], 0.0f);
    // A countdown longer than the call is cut to its end: the 64 samples stay silent, yet the gate
    // is open afterwards and the attack begins with the next call.
    EXPECT_TRUE(gate.g.open);
    gate.render(300);
    gate.note(60, 0.0f, 5000);
    gate.render(64);
    EXPECT_EQ(gate.g.releaseCountdown, -1);
    // The note end is cut the same way. The release is set up at the end of the call with all of
    // its 240 samples still to come.
    EXPECT_EQ(gate.g.releaseRemaining, 240);
}

TEST(GateEnvelope, SampleRatesBelow200HzDivideByNoZero)
{
    // At 50 Hz the 5 ms minimum is a quarter of a sample. Raised to one, it keeps the divisions by
    // attack and release length finite.
    Gate<double> gate(50.0);
    gate.note(60, 1.0);
    const auto out = gate.render1(10);
    EXPECT_EQ(gate.g.attackLength, 1);
    EXPECT_TRUE(std::isfinite(gate.g.attackStep) && std::isfinite(gate.g.releaseStep));
    for (double v : out)
        EXPECT_TRUE(std::isfinite(v));
}

} // namespace
} // namespace Corvane::Lyr::Tarrow
