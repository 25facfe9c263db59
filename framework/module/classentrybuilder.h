#pragma once
// Prepares the factory's class descriptions: the processor and controller classes of
// one effect as a pair with the bundle's defaults, or a single class from zero.
#include <cstdint>

#include "framework/base/stringview.h"
#include "framework/module/pluginfactory.h"

namespace LYR3::Adapter {

// One class's 8-bit and UTF-16 descriptions, kept alike where both have a field.
struct ClassDescriptions {
    ClassInfo2 info2{};
    ClassInfoUnicode infoUnicode{};

    ClassDescriptions& setClassIdBoth(const IdBytes& classId);
    // The 8-bit and the UTF-16 name.
    ClassDescriptions& setNameOneHalf(StringView name);
    ClassDescriptions& setCardinality(int32_t cardinality);
    // The 8-bit category of both descriptions.
    ClassDescriptions& setCategory(StringView category);
};

class ClassEntryBuilder {
public:
    static constexpr const char* kProcessorCategory = "Audio Module Class";
    static constexpr const char* kControllerCategory = "Component Controller Class";
    static constexpr const char* kFrameworkVersion = "LYR 3.7.12";

    // All zero except cardinality, the two categories and the framework version.
    ClassEntryBuilder();

    // Each sets the field in the descriptions of both classes.
    ClassEntryBuilder& setName(StringView name);
    ClassEntryBuilder& setVendor(StringView vendor);
    ClassEntryBuilder& setVersion(StringView version);
    ClassEntryBuilder& setSubCategories(StringView subCategories);
    ClassEntryBuilder& setDistributable();

    ClassEntryBuilder& setComponentId(const IdBytes& classId);
    ClassEntryBuilder& setControllerId(const IdBytes& classId);
    ClassEntryBuilder& setComponentCreator(ClassCreateFunction create);
    ClassEntryBuilder& setControllerCreator(ClassCreateFunction create);

    // Appends the processor class, then the controller class, with one context.
    ClassEntryBuilder& commit(PluginFactory& factory);

    static void commitSingle(PluginFactory& factory, const ClassDescriptions& descriptions,
                             ClassCreateFunction create, void* context);

    const ClassDescriptions& component() const { return component_; }
    const ClassDescriptions& controller() const { return controller_; }

private:
    ClassDescriptions component_;
    ClassDescriptions controller_;
    ClassCreateFunction componentCreator_;
    ClassCreateFunction controllerCreator_;
    void* context_ = nullptr;
};

} // namespace LYR3::Adapter
