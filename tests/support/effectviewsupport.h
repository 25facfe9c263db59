/*
 * Lets view and curve code run in a test without a real UI description or a real parent. The test
 * fills StubDescription's maps and the code under test looks names up in them, while
 * LoggingParentController turns the calls it receives into an ordered list of strings.
 * customViewAttributes writes the same attribute that the parent reads back for its log, so the
 * two must agree on its key. editCalls does for the host's side what the parent's log does for the
 * view's side, giving tests plain strings to compare.
 */
#pragma once
// Fixtures of the effect-view tests: a description that answers only the colours,
// bitmaps and gradients a test gives it, a parent controller that logs what reaches
// it, and the attributes that ask for a custom view.
#include <map>
#include <string>
#include <vector>

#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cgradient.h"
#include "lyrgui/uidescription/icontroller.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "tests/gui/support/callformat.h"
#include "tools/hostobjects/componenthandler.h"

namespace LYRGUI::TestPlatform {

// What a test has not put into the maps is answered as unknown: null, false or -1, and the collect
// methods add no names.
class StubDescription : public IUIDescription {
public:
    CView* createView(std::string_view, IController*) const override { return nullptr; }
    // The pointer is borrowed: the map entry holds the reference, so the entry must stay in place
    // while the caller relies on it alone.
    CBitmap* bitmapByName(std::string_view name) const override
    {
        // The map is keyed by std::string and its default ordering takes no string_view, hence the
        // temporary. The match is exact, including case.
        const auto found = bitmaps.find(std::string(name));
        return found == bitmaps.end() ? nullptr : found->second.get();
    }
    CFontDesc* fontByName(std::string_view) const override { return nullptr; }
    bool colorByName(std::string_view name, CColor& color) const override
    {
        const auto found = colors.find(std::string(name));
        // An unknown name leaves the caller's colour as it was.
        if (found == colors.end())
            return false;
        color = found->second;
        return true;
    }
    CGradient* gradientByName(std::string_view name) const override
    {
        const auto found = gradients.find(std::string(name));
        return found == gradients.end() ? nullptr : found->second.get();
    }
    int32_t controlTagByName(std::string_view) const override { return -1; }
    IControlListener* controlListenerByName(std::string_view) const override { return nullptr; }
    IController* controller() const override { return nullptr; }
    const char* nameOfColor(const CColor&) const override { return nullptr; }
    const char* nameOfFont(const CFontDesc*) const override { return nullptr; }
    const char* nameOfBitmap(const CBitmap*) const override { return nullptr; }
    const char* nameOfGradient(const CGradient*) const override { return nullptr; }
    const char* nameOfControlTag(int32_t) const override { return nullptr; }
    bool variableText(std::string_view, std::string&) const override { return false; }
    bool variableNumber(std::string_view, double&) const override { return false; }
    void collectTemplateNames(UIDescriptionNameList&) const override {}
    void collectColorNames(UIDescriptionNameList&) const override {}
    void collectFontNames(UIDescriptionNameList&) const override {}
    void collectBitmapNames(UIDescriptionNameList&) const override {}
    void collectGradientNames(UIDescriptionNameList&) const override {}
    void collectControlTagNames(UIDescriptionNameList&) const override {}
    const IViewFactory* viewFactory() const override { return nullptr; }

    std::map<std::string, CColor> colors;
    std::map<std::string, SharedPointer<CBitmap>> bitmaps;
    std::map<std::string, SharedPointer<CGradient>> gradients;
};

// Logs "parent.<call>" and answers a view of its own for every custom view, so a test
// sees whether a request was passed on.
class LoggingParentController : public IController {
public:
    // The control is left out of the entry, so the log shows the order and number of calls but not
    // which control made them.
    void onValueChanged(CControl*) override { log.push_back("parent.value"); }
    void onBeginEdit(CControl*) override { log.push_back("parent.begin"); }
    void onEndEdit(CControl*) override { log.push_back("parent.end"); }
    // Returns null for each request, so the log entry is the sign that a request came this far.
    // Without the name attribute the entry has empty parentheses.
    CView* createCustomView(const UIAttributes& attributes, const IUIDescription*) override
    {
        const std::string* name = attributes.findValue("custom-view-name");
        log.push_back("parent.createCustomView(" + (name ? *name : std::string()) + ")");
        return nullptr;
    }

    std::vector<std::string> log;
};

inline UIAttributes customViewAttributes(const char* name)
{
    UIAttributes attributes;
    attributes.storeValue("custom-view-name", name);
    return attributes;
}

// "begin(id)", "perform(id,value)" and "end(id)" for the host's edit calls.
inline std::vector<std::string> editCalls(const LYR3::Host::RecordingComponentHandler& handler)
{
    using Kind = LYR3::Host::RecordingComponentHandler::Kind;
    std::vector<std::string> out;
    // Keeps the order of the calls. Records of other kinds are skipped, so a restart, for
    // instance, does not disturb a comparison of edits.
    for (const auto& call : handler.calls()) {
        const std::string id = std::to_string(call.id);
        if (call.kind == Kind::BeginEdit)
            out.push_back("begin(" + id + ")");
        else if (call.kind == Kind::PerformEdit)
            out.push_back("perform(" + id + "," + fmt(call.value) + ")");
        else if (call.kind == Kind::EndEdit)
            out.push_back("end(" + id + ")");
    }
    return out;
}

} // namespace LYRGUI::TestPlatform
