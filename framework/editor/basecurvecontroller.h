#pragma once
// The sub-controller between an effect's curve view and its parameters: it makes the
// view for the custom view "CurveView", recomputes the curves when parameters or the
// view's size change (in each effect's controller), and turns the view's gestures
// into parameter edits that reach the host.
//
// The view tree owns the views; this controller follows each view it made until the
// view says it goes, and leaves every one of them when it goes first. It listens to
// the effect's parameters (the container owns them) until it goes.
#include <array>
#include <vector>

#include "framework/controller/componenthandler.h"
#include "framework/controller/parameter.h"
#include "framework/controller/parametercontainer.h"
#include "framework/controller/parameterlistener.h"
#include "framework/editor/views/curveview.h"
#include "lyrgui/lib/iviewlistener.h"
#include "lyrgui/uidescription/delegationcontroller.h"

namespace Corvane::Lyr {

class BaseCurveController : public LYRGUI::DelegationController,
                            public LYRGUI::ViewListenerAdapter,
                            public LYR3::Controller::ParameterListenerAdapter {
public:
    BaseCurveController(LYRGUI::IController* parent, const LYR3::ComponentHandler& componentHandler);
    ~BaseCurveController() override;
    BaseCurveController(const BaseCurveController&) = delete;
    BaseCurveController& operator=(const BaseCurveController&) = delete;

    // Only "CurveView"; any other name gets none, also from the parent.
    LYRGUI::CView* createCustomView(const LYRGUI::UIAttributes& attributes,
                                    const LYRGUI::IUIDescription* description) override;
    void onViewWillDelete(LYRGUI::CView* view) override;
    // From the first size on the view shows the drag's parameters and the effect's curves.
    void onViewSizeChanged(LYRGUI::CView* view, const LYRGUI::CRect& oldSize) override;

    // The view's gestures: only the held view's edits reach the parameters; other
    // controls' calls go to the parent.
    void onValueChanged(LYRGUI::CControl* control) override;
    void onBeginEdit(LYRGUI::CControl* control) override;
    void onEndEdit(LYRGUI::CControl* control) override;

    // A listened parameter's new value goes to the effect's onParameterChanged.
    void onValueChanged(const LYR3::Controller::Parameter& parameter) final { onParameterChanged(parameter); }

    CurveView* getCurveView() const { return curveView; }

protected:
    // What a drag edits: the parameter that takes the view's x value and the one that
    // takes its y value (either may be empty), and each effect's own order in which the
    // steps of an edit bracket reach them (empty entries are passed over). A value
    // change sets x, then y, then tells the host of x, then of y.
    struct DragEdits {
        LYR3::Controller::Parameter* x{nullptr};
        LYR3::Controller::Parameter* y{nullptr};
        // Whether the drawing scale follows y as well.
        bool scaleFollowsY{false};
        // The host's begin-edits and end-edits, each in this order. The parameters are not
        // put into an edit themselves: their container would then send the host every
        // begin, perform and end a second time.
        std::array<LYR3::Controller::Parameter*, 2> begin{};
        std::array<LYR3::Controller::Parameter*, 2> hostEnd{};
    };

    // Tags, style and scale of a new view; its colours are the description's or the defaults.
    virtual void configureCurveView(CurveView& view) = 0;
    virtual void onParameterChanged(const LYR3::Controller::Parameter& parameter) = 0;
    // The effect's curves for the view's point count; called only while there is a view.
    virtual void updateCurves() = 0;

    // Finds the parameter and listens to it; null when the container lacks the id.
    LYR3::Controller::Parameter* listenTo(LYR3::Controller::ParameterContainer& container, LYR3::ParamID id);

    // The view's x and y values (and the scale that follows y) from the drag's
    // parameters; an empty one is passed over.
    void showDragValues();
    // Moves the view's x or y value (and the scale that follows y) when the parameter is
    // the drag's; says whether it was.
    bool showDragValue(const LYR3::Controller::Parameter& parameter);
    bool hasCurvePoints() const { return curveView && curveView->getPointCount() > 0; }

    // The normalized value, 0 for an absent parameter.
    static double valueOf(const LYR3::Controller::Parameter* parameter)
    {
        return parameter ? parameter->normalizedValue() : 0.;
    }

    CurveView* curveView{nullptr};
    LYR3::ComponentHandler componentHandler;
    DragEdits dragEdits;

private:
    bool isOwnView(const LYRGUI::CControl* control) const;
    void endEdits();
    void hostBeginEdit(LYR3::Controller::Parameter* parameter);
    void hostEndEdit(LYR3::Controller::Parameter* parameter);
    void hostPerformEdit(LYR3::Controller::Parameter* parameter);

    // Every view this controller made and still listens to.
    std::vector<CurveView*> madeViews;
    // Every parameter listened to, in the order of listening.
    std::vector<LYR3::Controller::Parameter*> listened;
    // Whether a gesture's edit bracket is open, so that a controller going mid-gesture can close it.
    bool editOpen{false};
};

} // namespace Corvane::Lyr
