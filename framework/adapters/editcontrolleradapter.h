#pragma once
// The object the host receives for an effect's controller class: implements the
// controller interfaces over the effect's Controller C (which derives from
// EditController<C>, and from UnitInfoSupport when it publishes units), owns it, and
// turns each host call into a parameter-container lookup or a call of one of C's hooks.
// No exception leaves a host call.
#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/base/funknown.h"
#include "framework/base/interfaceptr.h"
#include "framework/controller/editcontroller.h"
#include "framework/controller/unitinfosupport.h"
#include "framework/interfaces/iconnectionpoint.h"
#include "framework/interfaces/ieditcontroller.h"
#include "framework/interfaces/inoteexpression.h"
#include "framework/interfaces/iunitinfo.h"
#include "framework/messages/messagehandlerbase.h"
#include "framework/messages/peerconnection.h"

namespace LYR3::Controller {

template <class C>
class EditControllerAdapter final : public IConnectionPoint,
                                    public IEditController,
                                    public IEditController2,
                                    public IMidiMapping,
                                    public IEditControllerHostEditing,
                                    public IUnitInfo,
                                    public INoteExpressionController,
                                    public INoteExpressionPhysicalUIMapping,
                                    public IAutomationState,
                                    public MessageHandlerBase {
public:
    // IUnitInfo is handed out (and answers from the unit list) exactly for these.
    static constexpr bool kHasUnits = std::is_base_of_v<UnitInfoSupport, C>;

    // The factory's creation function: a new adapter whose IEditController carries the
    // initial reference, or null when it cannot be made.
    static FUnknown* createControllerObject(void* context = nullptr);

    // FUnknown
    int32_t queryInterface(const IdBytes iid, void** obj) override;
    uint32_t addRef() override;
    uint32_t release() override;

    // IConnectionPoint
    int32_t connectPeer(IConnectionPoint* other) override;
    int32_t disconnectPeer(IConnectionPoint* other) override;
    int32_t receiveMessage(IHostMessage* message) override;

    // IPluginBase, IEditController
    int32_t initialize(FUnknown* context) override;
    int32_t terminate() override;
    int32_t restoreComponentState(IHostStream* stream) override;
    int32_t restoreState(IHostStream* stream) override;
    int32_t storeState(IHostStream* stream) override;
    int32_t countParameters() override;
    int32_t describeParameter(int32_t index, ParameterInfo* info) override;
    int32_t parameterValueToText(ParamID id, double normalizedValue, String128 text) override;
    int32_t parameterTextToValue(ParamID id, const char16_t* text, double* normalizedValue) override;
    double normalizedToPlain(ParamID id, double normalizedValue) override;
    double plainToNormalized(ParamID id, double plainValue) override;
    double parameterNormalizedValue(ParamID id) override;
    int32_t setParameterNormalizedValue(ParamID id, double normalizedValue) override;
    int32_t attachComponentHandler(IComponentHandler* handler) override;
    IPlugView* createView(const char* name) override;

    // IEditController2
    int32_t selectKnobMode(int32_t mode) override;
    int32_t openHelp(bool onlyCheck) override;
    int32_t openAboutBox(bool onlyCheck) override;

    // IMidiMapping
    int32_t midiControllerAssignment(int32_t busIndex, int16_t channel, int16_t controller, ParamID* id) override;

    // IEditControllerHostEditing
    int32_t hostBeginsEdit(ParamID id) override;
    int32_t hostEndsEdit(ParamID id) override;

    // IUnitInfo
    int32_t unitCount() override;
    int32_t unitRecordAt(int32_t index, UnitRecord* record) override;
    int32_t programListCount() override;
    int32_t programListRecordAt(int32_t index, ProgramListRecord* record) override;
    int32_t programNameAt(int32_t listId, int32_t programIndex, String128 name) override;
    int32_t programAttribute(int32_t listId, int32_t programIndex, const char* attributeId, String128 value) override;
    int32_t offersPitchNames(int32_t listId, int32_t programIndex) override;
    int32_t pitchName(int32_t listId, int32_t programIndex, int16_t pitch, String128 name) override;
    int32_t currentUnit() override;
    int32_t chooseUnit(int32_t unitId) override;
    int32_t unitForBus(int32_t mediaType, int32_t direction, int32_t busIndex, int32_t channel,
                       int32_t* unitId) override;
    int32_t applyUnitProgramData(int32_t listOrUnitId, int32_t programIndex, IHostStream* stream) override;

    // INoteExpressionController, INoteExpressionPhysicalUIMapping, IAutomationState
    int32_t noteExpressionCount(int32_t busIndex, int16_t channel) override;
    int32_t describeNoteExpression(int32_t busIndex, int16_t channel, int32_t index,
                                   NoteExpressionTypeInfo* info) override;
    int32_t noteExpressionValueToText(int32_t busIndex, int16_t channel, uint32_t typeId, double value,
                                      String128 text) override;
    int32_t noteExpressionTextToValue(int32_t busIndex, int16_t channel, uint32_t typeId, const char16_t* text,
                                      double* value) override;
    int32_t physicalUIMapping(int32_t busIndex, int16_t channel, PhysicalUIMapList* list) override;
    int32_t setAutomationState(int32_t state) override;

    // MessageHandlerBase
    FUnknown* hostContext() override { return hostContext_.get(); }
    void sendMessage(const Message& message) override { peer_.send(message.message()); }

    // Registers a message listener; while onInitialize runs it is also remembered, and
    // the next initialize removes it before onInitialize registers again.
    ListenerHandle addTrackedListener(std::string_view id, MessageCallback callback);

    C& controller() { return controller_; }
    const C& controller() const { return controller_; }
    IConnectionPoint* connectedPeer() const { return peer_.peer(); }

private:
    EditControllerAdapter();
    ~EditControllerAdapter();

    // The one-time part of initialize: parameters, units, the frame's own listeners and
    // the container's way to the component handler.
    bool declare();
    void registerSamplesListener(const char* id, void (C::*hook)(uint32_t));
    template <class Hook>
    int32_t withStream(IHostStream* stream, Hook&& hook);

    std::atomic<int32_t> refCount_{1};
    InterfacePtr<FUnknown> hostContext_;
    PeerConnection peer_;
    bool declared_ = false;
    // created until initialize, failed after one that did not succeed, initialized until terminate.
    enum class Lifecycle { created, failed, initialized };
    Lifecycle lifecycle_ = Lifecycle::created;
    bool initializing_ = false;
    std::vector<std::pair<std::string, ListenerHandle>> initializeListeners_;
    C controller_;
};

} // namespace LYR3::Controller

#include "framework/adapters/editcontrolleradapter-impl.h"
