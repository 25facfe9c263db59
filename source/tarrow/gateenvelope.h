#pragma once
// Tarrow's gate envelope: a linear attack from wherever the envelope stands, a hold at
// full gain and a linear release, opened and closed by note events and applied with
// one gain per sample to every channel. Lengths follow the note's pitch, the level its
// velocity. Frame-independent: the kernel feeds it the block's notes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "framework/interfaces/processdata.h"

namespace Corvane::Lyr::Tarrow {

// Lengths and parameter values the envelope reads; the limits come from the sample rate.
struct GateParameters {
    explicit GateParameters(double sampleRate);

    int32_t attackMinimum;
    int32_t attackMaximum;
    int32_t holdMinimum;
    int32_t holdMaximum;
    int32_t releaseMinimum;
    int32_t releaseMaximum;
    double attack = 0.0;
    double release = 0.0;
    int32_t holdLength; // samples
    double noteToAttack = 0.0;
    double noteToRelease = 0.0;
    double velocityToLevel = 0.0;
    double wetGain = 1.0;
    bool holdUntilNoteOff = false;
    // The block's events, for the kernel's intake only.
    int32_t eventCount = 0;
    LYR3::IEventList* eventList = nullptr;

    // Hold x (0..1) in samples: at least the hold minimum.
    int32_t holdLengthFor(double x) const;
};

// samples limited to [minimum, maximum] before it becomes an integer, so no value of a
// pitch or parameter overflows the conversion; NaN gives the minimum.
int32_t limitedLength(double samples, int32_t minimum, int32_t maximum);

// The hold of a note that waits for its note-off: about 5.8 hours at 48 kHz.
inline constexpr int32_t kHoldUntilNoteOff = 1000000000;

template <class T>
struct NoteRecord {
    int32_t sampleOffset; // from the block's first sample
    int16_t pitch;
    T velocity; // 0 for a note-off
};

// The pitch factor pitch / 127 and the velocity below which a note event ends a note,
// each in the precision of the sample type.
template <class T>
inline double pitchFactor(int16_t pitch)
{
    if constexpr (sizeof(T) == 4)
        return static_cast<double>(static_cast<float>(pitch) * 0.007874016f);
    else
        return static_cast<double>(pitch) * 0.007874015748031496;
}
template <class T>
inline constexpr double kVelocityThreshold = sizeof(T) == 4 ? 1.1920928955078125e-7 : 2.220446049250313e-16;

template <class T>
struct GateState {
    static constexpr int32_t kNoteCapacity = 256;
    template <int N>
    using InputPositions = std::array<const T*, N>;
    template <int N>
    using OutputPositions = std::array<T*, N>;

    std::array<NoteRecord<T>, kNoteCapacity> notes; // refilled every processed block
    T level = 0;
    double envelope = 0.0;
    double attackStep = 0.0;
    double releaseStep = 0.0;
    int32_t attackLength = 0;
    int32_t releaseLength = 0;
    int32_t releaseCountdown = -1; // samples to a pending note end; -1: none
    int32_t startCountdown = -1;   // samples to a pending note start; -1: none
    int32_t attackRemaining = 0;   // <= 0: the phase is over
    int32_t holdRemaining = 0;
    int32_t releaseRemaining = 0;
    bool open = false;

    // One note event, countdown samples after the current render position.
    void startNote(const GateParameters& p, int16_t pitch, T velocity, int32_t countdown)
    {
        const double k = pitchFactor<T>(pitch);
        attackLength = limitedLength((k * p.noteToAttack + p.attack) * p.attackMaximum, p.attackMinimum, p.attackMaximum);
        releaseLength =
            limitedLength((k * p.noteToRelease + p.release) * p.releaseMaximum, p.releaseMinimum, p.releaseMaximum);
        const double v = static_cast<double>(velocity);
        if (v <= kVelocityThreshold<T> && v >= -kVelocityThreshold<T>) {
            // A note end counts only while a note holds the gate open.
            if (open && p.holdUntilNoteOff)
                releaseCountdown = countdown;
            return;
        }
        startCountdown = countdown;
        level = static_cast<T>(v * p.velocityToLevel + (1.0 - p.velocityToLevel));
    }

