// The bundle's class list: the maker's information and the 19 classes in the order
// in which the host sees them, filled by an init-list entry inside InitDll.
#include "source/classlist.h"

#include <mutex>

#include "framework/module/classentrybuilder.h"
#include "framework/module/moduleinit.h"
#include "framework/unittest/unittestfactory.h"

namespace Corvane::Lyr {

namespace {

using LYR3::Adapter::ClassEntryBuilder;
using LYR3::Adapter::PluginFactory;

constexpr const char* kVendor = "Corvane Media Technologies";
constexpr const char* kVersion = "1.7.0.241";
constexpr const char* kUrl = "https://www.corvane.example";
constexpr const char* kEmail = "mailto:support@corvane.example";

struct EffectClasses {
    const char* name;
    const char* subCategories;
    const FUID& processorId;
    const FUID& controllerId;
    LYR3::FUnknown* (*createProcessor)(void*);
    LYR3::FUnknown* (*createController)(void*);
};

#define BREVANT_EFFECT(Effect, name, subCategories)                                                                   \
    EffectClasses {                                                                                                   \
        name, subCategories, Effect::kProcessorClassId, Effect::kControllerClassId, Effect::createProcessorObject,  \
            Effect::createControllerObject                                                                           \
    }

const EffectClasses kEffects[] = {
    BREVANT_EFFECT(Quarnel, "Quarnel", "Fx|Distortion"),
    BREVANT_EFFECT(Pemmet, "Pemmet", "Fx|Distortion"),
    BREVANT_EFFECT(Sulvadra, "Sulvadra", "Fx|Distortion|Generator"),
    BREVANT_EFFECT(Brisano, "Brisano", "Fx|Filter"),
    BREVANT_EFFECT(Tarrow, "Tarrow", "Fx|Dynamics"),
    BREVANT_EFFECT(Dravik, "Dravik", "Fx|Modulation"),
    BREVANT_EFFECT(Fennoch, "Fennoch", "Fx|Modulation"),
    BREVANT_EFFECT(Wexmoor, "Wexmoor", "Fx|Modulation"),
    BREVANT_EFFECT(Halvix, "Halvix", "Fx|Modulation"),
};

#undef BREVANT_EFFECT

// The test factory is never destroyed, so it is handed out without a reference.
LYR3::FUnknown* createTestFactory(void*) {
    return static_cast<LYR3::ITestFactory*>(&LYR3::UnitTest::Factory::instance());
}

void fillClassList(PluginFactory& factory) {
    LYR3::FactoryInfo info{};
    info.setVendor(kVendor);
    info.setUrl(kUrl);
    info.setEmail(kEmail);
    info.flags = 0;
    factory.setFactoryInfo(info);

    for (const EffectClasses& effect : kEffects) {
        ClassEntryBuilder()
            .setName(effect.name)
            .setVendor(kVendor)
            .setVersion(kVersion)
            .setSubCategories(effect.subCategories)
            .setComponentId(effect.processorId)
            .setControllerId(effect.controllerId)
            .setComponentCreator(effect.createProcessor)
            .setControllerCreator(effect.createController)
            .setDistributable()
            .commit(factory);
    }

    LYR3::Adapter::ClassDescriptions test;
    test.setClassIdBoth(kTestClassId)
        .setNameOneHalf("brevant-plugins tests")
        .setCardinality(LYR3::kManyInstances)
        .setCategory("Test Class");
    ClassEntryBuilder::commitSingle(factory, test, createTestFactory, nullptr);
}

// A new InitDll after a full ExitDll runs the init list again; the list is filled
// once per process, so the host never sees a class twice.
const LYR3::ModuleInitRegistration pluginFactoryInitRegistration(
    [] {
        static std::once_flag filled;
        std::call_once(filled, [] { fillClassList(LYR3::Adapter::pluginFactoryInstance()); });
    },
    0x7fffffff);

} // namespace

} // namespace Corvane::Lyr
