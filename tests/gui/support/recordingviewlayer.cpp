/*
 * Logs each request of a view as text and keeps the latest value beside it, so a test can check
 * either the order of calls or the final state. Nothing is drawn here; drawing starts from the
 * delegate the layer holds.
 */
#include "tests/gui/support/recordingviewlayer.h"

#include "tests/gui/support/callformat.h"

namespace LYRGUI::TestPlatform {

void RecordingViewLayer::invalidRect(const CRect& rect)
{
    log.push_back("invalidRect" + fmt(rect));
    invalidated.push_back(rect);
}

void RecordingViewLayer::setSize(const CRect& newSize)
{
    log.push_back("setSize" + fmt(newSize));
    size = newSize;
}

void RecordingViewLayer::setZIndex(uint32_t newZIndex)
{
    log.push_back("setZIndex(" + std::to_string(newZIndex) + ")");
    zIndex = newZIndex;
}

void RecordingViewLayer::setAlpha(float newAlpha)
{
    log.push_back("setAlpha(" + fmt(newAlpha) + ")");
    alpha = newAlpha;
}

void RecordingViewLayer::onScaleFactorChanged(double newScaleFactor)
{
    log.push_back("onScaleFactorChanged(" + fmt(newScaleFactor) + ")");
    scaleFactor = newScaleFactor;
}

void RecordingViewLayer::clearRecords()
{
    // Size, z-index, alpha and scale keep their last values.
    log.clear();
    invalidated.clear();
}

} // namespace LYRGUI::TestPlatform
