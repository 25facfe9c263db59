// Brisano's editor: the template "Brisano" of the shared UI description with its two
// step editors, the dimmed hard-clip control, Hard Clip and Sync Rate as displays while they
// are read-only, LEDs on the segment buttons, copy and paste of a pattern's steps and the
// step parameter finder.
#include "framework/editor/effecteditor.h"
#include "framework/editor/paramdisablecontroller.h"
#include "framework/editor/readonlydisplaycontroller.h"
#include "lyrgui/lib/controls/csegmentbutton.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "source/brisano/brisanocontroller.h"
#include "source/brisano/brisanodescription.h"
#include "source/brisano/brisanoparameters.h"
#include "source/brisano/stepview/stepparameterfinder.h"
#include "source/brisano/stepview/stepviewcontroller.h"

namespace Corvane::Lyr::Brisano {

namespace {
// The shared description goes at module exit; the first unit to run this releases it.
const LYR3::UI::SharedUIDescriptionExitRegistration sharedUIDescriptionExitRegistration;

// The list of one editor keeps the copy and paste listeners alive with it, so a list the
// editor still holds never calls a listener that went with the controller.
struct UiParameterList {
    std::vector<LYR3::Controller::Parameter> parameters;
    std::shared_ptr<LYR3::Controller::ParameterListener> copy;
    std::shared_ptr<LYR3::Controller::ParameterListener> paste;
};

int currentPattern(LYR3::Controller::ParameterContainer& container)
{
    const LYR3::Controller::Parameter* pattern = container.parameterById(kPatternId);
    if (!pattern)
        return 0;
    const double plain = pattern->toPlain(pattern->normalizedValue());
    return plain >= 0. && plain < kPatternCount ? int(plain) : 0;
}

} // namespace

// Reads the selected pattern into the clipboard, cutoffs in slots 0 to 15 and resonances in 16 to
// 31, the layout pasteSteps relies on. With pattern 2, step 3 comes from ids 76 and 92 and goes to
// slots 3 and 19. A step without a parameter leaves its slot as it was.
void copySteps(LYR3::Controller::ParameterContainer& container, StepClipboard& clipboard)
{
    const int pattern = currentPattern(container);
    for (int i = 0; i < kStepCount; ++i) {
        if (const auto* cutoff = container.parameterById(cutoffStepId(pattern, i)))
            clipboard[size_t(i)] = cutoff->normalizedValue();
        if (const auto* resonance = container.parameterById(resonanceStepId(pattern, i)))
            clipboard[size_t(kStepCount + i)] = resonance->normalizedValue();
    }
}

// Writes to the pattern selected at the time of pasting, not the one copied from, which is how
// steps get from one pattern to another. The clipboard is left as it is, so it can be pasted
// again.
void pasteSteps(LYR3::Controller::ParameterContainer& container, const StepClipboard& clipboard,
                LYR3::IGroupEditHandler* groupEdit)
{
    // The handler may be null; the steps are then edited one by one without a group. The return
    // inside the lambda ends only that one edit, so a started group still reaches its finish.
    if (groupEdit)
        groupEdit->startGroupEdit();
    const int pattern = currentPattern(container);
    auto edit = [&](LYR3::ParamID id, double value) {
        LYR3::Controller::Parameter* p = container.parameterById(id);
        if (!p)
            return;
        p->startEdit();
        p->setNormalizedValue(value);
        p->finishEdit();
    };
    for (int i = 0; i < kStepCount; ++i) {
        edit(cutoffStepId(pattern, i), clipboard[size_t(i)]);
        edit(resonanceStepId(pattern, i), clipboard[size_t(kStepCount + i)]);
    }
    if (groupEdit)
        groupEdit->finishGroupEdit();
}

LYRGUI::CView* showLedsOnSegmentButtons(LYRGUI::CView* view, const LYRGUI::UIAttributes&,
                                        const LYRGUI::IUIDescription* description)
{
    // Views of other kinds, and buttons without a description to take bitmaps from, go back
    // unchanged.
    auto* button = dynamic_cast<LYRGUI::CSegmentButton*>(view);
    if (!button || !description)
        return view;
    LYRGUI::CBitmap* off = description->bitmapByName("LED-Off");
    LYRGUI::CBitmap* on = description->bitmapByName("LED-On");
    // Segments are set whole: take them out and put them back with the LEDs.
    LYRGUI::CSegmentButton::Segments segments = button->getSegments();
    // Read before the segments go and set again once the last one is back, so the selection does
    // not depend on what the button does with its value while it is empty.
    const float value = button->getValue();
    button->removeAllSegments();
    for (LYRGUI::CSegmentButton::Segment& segment : segments) {
        segment.icon = off;
        segment.iconHighlighted = on;
        segment.iconPosition = LYRGUI::IconPosition::Right;
        // The list is a local copy that is not read again, so each segment can be moved.
        button->addSegment(std::move(segment));
    }
    button->setValue(value);
    return view;
}

LYR3::InterfacePtr<LYR3::IPlugView> Controller::createView(LYR3::StringView name)
{
    if (name != LYR3::UI::kEditorViewName)
        return {};
    // Both listeners are made with the first editor and reused by later ones. They share one
    // clipboard, so steps copied in one editor can be pasted in another, and they capture the
    // container and clipboard rather than the controller.
    if (!copyListener_) {
        auto container = parameters();
        auto clipboard = stepClipboard_;
        copyListener_ = LYR3::Controller::ParameterListener::bind([container, clipboard](const Parameter& p) {
            // Only a value of exactly 1 copies; the switch going back to 0 does nothing.
            if (p.normalizedValue() == 1.)
                copySteps(*container, *clipboard);
        });
        pasteListener_ = LYR3::Controller::ParameterListener::bind(
            [container, clipboard, handler = componentHandler()](const Parameter& p) {
                if (p.normalizedValue() == 1.)
                    pasteSteps(*container, *clipboard, handler.queryInterface<LYR3::IGroupEditHandler>().get());
            });
    }
    auto list = std::make_shared<UiParameterList>();
    list->copy = copyListener_;
    list->paste = pasteListener_;
    for (const auto& [id, title, listener] :
         {std::tuple{kCopyStepsId, "UI CopySteps", copyListener_.get()},
          std::tuple{kPasteStepsId, "UI PasteSteps", pasteListener_.get()}}) {
        // The reference is good only until the next emplace_back, which may move the parameters,
        // so p is set up completely within one pass.
        Parameter& p = list->parameters.emplace_back();
        p.setId(id).setTitle(title).setDefaultNormalizedValue(0.);
        p.makeOnOff("off", "on");
        p.addListener(listener);
    }

    // This assigns the whole description, so the file, parameters and hooks below have to be set
    // after it.
    LYR3::UI::EditorDescription description = LYR3::UI::describeEffectEditor(kEditor, *this);
    description.uiDescriptionFile = kEditor.templateName;
    // Points at the vector but shares ownership of the whole list, so whoever holds uiParameters
    // keeps the two listeners alive as well.
    description.uiParameters = std::shared_ptr<std::vector<Parameter>>(list, &list->parameters);
    description.createSubControllerHook = [container = parameters(), handler = componentHandler()](
                                              std::string_view subName, const LYRGUI::IUIDescription*,
                                              LYRGUI::IController* parent) -> LYRGUI::IController* {
        if (subName == "CutoffController")
            return new StepViewController(parent, StepViewController::kCutoffLane, container, handler);
        if (subName == "ResonanceController")
            return new StepViewController(parent, StepViewController::kResonanceLane, container, handler);
        // Watches the filter mode, not Hard Clip itself, which is why the id differs from that of
        // the display below.
        if (subName == "HardClipController")
            return makeParamDisableController(parent, container.get(), kFilterModeId);
        if (subName == "HardClipDisplayController")
            return makeReadOnlyDisplayController(parent, container.get(), kHardClipId);
        if (subName == "SyncRateDisplayController")
            return makeReadOnlyDisplayController(parent, container.get(), kSyncRateId);
        return nullptr;
    };
    description.verifyViewHook = showLedsOnSegmentButtons;
    description.findParameterHook = findStepParameter;
    return LYR3::UI::createEffectView(description);
}

} // namespace Corvane::Lyr::Brisano
