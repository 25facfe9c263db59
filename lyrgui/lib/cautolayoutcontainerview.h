#pragma once
// A container that lays its children out again whenever one is added, removed,
// reordered or resized and whenever its own size changes.
#include "lyrgui/lib/cviewcontainer.h"

namespace LYRGUI {

class CAutoLayoutContainerView : public CViewContainer {
public:
    explicit CAutoLayoutContainerView(const CRect& size);
    ~CAutoLayoutContainerView() noexcept override;

    CBaseObject* clone() const override = 0;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    // The first layout happens before the children attach, so it is never animated.
    bool onAttached(CView* parent) override;
    bool addView(CView* view, CView* before = nullptr) override;
    bool removeView(CView* view, bool release = true) override;
    bool changeViewZOrder(CView* view, uint32_t newIndex) override;

    virtual void layoutViews() = 0;
};

} // namespace LYRGUI
