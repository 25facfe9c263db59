#pragma once
// Member definitions of EditControllerAdapter<C>; included by editcontrolleradapter.h.
#include <cstring>
#include <new>

#include "framework/controller/unitinfo.h"
#include "framework/messages/messageids.h"

namespace LYR3::Controller {

namespace Detail {

// Runs a host call; anything thrown becomes the given answer.
template <class R, class F>
R guarded(R onThrow, F&& f) noexcept {
    try {
        return f();
    } catch (...) {
        return onThrow;
    }
}

// The length of a host-given name, not followed past limit bytes.
inline size_t boundedNameLength(const char* name, size_t limit = 1024) {
    const void* end = std::memchr(name, 0, limit);
    return end ? size_t(static_cast<const char*>(end) - name) : limit;
}

} // namespace Detail

template <class C>
EditControllerAdapter<C>::EditControllerAdapter() {
    controller_.adapter_ = this;
}

template <class C>
EditControllerAdapter<C>::~EditControllerAdapter() {
    // Copies of the handle held elsewhere (editor, message listeners) reach nothing now.
    controller_.componentHandler_.attach(nullptr);
}

template <class C>
FUnknown* EditControllerAdapter<C>::createControllerObject(void*) {
    EditControllerAdapter* adapter = nullptr;
    try {
        adapter = new EditControllerAdapter();
    } catch (...) {
        return nullptr;
    }
    try {
        adapter->controller_.onCreated();
    } catch (...) {
        delete adapter;
        return nullptr;
    }
    return static_cast<IEditController*>(adapter);
}

// FUnknown

template <class C>
int32_t EditControllerAdapter<C>::queryInterface(const IdBytes iid, void** obj) {
    if (!obj)
        return kInvalidArgument;
    void* found = nullptr;
    if (FUID::equal(iid, FUnknown::iid.data()) || FUID::equal(iid, IConnectionPoint::iid.data()))
        found = static_cast<IConnectionPoint*>(this);
    else if (FUID::equal(iid, IPluginBase::iid.data()) || FUID::equal(iid, IEditController::iid.data()))
        found = static_cast<IEditController*>(this);
    else if (FUID::equal(iid, IEditController2::iid.data()))
        found = static_cast<IEditController2*>(this);
    else if (FUID::equal(iid, IEditControllerHostEditing::iid.data()))
        found = static_cast<IEditControllerHostEditing*>(this);
    else if (kHasUnits && FUID::equal(iid, IUnitInfo::iid.data()))
        found = static_cast<IUnitInfo*>(this);
    if (found) {
        addRef();
        *obj = found;
        return kResultOk;
    }
    *obj = nullptr;
    return Detail::guarded(kNoInterface, [&] { return controller_.queryExtraInterface(iid, obj); });
}

template <class C>
uint32_t EditControllerAdapter<C>::addRef() {
    return uint32_t(refCount_.fetch_add(1) + 1);
}

template <class C>
uint32_t EditControllerAdapter<C>::release() {
    const int32_t count = refCount_.fetch_sub(1) - 1;
    if (count == 0) {
        delete this;
        return 0;
    }
    return uint32_t(count);
}

// IConnectionPoint

template <class C>
int32_t EditControllerAdapter<C>::connectPeer(IConnectionPoint* other) {
    // The processor's first messages need the parameters that initialize declares.
    if (lifecycle_ == Lifecycle::created)
        return kInternalError;
    const int32_t r = peer_.connect(other);
    // The connection stands even when the hook fails.
    if (r == kResultOk)
        Detail::guarded(kResultOk, [&] {
            controller_.onConnect();
            return kResultOk;
        });
    return r;
}

template <class C>
int32_t EditControllerAdapter<C>::disconnectPeer(IConnectionPoint* other) {
    const int32_t r = peer_.disconnect(other);
    if (r == kResultOk)
        Detail::guarded(kResultOk, [&] {
            controller_.onDisconnect();
            return kResultOk;
        });
    return r;
}

template <class C>
int32_t EditControllerAdapter<C>::receiveMessage(IHostMessage* message) {
    Detail::guarded(kResultOk, [&] {
        dispatch(message);
        return kResultOk;
    });
    return kResultOk;
}

template <class C>
ListenerHandle EditControllerAdapter<C>::addTrackedListener(std::string_view id, MessageCallback callback) {
    ListenerHandle handle = addListener(id, std::move(callback));
    if (initializing_)
        initializeListeners_.emplace_back(std::string(id), handle);
    return handle;
}

// IPluginBase, IEditController

template <class C>
void EditControllerAdapter<C>::registerSamplesListener(const char* id, void (C::*hook)(uint32_t)) {
    addListener(id, [this, hook](const Message& message) {
        if (const std::optional<uint32_t> samples = message.getUInt32(MessageIds::kSamples))
            (controller_.*hook)(*samples);
    });
}

template <class C>
bool EditControllerAdapter<C>::declare() {
    if (!controller_.initParameters(controller_.container_))
        return false;
    if constexpr (kHasUnits) {
        UnitInfoSupport& support = controller_;
        Unit root = makeRootUnit();
        if (support.registerUnits(root))
            support.units = flatten(root);
    }
    registerSamplesListener(MessageIds::kUpdateLatencySamples, &C::updateLatencySamples);
    registerSamplesListener(MessageIds::kUpdateTailSamples, &C::updateTailSamples);
    controller_.container_->setHandlerProvider(
        [handler = controller_.componentHandler_] { return handler.get(); });
    return true;
}

template <class C>
int32_t EditControllerAdapter<C>::initialize(FUnknown* context) {
    if (lifecycle_ == Lifecycle::initialized)
        return kResultFalse; // a second initialize would run onInitialize twice
    // A failed initialize may be tried again, or undone by terminate.
    lifecycle_ = Lifecycle::failed;
    return Detail::guarded(kInternalError, [&] {
        if (context != hostContext_.get())
            hostContext_ = InterfacePtr<FUnknown>::share(context);
        // Parameters, units and the frame's listeners are made once per object: a
        // later initialize (after terminate) keeps them rather than adding them again.
        if (!declared_) {
            if (!declare())
                return kResultFalse;
            declared_ = true;
        }
        for (const auto& [id, handle] : initializeListeners_)
            removeListener(id, handle);
        initializeListeners_.clear();
        struct Initializing {
            bool& flag;
            ~Initializing() { flag = false; }
        } initializing{initializing_};
        initializing_ = true;
        if (!controller_.onInitialize())
            return kResultFalse;
        lifecycle_ = Lifecycle::initialized;
        return kResultOk;
    });
}

template <class C>
int32_t EditControllerAdapter<C>::terminate() {
    if (lifecycle_ == Lifecycle::created)
        return kResultFalse;
    lifecycle_ = Lifecycle::created;
    return Detail::guarded(kInternalError, [&] {
        const bool ok = controller_.onTerminate();
        hostContext_.reset();
        return ok ? kResultOk : kResultFalse;
    });
}

template <class C>
template <class Hook>
int32_t EditControllerAdapter<C>::withStream(IHostStream* stream, Hook&& hook) {
    return Detail::guarded(kResultFalse, [&] {
        InterfacePtr<IAttributeStore> attributes;
        if (auto source = InterfacePtr<IStreamAttributeSource>::query(stream))
            attributes = InterfacePtr<IAttributeStore>::share(source->attributes());
        IO::IBStreamWrapper wrapped = IO::IBStreamWrapper::sharing(stream);
        return hook(wrapped, attributes.get()) ? kResultOk : kResultFalse;
    });
}

template <class C>
int32_t EditControllerAdapter<C>::restoreComponentState(IHostStream* stream) {
    return withStream(stream, [&](IO::IBStreamWrapper& s, IAttributeStore* a) {
        return controller_.loadComponentState(s, a);
    });
}

template <class C>
int32_t EditControllerAdapter<C>::restoreState(IHostStream* stream) {
    return withStream(stream, [&](IO::IBStreamWrapper& s, IAttributeStore* a) { return controller_.loadState(s, a); });
}

template <class C>
int32_t EditControllerAdapter<C>::storeState(IHostStream* stream) {
    return withStream(stream, [&](IO::IBStreamWrapper& s, IAttributeStore* a) { return controller_.saveState(s, a); });
}

template <class C>
int32_t EditControllerAdapter<C>::countParameters() {
    return controller_.container_->parameterCount();
}

template <class C>
int32_t EditControllerAdapter<C>::describeParameter(int32_t index, ParameterInfo* info) {
    const ParameterContainer& container = *controller_.container_;
    if (index < 0 || index >= container.parameterCount())
        return kResultFalse;
    const Parameter* p = container.parameterById(container.idAt(index));
    if (!p)
        return kResultFalse;
    if (!info)
        return kInvalidArgument;
    std::memcpy(info, &p->info(), sizeof(ParameterInfo));
    return kResultOk;
}

template <class C>
int32_t EditControllerAdapter<C>::parameterValueToText(ParamID id, double normalizedValue, String128 text) {
    const Parameter* p = controller_.container_->parameterById(id);
    if (!p)
        return kResultFalse;
    if (!p->hasToString())
        return kNotImplemented;
    if (!text)
        return kInvalidArgument;
    return p->toString(normalizedValue, *reinterpret_cast<String128*>(text));
}

template <class C>
int32_t EditControllerAdapter<C>::parameterTextToValue(ParamID id, const char16_t* text, double* normalizedValue) {
    const Parameter* p = controller_.container_->parameterById(id);
    if (!p)
        return kResultFalse;
    if (!p->hasFromString())
        return kNotImplemented;
    if (!normalizedValue)
        return kInvalidArgument;
    double value = 0.0;
    const int32_t r = p->fromString(text, value);
    if (r == kResultOk)
        *normalizedValue = value;
    return r;
}

template <class C>
double EditControllerAdapter<C>::normalizedToPlain(ParamID id, double normalizedValue) {
    const Parameter* p = controller_.container_->parameterById(id);
    return p ? Detail::guarded(0.0, [&] { return p->toPlain(normalizedValue); }) : 0.0;
}

template <class C>
double EditControllerAdapter<C>::plainToNormalized(ParamID id, double plainValue) {
    const Parameter* p = controller_.container_->parameterById(id);
    return p ? Detail::guarded(0.0, [&] { return p->toNormalized(plainValue); }) : 0.0;
}

template <class C>
double EditControllerAdapter<C>::parameterNormalizedValue(ParamID id) {
    const Parameter* p = controller_.container_->parameterById(id);
    return p ? p->normalizedValue() : 0.0;
}

template <class C>
int32_t EditControllerAdapter<C>::setParameterNormalizedValue(ParamID id, double normalizedValue) {
    Parameter* p = controller_.container_->parameterById(id);
    if (!p)
        return kResultFalse;
    // The value reaches the editor through the parameter's listeners; with no edit open
    // nothing goes back to the host.
    return Detail::guarded(kResultOk, [&] { return p->setNormalizedValue(normalizedValue); });
}

template <class C>
int32_t EditControllerAdapter<C>::attachComponentHandler(IComponentHandler* handler) {
    controller_.componentHandler_.attach(handler);
    return kResultOk;
}

template <class C>
IPlugView* EditControllerAdapter<C>::createView(const char* name) {
    if (!name)
        return nullptr;
    return Detail::guarded<IPlugView*>(nullptr, [&] {
        const StringView view(name, Detail::boundedNameLength(name));
        return controller_.createView(view).detach();
    });
}

// IEditController2

template <class C>
int32_t EditControllerAdapter<C>::selectKnobMode(int32_t mode) {
    if (mode != *controller_.knobMode_) {
        *controller_.knobMode_ = mode;
        Detail::guarded(kResultOk, [&] {
            controller_.onKnobModeChanged(mode);
            return kResultOk;
        });
    }
    return kResultOk;
}

template <class C>
int32_t EditControllerAdapter<C>::openHelp(bool) {
    return kNotImplemented;
}

template <class C>
int32_t EditControllerAdapter<C>::openAboutBox(bool) {
    return kNotImplemented;
}

// IMidiMapping

template <class C>
int32_t EditControllerAdapter<C>::midiControllerAssignment(int32_t, int16_t, int16_t, ParamID*) {
    return kNotImplemented;
}

// IEditControllerHostEditing

template <class C>
int32_t EditControllerAdapter<C>::hostBeginsEdit(ParamID id) {
    return Detail::guarded(kResultOk, [&] {
        controller_.onHostBeginEdit(id);
        return kResultOk;
    });
}

template <class C>
int32_t EditControllerAdapter<C>::hostEndsEdit(ParamID id) {
    return Detail::guarded(kResultOk, [&] {
        controller_.onHostEndEdit(id);
        return kResultOk;
    });
}

// IUnitInfo: answered from the unit list for a controller with units; otherwise no
// units and nothing implemented.

template <class C>
int32_t EditControllerAdapter<C>::unitCount() {
    if constexpr (kHasUnits)
        return int32_t(static_cast<const UnitInfoSupport&>(controller_).units.size());
    else
        return 0;
}

template <class C>
int32_t EditControllerAdapter<C>::unitRecordAt(int32_t index, UnitRecord* record) {
    if constexpr (kHasUnits) {
        const UnitInfoSupport& support = controller_;
        if (index < 0 || size_t(index) >= support.units.size())
            return kResultFalse;
        if (!record)
            return kInvalidArgument;
        return support.copyUnitRecord(index, *record) ? kResultOk : kResultFalse;
    } else {
        (void)index, (void)record;
        return kNotImplemented;
    }
}

template <class C>
int32_t EditControllerAdapter<C>::programListCount() {
    return 0;
}

template <class C>
int32_t EditControllerAdapter<C>::programListRecordAt(int32_t, ProgramListRecord*) {
    return kNotImplemented;
}

template <class C>
int32_t EditControllerAdapter<C>::programNameAt(int32_t, int32_t, String128) {
    return kNotImplemented;
}

template <class C>
int32_t EditControllerAdapter<C>::programAttribute(int32_t, int32_t, const char*, String128) {
    return kNotImplemented;
}

template <class C>
int32_t EditControllerAdapter<C>::offersPitchNames(int32_t, int32_t) {
    return kNotImplemented;
}

template <class C>
int32_t EditControllerAdapter<C>::pitchName(int32_t, int32_t, int16_t, String128) {
    return kNotImplemented;
}

template <class C>
int32_t EditControllerAdapter<C>::currentUnit() {
    if constexpr (kHasUnits)
        return Detail::guarded(kRootUnitId, [&] { return static_cast<UnitInfoSupport&>(controller_).currentUnit(); });
    else
        return kRootUnitId;
}

template <class C>
int32_t EditControllerAdapter<C>::chooseUnit(int32_t unitId) {
    if constexpr (kHasUnits) {
        return Detail::guarded(kResultFalse, [&] {
            return static_cast<UnitInfoSupport&>(controller_).chooseUnit(unitId) ? kResultOk : kResultFalse;
        });
    } else {
        (void)unitId;
        return kNotImplemented;
    }
}

template <class C>
int32_t EditControllerAdapter<C>::unitForBus(int32_t mediaType, int32_t direction, int32_t busIndex,
                                             int32_t channel, int32_t* unitId) {
    if constexpr (kHasUnits) {
        return Detail::guarded(kResultFalse, [&] {
            const std::optional<int32_t> unit =
                static_cast<UnitInfoSupport&>(controller_).unitForBus(mediaType, direction, busIndex, channel);
            if (!unit)
                return kResultFalse;
            if (!unitId)
                return kInvalidArgument;
            *unitId = *unit;
            return kResultOk;
        });
    } else {
        (void)mediaType, (void)direction, (void)busIndex, (void)channel, (void)unitId;
        return kNotImplemented;
    }
}

template <class C>
int32_t EditControllerAdapter<C>::applyUnitProgramData(int32_t listOrUnitId, int32_t programIndex,
                                                       IHostStream* stream) {
    if constexpr (kHasUnits) {
        if (programIndex >= 0)
            return kInvalidArgument;
        return Detail::guarded(kResultFalse, [&] {
            IO::IBStreamWrapper wrapped = IO::IBStreamWrapper::sharing(stream);
            return static_cast<UnitInfoSupport&>(controller_).applyUnitProgramData(listOrUnitId, wrapped)
                       ? kResultOk
                       : kResultFalse;
        });
    } else {
        (void)listOrUnitId, (void)programIndex, (void)stream;
        return kNotImplemented;
    }
}

// INoteExpressionController, INoteExpressionPhysicalUIMapping, IAutomationState

template <class C>
int32_t EditControllerAdapter<C>::noteExpressionCount(int32_t, int16_t) {
    return 0;
}

template <class C>
int32_t EditControllerAdapter<C>::describeNoteExpression(int32_t, int16_t, int32_t, NoteExpressionTypeInfo*) {
    return kNotImplemented;
}

template <class C>
int32_t EditControllerAdapter<C>::noteExpressionValueToText(int32_t, int16_t, uint32_t, double, String128) {
    return kNotImplemented;
}

template <class C>
int32_t EditControllerAdapter<C>::noteExpressionTextToValue(int32_t, int16_t, uint32_t, const char16_t*, double*) {
    return kNotImplemented;
}

template <class C>
int32_t EditControllerAdapter<C>::physicalUIMapping(int32_t, int16_t, PhysicalUIMapList*) {
    return kNotImplemented;
}

template <class C>
int32_t EditControllerAdapter<C>::setAutomationState(int32_t) {
    return kNotImplemented;
}

} // namespace LYR3::Controller
