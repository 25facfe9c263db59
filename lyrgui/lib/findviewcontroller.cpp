#include "lyrgui/lib/findviewcontroller.h"

#include "lyrgui/lib/cview.h"

namespace LYRGUI {

IController* findViewController(const CView* view, bool deep)
{
    while (view) {
        if (IController* controller = view->getViewController())
            return controller;
        if (!deep)
            return nullptr;
        const CView* parent = view->getParentView();
        if (parent == view)
            return nullptr;
        view = parent;
    }
    return nullptr;
}

} // namespace LYRGUI
