// Shortening long label titles to their width, and taking many layered containers out
// of an open frame, on a small stand-in platform (strings kept as UTF-8, a font whose
// every code point is 6 wide, a window and view layers that do nothing). Cases:
// BM_Labels_<what>.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/clayeredviewcontainer.h"
#include "lyrgui/lib/controls/ctextlabel.h"
#include "lyrgui/lib/init.h"
#include "lyrgui/lib/platform/idatapackage.h"
#include "lyrgui/lib/platform/iplatformbitmap.h"
#include "lyrgui/lib/platform/iplatformfactory.h"
#include "lyrgui/lib/platform/iplatformfont.h"
#include "lyrgui/lib/platform/iplatformframe.h"
#include "lyrgui/lib/platform/iplatformgradient.h"
#include "lyrgui/lib/platform/iplatformgraphicsdevice.h"
#include "lyrgui/lib/platform/iplatformresourceinputstream.h"
#include "lyrgui/lib/platform/iplatformstring.h"
#include "lyrgui/lib/platform/iplatformtimer.h"
#include "lyrgui/lib/platform/iplatformviewlayer.h"
#include "lyrgui/lib/platform/platformfactory.h"

namespace {

using namespace LYRGUI;

class BenchString : public IPlatformString {
public:
    explicit BenchString(const char* text) { setUTF8String(text); }
    void setUTF8String(const char* text) override { utf8 = text ? text : ""; }
    const std::string& text() const { return utf8; }

private:
    std::string utf8;
};

class BenchFont : public IPlatformFont, public IFontPainter {
public:
    double getAscent() const override { return 9.; }
    double getDescent() const override { return 3.; }
    double getLeading() const override { return 0.; }
    double getCapHeight() const override { return 8.; }
    const IFontPainter* getFontPainter() const override { return this; }
    void drawString(IPlatformGraphicsDeviceContext*, IPlatformString*, const CPoint&, const CColor&,
                    bool) const override
    {
    }
    double getStringWidth(IPlatformGraphicsDeviceContext*, IPlatformString* string) const override
    {
        double width = 0.;
        for (unsigned char c : static_cast<BenchString*>(string)->text())
            width += (c & 0xC0) == 0x80 ? 0. : 6.;
        return width;
    }
};

class BenchLayer : public IPlatformViewLayer {
public:
    void invalidRect(const CRect&) override {}
    void setSize(const CRect&) override {}
    void setZIndex(uint32_t) override {}
    void setAlpha(float) override {}
    void onScaleFactorChanged(double) override {}
};

class BenchFrame : public IPlatformFrame {
public:
    bool getGlobalPosition(CPoint&) const override { return false; }
    bool setSize(const CRect&) override { return true; }
    bool getSize(CRect&) const override { return false; }
    bool getCurrentMousePosition(CPoint&) const override { return false; }
    bool getCurrentMouseButtons(CButtonState&) const override { return false; }
    bool getCurrentModifiers(uint32_t&) const override { return false; }
    bool setMouseCursor(CursorType) override { return true; }
    bool invalidRect(const CRect&) override { return true; }
    bool scrollRect(const CRect&, const CPoint&) override { return false; }
    bool showTooltip(const CRect&, const char*) override { return false; }
    bool hideTooltip() override { return false; }
    void* getNativeHandle() const override { return nullptr; }
    SharedPointer<IPlatformTextEdit> createPlatformTextEdit(IPlatformTextEditCallback*) override { return nullptr; }
    SharedPointer<IPlatformOptionMenu> createPlatformOptionMenu() override { return nullptr; }
    SharedPointer<IPlatformOpenGLView> createPlatformOpenGLView() override { return nullptr; }
    SharedPointer<IPlatformViewLayer> createPlatformViewLayer(IPlatformViewLayerDelegate*,
                                                              IPlatformViewLayer*) override
    {
        return adoptNew<BenchLayer>();
    }
    bool doDrag(const DragDescription&, const SharedPointer<IDragCallback>&) override { return false; }
    int32_t doLegacyDrag(IDataPackage*, const CPoint&, CBitmap*) override { return 0; }
    void onFrameClosed() override {}
    std::optional<Utf8Text> convertCurrentKeyEventToText() override { return std::nullopt; }
    bool setGenericOptionMenuTheme(bool, const GenericOptionMenuTheme*) override { return false; }
};

class NoDevices : public IPlatformGraphicsDeviceFactory {
public:
    std::shared_ptr<IPlatformGraphicsDevice> getDeviceForScreen(PlatformScreenId) const override { return nullptr; }
};

class BenchFactory : public IPlatformFactory {
public:
    uint64_t getTicks() const override { return 0; }
    SharedPointer<IPlatformFrame> createFrame(IPlatformFrameCallback*, const CRect&, void*, PlatformType,
                                              PlatformFrameConfig*) const override
    {
        return adoptNew<BenchFrame>();
    }
    SharedPointer<IPlatformFont> createFont(const Utf8Text&, double, int32_t) const override
    {
        return adoptNew<BenchFont>();
    }
    bool getAllFontFamilies(const std::function<bool(const Utf8Text&)>&) const override { return false; }
    SharedPointer<IPlatformBitmap> createBitmap(const ResourceDescription&) const override { return nullptr; }
    SharedPointer<IPlatformBitmap> createBitmapWithSize(const CPoint&) const override { return nullptr; }
    SharedPointer<IPlatformBitmap> createBitmapFromPath(const char*) const override { return nullptr; }
    SharedPointer<IPlatformBitmap> createBitmapFromMemory(const void*, uint32_t) const override { return nullptr; }
    std::vector<uint8_t> createMemoryPNGRepresentation(const SharedPointer<IPlatformBitmap>&) const override
    {
        return {};
    }
    std::unique_ptr<IPlatformResourceInputStream> createResourceInputStream(const ResourceDescription&) const override
    {
        return nullptr;
    }
    SharedPointer<IPlatformString> createString(const char* utf8String) const override
    {
        return adoptNew<BenchString>(utf8String);
    }
    SharedPointer<IPlatformTimer> createTimer(IPlatformTimerCallback*) const override { return nullptr; }
    bool setClipboard(const SharedPointer<IDataPackage>&) const override { return false; }
    SharedPointer<IDataPackage> getClipboard() const override { return nullptr; }
    std::unique_ptr<IPlatformGradient> createGradient() const override { return nullptr; }
    std::shared_ptr<IPlatformFileSelector> createFileSelector(FileSelectorStyle, IPlatformFrame*) const override
    {
        return nullptr;
    }
    const IPlatformGraphicsDeviceFactory& getGraphicsDeviceFactory() const override { return devices; }
    const Win32Factory* asWin32Factory() const override { return nullptr; }

private:
    NoDevices devices;
};

// The stand-in platform for the length of a case.
class BenchPlatform {
public:
    BenchPlatform() : previous(setPlatformFactoryCreator(create)) { initGuiLibrary(nullptr); }
    ~BenchPlatform()
    {
        exitGuiLibrary();
        setPlatformFactoryCreator(previous);
    }

private:
    static std::unique_ptr<IPlatformFactory> create(PlatformInstanceHandle)
    {
        return std::make_unique<BenchFactory>();
    }
    PlatformFactoryCreator previous;
};

void truncateTitle(benchmark::State& state, int32_t mode)
{
    BenchPlatform platform;
    const auto characters = static_cast<size_t>(state.range(0));
    std::string title;
    for (size_t i = 0; i < characters; ++i)
        title += static_cast<char>('a' + i % 26);
    const Utf8Text text(title);
    auto* label = new CTextLabel(CRect(0, 0, 300, 20), text);
    label->setTextTruncateMode(mode);
    for (auto _ : state) {
        // A text of the same length that differs, so that it is shortened again.
        label->setText(Utf8Text());
        label->setText(text);
        benchmark::DoNotOptimize(label->getTruncatedText().length());
    }
    label->release();
    state.counters["characters"] = static_cast<double>(characters);
}

void BM_Labels_TruncateHead(benchmark::State& state) { truncateTitle(state, CTextLabel::kTruncateHead); }
void BM_Labels_TruncateTail(benchmark::State& state) { truncateTitle(state, CTextLabel::kTruncateTail); }

void BM_Labels_RemoveLayeredContainers(benchmark::State& state)
{
    BenchPlatform platform;
    const auto count = static_cast<int>(state.range(0));
    int parentWindow = 0;
    auto* frame = new CFrame(CRect(0, 0, 1000, 1000), nullptr);
    frame->open(&parentWindow);
    for (auto _ : state) {
        state.PauseTiming();
        auto* parent = new CViewContainer(CRect(0, 0, 1000, 1000));
        frame->addView(parent);
        for (int i = 0; i < count; ++i)
            parent->addView(new CLayeredViewContainer(CRect(i % 1000, i / 1000, i % 1000 + 1, i / 1000 + 1)));
        state.ResumeTiming();
        parent->removeAll();
        state.PauseTiming();
        frame->removeView(parent);
        state.ResumeTiming();
    }
    frame->close();
    state.counters["containers"] = count;
}

} // namespace

BENCHMARK(BM_Labels_TruncateHead)->Arg(25000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Labels_TruncateTail)->Arg(25000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Labels_RemoveLayeredContainers)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
