#include "framework/module/classentrybuilder.h"

#include <cstring>

#include "framework/base/textfield.h"

namespace LYR3::Adapter {

namespace {

constexpr size_t kString64Units = 64;

// The fields with an 8-bit form in ClassInfo2 and a UTF-16 form in ClassInfoUnicode.
// A text that does not fit leaves the field as it was; every text of the bundle fits.
void setText(char* field8, size_t size8, char16_t* field16, StringView text) {
    copyToField8(text, field8, size8);
    copyToString64(text, field16, kString64Units);
}

} // namespace

ClassDescriptions& ClassDescriptions::setClassIdBoth(const IdBytes& classId) {
    std::memcpy(info2.classId, classId, 16);
    std::memcpy(infoUnicode.classId, classId, 16);
    return *this;
}

ClassDescriptions& ClassDescriptions::setNameOneHalf(StringView name) {
    setText(info2.name, sizeof info2.name, infoUnicode.name, name);
    return *this;
}

ClassDescriptions& ClassDescriptions::setCardinality(int32_t cardinality) {
    info2.cardinality = cardinality;
    infoUnicode.cardinality = cardinality;
    return *this;
}

ClassDescriptions& ClassDescriptions::setCategory(StringView category) {
    copyToField8(category, info2.category, sizeof info2.category);
    copyToField8(category, infoUnicode.category, sizeof infoUnicode.category);
    return *this;
}

ClassEntryBuilder::ClassEntryBuilder() {
    for (ClassDescriptions* d : {&component_, &controller_}) {
        d->setCardinality(kManyInstances);
        setText(d->info2.frameworkVersion, sizeof d->info2.frameworkVersion, d->infoUnicode.frameworkVersion,
                kFrameworkVersion);
    }
    component_.setCategory(kProcessorCategory);
    controller_.setCategory(kControllerCategory);
}

ClassEntryBuilder& ClassEntryBuilder::setName(StringView name) {
    component_.setNameOneHalf(name);
    controller_.setNameOneHalf(name);
    return *this;
}

ClassEntryBuilder& ClassEntryBuilder::setVendor(StringView vendor) {
    for (ClassDescriptions* d : {&component_, &controller_})
        setText(d->info2.vendor, sizeof d->info2.vendor, d->infoUnicode.vendor, vendor);
    return *this;
}

ClassEntryBuilder& ClassEntryBuilder::setVersion(StringView version) {
    for (ClassDescriptions* d : {&component_, &controller_})
        setText(d->info2.version, sizeof d->info2.version, d->infoUnicode.version, version);
    return *this;
}

ClassEntryBuilder& ClassEntryBuilder::setSubCategories(StringView subCategories) {
    for (ClassDescriptions* d : {&component_, &controller_}) {
        copyToField8(subCategories, d->info2.subCategories, sizeof d->info2.subCategories);
        copyToField8(subCategories, d->infoUnicode.subCategories, sizeof d->infoUnicode.subCategories);
    }
    return *this;
}

ClassEntryBuilder& ClassEntryBuilder::setDistributable() {
    for (ClassDescriptions* d : {&component_, &controller_}) {
        d->info2.classFlags |= kDistributable;
        d->infoUnicode.classFlags |= kDistributable;
    }
    return *this;
}

ClassEntryBuilder& ClassEntryBuilder::setComponentId(const IdBytes& classId) {
    component_.setClassIdBoth(classId);
    return *this;
}

ClassEntryBuilder& ClassEntryBuilder::setControllerId(const IdBytes& classId) {
    controller_.setClassIdBoth(classId);
    return *this;
}

ClassEntryBuilder& ClassEntryBuilder::setComponentCreator(ClassCreateFunction create) {
    componentCreator_ = std::move(create);
    return *this;
}

ClassEntryBuilder& ClassEntryBuilder::setControllerCreator(ClassCreateFunction create) {
    controllerCreator_ = std::move(create);
    return *this;
}

ClassEntryBuilder& ClassEntryBuilder::commit(PluginFactory& factory) {
    factory.addClass(component_.info2, component_.infoUnicode, componentCreator_, context_);
    factory.addClass(controller_.info2, controller_.infoUnicode, controllerCreator_, context_);
    return *this;
}

void ClassEntryBuilder::commitSingle(PluginFactory& factory, const ClassDescriptions& descriptions,
                                     ClassCreateFunction create, void* context) {
    factory.addClass(descriptions.info2, descriptions.infoUnicode, std::move(create), context);
}

} // namespace LYR3::Adapter
