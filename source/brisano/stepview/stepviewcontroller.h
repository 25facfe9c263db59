#pragma once
// Ties one step view to Brisano's step parameters of the current pattern (cutoff or
// resonance lane), rebinding when Pattern changes; feeds the view the playing step,
// the active count, the random range and the value the processor used; turns the
// user's step edits into one host group edit; and offers three step commands.
//
// The view tree owns the step view and this controller; the parameters belong to the
// effect's container, which outlives both.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/base/interfaceptr.h"
#include "framework/controller/componenthandler.h"
#include "framework/controller/parameter.h"
#include "framework/controller/parametercontainer.h"
#include "framework/interfaces/icomponenthandler.h"
#include "lyrgui/lib/controls/icontextmenucontroller.h"
#include "lyrgui/lib/iviewlistener.h"
#include "lyrgui/uidescription/delegationcontroller.h"
#include "source/brisano/stepview/istepviewlistener.h"

namespace Corvane::Lyr::Brisano {

class StepView;

class StepViewController : public LYRGUI::DelegationController,
                           public LYRGUI::IContextMenuController2,
                           public IStepViewListener,
                           public LYR3::Controller::ParameterListenerAdapter,
                           private LYRGUI::ViewListenerAdapter {
public:
    enum Lane : int32_t { kCutoffLane = 0, kResonanceLane = 1 };

    // What the context menu offers, in menu order.
    enum class StepCommand { Randomize, RandomizeSlightly, Reset };
    struct StepCommandEntry {
        const char* title;
        StepCommand command;
    };
    static constexpr StepCommandEntry kStepCommands[] = {
        {"Randomize Steps", StepCommand::Randomize},
        {"Randomize Steps Slightly", StepCommand::RandomizeSlightly},
        {"Reset Steps", StepCommand::Reset},
    };
    // A command kept by the host's menu: it does nothing once its controller is gone.
    using CommandAction = std::function<void()>;

    StepViewController(LYRGUI::IController* parent, int32_t lane,
                       std::shared_ptr<LYR3::Controller::ParameterContainer> parameters,
                       const LYR3::ComponentHandler& componentHandler);
    ~StepViewController() override;
    StepViewController(const StepViewController&) = delete;
    StepViewController& operator=(const StepViewController&) = delete;

    // "StepView" makes the step view; other names go to the parent.
    LYRGUI::CView* createCustomView(const LYRGUI::UIAttributes& attributes,
                                    const LYRGUI::IUIDescription* description) override;
    void onBeginEdit(LYRGUI::CControl* control) override;
    void onEndEdit(LYRGUI::CControl* control) override;
    void onStepValueEdited(uint32_t stepIndex, float value) override;
    // The step commands at the end of the menu, whatever view and point it is for.
    void appendContextMenuItems(LYRGUI::COptionMenu& menu, LYRGUI::CView* view,
                                const LYRGUI::CPoint& where) override;
    void onValueChanged(const LYR3::Controller::Parameter& parameter) override;

    // The bound step parameter whose step spans the point's x (step coordinates).
    bool findParameterAt(const LYRGUI::CPoint& where, LYR3::ParamID& id) const;

    void runStepCommand(StepCommand command);
    // The action of a menu entry.
    CommandAction commandAction(StepCommand command) const;

    StepView* getStepView() const { return stepView; }
    int32_t getLane() const { return lane; }
    // Ids of the bound step parameters, in step order.
    std::vector<LYR3::ParamID> boundStepIds() const;

private:
    void bindPatternParameters(int32_t pattern);
    void unbindStepParameters();
    LYR3::InterfacePtr<LYR3::IGroupEditHandler> groupEditHandler();
    void endStepEdit();
    void onViewWillDelete(LYRGUI::CView* view) override;
    // Runs a view update the controller itself makes, whose value changes are not edits.
    template <class F>
    void pushToView(F&& update);

    int32_t lane;
    std::shared_ptr<LYR3::Controller::ParameterContainer> parameters;
    LYR3::ComponentHandler componentHandler;
    LYR3::InterfacePtr<LYR3::IGroupEditHandler> groupEdit;
    LYR3::Controller::Parameter* pattern;
    LYR3::Controller::Parameter* bandLocation;
    LYR3::Controller::Parameter* numberOfSteps;
    LYR3::Controller::Parameter* randomness;
    LYR3::Controller::Parameter* actualValue;
    StepView* stepView{nullptr};
    std::vector<LYR3::Controller::Parameter*> stepParameters;
    // The ids whose begin-edit reached the host, ended exactly so; true while open.
    std::vector<LYR3::ParamID> begunIds;
    bool editOpen{false};
    bool pushing{false};
    // Cleared by the destructor, so that kept menu actions find nothing.
    std::shared_ptr<StepViewController*> self;
};

} // namespace Corvane::Lyr::Brisano
