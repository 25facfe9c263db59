#pragma once
// Sub-controllers that add their own entries to the editor's context menu. The point
// is in the coordinates of the view the controller belongs to.

namespace LYRGUI {

class COptionMenu;
class CView;
struct CPoint;

class IContextMenuController {
public:
    virtual ~IContextMenuController() noexcept = default;
    virtual void appendContextMenuItems(COptionMenu& menu, const CPoint& where) = 0;
};

class IContextMenuController2 {
public:
    virtual ~IContextMenuController2() noexcept = default;
    virtual void appendContextMenuItems(COptionMenu& menu, CView* view, const CPoint& where) = 0;
};

} // namespace LYRGUI
