#pragma once
// The audio-thread front of every effect: per block, take a published state, queue
// the host's parameter points as ramp segments, run the kernel, and pass the input
// through when the kernel declines the block (or there is none).
#include "framework/interfaces/processdata.h"
#include "framework/processor/kernelprocessorbase.h"
#include "framework/processor/parameterhandover.h"
#include "framework/processor/parameterrampset.h"

namespace LYR3::Processor {

// Takes the published map, if any, and queues its values over each ramp's minimum length
// (ids without a ramp are passed over). The caller parks the map once the block has run,
// so that a save sees the loaded values until the ramps play them.
PublishedParameters* applyPublishedParameters(ParameterHandOver& handOver, ParameterRampSet& ramps);
// Queues the block's host points, each over at least its ramp's minimum length.
void queueParameterChanges(IParameterChanges* changes, ParameterRampSet& ramps);
// Copies the first input bus to the first output bus and carries its silence flags;
// nothing unless the block's buffers hold samples of type T.
template <class T>
void passThrough(ProcessData& data);

// One whole block for an entry of sample type T (float: 32-bit, double: 64-bit).
template <class T>
void processEntry(ParameterRampSet& ramps, ParameterHandOver& handOver, Corvane::Lyr::KernelProcessorBase* kernel,
                  ProcessData& data);

extern template void passThrough<float>(ProcessData&);
extern template void passThrough<double>(ProcessData&);
extern template void processEntry<float>(ParameterRampSet&, ParameterHandOver&, Corvane::Lyr::KernelProcessorBase*,
                                         ProcessData&);
extern template void processEntry<double>(ParameterRampSet&, ParameterHandOver&, Corvane::Lyr::KernelProcessorBase*,
                                          ProcessData&);

} // namespace LYR3::Processor
