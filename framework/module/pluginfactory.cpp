#include "framework/module/pluginfactory.h"

#include <cstring>

namespace LYR3::Adapter {

PluginFactory::PluginFactory() = default;
PluginFactory::~PluginFactory() = default;

int32_t PluginFactory::readFactoryInfo(FactoryInfo* info) {
    info_.flags |= FactoryInfo::kUnicode;
    if (info)
        std::memcpy(info, &info_, sizeof(FactoryInfo));
    return kResultOk;
}

int32_t PluginFactory::classCount() { return static_cast<int32_t>(classes_.size()); }

const ClassEntry* PluginFactory::entryAt(int32_t index) const {
    // Taken as unsigned, a negative index is out of range as well.
    if (static_cast<uint32_t>(index) >= classes_.size())
        return nullptr;
    return &classes_[static_cast<uint32_t>(index)];
}

int32_t PluginFactory::readClassInfo(int32_t index, ClassInfo* info) {
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info)
        return kInvalidArgument;
    // A ClassInfo is the leading part of the ClassInfo2 record.
    std::memcpy(info, &entry->info2, sizeof(ClassInfo));
    return kResultOk;
}

int32_t PluginFactory::readClassInfo2(int32_t index, ClassInfo2* info) {
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info)
        return kInvalidArgument;
    std::memcpy(info, &entry->info2, sizeof(ClassInfo2));
    return kResultOk;
}

int32_t PluginFactory::readClassInfoUnicode(int32_t index, ClassInfoUnicode* info) {
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info)
        return kInvalidArgument;
    std::memcpy(info, &entry->infoUnicode, sizeof(ClassInfoUnicode));
    return kResultOk;
}

int32_t PluginFactory::createClassObject(const IdBytes classId, const IdBytes iid, void** obj) {
    if (!obj)
        return kInvalidArgument;
    if (classes_.empty())
        return kNoInterface;
    const ClassEntry* found = nullptr;
    for (const ClassEntry& entry : classes_) {
        if (FUID::equal(entry.info2.classId, classId)) {
            found = &entry;
            break;
        }
    }
    if (!found || !found->create)
        return kNoInterface;
    FUnknown* object = nullptr;
    try {
        object = found->create(found->context);
    } catch (...) {
        // A creation that throws (out of memory) made nothing the host could own.
        return kNoInterface;
    }
    if (!object)
        return kNoInterface;
    if (object->queryInterface(iid, obj) != kResultOk) {
        object->release();
        *obj = nullptr;
        return kNoInterface;
    }
    // The host owns the reference that the query added.
    object->release();
    return kResultOk;
}

int32_t PluginFactory::acceptHostContext(FUnknown*) { return kNotImplemented; }

void PluginFactory::setFactoryInfo(const FactoryInfo& info) { std::memcpy(&info_, &info, sizeof(FactoryInfo)); }

void PluginFactory::addClass(const ClassInfo2& info2, const ClassInfoUnicode& infoUnicode,
                             ClassCreateFunction create, void* context) {
    ClassEntry entry;
    std::memcpy(&entry.info2, &info2, sizeof(ClassInfo2));
    std::memcpy(&entry.infoUnicode, &infoUnicode, sizeof(ClassInfoUnicode));
    entry.create = std::move(create);
    entry.context = context;
    classes_.push_back(std::move(entry));
}

PluginFactory& pluginFactoryInstance() {
    static PluginFactory factory;
    return factory;
}

} // namespace LYR3::Adapter
