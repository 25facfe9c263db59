#pragma once
// One effect's processor as a host holds it after initialize: its component and audio
// interfaces and the host context it was given. A processor that lacks either interface
// or refuses to initialize stops the run.
#include "framework/base/interfaceids.h"
#include "framework/base/interfaceptr.h"
#include "fuzz/fuzzeffects.h"
#include "tools/hostobjects/hostcontext.h"

namespace Fuzz {

struct InitializedProcessor {
    explicit InitializedProcessor(const EffectClasses& classes)
        : object(LYR3::InterfacePtr<LYR3::FUnknown>::adopt(classes.processor(nullptr))),
          component(LYR3::InterfacePtr<LYR3::IComponent>::query(object.get())),
          audio(LYR3::InterfacePtr<LYR3::IAudioProcessor>::query(object.get())),
          context(LYR3::Host::HostContext::make())
    {
        if (!component || !audio || component->initialize(context.get()) != LYR3::kResultOk)
            __builtin_trap();
    }

    LYR3::InterfacePtr<LYR3::FUnknown> object;
    LYR3::InterfacePtr<LYR3::IComponent> component;
    LYR3::InterfacePtr<LYR3::IAudioProcessor> audio;
    LYR3::InterfacePtr<LYR3::Host::HostContext> context;
};

} // namespace Fuzz
