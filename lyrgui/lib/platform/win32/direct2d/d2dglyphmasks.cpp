/*
 * Draws text layouts by composing the glyphs' grey coverage on the CPU and drawing each run as one
 * bitmap. A Renderer receives the runs from the layout; compose finds or rasterises each glyph's
 * mask and adds them up, and draw colours the sum and takes it from, or puts it in, a texture kept
 * per device. A run that cannot be composed goes to Direct2D's own glyph drawing. Masks, textures
 * and counters live in one process-wide Kept, used under its mutex. Pointers into it hold only
 * while that lock is held and nothing is cleared.
 */
#include "lyrgui/lib/platform/win32/direct2d/d2dglyphmasks.h"

#include <dwrite_2.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "lyrgui/lib/platform/win32/win32factory.h"
#include "lyrgui/lib/platform/win32/win32support.h"

namespace LYRGUI {
namespace {

// Quarter pixels: finer phases cost glyphs, coarser ones show as uneven spacing.
constexpr int kPhases = 4;
// Beyond this the kept glyphs start anew (a document of many fonts and sizes).
constexpr size_t kMaxGlyphs = 8192;
// A text this large in pixels goes to Direct2D's own drawing.
constexpr int64_t kMaxTextPixels = int64_t(1) << 22;
// Compared with the em size times the vertical scale: size 48 at scale 2 is 96 and is composed,
// size 60 at scale 2 is 120 and is not.
constexpr double kOutlineFromPixels = 100.;
// The texture of a device's texts; texts taller than a shelf may be are drawn on their own.
constexpr UINT32 kAtlasSize = 1024;
constexpr UINT32 kMaxAtlasText = 256;
// Devices whose texts are kept at once (each window render target has its own).
constexpr size_t kMaxAtlases = 8;

// Everything that tells one kept mask from another. The face is compared by address, which works
// because the mask holds a reference: while the entry exists no other face can get that address.
// The vertical position is absent because compose rounds it to whole pixels.
struct GlyphKey {
    IDWriteFontFace* face;
    float emSize;
    float scaleX;
    float scaleY;
    uint16_t glyph;
    uint8_t phase;
    uint8_t renderingMode;
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const noexcept
    {
        // Hashes the bit pattern, since converting the value to an integer would make sizes such
        // as 12.25 and 12.5 collide.
        auto bits = [](float f) {
            uint32_t u;
            std::memcpy(&u, &f, sizeof u);
            return u;
        };
        uint64_t h = reinterpret_cast<uintptr_t>(k.face);
        // Glyph, phase and mode share one word without overlapping: glyph 5, phase 2 and mode 5
        // give 0x5020005.
        for (const uint64_t v : {uint64_t(bits(k.emSize)), uint64_t(bits(k.scaleX)), uint64_t(bits(k.scaleY)),
                                 uint64_t(k.glyph) | (uint64_t(k.phase) << 16) | (uint64_t(k.renderingMode) << 24)})
            h = (h ^ v) * 0x100000001b3ull;
        // Folds high bits into the low ones, which the hash table's bucket choice may depend on.
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

// One glyph's grey coverage, placed relative to its whole-pixel origin.
struct GlyphMask {
    ComPtr<IDWriteFontFace> face; // keeps the key's face alive
    // Pixels from the glyph's origin to the mask's top left corner. Either may be negative; top
    // usually is, as y grows downwards and glyphs stand above the baseline.
    int32_t left = 0;
    int32_t top = 0;
    // Zero marks a glyph without ink, such as a space. It is kept like the others so that it is
    // not analysed again.
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> coverage;
};

// A composed text's identity: its size, colour and coverage (kept to tell texts apart exactly).
struct TextKey {
    int32_t width;
    int32_t height;
    uint32_t colour;
    uint64_t hash;
    bool operator==(const TextKey&) const = default;
};

// The key already carries the hash of its coverage, the part in which texts differ most. Size and
// colour are left to the comparison.
struct TextKeyHash {
    size_t operator()(const TextKey& k) const noexcept { return static_cast<size_t>(k.hash); }
};

// Where a text lies in the texture; its size is in the key. The coverage is compared in full on a
// hit, so two texts with the same hash are not mistaken for each other.
struct TextSlot {
    UINT32 x = 0;
    UINT32 y = 0;
    std::vector<uint8_t> coverage;
};

// One texture of a device holding its texts in shelves; full, it starts anew.
struct Atlas {
    ID2D1Device* device = nullptr; // kept alive by the bitmap until removeDevice
    ComPtr<ID2D1Bitmap1> bitmap;
    // The next free column on the current shelf, the shelf's top, and the height of its tallest
    // text so far.
    UINT32 shelfX = 0;
    UINT32 shelfY = 0;
    UINT32 shelfHeight = 0;
    std::unordered_map<TextKey, TextSlot, TextKeyHash> texts;

    // Finds room for a text, left to right and then on a new shelf below. After a text of 300 by
    // 20 at (0, 0), one of 800 by 30 does not fit beside it, as 301 + 800 exceeds 1024, and goes
    // to (0, 21). False means the texture is full. A text must be no larger than the texture, or
    // it fails even after reset.
    bool place(UINT32 w, UINT32 h, UINT32& x, UINT32& y)
    {
        if (shelfX + w > kAtlasSize) {
            // One pixel stays free between shelves, as it does between neighbours on a shelf.
            shelfY += shelfHeight + 1;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (shelfY + h > kAtlasSize)
            return false;
        x = shelfX;
        y = shelfY;
        shelfX += w + 1;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }
    // Forgets the places but not the pixels, which later texts overwrite. It invalidates iterators
    // and references into texts.
    void reset()
    {
        texts.clear();
        shelfX = shelfY = shelfHeight = 0;
    }
};

// The state shared by all threads that draw text. The two counters are running totals, which
// forget leaves as they are.
struct Kept {
    std::mutex lock;
    std::unordered_map<GlyphKey, GlyphMask, GlyphKeyHash> glyphs;
    std::vector<std::unique_ptr<Atlas>> atlases;
    size_t rasterised = 0;
    size_t composed = 0;
};

// The device's atlas, made on first use; null where the context has no device.
Atlas* atlasFor(Kept& k, ID2D1DeviceContext* context)
{
    ComPtr<ID2D1Device> device;
    context->GetDevice(&device);
    if (!device)
        return nullptr;
    for (const std::unique_ptr<Atlas>& a : k.atlases)
        if (a->device == device.Get())
            return a.get();
    auto atlas = std::make_unique<Atlas>();
    atlas->device = device.Get();
    D2D1_BITMAP_PROPERTIES1 props = {};
    props.pixelFormat = D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED);
    props.dpiX = 96.f;
    props.dpiY = 96.f;
    if (FAILED(context->CreateBitmap(D2D1::SizeU(kAtlasSize, kAtlasSize), nullptr, 0, &props, &atlas->bitmap)))
        return nullptr;
    // Makes room by dropping the atlas created first, whatever its last use. This comes after the
    // new bitmap is made, so a failure costs no kept atlas.
    if (k.atlases.size() >= kMaxAtlases)
        k.atlases.erase(k.atlases.begin());
    k.atlases.push_back(std::move(atlas));
    // The vector holds pointers, so its growth does not move an Atlas. The result stays valid
    // until an entry is erased, hence until the lock is released.
    return k.atlases.back().get();
}

uint64_t coverageHash(const std::vector<uint8_t>& coverage)
{
    uint64_t h = 0xcbf29ce484222325ull;
    size_t i = 0;
    // Takes eight bytes a step and the rest singly: 19 bytes are two words and three bytes. memcpy
    // avoids a misaligned read.
    for (; i + 8 <= coverage.size(); i += 8) {
        uint64_t v;
        std::memcpy(&v, coverage.data() + i, 8);
        h = (h ^ v) * 0x100000001b3ull;
    }
    for (; i < coverage.size(); ++i)
        h = (h ^ coverage[i]) * 0x100000001b3ull;
    return h ^ (h >> 31);
}

Kept& kept()
{
    static Kept* k = new Kept; // never destroyed: COM objects are released by forget()
    return *k;
}

// Makes the mask of one glyph at the key's scale and phase. True with a width of 0 means there is
// nothing to draw; after false the mask is not to be kept. The scale must be above zero, as the
// phase is divided by it.
bool rasterise(IDWriteFactory2* factory, const GlyphKey& key, DWRITE_MEASURING_MODE measuring, GlyphMask& out)
{
    const FLOAT advance = 0.f;
    DWRITE_GLYPH_RUN run = {};
    run.fontFace = key.face;
    run.fontEmSize = key.emSize;
    run.glyphCount = 1;
    run.glyphIndices = &key.glyph;
    run.glyphAdvances = &advance;
    // Scale alone: compose adds the whole-pixel position, so one mask serves the glyph wherever it
    // stands. The origin passed below is before scaling, so the phase is divided by the scale:
    // phase 1 at scale 2 is 0.125, which becomes a quarter pixel.
    const DWRITE_MATRIX m{key.scaleX, 0.f, 0.f, key.scaleY, 0.f, 0.f};
    ComPtr<IDWriteGlyphRunAnalysis> analysis;
    if (FAILED(factory->CreateGlyphRunAnalysis(&run, &m, static_cast<DWRITE_RENDERING_MODE>(key.renderingMode),
                                               measuring, DWRITE_GRID_FIT_MODE_DEFAULT,
                                               DWRITE_TEXT_ANTIALIAS_MODE_GRAYSCALE,
                                               float(key.phase) / kPhases / key.scaleX, 0.f, &analysis)))
        return false;
    // Grey coverage comes one byte a pixel; where only the three-byte form answers, its
    // middle byte.
    RECT bounds = {};
    DWRITE_TEXTURE_TYPE type = DWRITE_TEXTURE_ALIASED_1x1;
    if (FAILED(analysis->GetAlphaTextureBounds(type, &bounds)) || IsRectEmpty(&bounds)) {
        type = DWRITE_TEXTURE_CLEARTYPE_3x1;
        if (FAILED(analysis->GetAlphaTextureBounds(type, &bounds)))
            return false;
    }
    out.face = key.face;
    if (IsRectEmpty(&bounds))
        return true; // a space
    const int32_t w = bounds.right - bounds.left;
    const int32_t h = bounds.bottom - bounds.top;
    // The product is taken in 64 bits, so that a huge box cannot overflow before it is compared.
    if (w <= 0 || h <= 0 || int64_t(w) * h > kMaxTextPixels)
        return false;
    const int bytes = type == DWRITE_TEXTURE_CLEARTYPE_3x1 ? 3 : 1;
    std::vector<uint8_t> texture(size_t(w) * h * bytes);
    if (FAILED(analysis->CreateAlphaTexture(type, &bounds, texture.data(), static_cast<UINT32>(texture.size()))))
        return false;
    if (bytes == 3) {
        // Packs in place. Pixel i is read from byte 3i + 1, which lies ahead of the byte written,
        // so nothing is overwritten before its turn: pixel 2 reads byte 7.
        for (size_t i = 0; i < size_t(w) * h; ++i)
            texture[i] = texture[i * 3 + 1];
        texture.resize(size_t(w) * h);
    }
    out.left = bounds.left;
    out.top = bounds.top;
    out.width = w;
    out.height = h;
    out.coverage = std::move(texture);
    return true;
}

struct Placed {
    const GlyphMask* mask;
    int32_t x;
    int32_t y;
};

// The layout's runs, composed where they can be; the rest through Direct2D.
class Renderer final : public IDWriteTextRenderer {
public:
    Renderer(IDWriteFactory2* factory, ID2D1DeviceContext* context, ID2D1SolidColorBrush* brush)
        : factory(factory), context(context), brush(brush)
    {
        // Read once and used for all runs of the layout; draw puts it back after each bitmap.
        context->GetTransform(&transform);
        makeShades();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDWritePixelSnapping) ||
            iid == __uuidof(IDWriteTextRenderer)) {
            *object = static_cast<IDWriteTextRenderer*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the stack of one draw.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    // The fixed counts keep a caller's Release from ending an object that its scope owns. For the
    // same reason QueryInterface adds no reference.
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE IsPixelSnappingDisabled(void*, BOOL* disabled) override
    {
        if (!disabled)
            return E_POINTER;
        *disabled = FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCurrentTransform(void*, DWRITE_MATRIX* m) override
    {
        if (!m)
            return E_POINTER;
        *m = DWRITE_MATRIX{transform._11, transform._12, transform._21, transform._22, transform._31, transform._32};
        return S_OK;
    }
    // One pixel per unit holds because drawTextLayout passes contexts of another resolution to
    // Direct2D.
    HRESULT STDMETHODCALLTYPE GetPixelsPerDip(void*, FLOAT* pixels) override
    {
        if (!pixels)
            return E_POINTER;
        *pixels = 1.f;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE DrawGlyphRun(void*, FLOAT x, FLOAT y, DWRITE_MEASURING_MODE measuring,
                                           const DWRITE_GLYPH_RUN* run, const DWRITE_GLYPH_RUN_DESCRIPTION*,
                                           IUnknown*) override
    {
        if (!run || run->glyphCount == 0)
            return S_OK;
        // compose returns false only before anything has been drawn, so the fallback does not draw
        // the run twice. A failure is not reported to the layout, which goes on with the next run.
        if (!compose(x, y, measuring, *run))
            context->DrawGlyphRun(D2D1::Point2F(x, y), run, brush, measuring);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DrawUnderline(void*, FLOAT x, FLOAT y, const DWRITE_UNDERLINE* line,
                                            IUnknown*) override
    {
        // The offset counts from the baseline, downwards when positive. The line is filled under
        // the context's own transform, unlike the composed bitmaps.
        if (line)
            context->FillRectangle(D2D1::RectF(x, y + line->offset, x + line->width, y + line->offset + line->thickness),
                                   brush);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DrawStrikethrough(void*, FLOAT x, FLOAT y, const DWRITE_STRIKETHROUGH* line,
                                                IUnknown*) override
    {
        if (line)
            context->FillRectangle(D2D1::RectF(x, y + line->offset, x + line->width, y + line->offset + line->thickness),
                                   brush);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DrawInlineObject(void* drawingContext, FLOAT x, FLOAT y, IDWriteInlineObject* object,
                                               BOOL sideways, BOOL rightToLeft, IUnknown* effect) override
    {
        // The object gets this renderer, so text inside it comes back through DrawGlyphRun.
        return object ? object->Draw(drawingContext, this, x, y, sideways, rightToLeft, effect) : S_OK;
    }

private:
    // Composes one run into a single coverage and hands it to draw. True means the run is done,
    // also when it had no ink; false leaves it to Direct2D.
    bool compose(float x, float y, DWRITE_MEASURING_MODE measuring, const DWRITE_GLYPH_RUN& run)
    {
        const D2D1_MATRIX_3X2_F& t = transform;
        // Masks are made upright and scaled only, so sideways, right-to-left, rotated, skewed or
        // mirrored runs are refused. The negated comparisons also refuse a scale that is not a
        // number.
        if (run.isSideways || (run.bidiLevel & 1) || !run.fontFace || !run.glyphAdvances || t._12 != 0.f ||
            t._21 != 0.f || !(t._11 > 0.f) || !(t._22 > 0.f) || !std::isfinite(x) || !std::isfinite(y))
            return false;
        // Large sizes are drawn as outlines, as Direct2D does.
        if (!(double(run.fontEmSize) * t._22 < kOutlineFromPixels))
            return false;
        const DWRITE_RENDERING_MODE mode = DWRITE_RENDERING_MODE_NATURAL_SYMMETRIC;

        Kept& k = kept();
        // Held through the drawing as well, since the placed entries point into the glyph map and
        // draw uses the device's atlas.
        const std::lock_guard<std::mutex> guard(k.lock);
        placed.clear();
        int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
        float pen = 0.f;
        for (UINT32 i = 0; i < run.glyphCount; ++i) {
            const DWRITE_GLYPH_OFFSET offset = run.glyphOffsets ? run.glyphOffsets[i] : DWRITE_GLYPH_OFFSET{};
            // From layout units to pixels: at scale 2 and translation 3, a run at 10 with the pen
            // at 5 gives 2 * 15 + 3 = 33. The ascender offset points up, so it is subtracted.
            const double dx = double(t._11) * (x + pen + offset.advanceOffset) + t._31;
            const double dy = double(t._22) * (y - offset.ascenderOffset) + t._32;
            pen += run.glyphAdvances[i];
            // Keeps the conversions to int32_t below in range, and refuses values that are not
            // numbers.
            if (!(std::fabs(dx) < 1e7 && std::fabs(dy) < 1e7))
                return false;
            double whole = std::floor(dx);
            // Rounds the fraction to the nearest quarter. 10.3 gives whole 10 and phase 1; 10.9
            // gives phase 4, which is the next pixel's phase 0, so it becomes whole 11 and phase
            // 0.
            int phase = static_cast<int>((dx - whole) * kPhases + 0.5);
            if (phase == kPhases) {
                whole += 1.;
                phase = 0;
            }
            const GlyphKey key{run.fontFace, run.fontEmSize, t._11, t._22, run.glyphIndices[i],
                               static_cast<uint8_t>(phase), static_cast<uint8_t>(mode)};
            auto found = k.glyphs.find(key);
            if (found == k.glyphs.end()) {
                GlyphMask mask;
                if (!rasterise(factory, key, measuring, mask))
                    return false;
                if (k.glyphs.size() >= kMaxGlyphs) {
                    k.glyphs.clear();
                    placed.clear();
                    return false; // what was placed went with them; Direct2D draws this run
                }
                ++k.rasterised;
                // Adding an entry may rehash the map but does not move its elements, so the mask
                // pointers already placed stay valid. Clearing it would not keep them.
                found = k.glyphs.emplace(key, std::move(mask)).first;
            }
            const GlyphMask& mask = found->second;
            // The pen has already moved past this glyph, so a space still takes its width.
            if (mask.width == 0)
                continue;
            const auto gx = static_cast<int32_t>(whole) + mask.left;
            // The baseline is rounded to a whole pixel, which is why masks need phases in x only.
            const auto gy = static_cast<int32_t>(std::floor(dy + 0.5)) + mask.top;
            placed.push_back({&mask, gx, gy});
            left = std::min(left, gx);
            top = std::min(top, gy);
            right = std::max(right, gx + mask.width);
            bottom = std::max(bottom, gy + mask.height);
        }
        if (placed.empty())
            return true;
        const int32_t w = right - left;
        const int32_t h = bottom - top;
        if (int64_t(w) * h > kMaxTextPixels)
            return false;
        // The box spans just the inked glyphs, and clearing it matters because the buffer still
        // holds the previous run.
        coverage.assign(size_t(w) * h, 0);
        // Neighbouring masks may overlap, so coverage is added and capped: 200 and 100 give 255,
        // where a plain byte would wrap to 44.
        for (const Placed& p : placed) {
            const GlyphMask& m = *p.mask;
            for (int32_t row = 0; row < m.height; ++row) {
                uint8_t* to = coverage.data() + size_t(p.y - top + row) * w + (p.x - left);
                const uint8_t* from = m.coverage.data() + size_t(row) * m.width;
                for (int32_t col = 0; col < m.width; ++col)
                    to[col] = static_cast<uint8_t>(std::min(255, to[col] + from[col]));
            }
        }
        return draw(k, left, top, w, h);
    }

    // The composed coverage in the brush's colour, from the device's atlas where it is kept
    // or put there; a text too large for it is drawn as a bitmap of its own.
    bool draw(Kept& k, int32_t left, int32_t top, int32_t w, int32_t h)
    {
        // Whole pixels, the same size as the bitmap. With the identity transform and
        // nearest-neighbour sampling each texel lands on one pixel, so the text is not blurred.
        const D2D1_RECT_F to = D2D1::RectF(float(left), float(top), float(left + w), float(top + h));
        Atlas* atlas = UINT32(w) <= kAtlasSize && UINT32(h) <= kMaxAtlasText ? atlasFor(k, context) : nullptr;
        if (atlas) {
            // The shade at full coverage stands for the colour, with the brush's opacity already
            // in it.
            const TextKey key{w, h, shade[255], coverageHash(coverage)};
            auto found = atlas->texts.find(key);
            // On a hash collision the entry is replaced and its text gets a new place; the old
            // area stays unused until the atlas starts anew.
            if (found == atlas->texts.end() || found->second.coverage != coverage) {
                UINT32 x = 0, y = 0;
                if (!atlas->place(UINT32(w), UINT32(h), x, y)) {
                    atlas->reset();
                    if (!atlas->place(UINT32(w), UINT32(h), x, y))
                        return false;
                    // The reset emptied the map, so an entry found before it no longer exists and
                    // must not be assigned to.
                    found = atlas->texts.end();
                }
                shaded();
                const D2D1_RECT_U part{x, y, x + UINT32(w), y + UINT32(h)};
                if (FAILED(atlas->bitmap->CopyFromMemory(&part, pixels.data(), UINT32(w) * 4)))
                    return false;
                ++k.composed;
                TextSlot slot{x, y, coverage};
                if (found == atlas->texts.end())
                    found = atlas->texts.emplace(key, std::move(slot)).first;
                else
                    found->second = std::move(slot);
            }
            const TextSlot& slot = found->second;
            const D2D1_RECT_F from = D2D1::RectF(float(slot.x), float(slot.y), float(slot.x + w), float(slot.y + h));
            // The target rectangle is already in pixels, so the context's transform would apply
            // twice. It is restored right after for the lines and runs that follow.
            context->SetTransform(D2D1::Matrix3x2F::Identity());
            context->DrawBitmap(atlas->bitmap.Get(), to, 1.f, D2D1_INTERPOLATION_MODE_NEAREST_NEIGHBOR, &from);
            context->SetTransform(transform);
            return true;
        }
        D2D1_BITMAP_PROPERTIES1 props = {};
        props.pixelFormat = D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED);
        props.dpiX = 96.f;
        props.dpiY = 96.f;
        ComPtr<ID2D1Bitmap1> bitmap;
        // Made empty and then filled: a bitmap made with its pixels waits for the renderer.
        if (FAILED(context->CreateBitmap(D2D1::SizeU(UINT32(w), UINT32(h)), nullptr, 0, &props, &bitmap)))
            return false;
        shaded();
        const D2D1_RECT_U all{0, 0, UINT32(w), UINT32(h)};
        if (FAILED(bitmap->CopyFromMemory(&all, pixels.data(), UINT32(w) * 4)))
            return false;
        ++k.composed;
        context->SetTransform(D2D1::Matrix3x2F::Identity());
        context->DrawBitmap(bitmap.Get(), to, 1.f, D2D1_INTERPOLATION_MODE_NEAREST_NEIGHBOR, nullptr);
        context->SetTransform(transform);
        return true;
    }

    // Premultiplied blue, green, red, alpha of the brush's colour at each coverage.
    void makeShades()
    {
        const D2D1_COLOR_F c = brush->GetColor();
        const float alpha = std::clamp(c.a * brush->GetOpacity(), 0.f, 1.f);
        const auto channel = [](float v) { return std::clamp(v, 0.f, 1.f); };
        const float r = channel(c.r), g = channel(c.g), b = channel(c.b);
        const auto byte = [](float f) { return static_cast<uint32_t>(f * 255.f + 0.5f); };
        // Worked out once per brush, so colouring is a table lookup. Opaque red at coverage 128
        // gives alpha 128 and red 128, that is 0x80800000.
        for (int v = 0; v < 256; ++v) {
            const float a = alpha * float(v) / 255.f;
            shade[v] = (byte(a) << 24) | (byte(r * a) << 16) | (byte(g * a) << 8) | byte(b * a);
        }
    }

    // Needs the finished coverage; there is one 32-bit pixel per coverage byte, so a row is w * 4
    // bytes in the copies.
    void shaded()
    {
        pixels.resize(coverage.size());
        for (size_t i = 0; i < coverage.size(); ++i)
            pixels[i] = shade[coverage[i]];
    }

    // Borrowed for one draw, without references of its own; drawTextLayout's caller and its
    // factory pointer outlive the renderer.
    IDWriteFactory2* factory;
    ID2D1DeviceContext* context;
    ID2D1SolidColorBrush* brush;
    D2D1_MATRIX_3X2_F transform;
    // Working buffers, reused from run to run to save allocations. Their contents mean nothing
    // between runs.
    std::vector<Placed> placed;
    std::vector<uint8_t> coverage;
    std::vector<uint32_t> pixels;
    uint32_t shade[256] = {};
};

} // namespace

void D2DGlyphMasks::drawTextLayout(ID2D1DeviceContext* context, IDWriteTextLayout* layout, D2D1_POINT_2F origin,
                                   ID2D1SolidColorBrush* brush)
{
    if (!context || !layout || !brush)
        return;
    FLOAT dpiX = 0.f, dpiY = 0.f;
    context->GetDpi(&dpiX, &dpiY);
    ComPtr<IDWriteFactory2> factory;
    if (IDWriteFactory* dwrite = getDWriteFactory())
        dwrite->QueryInterface(__uuidof(IDWriteFactory2), &factory);
    // Composing treats one layout unit as one pixel before the transform, which is true at 96 dpi.
    // Other resolutions, or a system without IDWriteFactory2, get Direct2D's text drawing for the
    // whole layout.
    if (dpiX != 96.f || dpiY != 96.f || !factory) {
        context->DrawTextLayout(origin, layout, brush, D2D1_DRAW_TEXT_OPTIONS_NONE);
        return;
    }
    Renderer renderer(factory.Get(), context, brush);
    layout->Draw(nullptr, &renderer, origin.x, origin.y);
}

namespace {
std::atomic<int> gUsed{-1}; // -1: as the platform says
} // namespace

// Tells whether text should take this path: a forced choice wins, otherwise it is used under Wine.
// The platform is asked once and the answer kept.
bool D2DGlyphMasks::used()
{
    static const bool underWine = Win32Factory::runsUnderWine();
    const int forced = gUsed.load(std::memory_order_relaxed);
    return forced < 0 ? underWine : forced != 0;
}

// An empty value goes back to the platform's choice. Relaxed order is enough, as no other data
// depends on the flag.
void D2DGlyphMasks::setUsed(std::optional<bool> use) { gUsed.store(use ? int(*use) : -1, std::memory_order_relaxed); }

size_t D2DGlyphMasks::keptGlyphCount()
{
    Kept& k = kept();
    const std::lock_guard<std::mutex> guard(k.lock);
    return k.glyphs.size();
}

// A total that does not fall when masks are dropped, so a repeated text that leaves it unchanged
// was served from the kept masks.
size_t D2DGlyphMasks::rasterisedGlyphCount()
{
    Kept& k = kept();
    const std::lock_guard<std::mutex> guard(k.lock);
    return k.rasterised;
}

// Zero also for a device that has no atlas, or whose atlas was dropped to make room.
size_t D2DGlyphMasks::keptTextCount(ID2D1Device* device)
{
    Kept& k = kept();
    const std::lock_guard<std::mutex> guard(k.lock);
    for (const std::unique_ptr<Atlas>& a : k.atlases)
        if (a->device == device)
            return a->texts.size();
    return 0;
}

size_t D2DGlyphMasks::composedTextCount()
{
    Kept& k = kept();
    const std::lock_guard<std::mutex> guard(k.lock);
    return k.composed;
}

// The atlas bitmap keeps its device alive, so the device cannot go away fully until this has run.
// The glyph masks belong to no device and stay.
void D2DGlyphMasks::removeDevice(ID2D1Device* device)
{
    Kept& k = kept();
    const std::lock_guard<std::mutex> guard(k.lock);
    std::erase_if(k.atlases, [device](const std::unique_ptr<Atlas>& a) { return a->device == device; });
}

// Releases the font faces held by the masks and the bitmaps held by the atlases. Later drawing
// simply fills both again.
void D2DGlyphMasks::forget()
{
    Kept& k = kept();
    const std::lock_guard<std::mutex> guard(k.lock);
    k.glyphs.clear();
    k.atlases.clear();
}

} // namespace LYRGUI
