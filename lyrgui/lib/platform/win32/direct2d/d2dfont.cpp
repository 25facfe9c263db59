/*
 * Makes DirectWrite text formats, preferring a private font collection loaded from a folder, and
 * measures and draws strings with them. The constructor picks the collection, creates the format
 * and derives the vertical metrics from the matching font. Drawing and measuring both go through
 * createTextLayout, which keeps recent layouts, so a string measured and then drawn is laid out
 * once. The private collection is file-wide state built lazily by privateFonts; code here calls
 * that function before touching gPrivateFonts, which is null until then. A failure shows as a null
 * format, and the methods then draw nothing or return zero, null or false.
 */
#include "lyrgui/lib/platform/win32/direct2d/d2dfont.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"
#include "lyrgui/lib/platform/win32/win32factory.h"
#include "lyrgui/lib/platform/win32/winstring.h"
#include "lyrgui/lib/startphases.h"

namespace LYRGUI {
namespace {

// The set answers whether a family is there; the collection is what a text format takes. The
// collection may be null while the set is not, so users test it on its own.
struct PrivateFontCollection {
    ComPtr<IDWriteFontSet> fontSet;
    ComPtr<IDWriteFontCollection1> collection;
};

// UI thread only. Built from the folder on first use, once until the folder changes.
std::unique_ptr<PrivateFontCollection> gPrivateFonts;
std::string gPrivateFontPath;
// Separate from the pointer because a build may end with no collection: null with this flag set
// means there is none, null without it means not tried yet.
bool gPrivateFontsBuilt = false;

std::unique_ptr<PrivateFontCollection> loadPrivateFontCollection(const std::string& basePath);

const PrivateFontCollection* privateFonts()
{
    if (!gPrivateFontsBuilt) {
        // Set before loading, so a missing folder or a failed load is not tried again for each
        // font. A changed path or a release clears it.
        gPrivateFontsBuilt = true;
        gPrivateFonts = loadPrivateFontCollection(gPrivateFontPath);
    }
    return gPrivateFonts.get();
}

// Tests one bit, so styles combine: 6 gives bold here and italic in styleOf, and the underline and
// strike-through bits change neither.
DWRITE_FONT_WEIGHT weightOf(int32_t style)
{
    return (style & 2) ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL;
}

DWRITE_FONT_STYLE styleOf(int32_t style)
{
    return (style & 4) ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL;
}

bool privateSetHasFamily(const std::wstring& family, int32_t style)
{
    // The call builds the collection if need be, which makes the direct use of gPrivateFonts below
    // valid.
    if (!privateFonts() || !gPrivateFonts->fontSet)
        return false;
    ComPtr<IDWriteFontSet> matched;
    HRESULT hr = gPrivateFonts->fontSet->GetMatchingFonts_(
        family.c_str(), weightOf(style), DWRITE_FONT_STRETCH_NORMAL, styleOf(style), &matched);
    if (FAILED(hr) || !matched) {
        // Wine answers the family form with E_NOTIMPL; the property form works.
        DWRITE_FONT_PROPERTY property{DWRITE_FONT_PROPERTY_ID_WIN32_FAMILY_NAME, family.c_str(),
                                      L""};
        // Drops whatever the first query may have left, so that the test at the end sees the
        // second result alone.
        matched.Reset();
        hr = gPrivateFonts->fontSet->GetMatchingFonts(&property, 1, &matched);
    }
    return SUCCEEDED(hr) && matched && matched->GetFontCount() > 0;
}

void enumerateFamilies(IDWriteFontCollection* collection,
                       const std::function<bool(const Utf8Text&)>& proc)
{
    if (!collection)
        return;
    const UINT32 count = collection->GetFontFamilyCount();
    for (UINT32 i = 0; i < count; ++i) {
        ComPtr<IDWriteFontFamily> family;
        ComPtr<IDWriteLocalizedStrings> names;
        // A family that cannot be read is skipped and the others are still reported. Index 0 takes
        // the first of the family's localized names.
        if (FAILED(collection->GetFontFamily(i, &family)) || FAILED(family->GetFamilyNames(&names)))
            continue;
        UINT32 length = 0;
        if (FAILED(names->GetStringLength(0, &length)))
            continue;
        // The length leaves out the terminating null, which GetString writes too, hence one more
        // element.
        std::vector<wchar_t> buffer(length + 1u);
        if (FAILED(names->GetString(0, buffer.data(), length + 1u)))
            continue;
        proc(Utf8Text(toUtf8(buffer.data())));
    }
}

// Every file in the folder below the resource path.
std::vector<std::wstring> filesIn(const std::string& basePath, const char* folderName)
{
    std::vector<std::wstring> files;
    const std::wstring pattern = toWide(basePath + folderName + "\\*");
    if (pattern.empty())
        return files;
    // Cuts the asterisk but keeps the backslash, so a base of "C:\res\" and the folder "Fonts"
    // give "C:\res\Fonts\", ready for a file name.
    const std::wstring folder = pattern.substr(0, pattern.size() - 1);
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                files.push_back(folder + data.cFileName);
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    return files;
}

std::unique_ptr<PrivateFontCollection> loadPrivateFontCollection(const std::string& basePath)
{
    const StartPhaseScope phase(StartPhase::Fonts);
    if (basePath.empty())
        return nullptr;
    // Wine runs a font's hinting programs on every text it draws: there the same fonts
    // without hinting, where the bundle has them.
    std::vector<std::wstring> files;
    if (Win32Factory::runsUnderWine())
        files = filesIn(basePath, kUnhintedFontFolder);
    // Serves both cases: not under Wine, and under Wine with an unhinted folder that is missing or
    // empty.
    if (files.empty())
        files = filesIn(basePath, kFontFolder);
    if (files.empty())
        return nullptr;
    IDWriteFactory* dwrite = getDWriteFactory();
    ComPtr<IDWriteFactory5> factory5;
    // Font set builders that take files need IDWriteFactory5. On a system without it there is no
    // private collection, and fonts come from the system.
    if (!dwrite || FAILED(dwrite->QueryInterface(__uuidof(IDWriteFactory5), &factory5)))
        return nullptr;
    ComPtr<IDWriteFontSetBuilder1> builder;
    if (FAILED(factory5->CreateFontSetBuilder(&builder)) || !builder)
        return nullptr;
    // A file that gives no reference is left out, and the rest still form the set.
    for (const std::wstring& file : files) {
        ComPtr<IDWriteFontFile> fontFile;
        if (SUCCEEDED(factory5->CreateFontFileReference(file.c_str(), nullptr, &fontFile)))
            builder->AddFontFile(fontFile.Get());
    }
    auto record = std::make_unique<PrivateFontCollection>();
    if (FAILED(builder->CreateFontSet(&record->fontSet)))
        return nullptr;
    factory5->CreateFontCollectionFromFontSet(record->fontSet.Get(), &record->collection);
    return record;
}

} // namespace

D2DFont::D2DFont(const std::string& name, double size, int32_t style) : style(style)
{
    const StartPhaseScope phase(StartPhase::Fonts);
    IDWriteFactory* factory = getDWriteFactory();
    if (!factory)
        return;
    const std::wstring family = toWide(name);
    IDWriteFontCollection* collection = nullptr;
    // The family is checked first because CreateTextFormat does not fail for a family its
    // collection lacks. A null collection means the system's.
    if (privateFonts() && gPrivateFonts->collection && privateSetHasFamily(family, style))
        collection = gPrivateFonts->collection.Get();
    if (FAILED(factory->CreateTextFormat(family.c_str(), collection, weightOf(style), styleOf(style),
                                         DWRITE_FONT_STRETCH_NORMAL, static_cast<FLOAT>(size),
                                         L"en-us", &textFormat))) {
        // A null format marks the font as unusable for the other methods; the metrics keep their
        // initial -1.
        textFormat.Reset();
        return;
    }
    if (ComPtr<IDWriteFont> font = findFont()) {
        DWRITE_FONT_METRICS m;
        font->GetMetrics(&m);
        if (m.designUnitsPerEm == 0)
            return;
        // Font metrics are in design units. At size 12 with 2048 units per em, an ascent of 1854
        // becomes 12 / 2048 * 1854, about 10.86.
        const double k = size / m.designUnitsPerEm;
        ascent = k * m.ascent;
        descent = k * m.descent;
        leading = k * m.lineGap;
        capHeight = k * m.capHeight;
    }
}

D2DFont::~D2DFont() noexcept = default;

// Resolves the format to an actual font by looking up its family name in its own collection, then
// the closest match for weight and style. Null when the collection does not have the family, which
// leaves the constructor's metrics at -1 and makes getLogFont fail.
ComPtr<IDWriteFont> D2DFont::findFont() const
{
    if (!textFormat)
        return nullptr;
    ComPtr<IDWriteFontCollection> collection;
    textFormat->GetFontCollection(&collection);
    if (!collection) {
        IDWriteFactory* factory = getDWriteFactory();
        if (!factory || FAILED(factory->GetSystemFontCollection(&collection, FALSE)))
            return nullptr;
    }
    const UINT32 length = textFormat->GetFontFamilyNameLength();
    std::vector<wchar_t> name(length + 1u);
    if (FAILED(textFormat->GetFontFamilyName(name.data(), length + 1u)))
        return nullptr;
    UINT32 index = 0;
    BOOL exists = FALSE;
    if (FAILED(collection->FindFamilyName(name.data(), &index, &exists)) || !exists)
        return nullptr;
    ComPtr<IDWriteFontFamily> family;
    ComPtr<IDWriteFont> font;
    if (FAILED(collection->GetFontFamily(index, &family)) ||
        FAILED(family->GetFirstMatchingFont(textFormat->GetFontWeight(), DWRITE_FONT_STRETCH_NORMAL,
                                            textFormat->GetFontStyle(), &font)))
        return nullptr;
    return font;
}

// Looks the text up among the kept layouts before making one. The format never changes after
// construction, so the text alone identifies a layout. Callers share the kept object: a change
// made to it, such as the underline, is still there at the next use.
ComPtr<IDWriteTextLayout> D2DFont::createTextLayout(IPlatformString* string) const
{
    auto* winString = dynamic_cast<WinString*>(string);
    IDWriteFactory* factory = getDWriteFactory();
    if (!winString || !textFormat || !factory)
        return nullptr;
    const wchar_t* text = winString->getWideString();
    if (!text)
        text = L"";
    for (auto it = recentLayouts.begin(); it != recentLayouts.end(); ++it)
        if (it->first == text) {
            // Moves the hit to the front and shifts those before it back by one, so the last
            // element is the one unused for longest and is what pop_back drops.
            std::rotate(recentLayouts.begin(), it, it + 1);
            return recentLayouts.front().second;
        }
    ComPtr<IDWriteTextLayout> layout;
    // The layout box is 10000 wide, so ordinary strings stay on one line and are not wrapped.
    if (FAILED(factory->CreateTextLayout(text, static_cast<UINT32>(wcslen(text)), textFormat.Get(),
                                         10000.f, 1000.f, &layout)))
        return nullptr;
    constexpr size_t kKeptLayouts = 32;
    if (recentLayouts.size() == kKeptLayouts)
        recentLayouts.pop_back();
    recentLayouts.emplace(recentLayouts.begin(), text, layout);
    return layout;
}

void D2DFont::drawString(IPlatformGraphicsDeviceContext* context, IPlatformString* string,
                         const CPoint& point, const CColor& color, bool antialias) const
{
    auto* d2dContext = dynamic_cast<D2DGraphicsDeviceContext*>(context);
    if (!textFormat || !d2dContext || !string)
        return;
    ComPtr<IDWriteTextLayout> layout = createTextLayout(string);
    if (!layout)
        return;
    const DWRITE_TEXT_RANGE all{0, 0xFFFFFFFFu};
    if (style & 8)
        layout->SetUnderline(TRUE, all);
    if (style & 16)
        layout->SetStrikethrough(TRUE, all);
    // The point lies on the baseline, while a layout is drawn from its top: with y 50 and a
    // baseline 11 below the top, drawing starts at 39. There is room for one line's metrics, so a
    // text of several lines fails the query and the font size stands in.
    CPoint p = point;
    DWRITE_LINE_METRICS line;
    UINT32 lineCount = 0;
    if (SUCCEEDED(layout->GetLineMetrics(&line, 1, &lineCount)))
        p.y -= line.baseline;
    else
        p.y -= textFormat->GetFontSize();
    d2dContext->drawTextLayout(layout.Get(), p, color, antialias);
}

double D2DFont::getStringWidth(IPlatformGraphicsDeviceContext*, IPlatformString* string) const
{
    ComPtr<IDWriteTextLayout> layout = createTextLayout(string);
    if (!layout)
        return 0.;
    DWRITE_TEXT_METRICS metrics;
    if (FAILED(layout->GetMetrics(&metrics)))
        return 0.;
    // Trailing spaces count, so text placed after this string starts behind them.
    return metrics.widthIncludingTrailingWhitespace;
}

bool D2DFont::getLogFont(LOGFONTW& logFont) const
{
    IDWriteFactory* factory = getDWriteFactory();
    if (!textFormat || !factory)
        return false;
    ComPtr<IDWriteGdiInterop> interop;
    ComPtr<IDWriteFont> font = findFont();
    if (!font || FAILED(factory->GetGdiInterop(&interop)))
        return false;
    BOOL isSystemFont = FALSE;
    if (FAILED(interop->ConvertFontToLOGFONT(font.Get(), &logFont, &isSystemFont)))
        return false;
    // A negative lfHeight asks GDI for the em height instead of the cell height. A size of 12.6
    // gives -13.
    logFont.lfHeight = -static_cast<LONG>(std::lround(textFormat->GetFontSize()));
    return true;
}

bool D2DFont::getAllFontFamilies(const std::function<bool(const Utf8Text&)>& proc)
{
    IDWriteFactory* factory = getDWriteFactory();
    ComPtr<IDWriteFontCollection> system;
    if (factory && SUCCEEDED(factory->GetSystemFontCollection(&system, TRUE)))
        enumerateFamilies(system.Get(), proc);
    // A family in both collections is reported twice. The collection may be null here, which
    // enumerateFamilies accepts.
    if (privateFonts())
        enumerateFamilies(gPrivateFonts->collection.Get(), proc);
    return true;
}

void D2DFont::setPrivateFontPath(const std::string& resourceBasePath)
{
    // The same path again keeps the built collection. Otherwise the old one is dropped and the
    // next use loads from the new folder.
    if (gPrivateFontsBuilt && resourceBasePath == gPrivateFontPath)
        return;
    gPrivateFontPath = resourceBasePath;
    gPrivateFonts.reset();
    gPrivateFontsBuilt = false;
}

void D2DFont::releasePrivateFontCollection()
{
    gPrivateFonts.reset();
    gPrivateFontPath.clear();
    gPrivateFontsBuilt = false;
}

IDWriteFontCollection* D2DFont::getPrivateFontCollection()
{
    return privateFonts() ? gPrivateFonts->collection.Get() : nullptr;
}

} // namespace LYRGUI
