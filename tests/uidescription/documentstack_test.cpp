// The deepest trees a document may build, view-switch pages included, attach, draw,
// go and are destroyed on a thread of 1 MB of stack, the default of the GUI thread of
// a Windows host; the stack each used is printed.
// The deepest trees a document may build, of every container class and view-switch
// pages, attach, draw, go and are destroyed within the stack that documentlimits.h
// gives for the build; the stack each used is printed.
#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lyrgui/lib/cdrawcontext.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/uidescription/contentproviders.h"
#include "lyrgui/uidescription/detail/documentlimits.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/gui/support/guitest.h"
#include "tests/uidescription/viewswitchdocuments.h"

namespace LYRGUI::TestPlatform {
namespace {

using LYRGUI::Detail::kMaxNestingDepth;

#if defined(_WIN32)
constexpr size_t kStackBytes = LYRGUI::Detail::kDeepestTreeStackWindows;
#elif defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr size_t kStackBytes = LYRGUI::Detail::kDeepestTreeStackSanitized;
#else
constexpr size_t kStackBytes = LYRGUI::Detail::kDeepestTreeStackRelease;
#endif

constexpr unsigned char kStackFill = 0xa5;

// Outside the sanitizer's view: the bytes are ours, below whatever the thread used.
__attribute__((no_sanitize("address"), noinline)) void fillBytes(volatile unsigned char* begin, size_t size)
{
    // From the top down, as a stack grows: a stack committed page by page takes it.
    for (size_t i = size; i > 0; --i)
        begin[i - 1] = kStackFill;
}

__attribute__((no_sanitize("address"))) size_t untouchedBytes(const volatile unsigned char* begin, size_t size)
{
    size_t untouched = 0;
    while (untouched < size && begin[untouched] == kStackFill)
        ++untouched;
    return untouched;
}

#if defined(_WIN32)

struct StackWork {
    std::function<void()> work;
    size_t used{0};
    size_t reserved{0};
    size_t untouched{0};
};

// Fills what the thread's stack holds below this frame, runs the work and finds how
// far down it wrote. The lowest pages are left to the system, which handles an
// overflow there.
DWORD WINAPI runOnStack(void* parameter)
{
    auto& stack = *static_cast<StackWork*>(parameter);
    ULONG_PTR low = 0;
    ULONG_PTR high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    constexpr ULONG_PTR kSystemPages = 16 * 1024;
    volatile unsigned char here = 0;
    const ULONG_PTR top = reinterpret_cast<ULONG_PTR>(&here) - 4096;
    auto* begin = reinterpret_cast<unsigned char*>(low + kSystemPages);
    const size_t size = top > low + kSystemPages ? top - (low + kSystemPages) : 0;
    fillBytes(begin, size);
    stack.work();
    stack.reserved = high - low;
    stack.untouched = untouchedBytes(begin, size);
    stack.used = stack.reserved - kSystemPages - stack.untouched;
    return 0;
}

// Runs the work on a thread of a stack of the given bytes and answers how many of them
// it used at most.
size_t stackUsedBy(size_t bytes, std::function<void()> work)
{
    StackWork stack{std::move(work)};
    HANDLE thread = CreateThread(nullptr, bytes, runOnStack, &stack, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    EXPECT_NE(thread, nullptr);
    if (!thread)
        return bytes;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    // Wine gives a thread 1 MB at least, whatever it asks for: there the bytes used,
    // measured, judge. The work stayed above the pages left to the system.
    EXPECT_GE(stack.reserved, bytes);
    EXPECT_GT(stack.untouched, 0u);
    return stack.used;
}

#else

void* runWork(void* work)
{
    (*static_cast<std::function<void()>*>(work))();
    return nullptr;
}

// Runs the work on a thread whose stack is the given bytes, above a page that faults,
// and answers how many of the bytes it used at most.
size_t stackUsedBy(size_t bytes, std::function<void()> work)
{
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* mapped = mmap(nullptr, bytes + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    EXPECT_NE(mapped, MAP_FAILED);
    if (mapped == MAP_FAILED)
        return bytes;
    mprotect(mapped, page, PROT_NONE);
    auto* stack = static_cast<unsigned char*>(mapped) + page;
    fillBytes(stack, bytes);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, stack, bytes);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, runWork, &work) == 0;
    EXPECT_TRUE(started);
    if (started)
        pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    const size_t used = bytes - untouchedBytes(stack, bytes);
    munmap(mapped, bytes + page);
    return used;
}

#endif

struct StackCase {
    std::string what;
    std::string document;
    // Levels of views the build reaches (a scroll view is two, a reference none).
    size_t levels;
};

// Templates S0 .. S`count`, each but the last a view of the class holding a reference
// to the next; the last one view.
std::string classReferences(const std::string& className, size_t count, const std::string& size = "300, 300")
{
    std::string templates;
    for (size_t i = 0; i < count; ++i)
        templates += "<template name=\"S" + std::to_string(i) + "\" class=\"" + className + "\" size=\"" + size +
                     "\"><view template=\"S" + std::to_string(i + 1) + "\"/></template>";
    return templates + "<template name=\"S" + std::to_string(count) + "\" class=\"CView\" size=\"10, 10\"/>";
}

// Pages P0 .. P`pages`, each a reference to a view-switch container showing the next,
// following the knob of "Top".
std::string referencePages(size_t pages)
{
    std::string templates = "<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                            "<view class=\"CKnob\" size=\"10, 10\" control-tag=\"Gain\"/>"
                            "<view template=\"P0\"/></template>";
    for (size_t i = 0; i < pages; ++i)
        templates += "<template name=\"P" + std::to_string(i) + "\" template=\"T" + std::to_string(i) +
                     "\"/><template name=\"T" + std::to_string(i) +
                     "\" class=\"UIViewSwitchContainer\" size=\"300, 300\" animation-time=\"0\" "
                     "template-switch-control=\"Gain\" template-names=\"P" + std::to_string(i + 1) + "\"/>";
    templates += "<template name=\"P" + std::to_string(pages) + "\" class=\"CView\" size=\"10, 10\"/>";
    return switchDocument(templates);
}

class DocumentStackTest : public GuiTest {};

TEST_F(DocumentStackTest, theDeepestTreesOfEveryContainerClassAttachDrawAndGoWithinTheStackGiven)
{
    // A document holds 255 levels of views at most; template references reach 256, a
    // reference being the view of the template it names.
    const size_t deepest = kMaxNestingDepth - 3;
    std::vector<StackCase> cases{
        {"pages", pageChain(3000), 256},
        // The reference to P0, itself a reference, counts once more.
        {"pages, each a reference", referencePages(3000), 255},
        {"references to templates",
         switchDocument("<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                        "<view template=\"R0\"/></template>" + referenceChain(126, "CViewContainer", 0)),
         129},
        // Small enough that every one of them renders its shadow, inside the one above.
        {"references to small CShadowViewContainer templates",
         switchDocument("<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                        "<view template=\"S0\"/></template>" +
                        classReferences("CShadowViewContainer", deepest + 1, "20, 20")),
         256},
        {"pages, then references, then scroll views",
         pageChain(60, "class=\"CViewContainer\" size=\"300, 300\"><view template=\"R0\"/></template>" +
                           referenceChain(40, "CScrollView", 100)),
         304},
    };
    // Each class nested in itself, and as a chain of references to templates of it; a
    // scroll view is two levels.
    for (const char* className : {"CViewContainer", "CScrollView", "CShadowViewContainer", "CLayeredViewContainer",
                                  "CRowColumnView", "CSplitView"}) {
        const bool scrolls = std::string(className) == "CScrollView";
        cases.push_back({className, containerChain(className, deepest), scrolls ? 508u : 255u});
        cases.push_back({std::string("references to ") + className + " templates",
                         switchDocument("<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                                        "<view template=\"S0\"/></template>" +
                                        classReferences(className, deepest + 1)),
                         scrolls ? 510u : 256u});
    }
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryContentProvider provider(c.document.data(), static_cast<uint32_t>(c.document.size()));
        auto description = adoptNew<UIDescription>(&provider);
        ASSERT_TRUE(description->load());
        TreeSize size;
        int parentWindow = 0;
        const size_t used = stackUsedBy(kStackBytes, [&] {
            CView* view = description->createView("Top", nullptr);
            if (!view)
                return;
            auto* frame = new CFrame(CRect(0, 0, 400, 400), nullptr);
            if (!frame->open(&parentWindow)) {
                view->release();
                frame->close();
                return;
            }
            frame->addView(view);
            size = measureTree(view);
            auto device = platform().makeDeviceContext();
            CDrawContext context(device, CRect(0, 0, 400, 400), 1.);
            frame->draw(&context);
            platform().advance(100);
            frame->draw(&context);
            frame->removeAll();
            frame->close();
        });
        EXPECT_EQ(size.levels, c.levels) << "as deep as the bound lets it";
        EXPECT_LE(used, kStackBytes);
        std::fprintf(stderr, "%s: %zu levels, %zu bytes of stack\n", c.what.c_str(), size.levels, used);
        takeAssertions();
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform
