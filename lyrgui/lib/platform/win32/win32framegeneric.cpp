// The frame's pop-ups: native text edits and option menus, or the library's generic
// ones when the platform factory or a theme asks for them.
#include "lyrgui/lib/cframe.h"
#include "lyrgui/lib/platform/common/genericoptionmenu.h"
#include "lyrgui/lib/platform/common/generictextedit.h"
#include "lyrgui/lib/platform/win32/win32factory.h"
#include "lyrgui/lib/platform/win32/win32frame.h"
#include "lyrgui/lib/platform/win32/win32optionmenu.h"
#include "lyrgui/lib/platform/win32/win32textedit.h"

namespace LYRGUI {

SharedPointer<IPlatformTextEdit> Win32Frame::createPlatformTextEdit(IPlatformTextEditCallback* textEdit)
{
    if (!textEdit)
        return nullptr;
    const Win32Factory* factory = getWin32Factory();
    if (factory && factory->useGenericTextEdit())
        return adoptNew<GenericTextEdit>(textEdit);
    if (!window)
        return nullptr;
    return SharedPointer<IPlatformTextEdit>::adopt(new Win32TextEdit(window, textEdit, this));
}

SharedPointer<IPlatformOptionMenu> Win32Frame::createPlatformOptionMenu()
{
    if (!genericOptionMenuTheme)
        return SharedPointer<IPlatformOptionMenu>::adopt(new Win32OptionMenu(window));
    CButtonState held;
    getCurrentMouseButtons(held);
    return adoptNew<GenericOptionMenu>(dynamic_cast<CFrame*>(frameCallback),
                                       GenericOptionMenu::initialButtonFor(held), *genericOptionMenuTheme);
}

bool Win32Frame::setGenericOptionMenuTheme(bool enable, const GenericOptionMenuTheme* theme)
{
    if (!enable)
        genericOptionMenuTheme.reset();
    else
        genericOptionMenuTheme = std::make_shared<GenericOptionMenuTheme>(theme ? *theme : GenericOptionMenuTheme());
    return true;
}

} // namespace LYRGUI
