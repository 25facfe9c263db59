#pragma once
// The per-block transport step of the tempo-synced kernels (Dravik, Fennoch, Wexmoor).
#include "framework/dsp/transporttracker.h"
#include "framework/interfaces/processdata.h"

namespace Corvane::Lyr::DSP {

// Without a process context nothing changes: tempo, position and the re-align request
// stay as the last block with a transport left them. Otherwise the tracker decides
// whether the transport jumped, and the rate record (a SyncTimeInfoParameter) takes the
// block's tempo and musical position.
template <class RateRecord>
void followTransport(const LYR3::ProcessData& data, TransportTracker& tracker, RateRecord& rate)
{
    const LYR3::ProcessContext* context = data.processContext;
    if (!context)
        return;
    const bool resync = tracker.update(context->state, context->projectTimeSamples, data.sampleCount);
    rate.updateFromTransport(context->tempo, context->projectTimeMusic, resync);
}

} // namespace Corvane::Lyr::DSP
