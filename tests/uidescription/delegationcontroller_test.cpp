// The forwarding controller: every question reaches the parent with its arguments
// and the parent's answer comes back; without a parent, the defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lyrgui/lib/cview.h"
#include "lyrgui/uidescription/delegationcontroller.h"
#include "lyrgui/uidescription/uiattributes.h"

namespace LYRGUI::TestPlatform {
namespace {

// Checks a forwarding controller against a parent that logs each call as a line of text and gives
// answers unlike the defaults. The first test sends one call of each kind through the forwarder
// and compares the answers, then the whole log. The second gives the forwarder no parent and
// checks what it answers alone. The objects the parent hands out are its own members, so the tests
// compare their addresses and release nothing.
class AnsweringController : public IController {
public:
    void onValueChanged(CControl* control) override { note("value", control); }
    int32_t onModifierClick(CControl* control, CButtonState buttons) override
    {
        note("modifier " + std::to_string(static_cast<int32_t>(buttons)), control);
        return 7;
    }
    void onBeginEdit(CControl* control) override { note("begin", control); }
    void onEndEdit(CControl* control) override { note("end", control); }
    void onTagWillChange(CControl* control) override { note("tagWill", control); }
    void onTagDidChange(CControl* control) override { note("tagDid", control); }
    int32_t tagForName(std::string_view name, int32_t registeredTag) const override
    {
        calls.push_back("tag " + std::string(name) + " " + std::to_string(registeredTag));
        return registeredTag + 100;
    }
    IControlListener* listenerForName(std::string_view name) override
    {
        calls.push_back("listener " + std::string(name));
        return &other;
    }
    CView* createCustomView(const UIAttributes& attributes, const IUIDescription* description) override
    {
        // Logs whether the attributes hold "x" and whether a description came: both give "custom x
        // d", neither gives "custom - -".
        calls.push_back(std::string("custom ") + (attributes.containsKey("x") ? "x" : "-") +
                        (description ? " d" : " -"));
        return &view;
    }
    CView* verifyView(CView* given, const UIAttributes&, const IUIDescription*) override
    {
        calls.push_back(std::string("verify ") + (given == &view ? "view" : "other"));
        // Null although a view came in: the default hands the view back, so an answer lost on the
        // way would show.
        return nullptr;
    }
    IController* createSubController(std::string_view name, const IUIDescription*) override
    {
        calls.push_back("sub " + std::string(name));
        return this;
    }

    // Logs "control" only when the very marker pointer arrives, and "?" for a null or different
    // one.
    void note(const std::string& what, CControl* control)
    {
        calls.push_back(what + (control == marker ? " control" : " ?"));
    }

    // Mutable because tagForName is const and still has to log.
    mutable std::vector<std::string> calls;
    // A non-null address to compare with, not a control: it must never be dereferenced.
    CControl* marker{reinterpret_cast<CControl*>(&calls)};
    // A listener apart from the controller, since the default answer is the forwarder itself.
    class Other : public IControlListener {
    public:
        void onValueChanged(CControl*) override {}
    } other;
    CView view{CRect()};
};

TEST(DelegationController, everyQuestionReachesTheParent)
{
    AnsweringController parent;
    DelegationController delegation(&parent);
    UIAttributes attributes;
    attributes.storeValue("x", "1");
    // Only passed on, never used.
    const auto* description = reinterpret_cast<const IUIDescription*>(&attributes);
    CControl* control = parent.marker;

    delegation.onValueChanged(control);
    // The log writes the buttons in decimal, so 0x22 appears as "modifier 34".
    EXPECT_EQ(delegation.onModifierClick(control, CButtonState(0x22)), 7);
    delegation.onBeginEdit(control);
    delegation.onEndEdit(control);
    delegation.onTagWillChange(control);
    delegation.onTagDidChange(control);
    EXPECT_EQ(delegation.tagForName("Gain", 5), 105);
    EXPECT_EQ(delegation.listenerForName("Gain"), &parent.other);
    EXPECT_EQ(delegation.createCustomView(attributes, description), &parent.view);
    EXPECT_EQ(delegation.verifyView(&parent.view, attributes, description), nullptr);
    EXPECT_EQ(delegation.createSubController("S", description), &parent);
    // Comparing the whole list also catches a call that is forwarded twice, dropped or out of
    // order.
    EXPECT_EQ(parent.calls, (std::vector<std::string>{"value control", "modifier 34 control", "begin control",
                                                      "end control", "tagWill control", "tagDid control",
                                                      "tag Gain 5", "listener Gain", "custom x d",
                                                      "verify view", "sub S"}));
}

TEST(DelegationController, withoutAParentTheDefaults)
{
    DelegationController delegation(nullptr);
    UIAttributes attributes;
    CView view{CRect()};
    // Nothing to compare here: the call with neither parent nor control just has to return.
    delegation.onValueChanged(nullptr);
    EXPECT_EQ(delegation.onModifierClick(nullptr, CButtonState(1)), 0);
    // The registered tag comes back unchanged, where the parent above made 105 of it.
    EXPECT_EQ(delegation.tagForName("Gain", 5), 5);
    EXPECT_EQ(delegation.listenerForName("Gain"), &delegation);
    EXPECT_EQ(delegation.createCustomView(attributes, nullptr), nullptr);
    EXPECT_EQ(delegation.verifyView(&view, attributes, nullptr), &view);
    EXPECT_EQ(delegation.createSubController("S", nullptr), nullptr);
}

} // namespace
} // namespace LYRGUI::TestPlatform
