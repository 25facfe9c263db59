#pragma once
// The one factory through which the host learns the bundle's classes and creates
// their objects. The class list fills it inside InitDll; afterwards it is only read.
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/interfaces/ipluginfactory.h"

namespace LYR3::Adapter {

// Answers a new object holding one reference (the creator's), or null.
using ClassCreateFunction = std::function<FUnknown*(void* context)>;

struct ClassEntry {
    ClassInfo2 info2;
    ClassInfoUnicode infoUnicode;
    ClassCreateFunction create;
    void* context;
};

class PluginFactory
    : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::NonDestroyable>,
                                 QIM::Directly<IPluginFactory3>, QIM::Indirectly<IPluginFactory, IPluginFactory2>> {
public:
    PluginFactory();
    ~PluginFactory() override;

    int32_t readFactoryInfo(FactoryInfo* info) override;
    int32_t classCount() override;
    int32_t readClassInfo(int32_t index, ClassInfo* info) override;
    int32_t createClassObject(const IdBytes classId, const IdBytes iid, void** obj) override;
    int32_t readClassInfo2(int32_t index, ClassInfo2* info) override;
    int32_t readClassInfoUnicode(int32_t index, ClassInfoUnicode* info) override;
    int32_t acceptHostContext(FUnknown* context) override;

    void setFactoryInfo(const FactoryInfo& info);
    void addClass(const ClassInfo2& info2, const ClassInfoUnicode& infoUnicode, ClassCreateFunction create,
                  void* context);

    // The pointer GetPluginFactory hands out: the IPluginFactory3 sub-object, which
    // is also the object's IPluginFactory and IPluginFactory2.
    IPluginFactory* asPluginFactory() { return static_cast<IPluginFactory3*>(this); }

private:
    const ClassEntry* entryAt(int32_t index) const;

    FactoryInfo info_{};
    std::vector<ClassEntry> classes_;
};

// The module's factory, made on first use and destroyed with the statics.
PluginFactory& pluginFactoryInstance();

} // namespace LYR3::Adapter
