#pragma once
// The editor tests' world: two small view creators standing in for the library's
// (a container and a tagged control, built as the real creators build them: listener
// first, then the tag), descriptions read from XML text, and a fixture with the GUI
// library on the test platform.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/editor/lyrguiinterface.h"
#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/iuidescription.h"
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/uidescription/uiviewfactory.h"
#include "tests/gui/support/guitest.h"

namespace LYR3::UI::Testing {

class TestKnob : public LYRGUI::CControl {
public:
    explicit TestKnob(const LYRGUI::CRect& size) : CControl(size) {}
    void draw(LYRGUI::CDrawContext*) override { setDirty(false); }
    LYRGUI::CBaseObject* clone() const override { return nullptr; }
};

inline LYRGUI::CRect placed(const LYRGUI::UIAttributes& attributes)
{
    LYRGUI::CPoint origin, size;
    attributes.readPoint("origin", origin);
    attributes.readPoint("size", size);
    return LYRGUI::CRect(origin.x, origin.y, origin.x + size.x, origin.y + size.y);
}

// "TestContainer": origin, size, "transparent"; with "leaf" a plain view instead.
class TestContainerCreator : public LYRGUI::ViewCreatorAdapter {
public:
    const char* viewClassName() const override { return "TestContainer"; }
    const char* baseClassName() const override { return nullptr; }
    LYRGUI::CView* create(const LYRGUI::UIAttributes& attributes, const LYRGUI::IUIDescription*) const override
    {
        bool leaf = false;
        if (attributes.readBool("leaf", leaf) && leaf)
            return new LYRGUI::CView(LYRGUI::CRect());
        return new LYRGUI::CViewContainer(LYRGUI::CRect());
    }
    bool applyAttributes(LYRGUI::CView* view, const LYRGUI::UIAttributes& attributes,
                         const LYRGUI::IUIDescription*) const override
    {
        view->setViewRect(placed(attributes));
        view->setMouseableArea(view->getViewRect());
        bool transparent = false;
        if (attributes.readBool("transparent", transparent))
            view->setTransparency(transparent);
        return true;
    }
};

// "TestKnob": origin, size, "control-tag" (a number or a tag name), then "max" as a
// creator sets a range after the tag.
class TestKnobCreator : public LYRGUI::ViewCreatorAdapter {
public:
    const char* viewClassName() const override { return "TestKnob"; }
    const char* baseClassName() const override { return nullptr; }
    LYRGUI::CView* create(const LYRGUI::UIAttributes&, const LYRGUI::IUIDescription*) const override
    {
        return new TestKnob(LYRGUI::CRect());
    }
    bool applyAttributes(LYRGUI::CView* view, const LYRGUI::UIAttributes& attributes,
                         const LYRGUI::IUIDescription* description) const override
    {
        auto* control = dynamic_cast<LYRGUI::CControl*>(view);
        if (!control)
            return false;
        control->setViewRect(placed(attributes));
        control->setMouseableArea(control->getViewRect());
        if (const std::string* tag = attributes.findValue("control-tag")) {
            char* end = nullptr;
            const long number = std::strtol(tag->c_str(), &end, 10);
            const int32_t value = end && *end == 0 && !tag->empty() ? int32_t(number) : description->controlTagByName(*tag);
            control->setListener(description->controlListenerByName(*tag));
            control->setTag(value);
        }
        if (const std::string* max = attributes.findValue("max"))
            control->setMax(std::strtof(max->c_str(), nullptr));
        return true;
    }
};

class EditorTest : public LYRGUI::TestPlatform::GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        LYRGUI::UIViewFactory::registerCreator(containerCreator);
        LYRGUI::UIViewFactory::registerCreator(knobCreator);
    }
    void TearDown() override
    {
        LYRGUI::UIViewFactory::unregisterCreator(containerCreator);
        LYRGUI::UIViewFactory::unregisterCreator(knobCreator);
        GuiTest::TearDown();
    }

    // A loaded description of the document text; the text lives with the fixture.
    LYRGUI::SharedPointer<LYRGUI::UIDescription> describe(const std::string& document)
    {
        auto& text = texts.emplace_back(std::make_unique<std::string>(document));
        auto& provider = providers.emplace_back(
            std::make_unique<LYRGUI::MemoryContentProvider>(text->data(), uint32_t(text->size())));
        return LYRGUI::adoptNew<LYRGUI::UIDescription>(provider.get());
    }

    // A whole document around templates and control tags.
    static std::string document(const std::string& templates, const std::string& tags = "")
    {
        return "<lyrgui-ui-description version=\"1\"><control-tags>" + tags + "</control-tags>" + templates +
               "</lyrgui-ui-description>";
    }

    TestContainerCreator containerCreator;
    TestKnobCreator knobCreator;
    std::vector<std::unique_ptr<std::string>> texts;
    std::vector<std::unique_ptr<LYRGUI::MemoryContentProvider>> providers;
    int parentWindow = 0;
};

} // namespace LYR3::UI::Testing
