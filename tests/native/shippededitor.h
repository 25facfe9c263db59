#pragma once
// The editors as the build ships them, on the test platform: the document and every
// bitmap of Resources (by name and size), and one effect's editor opened on them as a
// host opens it, detached and released when it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/editor/plugview.h"
#include "framework/editor/shareduidescription.h"
#include "framework/interfaces/ieditcontroller.h"
#include "lyrgui/lib/cframe.h"
#include "tests/editor/editortest.h"
#include "tests/support/alleffects.h"

namespace LYR3::UI::Testing {

inline std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Width and height from a PNG's header; zero when it is none.
inline LYRGUI::CPoint pngSize(const std::filesystem::path& path)
{
    const std::string bytes = fileText(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {};
    auto word = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | uint8_t(bytes[at + i]);
        return double(v);
    };
    return {word(16), word(20)};
}

class ShippedEditorTest : public EditorTest {
protected:
    static inline const std::filesystem::path kResources = BREVANT_RESOURCES_DIR;

    void SetUp() override
    {
        EditorTest::SetUp();
        // The test platform makes a bitmap for each file of Resources, by its name.
        for (const auto& entry : std::filesystem::directory_iterator(kResources))
            if (entry.path().extension() == ".png") {
                const std::string name = entry.path().filename().string();
                const double scale = name.find("#2x.") != std::string::npos ? 2. : 1.;
                platform().addBitmapResource(name, pngSize(entry.path()), scale);
            }
        description = describe(fileText(kResources / "brevant-plugins.uidesc"));
        ASSERT_TRUE(description->load());
    }
    void TearDown() override
    {
        releaseSharedUIDescription();
        description = nullptr;
        EditorTest::TearDown();
    }

    LYRGUI::SharedPointer<LYRGUI::UIDescription> description;
};

// One effect's editor attached on the shared description.
struct ShippedEditor {
    ShippedEditor(const LYR3::Testing::EffectClass& effect, int* parentWindow,
                  const std::function<void(LYR3::Testing::ControllerHost&)>& before = {})
        : host(effect.controller)
    {
        if (before)
            before(host);
        view = host.edit->createView("editor");
        if (!view || view->attachToParent(parentWindow, "HWND") != kResultOk)
            return;
        attached = true;
        adapter = &static_cast<PlugView*>(view)->adapter();
        frame = adapter->getFrame();
        if (frame && frame->getNbViews() == 1)
            top = frame->getView(0)->asViewContainer();
    }
    ~ShippedEditor()
    {
        if (attached) {
            EXPECT_EQ(view->detach(), kResultOk);
        }
        if (view)
            view->release();
    }
    ShippedEditor(const ShippedEditor&) = delete;
    // Every view of the kind below the frame, depth first.
    template <class T>
    std::vector<T*> viewsOf() const
    {
        std::vector<T*> found;
        collect<T>(frame, found);
        return found;
    }
    template <class T>
    static void collect(LYRGUI::CViewContainer* container, std::vector<T*>& found)
    {
        for (uint32_t i = 0; container && i < container->getNbViews(); ++i) {
            LYRGUI::CView* view = container->getView(i);
            if (auto* t = dynamic_cast<T*>(view))
                found.push_back(t);
            collect<T>(view->asViewContainer(), found);
        }
    }
    ShippedEditor& operator=(const ShippedEditor&) = delete;

    LYR3::Testing::ControllerHost host;
    IPlugView* view = nullptr;
    bool attached = false;
    PlugView::Adapter* adapter = nullptr;
    LYRGUI::CFrame* frame = nullptr;
    LYRGUI::CViewContainer* top = nullptr;
};

} // namespace LYR3::UI::Testing
