#pragma once
// Sub-controllers that add their own entries to the editor's context menu; the
// editor asks each one found under the point. The point is in the view's coordinates.
#include "lyrgui/lib/cpoint.h"

namespace LYRGUI {

class COptionMenu;
class CView;

class IContextMenuController {
public:
    virtual ~IContextMenuController() = default;
    virtual void appendContextMenuItems(COptionMenu& menu, const CPoint& where) = 0;
};

// The same, also told which view the menu was opened over.
class IContextMenuController2 {
public:
    virtual ~IContextMenuController2() = default;
    virtual void appendContextMenuItems(COptionMenu& menu, CView* view, const CPoint& where) = 0;
};

} // namespace LYRGUI
