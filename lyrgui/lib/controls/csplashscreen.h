#pragma once
// A click area that shows another view (a picture, typically) modally over the
// whole frame and closes it when that view is clicked; the animated kind fades the
// view in and out. The default splash view draws a bitmap and reports a click.
#include <cstdint>
#include <memory>

#include "lyrgui/lib/controls/ccontrol.h"
#include "lyrgui/lib/controls/icontrollistener.h"

namespace LYRGUI {

class CDefaultSplashScreenView : public CControl {
public:
    CDefaultSplashScreenView(const CRect& size, IControlListener* listener, int32_t tag,
                             CBitmap* background, const CPoint& offset = CPoint());
    CDefaultSplashScreenView(const CDefaultSplashScreenView& other) = default;
    ~CDefaultSplashScreenView() noexcept override;

    CBaseObject* clone() const override { return new CDefaultSplashScreenView(*this); }
    void draw(CDrawContext* context) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    const CPoint& getOffset() const { return offset; }

private:
    CPoint offset;
};

class CSplashScreen : public CControl, public IControlListener {
public:
    CSplashScreen(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                  const CRect& toDisplay, const CPoint& offset = CPoint());
    // The splash view's reference passes to the splash screen.
    CSplashScreen(const CRect& size, IControlListener* listener, int32_t tag, CView* splashView);
    CSplashScreen(const CSplashScreen& other);
    ~CSplashScreen() noexcept override;

    CBaseObject* clone() const override { return new CSplashScreen(*this); }
    void draw(CDrawContext* context) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    bool hitTestEvent(const CPoint& where, const Event& event) override;
    // A splash screen leaving the tree closes its session there.
    bool onRemoved(CView* parent) override;

    void onValueChanged(CControl* control) override;

    virtual void closeSplash();
    virtual void setSplashArea(const CRect& area) { splashArea = area; }
    virtual CRect getSplashArea() const { return splashArea; }

    CRect getSplashRect() const;
    CBitmap* getSplashBitmap() const;
    CView* getSplashView() const { return splashView; }
    bool isSessionOpen() const { return sessionOpen; }

protected:
    // Toggles the value and opens the session when it is now the maximum.
    void openSplash();
    // Ends the session when one is open.
    void endSession();

    CView* splashView{nullptr};
    CRect splashArea;
    CPoint offset;
    bool sessionOpen{false};
    uint32_t sessionID{0};
};

class CAnimationSplashScreen : public CSplashScreen {
public:
    static constexpr const char* kAnimationName = "AnimationSplashScreenAnimation";

    CAnimationSplashScreen(const CRect& size, int32_t tag, CBitmap* background,
                           CBitmap* splashBitmap);
    ~CAnimationSplashScreen() noexcept override;

    void draw(CDrawContext* context) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    bool sizeToContent() override;
    bool onRemoved(CView* parent) override;
    void closeSplash() override;

    virtual void setSplashBitmap(CBitmap* bitmap);
    virtual void setSplashRect(const CRect& rect);
    virtual void setAnimationIndex(uint32_t index) { animationIndex = index; }
    virtual void setAnimationTime(uint32_t milliseconds) { animationTime = milliseconds; }
    virtual bool createAnimation(uint32_t index, uint32_t time, CView* view, bool closing);

    uint32_t getAnimationIndex() const { return animationIndex; }
    uint32_t getAnimationTime() const { return animationTime; }

private:
    void finishClosing();

    uint32_t animationIndex{0};
    uint32_t animationTime{500};
    // The closing fade's done function finds the splash screen through this, and
    // nothing once the splash screen has gone.
    std::shared_ptr<CAnimationSplashScreen*> alive;
};

} // namespace LYRGUI
