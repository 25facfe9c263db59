/*
 * Draws lines, shapes, paths, gradients and text on a Direct2D context from a current state of
 * colours, line style, clip, transform and alpha. Setters change that state and drop the cached
 * brush or stroke style that no longer fits; draw calls create those objects when they need them.
 * Drawing goes through drawInFrame, which brings the pushed clip up to date, sets the combined
 * transform, runs the call's body and puts the earlier transform back; clearRect sets its own. The
 * clip stays pushed between draws, so endDrawPass has to pop it before it ends what beginDraw
 * began.
 */
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicscontext.h"

#include <atomic>
#include <cmath>

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgradient.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicsdevice.h"
#include "lyrgui/lib/platform/win32/direct2d/d2dgraphicspath.h"
#include "lyrgui/lib/platform/win32/win32factory.h"

namespace LYRGUI {
namespace {

HRESULT createStrokeStyleOnFactory(ID2D1Factory* factory,
                                   const D2D1_STROKE_STYLE_PROPERTIES& properties,
                                   const float* dashes, UINT32 dashCount,
                                   ID2D1StrokeStyle** strokeStyle)
{
    return factory->CreateStrokeStyle(properties, dashes, dashCount, strokeStyle);
}

// strokeStyle() creates its objects through this pointer. It is never null, since
// setD2DStrokeStyleCreator turns null into the default.
D2DStrokeStyleCreator gStrokeStyleCreator = &createStrokeStyleOnFactory;

D2D1_CAP_STYLE toCapStyle(LineStyle::LineCap cap)
{
    switch (cap) {
    case LineStyle::kLineCapRound: return D2D1_CAP_STYLE_ROUND;
    case LineStyle::kLineCapSquare: return D2D1_CAP_STYLE_SQUARE;
    default: return D2D1_CAP_STYLE_FLAT;
    }
}

D2D1_LINE_JOIN toLineJoin(LineStyle::LineJoin join)
{
    switch (join) {
    case LineStyle::kLineJoinRound: return D2D1_LINE_JOIN_ROUND;
    case LineStyle::kLineJoinBevel: return D2D1_LINE_JOIN_BEVEL;
    default: return D2D1_LINE_JOIN_MITER;
    }
}

// The global alpha is baked into the colour here, so a brush made from it is out of date once that
// alpha changes.
D2D1_COLOR_F toD2DColor(const CColor& c, double globalAlpha)
{
    return D2D1::ColorF(c.red / 255.f, c.green / 255.f, c.blue / 255.f,
                        static_cast<float>(c.alpha / 255. * globalAlpha));
}

bool sameColor(const CColor& a, const CColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

bool hasFill(DeviceDrawStyle style)
{
    return style == DeviceDrawStyle::Filled || style == DeviceDrawStyle::FilledAndStroked;
}

bool hasStroke(DeviceDrawStyle style)
{
    return style == DeviceDrawStyle::Stroked || style == DeviceDrawStyle::FilledAndStroked;
}

} // namespace

// Null puts the factory's own creation back. The creator replaced is returned so that a caller can
// restore it.
D2DStrokeStyleCreator setD2DStrokeStyleCreator(D2DStrokeStyleCreator creator)
{
    D2DStrokeStyleCreator previous = gStrokeStyleCreator;
    gStrokeStyleCreator = creator ? creator : &createStrokeStyleOnFactory;
    return previous;
}

namespace {
// -1 until the first fill asks.
std::atomic<int> gLinearGradientFill{-1};
} // namespace

D2DLinearGradientFill getD2DLinearGradientFill()
{
    int fill = gLinearGradientFill.load();
    if (fill < 0) {
        const auto chosen = Win32Factory::runsUnderWine() ? D2DLinearGradientFill::ColourRow
                                                          : D2DLinearGradientFill::GradientBrush;
        // Stores the choice only while the value is still -1. If another thread chose or set a
        // fill in the meantime, that value stays, and the second load returns it here too, so
        // callers agree.
        gLinearGradientFill.compare_exchange_strong(fill, static_cast<int>(chosen));
        fill = gLinearGradientFill.load();
    }
    return static_cast<D2DLinearGradientFill>(fill);
}

D2DLinearGradientFill setD2DLinearGradientFill(D2DLinearGradientFill fill)
{
    // Going through the getter settles the -1 first, so the value returned is a real choice that
    // can be passed back in later.
    const D2DLinearGradientFill previous = getD2DLinearGradientFill();
    gLinearGradientFill.store(static_cast<int>(fill));
    return previous;
}

// The two types are transposed against each other. Direct2D multiplies a row vector by the matrix,
// so x becomes _11 * x + _21 * y + _31, and m12, the share of y in x, has to land in _21.
D2D1_MATRIX_3X2_F toD2DMatrix(const AffineMatrix& m)
{
    D2D1_MATRIX_3X2_F r;
    r._11 = static_cast<float>(m.m11);
    r._12 = static_cast<float>(m.m21);
    r._21 = static_cast<float>(m.m12);
    r._22 = static_cast<float>(m.m22);
    r._31 = static_cast<float>(m.dx);
    r._32 = static_cast<float>(m.dy);
    return r;
}

// The reverse of toD2DMatrix; _21 stands ahead of _12 because of the same transposition.
AffineMatrix fromD2DMatrix(const D2D1_MATRIX_3X2_F& m)
{
    return AffineMatrix(m._11, m._21, m._12, m._22, m._31, m._32);
}

D2DGraphicsDeviceContext::D2DGraphicsDeviceContext(std::shared_ptr<const D2DGraphicsDevice> device,
                                                   ID2D1DeviceContext* context,
                                                   const AffineMatrix& globalTransform)
    : device(std::move(device)), context(context), globalTransform(globalTransform)
{
}

// Ends a pass that is still open, so the context is not left with a clip pushed or without its
// EndDraw.
D2DGraphicsDeviceContext::~D2DGraphicsDeviceContext() noexcept { endDrawPass(); }

const IPlatformGraphicsDevice& D2DGraphicsDeviceContext::getDevice() const { return *device; }

ID2D1Device* D2DGraphicsDeviceContext::getD2DDevice() const
{
    return device ? device->getD2DDevice() : nullptr;
}

std::shared_ptr<IPlatformGraphicsPathFactory> D2DGraphicsDeviceContext::getGraphicsPathFactory() const
{
    return D2DGraphicsPathFactory::instance();
}

bool D2DGraphicsDeviceContext::beginDraw()
{
    drawing = true;
    if (context)
        context->BeginDraw();
    return true;
}

bool D2DGraphicsDeviceContext::endDraw() { return endDrawPass(); }

// Shared by endDraw and the destructor. It clears both the record of the pushed clip and the
// drawing flag, so a second call neither pops nor ends again and returns true. Having no context
// also counts as success.
bool D2DGraphicsDeviceContext::endDrawPass()
{
    if (!context)
        return true;
    // Direct2D requires pushes and pops to balance by EndDraw, which otherwise reports an error
    // for the whole pass.
    if (!pushedClip.isEmpty())
        context->PopAxisAlignedClip();
    pushedClip = CRect();
    bool drawn = true;
    if (drawing) {
        HRESULT hr = context->EndDraw();
        // The device is shown the result first, and what it hands back decides whether the pass
        // counts as drawn.
        if (device)
            hr = device->passResult(hr);
        LYRGUI_ASSERT_TEXT(SUCCEEDED(hr), "(((HRESULT)(hr)) >= 0)", nullptr);
        // A device lost or reset draws nothing more: the surface's owner makes a new one.
        drawn = SUCCEEDED(hr);
    }
    drawing = false;
    return drawn;
}

// --- state ---

void D2DGraphicsDeviceContext::saveGlobalState() { stateStack.push_back(state); }

// A saved state brings back its cached brushes and stroke style together with the values they were
// made from, so they still match. With nothing saved, the current state stays as it is. The
// context's own clip is not touched here: the next drawInFrame notices the difference and switches
// it.
void D2DGraphicsDeviceContext::restoreGlobalState()
{
    if (stateStack.empty()) {
        LYRGUI_ASSERT_TEXT(false, "impl->stateStack.empty () == false",
                           "Unbalanced calls to saveGlobalState and restoreGlobalState");
        return;
    }
    state = std::move(stateStack.back());
    stateStack.pop_back();
}

// Caps, join and dashes are fixed in the stroke style object, so a different line style drops it
// and the next stroke builds another.
void D2DGraphicsDeviceContext::setLineStyle(const LineStyle& style)
{
    if (style == state.lineStyle)
        return;
    state.lineStyle = style;
    state.strokeStyle.Reset();
}

// The width is not part of a cached object but goes along with each draw call, so nothing is
// dropped here.
void D2DGraphicsDeviceContext::setLineWidth(double width) { state.lineWidth = width; }
void D2DGraphicsDeviceContext::setDrawMode(int32_t mode) { state.drawMode = mode; }
// Only recorded; the context gets the new clip at the next drawInFrame.
void D2DGraphicsDeviceContext::setClipRect(const CRect& clip) { state.clip = clip; }
void D2DGraphicsDeviceContext::setTransformMatrix(const AffineMatrix& matrix)
{
    state.transform = matrix;
}

// brush() hands out a cached brush without comparing colours, so the reset here is what makes a
// new colour take effect. An equal colour keeps the brush.
void D2DGraphicsDeviceContext::setFillColor(const CColor& color)
{
    if (sameColor(color, state.fillColor))
        return;
    state.fillColor = color;
    state.fillBrush.Reset();
}

void D2DGraphicsDeviceContext::setFrameColor(const CColor& color)
{
    if (sameColor(color, state.frameColor))
        return;
    state.frameColor = color;
    state.frameBrush.Reset();
}

// The fill, frame and font brushes all carry the alpha, so all three go. Gradient brushes are
// built for each fill and read the alpha then.
void D2DGraphicsDeviceContext::setGlobalAlpha(double alpha)
{
    if (alpha == state.globalAlpha)
        return;
    state.globalAlpha = alpha;
    state.fillBrush.Reset();
    state.frameBrush.Reset();
    state.fontBrush.Reset();
}

// --- cached Direct2D objects ---

ID2D1SolidColorBrush* D2DGraphicsDeviceContext::brush(ComPtr<ID2D1SolidColorBrush>& cached,
                                                     const CColor& color)
{
    // While the slot is filled the colour argument is ignored; it counts only on the first call
    // after a reset. A failed creation leaves the slot null, so callers test the result, and the
    // next draw tries again.
    if (!cached && context)
        context->CreateSolidColorBrush(toD2DColor(color, state.globalAlpha), &cached);
    return cached.Get();
}

// Returns null without a context or when creation fails. Direct2D takes a null style as a plain
// solid stroke, so callers pass the result on without a test.
ID2D1StrokeStyle* D2DGraphicsDeviceContext::strokeStyle()
{
    if (state.strokeStyle || !context)
        return state.strokeStyle.Get();
    ComPtr<ID2D1Factory> factory;
    context->GetFactory(&factory);
    if (!factory)
        return nullptr;
    const LineStyle& style = state.lineStyle;
    D2D1_STROKE_STYLE_PROPERTIES props;
    props.startCap = props.endCap = props.dashCap = toCapStyle(style.getLineCap());
    props.lineJoin = toLineJoin(style.getLineJoin());
    props.miterLimit = 10.f;
    // Direct2D measures the dash offset and dash lengths in multiples of the line width: a dash of
    // 2 is 6 units long at width 3. The object therefore outlives a change of width.
    props.dashOffset = static_cast<float>(style.getDashPhase());
    std::vector<float> dashes;
    for (double d : style.getDashLengths())
        dashes.push_back(static_cast<float>(d));
    // A custom dash style needs an array and a solid one must come without, so style, pointer and
    // count all hang on the same test.
    props.dashStyle = dashes.empty() ? D2D1_DASH_STYLE_SOLID : D2D1_DASH_STYLE_CUSTOM;
    gStrokeStyleCreator(factory.Get(), props, dashes.empty() ? nullptr : dashes.data(),
                        static_cast<UINT32>(dashes.size()), &state.strokeStyle);
    return state.strokeStyle.Get();
}

// True for 1, 3 and -1; false for 2, 1.5, infinity and NaN. A line of odd width centred on a pixel
// edge covers half a pixel on either side and blurs, so callers shift it by a half.
bool D2DGraphicsDeviceContext::oddIntegerLineWidth() const
{
    const double w = state.lineWidth;
    return std::isfinite(w) && std::floor(w) == w && std::fmod(std::fabs(w), 2.) == 1.;
}

// --- the drawing frame ---

bool D2DGraphicsDeviceContext::drawInFrame(const std::function<void()>& body, double offsetX,
                                           double offsetY)
{
    // Nothing could show through an empty clip, so the body is skipped and the call still
    // succeeds. Bodies run only with a context and may use it without testing.
    if (state.clip.isEmpty() || !context)
        return true;
    D2D1_MATRIX_3X2_F kept;
    context->GetTransform(&kept);
    // Direct2D maps a clip by the transform in force when it is pushed, so this has to come before
    // SetTransform below: the clip follows the context's earlier transform and the global one, but
    // not state.transform. It stays pushed afterwards, and draws that share a clip push it once.
    const CRect deviceClip = globalTransform.transform(state.clip);
    if (deviceClip != pushedClip) {
        if (!pushedClip.isEmpty())
            context->PopAxisAlignedClip();
        if (!deviceClip.isEmpty())
            context->PushAxisAlignedClip(toD2DRect(deviceClip), D2D1_ANTIALIAS_MODE_ALIASED);
        pushedClip = deviceClip;
    }
    AffineMatrix t = fromD2DMatrix(kept) * globalTransform * state.transform;
    // Added to the finished matrix, the offset is not scaled by the transforms: 0.5 stays half a
    // unit of the target even at a scale of 3.
    t.dx += offsetX;
    t.dy += offsetY;
    context->SetTransform(toD2DMatrix(t));
    body();
    // The next call multiplies whatever transform it finds into its own, so without this the
    // transforms would pile up from draw to draw.
    context->SetTransform(kept);
    return true;
}

// Rounds in the space state.transform leads to, then maps back, so the point lands on a whole
// position once that transform is applied. At a scale of 2, x = 1.3 becomes 2.6, rounds to 3 and
// returns as 1.5. Halves round up: 2.5 gives 3 and -2.5 gives -2.
CPoint D2DGraphicsDeviceContext::pixelAlign(const CPoint& p) const
{
    CPoint d = state.transform.transform(p);
    d.x = std::floor(d.x + 0.5);
    d.y = std::floor(d.y + 0.5);
    return state.transform.inverted().transform(d);
}

// Grows the rectangle outwards to whole positions instead of rounding, so it does not lose a
// partly covered edge. At a scale of 1.5, the span 1 to 3 becomes 1.5 to 4.5, widens to 1 to 5 and
// returns as about 0.67 to 3.33.
CRect D2DGraphicsDeviceContext::pixelAlign(const CRect& r) const
{
    CPoint tl = state.transform.transform(r.getTopLeft());
    CPoint br = state.transform.transform(r.getBottomRight());
    tl = CPoint(std::floor(tl.x), std::floor(tl.y));
    br = CPoint(std::ceil(br.x), std::ceil(br.y));
    const AffineMatrix inverse = state.transform.inverted();
    tl = inverse.transform(tl);
    br = inverse.transform(br);
    return CRect(tl.x, tl.y, br.x, br.y);
}

// --- shapes ---

bool D2DGraphicsDeviceContext::drawLine(LineSegment line) { return drawLines({line}); }

bool D2DGraphicsDeviceContext::drawLines(const LineSegments& lines)
{
    // A line of width 1 along y = 10 would cover 9.5 to 10.5; moved by a half it fills 10 to 11
    // exactly. The shift goes in through the frame's matrix, after pixelAlign has rounded the
    // points, so the rounding does not swallow it.
    const double offset = oddIntegerLineWidth() ? 0.5 : 0.;
    return drawInFrame(
        [&] {
            ID2D1SolidColorBrush* frame = brush(state.frameBrush, state.frameColor);
            ID2D1StrokeStyle* stroke = strokeStyle();
            if (!frame)
                return;
            for (const auto& [from, to] : lines) {
                CPoint a = from;
                CPoint b = to;
                if (integralMode()) {
                    a = pixelAlign(a);
                    b = pixelAlign(b);
                }
                context->DrawLine(toD2DPoint(a), toD2DPoint(b), frame,
                                  static_cast<float>(state.lineWidth), stroke);
            }
        },
        offset, offset);
}

bool D2DGraphicsDeviceContext::drawRect(const CRect& rect, DeviceDrawStyle style)
{
    return drawInFrame([&] {
        CRect r = rect;
        // A stroke is centred on its outline, so the far edges move in by one to keep it inside.
        // Width 1 on a span of 0 to 10: the outline becomes 0 to 9, then 0.5 to 9.5 after the half
        // shift below, and the stroke covers 0 to 10.
        if (style != DeviceDrawStyle::Filled) {
            r.right -= 1.;
            r.bottom -= 1.;
        }
        if (hasFill(style)) {
            if (ID2D1SolidColorBrush* fill = brush(state.fillBrush, state.fillColor))
                context->FillRectangle(toD2DRect(r), fill);
        }
        if (hasStroke(style)) {
            // This comes after the fill, which keeps its whole coordinates and so its sharp edges.
            if (oddIntegerLineWidth())
                r.offset(0.5, 0.5);
            ID2D1SolidColorBrush* frame = brush(state.frameBrush, state.frameColor);
            ID2D1StrokeStyle* stroke = strokeStyle();
            if (frame)
                context->DrawRectangle(toD2DRect(r), frame, static_cast<float>(state.lineWidth),
                                       stroke);
        }
    });
}

bool D2DGraphicsDeviceContext::drawEllipse(const CRect& rect, DeviceDrawStyle style)
{
    return drawInFrame([&] {
        CRect r = integralMode() ? pixelAlign(rect) : rect;
        // Keeps an outline of width 1 inside the rectangle: for a span of 0 to 10 the radius
        // becomes 4.5 around 5, and the stroke reaches from 0 to 10.
        if (style == DeviceDrawStyle::Stroked)
            r.inset(0.5, 0.5);
        const D2D1_ELLIPSE ellipse = D2D1::Ellipse(
            D2D1::Point2F(static_cast<float>((r.left + r.right) / 2.),
                          static_cast<float>((r.top + r.bottom) / 2.)),
            static_cast<float>(r.getWidth() / 2.), static_cast<float>(r.getHeight() / 2.));
        if (hasFill(style)) {
            if (ID2D1SolidColorBrush* fill = brush(state.fillBrush, state.fillColor))
                context->FillEllipse(ellipse, fill);
        }
        if (hasStroke(style)) {
            ID2D1SolidColorBrush* frame = brush(state.frameBrush, state.frameColor);
            ID2D1StrokeStyle* stroke = strokeStyle();
            if (frame)
                context->DrawEllipse(ellipse, frame, static_cast<float>(state.lineWidth), stroke);
        }
    });
}

// The fill goes first so that the stroke lies on top of it. Each is a drawing frame of its own.
bool D2DGraphicsDeviceContext::drawShapePath(IPlatformGraphicsPath& path, DeviceDrawStyle style)
{
    if (hasFill(style))
        drawGraphicsPath(path, DevicePathDrawMode::Filled, nullptr);
    if (hasStroke(style))
        drawGraphicsPath(path, DevicePathDrawMode::Stroked, nullptr);
    return true;
}

bool D2DGraphicsDeviceContext::drawArc(const CRect& rect, double startAngle, double endAngle,
                                       DeviceDrawStyle style)
{
    auto path = getGraphicsPathFactory()->createPath(PathFillMode::Winding);
    if (!path)
        return false;
    // The rectangle is aligned before the arc is built from it, as drawGraphicsPath does no
    // aligning. Building is finished before the path is handed on to be drawn.
    path->addArc(integralMode() ? pixelAlign(rect) : rect, startAngle, endAngle, true);
    path->finishBuilding();
    return drawShapePath(*path, style);
}

bool D2DGraphicsDeviceContext::drawPolygon(const PolygonPoints& polygon, DeviceDrawStyle style)
{
    // Tested before front(), which must not be called on an empty list.
    if (polygon.empty())
        return false;
    auto path = getGraphicsPathFactory()->createPath(PathFillMode::Winding);
    if (!path)
        return false;
    path->beginSubpath(polygon.front());
    for (size_t i = 1; i < polygon.size(); ++i)
        path->addLine(polygon[i]);
    path->finishBuilding();
    return drawShapePath(*path, style);
}

bool D2DGraphicsDeviceContext::drawPoint(const CPoint&, const CColor&) { return false; }

// Sets up its own transform and clip instead of using drawInFrame. The clip is pushed inside
// whatever clip a draw has left on the context, so no more than their overlap is cleared, and it
// is popped at once, which keeps pushedClip true.
bool D2DGraphicsDeviceContext::clearRect(const CRect& rect)
{
    if (!context)
        return true;
    D2D1_MATRIX_3X2_F kept;
    context->GetTransform(&kept);
    context->SetTransform(toD2DMatrix(globalTransform * state.transform));
    context->PushAxisAlignedClip(toD2DRect(rect), D2D1_ANTIALIAS_MODE_ALIASED);
    // Clear replaces pixels instead of blending, so the area becomes fully transparent; the white
    // does not show as a tint.
    context->Clear(D2D1::ColorF(1.f, 1.f, 1.f, 0.f));
    context->PopAxisAlignedClip();
    context->SetTransform(kept);
    return true;
}

// --- paths and gradients ---

ComPtr<ID2D1Geometry> D2DGraphicsDeviceContext::geometryOf(IPlatformGraphicsPath& path,
                                                           const AffineMatrix* transformation) const
{
    // A path of another kind has no Direct2D geometry to give, so the result is null and callers
    // draw nothing.
    auto* d2dPath = dynamic_cast<D2DGraphicsPath*>(&path);
    if (!d2dPath)
        return nullptr;
    if (transformation)
        return d2dPath->createTransformedGeometry(*transformation);
    return ComPtr<ID2D1Geometry>(d2dPath->getGeometry());
}

bool D2DGraphicsDeviceContext::drawGraphicsPath(IPlatformGraphicsPath& path, DevicePathDrawMode mode,
                                                const AffineMatrix* transformation)
{
    // Tested ahead of the frame because drawInFrame returns true whatever its body does; this is
    // where a foreign path is reported as false.
    if (!dynamic_cast<D2DGraphicsPath*>(&path))
        return false;
    return drawInFrame([&] {
        ComPtr<ID2D1Geometry> geometry = geometryOf(path, transformation);
        if (!geometry)
            return;
        if (mode == DevicePathDrawMode::Filled || mode == DevicePathDrawMode::FilledEvenOdd) {
            if (ID2D1SolidColorBrush* fill = brush(state.fillBrush, state.fillColor))
                context->FillGeometry(geometry.Get(), fill);
        } else if (mode == DevicePathDrawMode::Stroked) {
            ID2D1SolidColorBrush* frame = brush(state.frameBrush, state.frameColor);
            ID2D1StrokeStyle* stroke = strokeStyle();
            if (frame)
                context->DrawGeometry(geometry.Get(), frame, static_cast<float>(state.lineWidth),
                                      stroke);
        }
    });
}

// The common part of both gradient fills: it checks the types, gets the geometry and fills it with
// the brush makeBrush returns. makeBrush runs inside the frame, so a context is there for it. A
// null brush paints nothing, yet the call returns true; false means a path or gradient of another
// kind.
template <class MakeBrush>
bool D2DGraphicsDeviceContext::fillGradient(IPlatformGraphicsPath& path,
                                            const IPlatformGradient& gradient,
                                            const AffineMatrix* transformation,
                                            MakeBrush&& makeBrush)
{
    const auto* d2dGradient = dynamic_cast<const D2DGradient*>(&gradient);
    if (!dynamic_cast<D2DGraphicsPath*>(&path) || !d2dGradient)
        return false;
    return drawInFrame([&] {
        ComPtr<ID2D1Geometry> geometry = geometryOf(path, transformation);
        if (!geometry)
            return;
        ComPtr<ID2D1Brush> brush = makeBrush(*d2dGradient);
        if (brush)
            context->FillGeometry(geometry.Get(), brush.Get());
    });
}

ComPtr<ID2D1Brush> D2DGraphicsDeviceContext::colourRowBrush(const D2DGradient& gradient, const CPoint& start,
                                                            const CPoint& end)
{
    const std::vector<D2D1_GRADIENT_STOP> stops = gradient.makeGradientStops(state.globalAlpha);
    if (stops.empty())
        return nullptr;
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    // The sum of both distances is enough as a measure of length here. Written as a negated
    // comparison, the test below also catches NaN, along with points that all but coincide.
    const double length = std::abs(dx) + std::abs(dy);
    if (!(length > 1e-6) || !std::isfinite(length)) {
        // No axis to run along: the colour past the end.
        ComPtr<ID2D1SolidColorBrush> solid;
        context->CreateSolidColorBrush(stops.back().color, &solid);
        return solid;
    }
    // Wine's bitmap brushes take a scale and an offset, no rotation: a row for a
    // gradient across, a column for one down, each stretched along its axis. Pixel i of
    // n (centre i + 0.5) lands on the point (i + 0.5) / n of the way from start to end;
    // across the axis the one pixel stretches by clamping.
    const bool across = std::abs(dy) <= 1e-6 * length;
    // Both cannot hold at once, since the two distances add up to the length. The tolerance grows
    // with it: a gradient 100 long may lean by 0.0001. Null for a slanted one makes the caller
    // turn to the gradient brush.
    const bool down = std::abs(dx) <= 1e-6 * length;
    if (!across && !down)
        return nullptr;
    // The row's direction has to match the axis stretched below, so down is passed on. Without a
    // device the row is made for this fill alone.
    ComPtr<ID2D1Bitmap> row =
        device ? device->gradientRow(stops, down, context.Get()) : makeGradientRow(stops, down, context.Get());
    if (!row)
        return nullptr;
    const auto n = static_cast<double>(kGradientRowLength);
    // The sign of dx or dy is kept, so a gradient running backwards mirrors the row. From x = 110
    // to 10 the scale is -100 / n and the offset 110: the row's start lands on 110, its middle on
    // 60 and its end on 10.
    const D2D1_MATRIX_3X2_F onAxis =
        D2D1::Matrix3x2F(across ? static_cast<float>(dx / n) : 1.f, 0.f, 0.f, down ? static_cast<float>(dy / n) : 1.f,
                         static_cast<float>(start.x), static_cast<float>(start.y));
    ComPtr<ID2D1BitmapBrush> brush;
    if (FAILED(context->CreateBitmapBrush(row.Get(),
                                          D2D1::BitmapBrushProperties(D2D1_EXTEND_MODE_CLAMP, D2D1_EXTEND_MODE_CLAMP,
                                                                      D2D1_BITMAP_INTERPOLATION_MODE_LINEAR),
                                          D2D1::BrushProperties(1.f, onAxis), &brush)))
        return nullptr;
    return brush;
}

ComPtr<ID2D1Brush> D2DGraphicsDeviceContext::gradientBrush(const D2DGradient& gradient, const CPoint& start,
                                                           const CPoint& end)
{
    // The collection is made anew for each fill with the current alpha; if that fails, the brush
    // stays null and nothing is painted.
    ComPtr<ID2D1GradientStopCollection> stops = gradient.createGradientStopCollection(context.Get(), state.globalAlpha);
    ComPtr<ID2D1LinearGradientBrush> brush;
    if (stops)
        context->CreateLinearGradientBrush(D2D1::LinearGradientBrushProperties(toD2DPoint(start), toD2DPoint(end)),
                                           stops.Get(), &brush);
    return brush;
}

bool D2DGraphicsDeviceContext::fillLinearGradient(IPlatformGraphicsPath& path,
                                                  const IPlatformGradient& gradient,
                                                  const CPoint& startPoint, const CPoint& endPoint,
                                                  bool, const AffineMatrix* transformation)
{
    return fillGradient(path, gradient, transformation, [&](const D2DGradient& g) {
        // A null row, whether from a slant, a lack of stops or a failed creation, falls through to
        // the gradient brush.
        if (getD2DLinearGradientFill() == D2DLinearGradientFill::ColourRow)
            if (ComPtr<ID2D1Brush> row = colourRowBrush(g, startPoint, endPoint))
                return row;
        // A slanted gradient (none of the editors draws one) keeps the gradient brush.
        return gradientBrush(g, startPoint, endPoint);
    });
}

bool D2DGraphicsDeviceContext::fillRadialGradient(IPlatformGraphicsPath& path,
                                                  const IPlatformGradient& gradient,
                                                  const CPoint& center, double radius,
                                                  const CPoint& originOffset, bool,
                                                  const AffineMatrix* transformation)
{
    // No editor draws these: they keep Direct2D's brush everywhere.
    return fillGradient(path, gradient, transformation, [&](const D2DGradient& g) {
        ComPtr<ID2D1GradientStopCollection> stops = g.createGradientStopCollection(context.Get(), state.globalAlpha);
        ComPtr<ID2D1RadialGradientBrush> b;
        // One radius serves both axes, so the gradient is a circle until a transform stretches it.
        // Direct2D takes the origin offset relative to the centre, not as a point of its own.
        const auto r = static_cast<float>(radius);
        if (stops)
            context->CreateRadialGradientBrush(
                D2D1::RadialGradientBrushProperties(toD2DPoint(center), toD2DPoint(originOffset), r, r), stops.Get(),
                &b);
        return ComPtr<ID2D1Brush>(b);
    });
}

// --- text ---

void D2DGraphicsDeviceContext::drawTextLayout(IDWriteTextLayout* layout, const CPoint& point,
                                              const CColor& fontColor, bool antialias)
{
    if (!layout)
        return;
    drawInFrame([&] {
        // The mode stays on the context after the call, so it is set for each text rather than
        // inherited from the one before.
        context->SetTextAntialiasMode(antialias ? D2D1_TEXT_ANTIALIAS_MODE_DEFAULT
                                                : D2D1_TEXT_ANTIALIAS_MODE_ALIASED);
        CPoint p = point;
        // Rounds in the text's own coordinates, before the transform, unlike pixelAlign. The half
        // added to y comes afterwards so that it survives: y = 10.3 becomes 10 and then 10.5.
        if (integralMode())
            p = CPoint(std::floor(p.x + 0.5), std::floor(p.y + 0.5));
        p.y += 0.5;
        // The font colour comes with each call instead of through a setter, so the check that
        // drops an outdated brush sits here. Texts drawn one after another in one colour share the
        // brush.
        if (state.fontBrush && !sameColor(state.fontColor, fontColor))
            state.fontBrush.Reset();
        state.fontColor = fontColor;
        if (ID2D1SolidColorBrush* font = brush(state.fontBrush, state.fontColor))
            context->DrawTextLayout(toD2DPoint(p), layout, font, D2D1_DRAW_TEXT_OPTIONS_NONE);
    });
}

} // namespace LYRGUI
