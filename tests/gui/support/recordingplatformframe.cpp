/*
 * Plays the platform side of a frame from plain members: queries answer the values set on it, and
 * most requests are logged as text. Pop-ups and layers are made only when their switches or
 * factories are set, and those made here are also kept in lists, so a test can reach them after
 * the frame drops them. The callback stays reachable until onFrameClosed.
 */
#include "tests/gui/support/recordingplatformframe.h"

#include "tests/gui/support/callformat.h"

namespace LYRGUI::TestPlatform {

RecordingPlatformFrame::RecordingPlatformFrame(IPlatformFrameCallback* callback, const CRect& size,
                                               void* parent)
    : callback(callback), size(size), parent(parent)
{
}

bool RecordingPlatformFrame::getGlobalPosition(CPoint& pos) const
{
    pos = globalPosition;
    return true;
}

bool RecordingPlatformFrame::setSize(const CRect& newSize)
{
    // Logged before the decision, so a refused size shows in the log while getSize still answers
    // the old one.
    log.push_back("setSize" + fmt(newSize));
    if (!acceptSize)
        return false;
    size = newSize;
    return true;
}

bool RecordingPlatformFrame::getSize(CRect& out) const
{
    out = size;
    return true;
}

bool RecordingPlatformFrame::getCurrentMousePosition(CPoint& out) const
{
    // Without a position, out keeps what the caller put there.
    if (!mousePositionAvailable)
        return false;
    out = mousePosition;
    return true;
}

bool RecordingPlatformFrame::getCurrentMouseButtons(CButtonState& buttons) const
{
    // Adds to the bits already in buttons instead of replacing them: 1 on entry and 2 set here
    // give 3.
    buttons |= mouseButtons;
    return true;
}

bool RecordingPlatformFrame::getCurrentModifiers(uint32_t& out) const
{
    out = modifiers;
    return true;
}

bool RecordingPlatformFrame::setMouseCursor(CursorType type)
{
    log.push_back("setMouseCursor(" + std::to_string(static_cast<int>(type)) + ")");
    cursor = type;
    return true;
}

bool RecordingPlatformFrame::invalidRect(const CRect& rect)
{
    // Goes to its own list, not the log, so repaints don't mix with the other calls.
    invalidated.push_back(rect);
    return true;
}

bool RecordingPlatformFrame::scrollRect(const CRect& src, const CPoint& distance)
{
    log.push_back("scrollRect(" + fmt(src) + "," + fmt(distance) + ")");
    return false;
}

bool RecordingPlatformFrame::showTooltip(const CRect& rect, const char* utf8Text)
{
    // A null text is logged as empty, because appending a null pointer to a std::string is
    // undefined.
    log.push_back("showTooltip(" + fmt(rect) + "," + (utf8Text ? utf8Text : "") + ")");
    return true;
}

bool RecordingPlatformFrame::hideTooltip()
{
    log.push_back("hideTooltip");
    return false;
}

SharedPointer<IPlatformTextEdit> RecordingPlatformFrame::createPlatformTextEdit(
    IPlatformTextEditCallback* textEdit)
{
    // The factory wins even while makeTextEdits is off, and what it makes is neither logged nor
    // listed.
    if (textEditFactory)
        return textEditFactory(textEdit);
    if (!makeTextEdits)
        return nullptr;
    log.push_back("createPlatformTextEdit");
    auto edit = adoptNew<RecordingTextEdit>(textEdit);
    textEdits.push_back(edit);
    return edit;
}

SharedPointer<IPlatformOptionMenu> RecordingPlatformFrame::createPlatformOptionMenu()
{
    if (optionMenuFactory)
        return optionMenuFactory();
    if (!makeOptionMenus)
        return nullptr;
    log.push_back("createPlatformOptionMenu");
    // The menu copies the answer here, so changing optionMenuAnswer later affects only menus made
    // afterwards.
    auto menu = adoptNew<RecordingOptionMenu>(optionMenuAnswer);
    optionMenus.push_back(menu);
    return menu;
}

SharedPointer<IPlatformOpenGLView> RecordingPlatformFrame::createPlatformOpenGLView()
{
    return nullptr;
}

SharedPointer<IPlatformViewLayer> RecordingPlatformFrame::createPlatformViewLayer(
    IPlatformViewLayerDelegate* drawDelegate, IPlatformViewLayer* parentLayer)
{
    // Unlike the pop-ups, a layer leaves no log entry; viewLayers is its only trace.
    if (!makeViewLayers || !drawDelegate)
        return nullptr;
    auto layer = adoptNew<RecordingViewLayer>(drawDelegate, parentLayer);
    viewLayers.push_back(layer);
    return layer;
}

bool RecordingPlatformFrame::doDrag(const DragDescription& dragDescription,
                                    const SharedPointer<IDragCallback>&)
{
    // Only the presence of data is logged, and the drag callback is not called.
    log.push_back(std::string("doDrag(") + (dragDescription.data ? "data" : "nodata") + ")");
    return acceptDrag;
}

int32_t RecordingPlatformFrame::doLegacyDrag(IDataPackage*, const CPoint& offset, CBitmap*)
{
    log.push_back("doLegacyDrag(" + fmt(offset) + ")");
    return 0;
}

void RecordingPlatformFrame::onFrameClosed()
{
    log.push_back("onFrameClosed");
    // Clears the pointer so that getCallback answers null once the frame is closed.
    callback = nullptr;
}

std::optional<Utf8Text> RecordingPlatformFrame::convertCurrentKeyEventToText()
{
    return currentKeyEventText;
}

bool RecordingPlatformFrame::setGenericOptionMenuTheme(bool enable, const GenericOptionMenuTheme*)
{
    log.push_back(std::string("setGenericOptionMenuTheme(") + (enable ? "on" : "off") + ")");
    return true;
}

void RecordingPlatformFrame::clearRecords()
{
    // Pop-ups, layers and the preset answers stay; only the two records start afresh.
    log.clear();
    invalidated.clear();
}

} // namespace LYRGUI::TestPlatform
