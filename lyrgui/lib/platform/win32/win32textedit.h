#pragma once
// The native text edit: an "EDIT" child of the frame's window placed over the text
// edit control, in its font and colours, subclassed so that its keys, its loss of
// focus and its text changes reach the control.
#include <windows.h>

#include "lyrgui/lib/platform/iplatformtextedit.h"
#include "lyrgui/lib/platform/win32/win32frame.h"

namespace LYRGUI {

class Win32TextEdit : public IPlatformTextEdit, public IWin32NativeEdit {
public:
    // The frame, when given, answers the edit's colour and change messages.
    Win32TextEdit(HWND parent, IPlatformTextEditCallback* callback, Win32Frame* frame = nullptr);
    ~Win32TextEdit() noexcept override;

    Utf8Text getText() const override { return text; }
    bool setText(const Utf8Text& newText) override;
    bool adjustSize() override { return false; }
    bool showsPlaceholder() const override { return false; }

    HWND getEditWindow() const override { return window; }
    CColor getEditFontColor() const override;
    CColor getEditBackColor() const override;
    HBRUSH getEditBackBrush() const override { return backgroundBrush; }
    HFONT getFont() const { return font; }

    // The edit's rectangle in the parent from the control's rectangle, inset and font
    // size: a box of the font size plus 3, centred vertically; the font size used
    // comes back in fontSize.
    static CRect fitRect(CRect rect, const CPoint& inset, double& fontSize);

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT handleMessage(HWND w, UINT message, WPARAM wParam, LPARAM lParam);

    IPlatformTextEditCallback* callback;
    HWND window{nullptr};
    HFONT font{nullptr};
    HBRUSH backgroundBrush{nullptr};
    WNDPROC previousProcedure{nullptr};
    Utf8Text text;
    SharedPointer<Win32Frame> frame;
};

} // namespace LYRGUI