    // The next n samples of every channel: a pending note start first, then a pending
    // note end, then the running phases. Advances every position by n.
    template <int N>
    void renderGate(const GateParameters& p, InputPositions<N>& in, OutputPositions<N>& out, int32_t n)
    {
        n = std::max(n, 0);
        if (startCountdown >= 0) {
            // A countdown past the call starts the note at its end, never outside it.
            const int32_t s = std::min(startCountdown, n);
            if (s > 0) {
                if (open) {
                    renderGateSegment<N>(p, in, out, s);
                } else {
                    silence<N>(in, out, s);
                    envelope = 0.0;
                }
                n -= s;
            }
            open = true;
            startCountdown = -1;
            attackRemaining = attackLength;
            attackStep = (1.0 - envelope) / attackLength;
            holdRemaining = p.holdUntilNoteOff ? kHoldUntilNoteOff : p.holdLength;
            releaseRemaining = releaseLength;
            releaseStep = 1.0 / releaseLength;
        }
        if (releaseCountdown >= 0) {
            const int32_t r = std::min(releaseCountdown, n);
            if (r > 0) {
                n -= r;
                renderGateSegment<N>(p, in, out, r);
            }
            // From wherever the envelope stands, down to 0 in release length samples.
            releaseCountdown = -1;
            attackRemaining = 0;
            holdRemaining = 0;
            releaseRemaining = releaseLength;
            releaseStep = envelope / releaseLength;
        }
        if (n > 0)
            renderGateSegment<N>(p, in, out, n);
    }

    // The phases over m samples. Each counter drops by the whole m, so a phase that ends
    // inside the call leaves it at or below zero.
    template <int N>
    void renderGateSegment(const GateParameters& p, InputPositions<N>& in, OutputPositions<N>& out, int32_t m)
    {
        if (attackRemaining > 0) {
            const int32_t k = std::min(m, attackRemaining);
            attackRemaining -= m;
            envelopeRamp<N>(p, in, out, k, attackStep);
            m -= k;
            if (m == 0)
                return;
        }
        if (holdRemaining > 0) {
            envelope = 1.0;
            const int32_t k = std::min(m, holdRemaining);
            holdRemaining -= m;
            hold<N>(p, in, out, k);
            m -= k;
            if (m == 0)
                return;
        }
        if (releaseRemaining > 0) {
            const int32_t k = std::min(m, releaseRemaining);
            releaseRemaining -= m;
            envelopeRamp<N>(p, in, out, k, -releaseStep);
            m -= k;
            if (releaseRemaining <= 0)
                open = false;
        }
        // Only a shut gate has samples left here; they are silent.
        if (m > 0)
            silence<N>(in, out, m);
    }

private:
    template <int N>
    static void advance(InputPositions<N>& in, OutputPositions<N>& out, int32_t k)
    {
        for (int c = 0; c < N; ++c) {
            in[c] += k;
            out[c] += k;
        }
    }

    // Attack or release: the gain follows the envelope, which moves by step after each
    // sample; (level * envelope) * wet and its product with the input in double.
    template <int N>
    void envelopeRamp(const GateParameters& p, InputPositions<N>& in, OutputPositions<N>& out, int32_t k, double step)
    {
        const double lv = static_cast<double>(level);
        const double wet = p.wetGain;
        double env = envelope;
        for (int32_t i = 0; i < k; ++i) {
            const double g = lv * env * wet;
            for (int c = 0; c < N; ++c)
                out[c][i] = static_cast<T>(static_cast<double>(in[c][i]) * g);
            env += step;
        }
        envelope = env;
        advance<N>(in, out, k);
    }

    // Full gain: input * level in the sample type, then the wet gain in double.
    template <int N>
    void hold(const GateParameters& p, InputPositions<N>& in, OutputPositions<N>& out, int32_t k)
    {
        const T lv = level;
        const double wet = p.wetGain;
        for (int c = 0; c < N; ++c) {
            const T* src = in[c];
            T* dst = out[c];
            for (int32_t i = 0; i < k; ++i)
                dst[i] = static_cast<T>(static_cast<double>(static_cast<T>(src[i] * lv)) * wet);
        }
        advance<N>(in, out, k);
    }

    template <int N>
    static void silence(InputPositions<N>& in, OutputPositions<N>& out, int32_t k)
    {
        for (int c = 0; c < N; ++c)
            std::memset(out[c], 0, sizeof(T) * static_cast<size_t>(k));
        advance<N>(in, out, k);
    }
};

} // namespace Corvane::Lyr::Tarrow
