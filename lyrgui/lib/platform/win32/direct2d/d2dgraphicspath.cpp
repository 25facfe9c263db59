/*
 * Builds Direct2D path geometries for filling, hit testing and bounds, either figure by figure or
 * from the outlines of a text. The drawing calls reach the geometry through getSink, which opens
 * it on first use, and share figureOpen and currentPoint to decide whether a shape continues the
 * running figure or starts another. finishBuilding has to close the sink before hitTest and
 * getBoundingBox can answer; drawing calls after it do nothing. Text paths come out of the factory
 * already finished: a text layout draws into a small renderer that collects the glyph outlines.
 */
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicspath.h"

#include <dwrite.h>

#include <cmath>
#include <tuple>

#include "lyrgui/lib/arcbezier.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dfont.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"
#include "lyrgui/lib/platform/win32/win32factory.h"
#include "lyrgui/lib/platform/win32/winstring.h"

namespace LYRGUI {
namespace {

// Arc points come from sines and cosines: a point a rounding step away is the same.
bool samePoint(const CPoint& a, const CPoint& b)
{
    // An absolute tolerance on each axis: 0.1 + 0.2 and 0.3 count as equal, 1 and 1.001 do not.
    return std::fabs(a.x - b.x) <= 1e-9 && std::fabs(a.y - b.y) <= 1e-9;
}

D2D1_MATRIX_3X2_F toMatrix(const AffineMatrix* transform)
{
    // A null transform means none, so the geometry is used in its own coordinates.
    return transform ? toD2DMatrix(*transform) : D2D1::Matrix3x2F::Identity();
}

// Writes glyph outlines into a sink for one text drawing call; not counted.
class D2DPathTextRenderer : public IDWriteTextRenderer {
public:
    explicit D2DPathTextRenderer(ID2D1GeometrySink* sink) : sink(sink) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDWriteTextRenderer)) {
            *object = static_cast<IDWriteTextRenderer*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The renderer lives on the stack of createTextPath, so the counts are constants and Release
    // must not delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE IsPixelSnappingDisabled(void*, BOOL* disabled) override
    {
        *disabled = FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCurrentTransform(void*, DWRITE_MATRIX* transform) override
    {
        *transform = DWRITE_MATRIX{1.f, 0.f, 0.f, 1.f, 0.f, 0.f};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPixelsPerDip(void*, FLOAT* pixelsPerDip) override
    {
        // 96 pixels per inch: one pixel per device-independent pixel.
        *pixelsPerDip = 1.f;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DrawGlyphRun(void*, FLOAT, FLOAT, DWRITE_MEASURING_MODE,
                                           const DWRITE_GLYPH_RUN* run,
                                           const DWRITE_GLYPH_RUN_DESCRIPTION*,
                                           IUnknown*) override
    {
        if (!run || !run->fontFace)
            return E_INVALIDARG;
        // An odd bidi level marks a right-to-left run. Each run adds its figures to the same sink,
        // which createTextPath opens before the drawing and closes after it.
        return run->fontFace->GetGlyphRunOutline(run->fontEmSize, run->glyphIndices,
                                                 run->glyphAdvances, run->glyphOffsets,
                                                 run->glyphCount, run->isSideways,
                                                 (run->bidiLevel & 1) != 0, sink);
    }
    HRESULT STDMETHODCALLTYPE DrawUnderline(void*, FLOAT, FLOAT, const DWRITE_UNDERLINE*,
                                            IUnknown*) override
    {
        // S_FALSE is still a success code: the layout goes on drawing, and the underline adds
        // nothing to the outline.
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE DrawStrikethrough(void*, FLOAT, FLOAT, const DWRITE_STRIKETHROUGH*,
                                                IUnknown*) override
    {
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE DrawInlineObject(void*, FLOAT, FLOAT, IDWriteInlineObject*, BOOL,
                                               BOOL, IUnknown*) override
    {
        return S_FALSE;
    }

private:
    // Borrowed, not counted: it must stay open for as long as the layout draws.
    ID2D1GeometrySink* sink;
};

} // namespace

D2DGraphicsPath::D2DGraphicsPath(ID2D1PathGeometry* geometry, PathFillMode fillMode,
                                 ID2D1GeometrySink* sink)
    : geometry(geometry), sink(sink), fillMode(fillMode), opened(sink != nullptr)
{
    // The parameter hides the member, hence this->. Direct2D takes the fill mode only before the
    // first figure begins, so it is set here for a given sink and right after Open for one of the
    // path's own. Modes other than EvenOdd become winding.
    if (this->sink)
        this->sink->SetFillMode(fillMode == PathFillMode::EvenOdd ? D2D1_FILL_MODE_ALTERNATE
                                                                  : D2D1_FILL_MODE_WINDING);
}

D2DGraphicsPath::~D2DGraphicsPath() noexcept = default;

ID2D1GeometrySink* D2DGraphicsPath::getSink()
{
    // A geometry opens once: a finished path cannot be extended.
    if (!sink && geometry && !opened) {
        // Set before the attempt: when Open fails it is not tried again, and later drawing calls
        // find no sink and return.
        opened = true;
        if (FAILED(geometry->Open(&sink)))
            return nullptr;
        sink->SetFillMode(fillMode == PathFillMode::EvenOdd ? D2D1_FILL_MODE_ALTERNATE
                                                            : D2D1_FILL_MODE_WINDING);
    }
    return sink.Get();
}

void D2DGraphicsPath::beginFigureAt(ID2D1GeometrySink* s, const CPoint& p)
{
    // With a figure ending at (5, 0), a shape starting at (5, 0) carries on in it; one starting at
    // (9, 0) ends that figure unclosed and begins its own, with no line between the two.
    if (figureOpen) {
        if (samePoint(currentPoint, p))
            return;
        s->EndFigure(D2D1_FIGURE_END_OPEN);
    }
    s->BeginFigure(toD2DPoint(p), D2D1_FIGURE_BEGIN_FILLED);
    figureOpen = true;
    currentPoint = p;
}

void D2DGraphicsPath::addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
    ID2D1GeometrySink* s = getSink();
    if (!s)
        return;
    const ArcAsBeziers arc = arcToBeziers(rect, startAngle, endAngle, clockwise);
    // Unlike beginFigureAt, an arc starting away from the current point stays in the open figure
    // and is joined to it by a straight line. This is what makes pie slices and rounded corners
    // possible.
    if (!figureOpen) {
        s->BeginFigure(toD2DPoint(arc.start), D2D1_FIGURE_BEGIN_FILLED);
        figureOpen = true;
    } else if (!samePoint(currentPoint, arc.start)) {
        s->AddLine(toD2DPoint(arc.start));
    }
    for (const BezierSegment& b : arc.segments)
        s->AddBezier(D2D1::BezierSegment(toD2DPoint(b.control1), toD2DPoint(b.control2),
                                         toD2DPoint(b.end)));
    // The arc's own end, so that a next shape starting there is recognised as a continuation.
    currentPoint = arc.end;
}

void D2DGraphicsPath::addEllipse(const CRect& rect)
{
    ID2D1GeometrySink* s = getSink();
    if (!s)
        return;
    // For a rectangle from (0, 0) to (10, 20) the centre is x = 5, the top (5, 0) and the bottom
    // (5, 20).
    const double cx = rect.left + (rect.right - rect.left) / 2.;
    const CPoint top(cx, rect.top);
    const CPoint bottom(cx, rect.bottom);
    beginFigureAt(s, top);
    // Two clockwise half arcs, top to bottom and back; each ends exactly on its point.
    for (const auto& [from, to, end] : {std::tuple{270., 90., bottom}, std::tuple{90., 270., top}}) {
        // The last end point is replaced by the computed one, since sine and cosine may miss it by
        // a rounding step. The second half then starts where the first stopped and the outline
        // meets its start exactly.
        ArcAsBeziers half = arcToBeziers(rect, from, to, true);
        if (!half.segments.empty())
            half.segments.back().end = end;
        for (const BezierSegment& b : half.segments)
            s->AddBezier(D2D1::BezierSegment(toD2DPoint(b.control1), toD2DPoint(b.control2),
                                             toD2DPoint(b.end)));
    }
    // The figure stays open at the top point: a following addLine continues from there, and
    // closeSubpath ends it.
    currentPoint = top;
}

void D2DGraphicsPath::addRect(const CRect& rect)
{
    ID2D1GeometrySink* s = getSink();
    if (!s)
        return;
    beginFigureAt(s, rect.getTopLeft());
    s->AddLine(toD2DPoint(rect.getTopRight()));
    s->AddLine(toD2DPoint(rect.getBottomRight()));
    s->AddLine(toD2DPoint(rect.getBottomLeft()));
    // The fourth side is drawn explicitly because the figure is not closed here; without it a
    // stroke would lack the left edge.
    s->AddLine(toD2DPoint(rect.getTopLeft()));
    currentPoint = rect.getTopLeft();
}

void D2DGraphicsPath::addLine(const CPoint& to)
{
    ID2D1GeometrySink* s = getSink();
    // Without an open figure there is no start point, and a sink accepts segments only inside a
    // figure, so the line is dropped.
    if (!s || !figureOpen)
        return;
    s->AddLine(toD2DPoint(to));
    currentPoint = to;
}

void D2DGraphicsPath::addBezierCurve(const CPoint& control1, const CPoint& control2,
                                     const CPoint& end)
{
    ID2D1GeometrySink* s = getSink();
    // Same rule as in addLine: the curve starts at the end of the open figure or is ignored.
    if (!s || !figureOpen)
        return;
    s->AddBezier(D2D1::BezierSegment(toD2DPoint(control1), toD2DPoint(control2), toD2DPoint(end)));
    currentPoint = end;
}

void D2DGraphicsPath::beginSubpath(const CPoint& start)
{
    ID2D1GeometrySink* s = getSink();
    if (!s)
        return;
    // Ends the old figure even when it stops exactly at the new start, where beginFigureAt would
    // continue it.
    if (figureOpen)
        s->EndFigure(D2D1_FIGURE_END_OPEN);
    s->BeginFigure(toD2DPoint(start), D2D1_FIGURE_BEGIN_FILLED);
    figureOpen = true;
    currentPoint = start;
}

void D2DGraphicsPath::closeSubpath()
{
    ID2D1GeometrySink* s = getSink();
    if (!s || !figureOpen)
        return;
    s->EndFigure(D2D1_FIGURE_END_CLOSED);
    // currentPoint keeps the last end and does not return to the figure's start. Lines and curves
    // are ignored until beginSubpath, an arc, a rectangle or an ellipse opens another figure.
    figureOpen = false;
}

void D2DGraphicsPath::finishBuilding()
{
    // For a path nothing was drawn into, this opens the geometry just to close it, leaving a valid
    // empty one.
    ID2D1GeometrySink* s = getSink();
    if (!s)
        return;
    // A sink cannot be closed inside a figure, so an unfinished one is ended first, without a
    // closing line.
    if (figureOpen)
        s->EndFigure(D2D1_FIGURE_END_OPEN);
    s->Close();
    // With the sink gone and opened still true, getSink returns null from now on. A null sink is
    // also how the queries below know that building is over.
    sink.Reset();
    figureOpen = false;
}

bool D2DGraphicsPath::hitTest(const CPoint& p, bool, const AffineMatrix* transform) const
{
    // A path still being built hits nothing, as an open geometry cannot be queried.
    if (!geometry || sink)
        return false;
    BOOL contains = FALSE;
    // The transform moves the geometry, not the point, so p is given in transformed coordinates.
    // Curves are flattened to within 0.25 units. The fill rule is the one set on the sink; the
    // flag passed in has no say.
    if (FAILED(geometry->FillContainsPoint(toD2DPoint(p), toMatrix(transform), 0.25f, &contains)))
        return false;
    return contains != FALSE;
}

CRect D2DGraphicsPath::getBoundingBox() const
{
    D2D1_RECT_F bounds;
    // An unfinished or failing geometry yields a default CRect, not an error.
    if (!geometry || sink || FAILED(geometry->GetBounds(nullptr, &bounds)))
        return CRect();
    return CRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
}

ComPtr<ID2D1Geometry> D2DGraphicsPath::createTransformedGeometry(const AffineMatrix& transform) const
{
    ID2D1Factory* factory = getD2DFactory();
    if (!factory || !geometry)
        return nullptr;
    ComPtr<ID2D1TransformedGeometry> transformed;
    const D2D1_MATRIX_3X2_F m = toD2DMatrix(transform);
    // The result refers to the original geometry and applies the matrix when used; no points are
    // copied.
    if (FAILED(factory->CreateTransformedGeometry(geometry.Get(), &m, &transformed)))
        return nullptr;
    return transformed;
}

// --- factory ---

std::shared_ptr<D2DGraphicsPathFactory> D2DGraphicsPathFactory::instance()
{
    // Thread-safe one-time creation; released at process exit.
    static const std::shared_ptr<D2DGraphicsPathFactory> factory =
        std::make_shared<D2DGraphicsPathFactory>();
    return factory;
}

std::unique_ptr<IPlatformGraphicsPath> D2DGraphicsPathFactory::createPath(PathFillMode fillMode)
{
    ID2D1Factory* factory = getD2DFactory();
    if (!factory)
        return nullptr;
    ComPtr<ID2D1PathGeometry> geometry;
    if (FAILED(factory->CreatePathGeometry(&geometry)))
        return nullptr;
    // The geometry is still unopened here; the path's first drawing call opens it.
    return std::make_unique<D2DGraphicsPath>(geometry.Get(), fillMode);
}

std::unique_ptr<IPlatformGraphicsPath> D2DGraphicsPathFactory::createTextPath(
    const SharedPointer<IPlatformFont>& font, const char* utf8Text)
{
    // A null font or one of another platform class gives null, and so no path.
    auto* d2dFont = dynamic_cast<D2DFont*>(font.get());
    ID2D1Factory* factory = getD2DFactory();
    if (!d2dFont || !factory)
        return nullptr;
    ComPtr<ID2D1PathGeometry> result;
    if (FAILED(factory->CreatePathGeometry(&result)))
        return nullptr;
    auto text = adoptNew<WinString>(utf8Text ? utf8Text : "");
    ComPtr<IDWriteTextLayout> layout = d2dFont->createTextLayout(text.get());
    if (!layout)
        return nullptr;

    // The shift upwards or downwards is known only once the outline is closed and can be measured,
    // so the text goes into this temporary geometry first and from there, moved, into the result.
    ComPtr<ID2D1PathGeometry> outline;
    ComPtr<ID2D1GeometrySink> outlineSink;
    if (FAILED(factory->CreatePathGeometry(&outline)) || FAILED(outline->Open(&outlineSink)))
        return nullptr;
    D2DPathTextRenderer renderer(outlineSink.Get());
    layout->Draw(nullptr, &renderer, 0.f, 0.f);
    outlineSink->Close();

    ComPtr<ID2D1GeometrySink> sink;
    if (FAILED(result->Open(&sink)))
        return nullptr;
    D2D1_RECT_F bounds;
    // Glyphs are drawn around a baseline, so the top is often negative: with bounds.top = -9
    // everything moves down by 9.
    if (SUCCEEDED(outline->GetBounds(nullptr, &bounds)))
        // The top of the text's outline lies at y = 0.
        outline->Simplify(D2D1_GEOMETRY_SIMPLIFICATION_OPTION_CUBICS_AND_LINES,
                          D2D1::Matrix3x2F::Translation(0.f, -bounds.top), 0.25f, sink.Get());
    sink->Close();
    // The geometry has been opened and closed already and cannot be opened again, so drawing calls
    // on a text path have no effect.
    return std::make_unique<D2DGraphicsPath>(result.Get(), PathFillMode::Either);
}

} // namespace LYRGUI
