/*
 * Builds the kernel that matches the stored set-up and sends each block to it. The public makers
 * turn processSetup and channelCount into template arguments and end in installKernel, which swaps
 * the kernel. Both fields must therefore be set before a maker runs.
 */
#pragma once
// Template definitions of the effect base.
#include "framework/processor/audioeffect.h"
#include "framework/processor/processentry.h"

namespace LYR3::Processor {

template <class T>
void AudioEffectBase::process(ProcessData& data)
{
    processEntry<T>(rampSet, handOver, kernel.get(), data);
}

template <class K, class... A>
void AudioEffectBase::installKernel(A&... extra)
{
    std::unique_ptr<K> made;
    try {
        // nothrow covers only the allocation of the kernel itself; a constructor that throws is
        // caught below, and both failures leave made null.
        made.reset(new (std::nothrow) K(rampSet, extra...));
    } catch (...) {
        made.reset();
    }
    // The ramps' current values go into the new kernel before it takes over, so its first block
    // does not start on unset coefficients.
    if (made)
        made->applyAllParameters(rampSet);
    // Without memory the previous kernel goes all the same; blocks then pass through.
    kernel = std::move(made);
}

template <class T, template <class, int> class Kernel, class... A>
void AudioEffectBase::makeKernelFor(A&... extra)
{
    // Each channel count is a class of its own: 64-bit samples with two channels give
    // Kernel<double, 2>.
    switch (channelCount) {
    case 1: installKernel<Kernel<T, 1>>(extra...); break;
    case 2: installKernel<Kernel<T, 2>>(extra...); break;
    case 3: installKernel<Kernel<T, 3>>(extra...); break;
    case 4: installKernel<Kernel<T, 4>>(extra...); break;
    case 5: installKernel<Kernel<T, 5>>(extra...); break;
    case 6: installKernel<Kernel<T, 6>>(extra...); break;
    default: break; // keeps the current kernel
    }
}

template <template <class, int> class Kernel, class... A>
bool AudioEffectBase::makeKernel(A&&... extra)
{
    // extra is passed on as lvalues, so the kernel's constructor never moves from the caller's
    // arguments.
    if (processSetup.symbolicSampleSize == kSample32)
        makeKernelFor<float, Kernel>(extra...);
    else if (processSetup.symbolicSampleSize == kSample64)
        makeKernelFor<double, Kernel>(extra...);
    return true;
}

template <template <class> class Kernel, class... A>
bool AudioEffectBase::makeSampleKernel(A&&... extra)
{
    if (processSetup.symbolicSampleSize == kSample32)
        installKernel<Kernel<float>>(extra...);
    else if (processSetup.symbolicSampleSize == kSample64)
        installKernel<Kernel<double>>(extra...);
    return true;
}

} // namespace LYR3::Processor
