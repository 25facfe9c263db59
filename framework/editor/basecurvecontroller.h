#pragma once
// The sub-controller between an effect's curve view and its parameters: it makes the
// view for the custom view "CurveView", recomputes the curves when parameters or the
// view's size change (in each effect's controller), and turns the view's gestures
// into parameter edits that reach the host.
//
// The view tree owns the views; this controller follows each view it made until the
// view says it goes, and leaves every one of them when it goes first.
#include <vector>

#include "framework/controller/componenthandler.h"
#include "framework/controller/parameter.h"
#include "framework/controller/parametercontainer.h"
#include "framework/editor/views/curveview.h"
#include "lyrgui/lib/iviewlistener.h"
#include "lyrgui/uidescription/delegationcontroller.h"

namespace Corvane::Lyr {

class BaseCurveController : public LYRGUI::DelegationController, public LYRGUI::ViewListenerAdapter {
public:
    BaseCurveController(LYRGUI::IController* parent, const LYR3::ComponentHandler& componentHandler);
    ~BaseCurveController() override;
    BaseCurveController(const BaseCurveController&) = delete;
    BaseCurveController& operator=(const BaseCurveController&) = delete;

    // Only "CurveView"; any other name gets none, also from the parent.
    LYRGUI::CView* createCustomView(const LYRGUI::UIAttributes& attributes,
                                    const LYRGUI::IUIDescription* description) override;
    void onViewWillDelete(LYRGUI::CView* view) override;

    CurveView* getCurveView() const { return curveView; }

protected:
    // Tags, style, scale and colours of a new view, before the description's colours.
    virtual void configureCurveView(CurveView& view) = 0;

    // The view's gestures: only the held view's edits reach the parameters; other
    // controls' calls go to the parent.
    bool isOwnView(const LYRGUI::CControl* control) const;

    // Each effect's begin and end bracket its parameters at the host; the base counts
    // whether one is open, so that a controller going mid-gesture can close it. The
    // parameters themselves are not put into an edit: their container would then send
    // the host every begin, perform and end a second time.
    void hostBeginEdit(LYR3::Controller::Parameter* parameter);
    void hostEndEdit(LYR3::Controller::Parameter* parameter);
    // Sets the parameter to a value in 0..1 (not-a-number counts as 0).
    void setParameterValue(LYR3::Controller::Parameter* parameter, float value);
    void hostPerformEdit(LYR3::Controller::Parameter* parameter);

    // Finds the parameter and listens to it; null when the container lacks the id.
    LYR3::Controller::Parameter* listenTo(LYR3::Controller::ParameterContainer& container, LYR3::ParamID id,
                                          LYR3::Controller::IParameterListener* listener);
    static void stopListening(LYR3::Controller::Parameter* parameter,
                              LYR3::Controller::IParameterListener* listener);

    CurveView* curveView{nullptr};
    LYR3::ComponentHandler componentHandler;
    bool editOpen{false};

private:
    // Every view this controller made and still listens to.
    std::vector<CurveView*> madeViews;
};

} // namespace Corvane::Lyr
