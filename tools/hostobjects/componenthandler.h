/*
 * Stands in for a host's component handler by turning each edit or restart call into one entry of
 * a single list. Since all four kinds share that list, a test can check their order relative to
 * each other, such as a begin, its performs and the end. The list grows until clear is called.
 */
#pragma once
// A component handler that records every call, in order.
#include <cstdint>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/icomponenthandler.h"
#include "framework/interfaces/icontextmenu.h"

namespace LYR3::Host {

class RecordingComponentHandler
    : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>, QIM::Directly<IComponentHandler>> {
public:
    enum class Kind { BeginEdit, PerformEdit, EndEdit, Restart };
    // One struct serves all kinds; fields a kind does not use are set to zero, so the defaulted
    // comparison can match a whole expected call, such as {EndEdit, 7, 0.0, 0}.
    struct Call {
        Kind kind;
        ParamID id;      // edits
        double value;    // perform edit
        int32_t flags;   // restart
        bool operator==(const Call&) const = default;
    };

    static InterfacePtr<RecordingComponentHandler> make() {
        return InterfacePtr<RecordingComponentHandler>::adopt(new RecordingComponentHandler);
    }

    // Also answers IContextMenuHost when one was given.
    int32_t queryInterface(const IdBytes iid, void** obj) override;

    int32_t beginEdit(ParamID id) override { return record({Kind::BeginEdit, id, 0.0, 0}); }
    int32_t performEdit(ParamID id, double value) override { return record({Kind::PerformEdit, id, value, 0}); }
    int32_t endEdit(ParamID id) override { return record({Kind::EndEdit, id, 0.0, 0}); }
    int32_t restartComponent(int32_t flags) override { return record({Kind::Restart, 0, 0.0, flags}); }

    const std::vector<Call>& calls() const { return calls_; }
    size_t count(Kind kind) const;
    void clear() { calls_.clear(); }
    // Held with a reference; null removes it.
    void setContextMenuHost(IContextMenuHost* host) { menuHost_ = InterfacePtr<IContextMenuHost>::share(host); }

private:
    // Private, so that instances come from make, which adopts the first reference.
    RecordingComponentHandler() = default;
    // Accepts whatever it is given: ids and values are stored unchecked, and the caller is always
    // told kResultOk.
    int32_t record(const Call& c) {
        calls_.push_back(c);
        return kResultOk;
    }
    std::vector<Call> calls_;
    InterfacePtr<IContextMenuHost> menuHost_;
};

} // namespace LYR3::Host
