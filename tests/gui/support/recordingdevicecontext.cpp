/*
 * Turns drawing calls into text appended to one log in call order, which tests then compare or
 * search by prefix. Nothing is drawn, and apart from the save depth no drawing state is kept, so a
 * colour or clip shows up only as the entry of its setter. Paths, bitmaps and gradients are
 * spelled out at the time of the call, so later changes to them leave earlier entries alone. The
 * test device makes the bitmap contexts and passes itself to each, and a context reaches the path
 * factory through it.
 */
#include "tests/gui/support/recordingdevicecontext.h"

#include "lyrgui/lib/assertion.h"
#include "lyrgui/lib/platform/iplatformgradient.h"
#include "tests/gui/support/callformat.h"
#include "tests/gui/support/recordingpath.h"
#include "tests/gui/support/testbitmap.h"

namespace LYRGUI::TestPlatform {
namespace {

// The enumerator's number is logged, not its name, so expected strings depend on the order of the
// enum.
std::string styleName(DeviceDrawStyle style)
{
    return std::to_string(static_cast<int>(style));
}

// A path of another class gives path{?} instead of failing, so the call around it is still logged.
std::string pathName(IPlatformGraphicsPath& path)
{
    auto* recording = dynamic_cast<RecordingPath*>(&path);
    return recording ? "path{" + recording->joined() + "}" : "path{?}";
}

std::string bitmapName(IPlatformBitmap& bitmap)
{
    auto* test = dynamic_cast<TestBitmap*>(&bitmap);
    return test ? test->describe() : "bitmap?";
}

// The matrix is optional: null gives "none", and the pointer is read only when set.
std::string transformName(const AffineMatrix* m) { return m ? fmt(*m) : "none"; }

// Stops keep the order in which getColorStops yields them: two give {offset:color,offset:color},
// and a gradient without stops gives {}.
std::string stopsName(const IPlatformGradient& gradient)
{
    std::string text;
    for (const auto& [offset, color] : gradient.getColorStops())
        text += (text.empty() ? "" : ",") + fmt(offset) + ":" + fmt(color);
    return "{" + text + "}";
}

} // namespace

TestDevice::TestDevice(std::shared_ptr<RecordingPathFactory> pathFactory)
    : pathFactory(std::move(pathFactory))
{
}

std::shared_ptr<IPlatformGraphicsDeviceContext> TestDevice::createBitmapContext(
    const SharedPointer<IPlatformBitmap>& bitmap) const
{
    // A refused request returns before the records below change, so the counter holds only
    // contexts really made.
    if (!bitmap || failBitmapContexts)
        return nullptr;
    ++bitmapContextsCreated;
    // The device must already be owned by a shared_ptr, or shared_from_this throws
    // std::bad_weak_ptr. The context then shares ownership, so the device lives at least as long
    // as it does.
    auto context = std::make_shared<RecordingDeviceContext>(shared_from_this(), bitmap);
    // Converted to a weak pointer, so this record does not keep the context alive.
    lastBitmapContext = context;
    return context;
}

RecordingDeviceContext::RecordingDeviceContext(std::shared_ptr<const TestDevice> device,
                                               SharedPointer<IPlatformBitmap> target)
    : device(std::move(device)), target(std::move(target))
{
}

// Contexts of one device share its path factory. The device pointer is used unchecked here, so it
// must not be null.
std::shared_ptr<IPlatformGraphicsPathFactory> RecordingDeviceContext::getGraphicsPathFactory() const
{
    return device->getPathFactory();
}

// Pairing with endDraw is not checked; the order of the two shows only in the log.
bool RecordingDeviceContext::beginDraw()
{
    record("beginDraw");
    return true;
}

bool RecordingDeviceContext::endDraw()
{
    record("endDraw");
    return true;
}

bool RecordingDeviceContext::drawLine(LineSegment line)
{
    record("drawLine(" + fmt(line.first) + "," + fmt(line.second) + ")");
    return true;
}

bool RecordingDeviceContext::drawLines(const LineSegments& lines)
{
    std::string text;
    // A dash joins the two ends of a line and a comma parts the lines: a-b and c-d give
    // drawLines(a-b,c-d). An empty list is still logged, as drawLines().
    for (const auto& line : lines)
        text += (text.empty() ? "" : ",") + fmt(line.first) + "-" + fmt(line.second);
    record("drawLines(" + text + ")");
    return true;
}

bool RecordingDeviceContext::drawPolygon(const PolygonPoints& polygon, DeviceDrawStyle style)
{
    std::string text;
    // Unlike in drawLines, the points follow each other with no separator added here.
    for (const auto& p : polygon)
        text += fmt(p);
    record("drawPolygon(" + text + "," + styleName(style) + ")");
    return true;
}

bool RecordingDeviceContext::drawRect(const CRect& rect, DeviceDrawStyle style)
{
    record("drawRect(" + fmt(rect) + "," + styleName(style) + ")");
    return true;
}

bool RecordingDeviceContext::drawArc(const CRect& rect, double startAngle, double endAngle,
                                     DeviceDrawStyle style)
{
    record("drawArc(" + fmt(rect) + "," + fmt(startAngle) + "," + fmt(endAngle) + "," +
           styleName(style) + ")");
    return true;
}

bool RecordingDeviceContext::drawEllipse(const CRect& rect, DeviceDrawStyle style)
{
    record("drawEllipse(" + fmt(rect) + "," + styleName(style) + ")");
    return true;
}

bool RecordingDeviceContext::drawPoint(const CPoint& point, const CColor& color)
{
    // Logged before answering, so a point the context declines to draw leaves an entry as well.
    record("drawPoint(" + fmt(point) + "," + fmt(color) + ")");
    return drawPointAnswer;
}

bool RecordingDeviceContext::drawBitmap(IPlatformBitmap& bitmap, const CRect& dest,
                                        const CPoint& offset, double alpha,
                                        BitmapQuality quality)
{
    record("drawBitmap(" + bitmapName(bitmap) + "," + fmt(dest) + "," + fmt(offset) + "," +
           fmt(alpha) + "," + std::to_string(quality) + ")");
    return true;
}

bool RecordingDeviceContext::clearRect(const CRect& rect)
{
    record("clearRect(" + fmt(rect) + ")");
    return true;
}

bool RecordingDeviceContext::drawGraphicsPath(IPlatformGraphicsPath& path,
                                              DevicePathDrawMode mode,
                                              const AffineMatrix* transformation)
{
    record("drawGraphicsPath(" + pathName(path) + "," + std::to_string(static_cast<int>(mode)) +
           "," + transformName(transformation) + ")");
    return true;
}

bool RecordingDeviceContext::fillLinearGradient(IPlatformGraphicsPath& path,
                                                const IPlatformGradient& gradient,
                                                const CPoint& startPoint, const CPoint& endPoint,
                                                bool evenOdd, const AffineMatrix* transformation)
{
    // The fill rule is written as a word, evenodd or winding, where styles and path modes are
    // written as numbers.
    record("fillLinearGradient(" + pathName(path) + "," + stopsName(gradient) + "," +
           fmt(startPoint) + "," + fmt(endPoint) + "," + (evenOdd ? "evenodd" : "winding") + "," +
           transformName(transformation) + ")");
    return true;
}

bool RecordingDeviceContext::fillRadialGradient(IPlatformGraphicsPath& path,
                                                const IPlatformGradient& gradient,
                                                const CPoint& center, double radius,
                                                const CPoint& originOffset, bool evenOdd,
                                                const AffineMatrix* transformation)
{
    record("fillRadialGradient(" + pathName(path) + "," + stopsName(gradient) + "," + fmt(center) +
           "," + fmt(radius) + "," + fmt(originOffset) + "," + (evenOdd ? "evenodd" : "winding") +
           "," + transformName(transformation) + ")");
    return true;
}

void RecordingDeviceContext::saveGlobalState()
{
    ++stateDepth;
    record("saveGlobalState");
}

void RecordingDeviceContext::restoreGlobalState()
{
    // Logged before the check, so an unbalanced restore appears in the log as well as in the
    // assertion reports.
    record("restoreGlobalState");
    // As a device keeping its own stack reports an unbalanced restore.
    LYRGUI_ASSERT_TEXT(stateDepth > 0, "impl->stateStack.empty () == false",
                       "Unbalanced calls to saveGlobalState and restoreGlobalState");
    // If execution goes on past the assertion, this keeps the depth from going below zero: a
    // restore at depth 0 leaves 0, and the next save gives 1 rather than 0.
    if (stateDepth > 0)
        --stateDepth;
}

// Like the setters below, this stores nothing, so restoreGlobalState has no values to put back.
void RecordingDeviceContext::setLineStyle(const LineStyle& style)
{
    record("setLineStyle(" + fmt(style) + ")");
}

void RecordingDeviceContext::setLineWidth(double width) { record("setLineWidth(" + fmt(width) + ")"); }

void RecordingDeviceContext::setDrawMode(int32_t mode)
{
    record("setDrawMode(" + std::to_string(mode) + ")");
}

// No parentheses are added around the formatted rectangle here, unlike in clearRect;
// setTransformMatrix does the same with its matrix.
void RecordingDeviceContext::setClipRect(const CRect& clip) { record("setClipRect" + fmt(clip)); }

void RecordingDeviceContext::setFillColor(const CColor& color)
{
    record("setFillColor(" + fmt(color) + ")");
}

void RecordingDeviceContext::setFrameColor(const CColor& color)
{
    record("setFrameColor(" + fmt(color) + ")");
}

void RecordingDeviceContext::setGlobalAlpha(double alpha)
{
    record("setGlobalAlpha(" + fmt(alpha) + ")");
}

void RecordingDeviceContext::setTransformMatrix(const AffineMatrix& matrix)
{
    record("setTransformMatrix" + fmt(matrix));
}

// Not logged. The pointer is to this same object and gives no ownership, so it is valid only while
// the context lives.
IPlatformGraphicsDeviceContextBitmapExt* RecordingDeviceContext::asBitmapExt()
{
    return offerBitmapExt ? this : nullptr;
}

bool RecordingDeviceContext::drawBitmapNinePartTiled(IPlatformBitmap& bitmap, const CRect& dest,
                                                     const NinePartOffsets& offsets, double alpha,
                                                     BitmapQuality quality)
{
    // The "ext." in front keeps extension calls apart: the prefix "drawBitmap" does not find this
    // entry, while "ext." finds those of both extension methods. The four offsets are put in a
    // CRect only to reuse its formatting; they are not a rectangle's corners.
    record("ext.drawBitmapNinePartTiled(" + bitmapName(bitmap) + "," + fmt(dest) + "," +
           fmt(CRect(offsets.left, offsets.top, offsets.right, offsets.bottom)) + "," + fmt(alpha) +
           "," + std::to_string(quality) + ")");
    return bitmapExtAnswer;
}

bool RecordingDeviceContext::fillRectWithBitmap(IPlatformBitmap& bitmap, const CRect& srcRect,
                                                const CRect& dstRect, double alpha,
                                                BitmapQuality quality)
{
    record("ext.fillRectWithBitmap(" + bitmapName(bitmap) + "," + fmt(srcRect) + "," +
           fmt(dstRect) + "," + fmt(alpha) + "," + std::to_string(quality) + ")");
    return bitmapExtAnswer;
}

std::vector<std::string> RecordingDeviceContext::callsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> result;
    for (const std::string& call : log) {
        // Only the start of an entry is compared, so "drawLine" also finds drawLines(...), while
        // "drawLine(" finds single lines alone. An entry shorter than the prefix does not match,
        // and an empty prefix returns the whole log.
        if (call.compare(0, prefix.size(), prefix) == 0)
            result.push_back(call);
    }
    return result;
}

} // namespace LYRGUI::TestPlatform
