#pragma once
// Brisano's edit controller: the 274 host parameters (globals, 8 patterns of 16 cutoff
// and resonance steps in the pattern units, three read-only outputs), Hard Clip and
// Sync Rate locked while Filter Mode and Sync Enable say so, the processor's state and
// its program data.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "framework/controller/editcontroller.h"
#include "framework/controller/unitinfosupport.h"
#include "framework/controller/functionparameterlistener.h"
#include "framework/interfaces/icomponenthandler.h"

namespace LYRGUI {
class CView;
class IUIDescription;
class UIAttributes;
} // namespace LYRGUI

namespace Corvane::Lyr::Brisano {

// A pattern's steps as the editor copies them: 16 cutoff steps, then 16 resonance steps.
using StepClipboard = std::array<double, 32>;

// The current pattern's steps into the clipboard; nothing reaches the host.
void copySteps(LYR3::Controller::ParameterContainer& container, StepClipboard& clipboard);
// The clipboard into the current pattern's steps, each through a begin, value, end edit,
// all inside one host group edit when the host offers one.
void pasteSteps(LYR3::Controller::ParameterContainer& container, const StepClipboard& clipboard,
                LYR3::IGroupEditHandler* groupEdit = nullptr);

// The editor's check of each view it builds: segment buttons show the LED bitmaps
// ("LED-Off", "LED-On" when selected) right of their titles.
LYRGUI::CView* showLedsOnSegmentButtons(LYRGUI::CView* view, const LYRGUI::UIAttributes& attributes,
                                        const LYRGUI::IUIDescription* description);

class Controller : public LYR3::Controller::EditController<Controller>, public LYR3::Controller::UnitInfoSupport {
public:
    using Parameter = LYR3::Controller::Parameter;

    ~Controller() override;
    bool initParameters(const std::shared_ptr<LYR3::Controller::ParameterContainer>& container) override;
    bool registerUnits(LYR3::Controller::Unit& root) override;
    bool onInitialize() override;
    bool loadComponentState(LYR3::IO::IBStreamWrapper& stream, LYR3::IAttributeStore* attributes) override;
    LYR3::InterfacePtr<LYR3::IPlugView> createView(LYR3::StringView name) override;

    // Legacy Filter Mode (below 0.5) locks Hard Clip: read-only and not automatable.
    void updateHardClipControl(double filterMode);
    // Sync Rate is read-only while Sync Enable is off.
    void updateSyncRateAccess(double syncEnable);

    // The payload's block blockIndex and tail into the parameters (listeners told, the
    // host not).
    void readProgramData(std::span<const uint8_t> payload, int32_t blockIndex);
    void onSetProgramData(const LYR3::Message& message);

private:
    std::shared_ptr<LYR3::Controller::ParameterListener> filterModeListener_;
    std::shared_ptr<LYR3::Controller::ParameterListener> syncEnableListener_;
    // Made by the first editor; the clipboard outlives every editor.
    std::shared_ptr<LYR3::Controller::ParameterListener> copyListener_;
    std::shared_ptr<LYR3::Controller::ParameterListener> pasteListener_;
    std::shared_ptr<StepClipboard> stepClipboard_ = std::make_shared<StepClipboard>();
};

} // namespace Corvane::Lyr::Brisano
