#include "lyrgui/lib/cautolayoutcontainerview.h"

namespace LYRGUI {

CAutoLayoutContainerView::CAutoLayoutContainerView(const CRect& size) : CViewContainer(size) {}

CAutoLayoutContainerView::~CAutoLayoutContainerView() noexcept = default;

void CAutoLayoutContainerView::setViewRect(const CRect& rect, bool invalidate)
{
    CViewContainer::setViewRect(rect, invalidate);
    if (isAttached())
        layoutViews();
}

bool CAutoLayoutContainerView::onAttached(CView* parent)
{
    if (isAttached())
        return false;
    layoutViews();
    return CViewContainer::onAttached(parent);
}

bool CAutoLayoutContainerView::addView(CView* view, CView* before)
{
    const bool result = CViewContainer::addView(view, before);
    if (result && isAttached())
        layoutViews();
    return result;
}

bool CAutoLayoutContainerView::removeView(CView* view, bool release)
{
    const bool result = CViewContainer::removeView(view, release);
    if (result && isAttached())
        layoutViews();
    return result;
}

bool CAutoLayoutContainerView::changeViewZOrder(CView* view, uint32_t newIndex)
{
    const bool result = CViewContainer::changeViewZOrder(view, newIndex);
    if (result && isAttached())
        layoutViews();
    return result;
}

} // namespace LYRGUI
