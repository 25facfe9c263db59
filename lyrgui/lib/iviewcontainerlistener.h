#pragma once
// What a container tells those who watch it: children joining, leaving and
// reordering, and changes of its transform.

namespace LYRGUI {

class CView;
class CViewContainer;

class IViewContainerListener {
public:
    virtual ~IViewContainerListener() noexcept = default;
    virtual void onChildAdded(CViewContainer* container, CView* view) = 0;
    virtual void onChildRemoved(CViewContainer* container, CView* view) = 0;
    virtual void onChildOrderChanged(CViewContainer* container, CView* view) = 0;
    virtual void onTransformChanged(CViewContainer* container) = 0;
};

class ViewContainerListenerAdapter : public IViewContainerListener {
public:
    void onChildAdded(CViewContainer*, CView*) override {}
    void onChildRemoved(CViewContainer*, CView*) override {}
    void onChildOrderChanged(CViewContainer*, CView*) override {}
    void onTransformChanged(CViewContainer*) override {}
};

} // namespace LYRGUI
