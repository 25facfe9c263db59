#pragma once
// Fixtures of the control tests: a concrete control, a listener and an editor that
// log what reaches them, and a frame opened with that editor.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/cmousewheeleditingsupport.h"
#include "lyrgui/lib/controls/icontrollistener.h"
#include "lyrgui/lib/cbitmap.h"
#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cgraphicspath.h"
#include "lyrgui/lib/cmultiframebitmap.h"
#include "tests/gui/support/recordingpath.h"
#include "tests/gui/support/testbitmap.h"
#include "tests/gui/support/viewtestsupport.h"

namespace LYRGUI::TestPlatform {

// Every number in the texts rounded to 4 decimals, so that float geometry compares
// as written ("135.00000034" becomes "135").
inline std::string roundNumbers(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const bool starts = std::isdigit(static_cast<unsigned char>(text[i])) ||
                            (text[i] == '-' && i + 1 < text.size() &&
                             std::isdigit(static_cast<unsigned char>(text[i + 1])));
        const bool inWord = i > 0 && (std::isalpha(static_cast<unsigned char>(text[i - 1])) ||
                                      text[i - 1] == '@' || text[i - 1] == '_');
        if (!starts || inWord) {
            out += text[i++];
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                     text[end] == '.' || text[end] == 'e' ||
                                     (text[end] == '-' && text[end - 1] == 'e')))
            ++end;
        const double v = std::strtod(text.substr(i, end - i).c_str(), nullptr);
        const double r = std::round(v * 1e4) / 1e4;
        out += fmt(r == 0. ? 0. : r);
        i = end;
    }
    return out;
}

inline std::vector<std::string> roundNumbers(const std::vector<std::string>& texts)
{
    std::vector<std::string> out;
    for (const std::string& text : texts)
        out.push_back(roundNumbers(text));
    return out;
}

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

    // The older handlers, called directly with a copy of the point.
    static MouseEventResult down(CView* view, double x, double y,
                                 int32_t buttons = CButtonState::kLeft)
    {
        CPoint p(x, y);
        return view->onMouseDown(p, buttons);
    }
    static MouseEventResult move(CView* view, double x, double y,
                                 int32_t buttons = CButtonState::kLeft)
    {
        CPoint p(x, y);
        return view->onMouseMoved(p, buttons);
    }
    static MouseEventResult up(CView* view, double x, double y,
                               int32_t buttons = CButtonState::kLeft)
    {
        CPoint p(x, y);
        return view->onMouseUp(p, buttons);
    }
    static KeyboardEvent key(CView* view, VirtualKey virt, EventType type = EventType::KeyDown,
                             uint32_t modifiers = 0)
    {
        auto event = makeKeyEvent(type, virt, modifiers);
        view->onKeyboardEvent(event);
        return event;
    }
    static MouseWheelEvent wheelAt(CView* view, double dx, double dy, uint32_t modifiers = 0)
    {
        auto event = makeWheelEvent(view->getViewRect().getCenter(), dx, dy, modifiers);
        view->onMouseWheelEvent(event);
        return event;
    }

    // A plain bitmap of that size in user units, named for the draw logs.
    static SharedPointer<CBitmap> plainBitmap(const char* name, double width, double height)
    {
        return adoptNew<CBitmap>(adoptNew<TestBitmap>(name, CPoint(width, height)).get());
    }
    // A film strip of frames in one column.
    SharedPointer<CMultiFrameBitmap> frameBitmap(const char* name, double frameWidth,
                                                 double frameHeight, uint16_t frames)
    {
        platform().addBitmapResource(name, CPoint(frameWidth, frameHeight * frames));
        return adoptNew<CMultiFrameBitmap>(ResourceDescription(name),
                                           MultiFrameDesc{CPoint(frameWidth, frameHeight), frames, 1});
    }

    // Draws the view into a fresh recording context and answers the calls that start
    // with one of the names, or all calls.
    std::vector<std::string> drawCalls(CView* view, const std::vector<std::string>& names = {})
    {
        return recordDraw([view](CDrawContext* context) { view->draw(context); }, names);
    }
    // The same for a draw of the update rectangle alone.
    std::vector<std::string> drawUpdateCalls(CView* view, const CRect& update,
                                             const std::vector<std::string>& names = {})
    {
        return recordDraw(
            [view, update](CDrawContext* context) { view->drawUpdateRect(context, update); }, names);
    }
    std::vector<std::string> recordDraw(const std::function<void(CDrawContext*)>& drawing,
                                        const std::vector<std::string>& names)
    {
        auto device = platform().makeDeviceContext();
        auto context = adoptNew<CDrawContext>(device, CRect(0, 0, 500, 500), 1.);
        device->clearCalls();
        drawing(context);
        std::vector<std::string> calls;
        for (const std::string& call : device->calls()) {
            bool wanted = names.empty();
            for (const std::string& name : names)
                wanted = wanted || call.rfind(name, 0) == 0;
            if (wanted)
                calls.push_back(call);
        }
        return calls;
    }
    // The recorded focus path of a control ("none" when no path was built).
    std::string focusPathOf(IFocusDrawing& control, bool* answer = nullptr)
    {
        auto path = adoptNew<CGraphicsPath>(
            std::shared_ptr<IPlatformGraphicsPathFactory>(&platform().pathFactory(), [](auto*) {}));
        const bool result = control.getFocusPath(*path);
        if (answer)
            *answer = result;
        auto* recorded = dynamic_cast<RecordingPath*>(path->getPlatformPath(PathFillMode::EvenOdd));
        return recorded ? recorded->joined() : "none";
    }
    int count(const std::string& entry) const
    {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    Log log;
    RecordingListener listener{&log, "listener"};
    RecordingEditor editor{&log};
    int parentWindow{0};
    CFrame* frame{nullptr};
    RecordingPlatformFrame* platformFrame{nullptr};
};

} // namespace LYRGUI::TestPlatform
