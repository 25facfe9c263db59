// The deepest trees a document may build, view-switch pages included, attach, draw,
// go and are destroyed on a thread of 1 MB of stack, the default of the GUI thread of
// a Windows host; the stack each used is printed.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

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

constexpr unsigned char kStackFill = 0xa5;

// Outside the sanitizer's view: the bytes are ours, below whatever the thread used.
__attribute__((no_sanitize("address"))) void fillBytes(unsigned char* begin, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        begin[i] = kStackFill;
}

__attribute__((no_sanitize("address"))) size_t untouchedBytes(const unsigned char* begin, size_t size)
{
    size_t untouched = 0;
    while (untouched < size && begin[untouched] == kStackFill)
        ++untouched;
    return untouched;
}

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

struct StackCase {
    const char* what;
    std::string document;
    // Levels of views the build reaches (a scroll view is two, a reference none).
    size_t levels;
};

// Templates S0 .. S`count`, each but the last a scroll view holding a reference to the
// next; the last one view.
std::string scrollReferences(size_t count)
{
    std::string templates;
    for (size_t i = 0; i < count; ++i)
        templates += "<template name=\"S" + std::to_string(i) + "\" class=\"CScrollView\" size=\"300, 300\">"
                     "<view template=\"S" + std::to_string(i + 1) + "\"/></template>";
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

class ViewSwitchStackTest : public GuiTest {};

TEST_F(ViewSwitchStackTest, theDeepestTreesAttachDrawAndGoOnAOneMegabyteStack)
{
    // A document holds 255 levels of views at most; template references reach 256, a
    // reference being the view of the template it names.
    const size_t deepest = kMaxNestingDepth - 3;
    const std::vector<StackCase> cases{
        {"pages", pageChain(3000), 256},
        // The reference to P0, itself a reference, counts once more.
        {"pages, each a reference", referencePages(3000), 255},
        {"CViewContainer", containerChain("CViewContainer", deepest), 255},
        {"CScrollView", containerChain("CScrollView", deepest), 508},
        {"CShadowViewContainer", containerChain("CShadowViewContainer", deepest), 255},
        {"CLayeredViewContainer", containerChain("CLayeredViewContainer", deepest), 255},
        {"CRowColumnView", containerChain("CRowColumnView", deepest), 255},
        {"CSplitView", containerChain("CSplitView", deepest), 255},
        {"references to templates",
         switchDocument("<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                        "<view template=\"R0\"/></template>" + referenceChain(126, "CViewContainer", 0)),
         129},
        {"references to templates, as deep as they go",
         switchDocument("<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                        "<view template=\"R0\"/></template>" + referenceChain(deepest, "CViewContainer", 0)),
         256},
        {"references to scroll views",
         switchDocument("<template name=\"Top\" class=\"CViewContainer\" size=\"400, 400\">"
                        "<view template=\"S0\"/></template>" + scrollReferences(deepest + 1)),
         510},
        {"pages, then references, then scroll views",
         pageChain(60, "class=\"CViewContainer\" size=\"300, 300\"><view template=\"R0\"/></template>" +
                           referenceChain(40, "CScrollView", 100)),
         304},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryContentProvider provider(c.document.data(), static_cast<uint32_t>(c.document.size()));
        auto description = adoptNew<UIDescription>(&provider);
        ASSERT_TRUE(description->load());
        TreeSize size;
        int parentWindow = 0;
        const size_t used = stackUsedBy(1024 * 1024, [&] {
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
        std::fprintf(stderr, "%s: %zu levels, %zu bytes of stack\n", c.what, size.levels, used);
        takeAssertions();
    }
}

} // namespace
} // namespace LYRGUI::TestPlatform
