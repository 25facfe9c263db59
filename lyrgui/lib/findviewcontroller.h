#pragma once
// The controller that the UI description attached to a view, or to the nearest
// ancestor that has one.

namespace LYRGUI {

class CView;
class IController;

// The view's own controller; with deep, else the nearest ancestor's. Null when none.
IController* findViewController(const CView* view, bool deep = true);

} // namespace LYRGUI
