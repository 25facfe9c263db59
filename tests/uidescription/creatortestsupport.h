#pragma once
// Fixtures of the view-creator tests: a description with one resource of each kind,
// views built through the factory as a document builds them, read-backs through the
// creator chain, and tables of (attributes, setting, read-back) rows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/uidescription.h"
#include "lyrgui/uidescription/uiviewfactory.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {

using AttributeList = std::vector<std::pair<std::string, std::string>>;

// Bitmaps "knob" (21 x 40) and "strip" (20 x 100), font "Big", colour "red", control
// tag "Gain" (5), gradient "Fade" (black to white).
inline const std::string kResourceSections =
    "<bitmaps><bitmap name=\"knob\" path=\"knob.png\"/><bitmap name=\"strip\" path=\"strip.png\"/></bitmaps>"
    "<fonts><font name=\"Big\" font-name=\"Arial\" size=\"20\"/></fonts>"
    "<colors><color name=\"red\" rgba=\"#ff0000ff\"/></colors>"
    "<control-tags><control-tag name=\"Gain\" tag=\"5\"/></control-tags>"
    "<gradients><gradient name=\"Fade\"><color-stop start=\"0\" rgba=\"#000000ff\"/>"
    "<color-stop start=\"1\" rgba=\"#ffffffff\"/></gradient></gradients>";

inline std::string documentWith(const std::string& templates)
{
    return "<?xml version=\"1.0\"?>\n<lyrgui-ui-description>" + kResourceSections + templates +
           "</lyrgui-ui-description>\n";
}

// A row of a creator's table: a fresh view of the class given these attributes holds
// the setting, and the named attribute reads back as given (null: no value).
struct CreatorRow {
    AttributeList attributes;
    std::function<bool(CView&)> setting;
    std::string readName;
    const char* readBack;
};

class CreatorTest : public UIDescTest {
protected:
    void SetUp() override
    {
        UIDescTest::SetUp();
        platform().addBitmapResource("knob.png", CPoint(21, 40));
        platform().addBitmapResource("strip.png", CPoint(20, 100));
        description = load(documentWith(""));
        ASSERT_TRUE(description);
    }
    void TearDown() override
    {
        description = nullptr;
        UIDescTest::TearDown();
    }

    static SharedPointer<UIDescription> load(const std::string& xml)
    {
        auto provider = std::make_unique<MemoryContentProvider>(xml.data(), static_cast<uint32_t>(xml.size()));
        auto loaded = adoptNew<UIDescription>(provider.get());
        const bool ok = loaded->load();
        loaded->setContentProvider(nullptr);
        return ok ? loaded : nullptr;
    }

    SharedPointer<CView> build(const std::string& className, const AttributeList& attributes,
                               const IUIDescription* in = nullptr)
    {
        UIAttributes set;
        set.storeValue("class", className);
        for (const auto& [key, value] : attributes)
            set.storeValue(key, value);
        const IUIDescription* used = in ? in : description.get();
        return SharedPointer<CView>::adopt(used->viewFactory()->createView(set, used));
    }

    // The value of the first creator along the class's chain that owns the name.
    std::optional<std::string> read(CView* view, const std::string& className, const std::string& name,
                                    const IUIDescription* in = nullptr)
    {
        const IUIDescription* used = in ? in : description.get();
        for (const IViewCreator* c = UIViewFactory::findCreator(className); c;
             c = UIViewFactory::findCreator(c->baseClassName())) {
            if (c->attributeTypeOf(name) == Unknown)
                continue;
            std::string value;
            if (c->readAttributeValue(view, name, value, used))
                return value;
            return std::nullopt;
        }
        ADD_FAILURE() << name << " is no attribute of " << className;
        return std::nullopt;
    }

    void runRows(const std::string& className, const std::vector<CreatorRow>& rows)
    {
        for (size_t i = 0; i < rows.size(); ++i) {
            const CreatorRow& row = rows[i];
            SCOPED_TRACE(className + " row " + std::to_string(i) + " " + row.readName);
            auto view = build(className, row.attributes);
            ASSERT_TRUE(view);
            if (row.setting) {
                EXPECT_TRUE(row.setting(*view));
            }
            if (!row.readName.empty()) {
                const auto value = read(view, className, row.readName);
                if (row.readBack) {
                    EXPECT_EQ(value, std::optional<std::string>(row.readBack));
                } else {
                    EXPECT_EQ(value, std::nullopt);
                }
            }
        }
    }

    template <class T>
    static std::function<bool(CView&)> as(std::function<bool(T&)> check)
    {
        return [check](CView& view) {
            auto* typed = dynamic_cast<T*>(&view);
            return typed && check(*typed);
        };
    }

    // Draws the view as a frame of the platform would, attached to an open frame.
    void buildAndDraw(CView* view)
    {
        auto* frame = new CFrame(CRect(0, 0, 400, 400), nullptr);
        ASSERT_TRUE(frame->open(&parentWindow));
        view->retain(); // the tree takes over this reference
        frame->addView(view);
        auto device = platform().makeDeviceContext();
        CDrawContext context(device, CRect(0, 0, 400, 400), 1.);
        frame->draw(&context);
        // Timers that the views started (animations, idle updates) run a while.
        platform().advance(200);
        frame->draw(&context);
        frame->removeView(view);
        frame->close();
    }

    SharedPointer<UIDescription> description;
    int parentWindow{0};
};

} // namespace LYRGUI::TestPlatform
