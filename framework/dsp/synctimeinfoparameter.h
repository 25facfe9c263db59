#pragma once

// The tempo-synced rate record of the LFO effects: the Speed value, the host's tempo and
// musical position, and the LFO cycles per quarter note of the note value that Speed
// selects. Each effect's kernel parameter block derives from it and overrides
// updateFromTransport to recompute its own increment.

namespace Corvane::Lyr {

class SyncTimeInfoParameter {
public:
    double speed = 0.0;    // normalized Speed, 0 to 1
    double tempo = 120.0;  // quarter notes per minute
    double syncRate = 0.0; // LFO cycles per quarter note
    double position = 0.0; // musical position in quarter notes at the block start
    bool reset = false;    // re-align the LFO phase with `position`

    // Stores the block's transport values and looks up the note-value rate.
    virtual void updateFromTransport(double newTempo, double newPosition, bool newReset);

protected:
    SyncTimeInfoParameter() = default;
    SyncTimeInfoParameter(const SyncTimeInfoParameter&) = default;
    SyncTimeInfoParameter& operator=(const SyncTimeInfoParameter&) = default;
    ~SyncTimeInfoParameter() = default; // never deleted through the base

    // The base behaviour of updateFromTransport, for overrides to call first. Hostile
    // values are tamed here: negative or non-finite tempo counts as 0, a non-finite
    // position as 0, and the rate index stays inside the table.
    void storeTransport(double newTempo, double newPosition, bool newReset);
};

} // namespace Corvane::Lyr
