#pragma once
// Base of every effect's Controller: the hooks the controller frame calls, with their
// defaults, and what a controller reaches of the frame (its parameter container, the
// host's component handler, the knob mode, message registration).
//
//   class Controller : public LYR3::Controller::EditController<Controller> {
//       bool initParameters(const std::shared_ptr<ParameterContainer>& container) override;
//       ...
//   };
//   // the factory's creation function:
//   LYR3::Controller::EditControllerAdapter<Controller>::createControllerObject
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/base/funknown.h"
#include "framework/base/interfaceptr.h"
#include "framework/base/stringview.h"
#include "framework/controller/componenthandler.h"
#include "framework/controller/parametercontainer.h"
#include "framework/state/parametervaluemap.h"
#include "framework/interfaces/iconnectionpoint.h"
#include "framework/interfaces/iplugview.h"
#include "framework/io/ibstreamwrapper.h"
#include "framework/messages/messagelistenerlist.h"
#include "framework/messages/messaging.h"

namespace LYR3::Controller {

template <class C>
class EditControllerAdapter;

template <class C>
class EditController {
public:
    using Adapter = EditControllerAdapter<C>;

    EditController() : container_(std::make_shared<ParameterContainer>()) {}
    EditController(const EditController&) = delete;
    EditController& operator=(const EditController&) = delete;
    virtual ~EditController() = default;

    // Called once, at the end of the adapter's construction.
    virtual void onCreated() {}
    // Declares the parameters (runs once per controller object: a later initialize after
    // terminate keeps them). false makes initialize answer 1.
    virtual bool initParameters(const std::shared_ptr<ParameterContainer>& container) {
        (void)container;
        return true;
    }
    // Last step of every initialize; message listeners registered here through
    // addMessageListener are replaced by those of the next initialize.
    virtual bool onInitialize() { return true; }
    virtual bool onTerminate() { return true; }
    // The processor's state (the host's restoreComponentState); the base reads the
    // framework state record.
    virtual bool loadComponentState(IO::IBStreamWrapper& stream, IAttributeStore* attributes);
    // The controller's own state (restoreState / storeState): nothing by default.
    virtual bool loadState(IO::IBStreamWrapper& stream, IAttributeStore* attributes) {
        (void)stream, (void)attributes;
        return true;
    }
    virtual bool saveState(IO::IBStreamWrapper& stream, IAttributeStore* attributes) {
        (void)stream, (void)attributes;
        return true;
    }
    virtual void onConnect() {}
    virtual void onDisconnect() {}
    virtual void onHostBeginEdit(ParamID id) { (void)id; }
    virtual void onHostEndEdit(ParamID id) { (void)id; }
    virtual void onKnobModeChanged(int32_t mode) { (void)mode; }
    // The view the host asked for by name, or empty.
    virtual InterfacePtr<IPlugView> createView(StringView name);
    // "UpdateLatencySamples": asks the host to restart with flag 8.
    virtual void updateLatencySamples(uint32_t samples) {
        (void)samples;
        componentHandler_.restartComponent(kRestartLatencyChanged);
    }
    virtual void updateTailSamples(uint32_t samples) { (void)samples; }
    // Interfaces the adapter does not hand out itself; writes null and answers
    // kNoInterface unless the controller offers more.
    virtual int32_t queryExtraInterface(const IdBytes iid, void** obj) {
        (void)iid;
        if (obj)
            *obj = nullptr;
        return kNoInterface;
    }

    const std::shared_ptr<ParameterContainer>& parameters() const { return container_; }
    // Follows the handler the host attaches; copies do too.
    const ComponentHandler& componentHandler() const { return componentHandler_; }
    int32_t knobMode() const { return *knobMode_; }
    // The knob mode as an editor reads it: still readable after the controller is gone.
    std::shared_ptr<const int32_t> knobModeSlot() const { return knobMode_; }
    // The adapter's messaging side (listener registration, sending to the processor).
    Messaging<Adapter> messaging() const { return Messaging<Adapter>(*adapter_); }
    Adapter& adapter() const { return *adapter_; }
    // Registers a message listener; one registered during onInitialize is removed by
    // the next initialize before onInitialize runs again, so none is doubled.
    ListenerHandle addMessageListener(std::string_view id, MessageCallback callback);

    // The framework state record applied to the container's parameters, then a
    // restart with flag 4; false (nothing applied) when the record does not read.
    bool loadFrameworkStateRecord(IO::IStream& stream);

    // The component state of an effect that saves a legacy program chunk: the current
    // program's values (ids 0..maxValues-1, Bypass from the header flag) applied in id
    // order, then a restart with flag 4; a stream that holds no such chunk is read as the
    // framework state record instead. False changes nothing.
    bool loadProgramComponentState(IO::IBStreamWrapper& stream, uint32_t chunkId, ParamID bypassId,
                                   size_t maxValues, ParameterValueMap initial = {});

private:
    friend class EditControllerAdapter<C>;

    Adapter* adapter_ = nullptr;
    ComponentHandler componentHandler_;
    std::shared_ptr<ParameterContainer> container_;
    std::shared_ptr<int32_t> knobMode_ = std::make_shared<int32_t>(0);
};

} // namespace LYR3::Controller

#include "framework/controller/editcontroller-impl.h"
