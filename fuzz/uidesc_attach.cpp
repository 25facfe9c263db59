// A document from arbitrary bytes, loaded as a description: each of its templates is
// built, attached to a frame of the test platform, painted once and removed again.
#include <algorithm>
#include <charconv>

#include "fuzz/uidescroundtrip.h"
#include "lyrgui/lib/cframe.h"
#include "lyrgui/uidescription/icontroller.h"
#include "tests/gui/support/testbitmap.h"

namespace {

using namespace LYRGUI;

// The paths of bitmap entries name the pixel size the test platform makes ("8x8.png"),
// so that documents choose their images; a side is 1 to 256 pixels, 8 unless named.
class SizedBitmaps final : public UIDescription::PlatformBitmapCreator {
public:
    SharedPointer<IPlatformBitmap> createBitmap(const UIAttributes& attributes) override
    {
        const std::string* path = attributes.findValue("path");
        if (!path)
            return nullptr;
        const char* p = path->data();
        const char* end = p + path->size();
        uint32_t width = 8;
        uint32_t height = 8;
        const auto first = std::from_chars(p, end, width);
        if (first.ec == std::errc() && first.ptr != end && *first.ptr == 'x')
            std::from_chars(first.ptr + 1, end, height);
        const auto side = [](uint32_t v) { return static_cast<double>(std::clamp(v, 1u, 256u)); };
        return adoptNew<TestPlatform::TestBitmap>(*path, CPoint(side(width), side(height)));
    }
};

// Gives every control a listener that takes its changes.
class Controller final : public IController {
public:
    void onValueChanged(CControl*) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UIDescFuzz::startTestPlatform();
    if (size > Detail::kMaxDocumentBytes)
        return 0;
    MemoryContentProvider provider(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size));
    auto description = adoptNew<UIDescription>(&provider);
    SizedBitmaps bitmaps;
    description->setPlatformBitmapCreator(&bitmaps);
    if (!description->load())
        return 0;
    description->setContentProvider(nullptr);
    Controller controller;
    description->setController(&controller);
    const std::vector<std::string> templates = UIDescFuzz::templateNames(*description);

    auto& platform = static_cast<const TestPlatform::TestPlatformFactory&>(*getPlatformFactory());
    const CRect surface(0, 0, 400, 300);
    auto* frame = new CFrame(surface, nullptr);
    int parent = 0;
    if (!frame->open(&parent)) {
        frame->close();
        return 0;
    }
    IPlatformFrameCallback* callback = platform.lastFrame->getCallback();
    for (const std::string& name : templates) {
        CView* view = description->createView(name, &controller);
        if (!view)
            continue;
        frame->addView(view);
        auto device = platform.makeDeviceContext();
        callback->platformDrawRects(device, 1., {surface});
        frame->removeView(view, true);
    }
    frame->close();
    description->setController(nullptr);
    return 0;
}
