#pragma once
// Fixtures of the control tests: a concrete control, a listener and an editor that
// log what reaches them, and a frame opened with that editor.
#include <string>

#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/cmousewheeleditingsupport.h"
#include "lyrgui/lib/controls/icontrollistener.h"
#include "tests/gui2/viewtestsupport.h"

namespace LYRGUI::TestPlatform {

// The smallest concrete control: logs its own mouse-down and draws nothing. Wheel
// events step the value like the knobs do.
class TestControl : public CControl, public CMouseWheelEditingSupport {
public:
    TestControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                Log* log = nullptr)
        : CControl(size, listener, tag), log(log)
    {
    }
    TestControl(const TestControl&) = default;

    CBaseObject* clone() const override { return new TestControl(*this); }
    void draw(CDrawContext*) override { setDirty(false); }

    MouseEventResult onMouseDown(CPoint&, const CButtonState& buttons) override
    {
        if (log)
            log->push_back("control.down");
        if (buttons.isLeftButton())
            endWheelEdit(this);
        return kMouseEventHandled;
    }
    bool onRemoved(CView* parent) override
    {
        abandonWheelEdit();
        return CControl::onRemoved(parent);
    }
    bool onWheel(const CPoint&, CMouseWheelAxis, float distance, const CButtonState&) override
    {
        onMouseWheelEditing(this);
        setValueNormalized(getValueNormalized() + distance * getWheelInc());
        valueChanged();
        return true;
    }

    Log* log;
};

// Logs "value(v)", "begin", "end", "modifierClick(buttons)", "tagWill(t)", "tagDid(t)"
// with its name in front.
class RecordingListener : public IControlListener {
public:
    RecordingListener(Log* log, std::string name) : log(log), name(std::move(name)) {}

    void onValueChanged(CControl* control) override
    {
        log->push_back(name + ".value(" + fmt(control->getValue()) + ")");
        if (onValue)
            onValue(control);
    }
    int32_t onModifierClick(CControl*, CButtonState buttons) override
    {
        log->push_back(name + ".modifierClick(" + std::to_string(static_cast<int32_t>(buttons)) +
                       ")");
        return modifierClickAnswer;
    }
    void onBeginEdit(CControl*) override { log->push_back(name + ".begin"); }
    void onEndEdit(CControl*) override { log->push_back(name + ".end"); }
    void onTagWillChange(CControl* control) override
    {
        log->push_back(name + ".tagWill(" + std::to_string(control->getTag()) + ")");
    }
    void onTagDidChange(CControl* control) override
    {
        log->push_back(name + ".tagDid(" + std::to_string(control->getTag()) + ")");
    }

    int32_t modifierClickAnswer{0};
    std::function<void(CControl*)> onValue;

private:
    Log* log;
    std::string name;
};

// Logs "editor.begin(tag)" and "editor.end(tag)".
class RecordingEditor : public LYRGUIEditorInterface {
public:
    explicit RecordingEditor(Log* log) : log(log) {}
    void onBeginEdit(int32_t tag) override
    {
        log->push_back("editor.begin(" + std::to_string(tag) + ")");
    }
    void onEndEdit(int32_t tag) override { log->push_back("editor.end(" + std::to_string(tag) + ")"); }

private:
    Log* log;
};

// A 200 x 200 frame with the recording editor, opened on the recording platform,
// and the control queries as the control layer installs them at load.
class ControlTest : public ViewTest {
protected:
    void SetUp() override
    {
        const ControlQueries queries = installedQueries();
        ViewTest::SetUp();
        setControlQueries(queries);
        frame = new CFrame(CRect(0, 0, 200, 200), &editor);
        ASSERT_TRUE(frame->open(&parentWindow));
        platformFrame = platform().lastFrame;
        frame->platformOnActivate(true);
        platformFrame->clearRecords();
    }
    void TearDown() override
    {
        owned.clear();
        if (frame)
            frame->close();
        frame = nullptr;
        platformFrame = nullptr;
        ViewTest::TearDown();
    }

    // What the static initialiser installed, taken at the first set-up (before any
    // fixture has cleared it).
    static ControlQueries installedQueries()
    {
        static const ControlQueries queries = [] {
            ControlQueries current = setControlQueries({});
            setControlQueries(current);
            return current;
        }();
        return queries;
    }

    TestControl* addControl(const CRect& size, int32_t tag = 7)
    {
        auto* control = new TestControl(size, &listener, tag, &log);
        frame->addView(control);
        return control;
    }

    void send(Event& event) { frame->platformOnEvent(event); }

    Log log;
    RecordingListener listener{&log, "listener"};
    RecordingEditor editor{&log};
    int parentWindow{0};
    CFrame* frame{nullptr};
    RecordingPlatformFrame* platformFrame{nullptr};
};

} // namespace LYRGUI::TestPlatform
