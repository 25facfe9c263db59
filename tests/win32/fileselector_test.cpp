// The file selector: the file type filter and its default index, a dialog ended by
// a timer's cancel, and cancel with no dialog open.
#include <windows.h>

#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/win32/vistafileselector.h"
#include "lyrgui/lib/platform/win32/win32support.h"
#include "tests/win32/testframe.h"
#include "tests/win32/win32test.h"

namespace LYRGUI::Win32Test {
namespace {

using FileSelectorTest = Win32Test;

// Fills in two fields and leaves the rest at their defaults, so two results with the same
// arguments compare equal field by field.
PlatformFileExtension extension(const char* description, const char* name)
{
    PlatformFileExtension e;
    e.description = description;
    e.extension = name;
    return e;
}

TEST_F(FileSelectorTest, FilterEntriesAndDefaultIndex)
{
    const PlatformFileExtension png = extension("PNG image", "png");
    const PlatformFileExtension jpg = extension("JPEG image", "jpg");
    PlatformFileExtension jpgOtherMime = jpg;
    // Same description and extension as jpg, but one more field differs. The last case expects
    // index 0 for it, so the default is found by comparing the whole record and not the extension
    // alone.
    jpgOtherMime.mimeType = "image/jpeg";
    const struct {
        const char* name;
        std::vector<PlatformFileExtension> extensions;
        PlatformFileExtension defaultExtension;
        std::vector<std::wstring> names;
        std::vector<std::wstring> patterns;
        // Counts from 1, as the Windows file dialog does, with 0 for no match. Two or more types
        // put the combined entry first: jpg, second in the list, becomes 3 and png becomes 2,
        // while a single png has no combined entry before it and stays 1.
        UINT defaultIndex;
    } cases[] = {
        {"none", {}, png, {}, {}, 0},
        {"one, no combined entry", {png}, png, {L"PNG image"}, {L"*.png"}, 1},
        {"two, default second", {png, jpg}, jpg,
         {L"All supported file types", L"PNG image", L"JPEG image"}, {L"*.png;*.jpg", L"*.png", L"*.jpg"}, 3},
        {"two, default first", {png, jpg}, png,
         {L"All supported file types", L"PNG image", L"JPEG image"}, {L"*.png;*.jpg", L"*.png", L"*.jpg"}, 2},
        {"default differs in a further field", {png, jpg}, jpgOtherMime,
         {L"All supported file types", L"PNG image", L"JPEG image"}, {L"*.png;*.jpg", L"*.png", L"*.jpg"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VistaFileSelector::Filter filter = VistaFileSelector::buildFilter(c.extensions, c.defaultExtension);
        EXPECT_EQ(filter.names, c.names);
        EXPECT_EQ(filter.patterns, c.patterns);
        EXPECT_EQ(filter.defaultIndex, c.defaultIndex);
    }
}

TEST_F(FileSelectorTest, CancelWithoutADialogAnswersFalse)
{
    const auto selector = VistaFileSelector::create(FileSelectorStyle::SelectFile, nullptr);
    EXPECT_FALSE(selector->cancel());
}

// Cancels the selector on every tick until its dialog is gone (the first ticks may
// come before the dialog's window exists).
struct CancelScript {
    // Static because a timer procedure gets no pointer of the caller's. It has to be set before
    // the timer starts and cleared before the selector is destroyed.
    static inline IPlatformFileSelector* selector = nullptr;
    static inline int cancels = 0;
    // run() blocks the test's thread, so the tick arrives through the message loop of the open
    // dialog. An answer of false means that there was no dialog to end yet, and the next tick
    // tries again.
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (selector && selector->cancel())
            ++cancels;
    }
};

TEST_F(FileSelectorTest, ATimersCancelEndsRunWithAnEmptyList)
{
    const FileSelectorStyle styles[] = {FileSelectorStyle::SelectFile, FileSelectorStyle::SelectDirectory,
                                        FileSelectorStyle::SelectSaveFile};
    for (FileSelectorStyle style : styles) {
        SCOPED_TRACE(static_cast<int>(style));
        TestFrame frame;
        ASSERT_TRUE(frame.window());
        const auto selector = factory().createFileSelector(style, &frame.frame());
        ASSERT_TRUE(selector);

        PlatformFileSelectorConfig config;
        config.title = "Choose";
        config.extensions = {extension("PNG image", "png"), extension("JPEG image", "jpg")};
        // A full copy of the second entry, so that it matches in all fields.
        config.defaultExtension = config.extensions[1];
        config.defaultSaveName = "untitled.png";
        config.flags = style == FileSelectorStyle::SelectFile ? uint32_t{PlatformFileSelectorConfig::kMultipleSelection} : 0u;
        int calls = 0;
        // Starts with one entry, so an empty list afterwards proves that the callback delivered
        // it.
        std::vector<Utf8Text> chosen{Utf8Text("not called")};
        config.doneCallback = [&](std::vector<Utf8Text>&& paths) {
            ++calls;
            chosen = std::move(paths);
        };

        CancelScript::selector = selector.get();
        CancelScript::cancels = 0;
        // With no window the id passed in is ignored; the returned one is what KillTimer needs.
        const UINT_PTR timer = SetTimer(nullptr, 0, 200, &CancelScript::tick);
        const bool chose = selector->run(config);
        KillTimer(nullptr, timer);
        // KillTimer leaves a WM_TIMER that is already queued in place; with the pointer cleared
        // such a late tick does nothing.
        CancelScript::selector = nullptr;

        EXPECT_FALSE(chose);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(chosen.empty());
        // More than one tick may be answered with true while the dialog is closing, hence no exact
        // count.
        EXPECT_GE(CancelScript::cancels, 1);
        EXPECT_FALSE(selector->cancel());
    }
}

} // namespace
} // namespace LYRGUI::Win32Test
