#pragma once
// A container that paints a soft drop shadow of its children behind them: the
// children are rendered once into a bitmap, turned into a black silhouette, blurred
// by three box passes and kept as the background, drawn at the shadow's intensity.
// The shadow is rendered again only after a change of size, scale, children, offset
// or blur size, or when a part that was not rendered is drawn: only the part that can
// be seen is rendered, with the blur's reach around it; rendered again because another
// part is seen, as far as the bound lets it, with a margin of the seen part's size
// around that, so that a scroll by less than a view renders it only once every few
// steps. None past 2^24 pixels: the shadows one
// draw renders together, and the shadow bitmaps all containers keep together, have
// that bound too; past it a container draws its children without a shadow.
#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/lib/frameobservers.h"
#include "lyrgui/lib/iviewcontainerlistener.h"

namespace LYRGUI {

class CShadowViewContainer : public CViewContainer,
                             public IScaleFactorChangedListener,
                             public ViewContainerListenerAdapter {
public:
    explicit CShadowViewContainer(const CRect& size);
    CShadowViewContainer(const CShadowViewContainer& other);
    ~CShadowViewContainer() noexcept override;

    void beforeDelete() override;
    MessageResult notify(CBaseObject* sender, MessageId message) override;
    CBaseObject* clone() const override;
    void drawUpdateRect(CDrawContext* context, const CRect& updateRect) override;
    void setViewRect(const CRect& rect, bool invalidate = true) override;
    bool onRemoved(CView* parent) override;
    bool onAttached(CView* parent) override;
    void drawBackgroundRect(CDrawContext* context, const CRect& rect) override;

    virtual void setShadowOffset(const CPoint& offset);
    virtual void setShadowIntensity(float intensity);
    virtual void setShadowBlurSize(double size);

    const CPoint& getShadowOffset() const { return shadowOffset; }
    float getShadowIntensity() const { return shadowIntensity; }
    double getShadowBlurSize() const { return shadowBlurSize; }

    // --- IScaleFactorChangedListener ---
    void onScaleFactorChanged(CFrame* frame, double newScaleFactor) override;
    // --- IViewContainerListener ---
    void onChildAdded(CViewContainer* container, CView* view) override;
    void onChildRemoved(CViewContainer* container, CView* view) override;
    void onChildOrderChanged(CViewContainer* container, CView* view) override;

    // The three box-blur radii that approximate a Gaussian of the blur size; false
    // when the size is not finite.
    static bool boxSizesForBlur(double blurSize, int32_t (&sizes)[3]);

    // The most pixels a shadow bitmap has, the shadows of one draw have together and
    // the shadow bitmaps kept have together; a part to render past one of them draws
    // no shadow.
    static constexpr double kMaxShadowPixels = 16777216.;
    // The pixels of the shadow bitmaps all containers keep now.
    static uint64_t keptShadowPixels();

private:
    // A part of the shadow in its pixels at the rendered scale: [left, right) x
    // [top, bottom), within (0, 0, width x scale, height x scale).
    using PixelRect = CRect;

    void invalidateShadow();
    // The pixels that the part of the view drawn now needs rendered, the blur's reach
    // around it included: those outside it do not change a pixel shown.
    PixelRect neededPixels(const CRect& shown, double scale, double reach) const;
    // The part seen with the widest margin around it whose pixels stay within the
    // limit; the part seen alone when none does.
    PixelRect partWithMargin(const CRect& seen, double scale, double reach, double limit) const;
    struct ShadowTarget;

    // True, with the part and the box sizes, when the update needs a part of the shadow
    // that has not been rendered and may be: its pixels are then counted, and the
    // share the container kept before is given.
    [[gnu::noinline]] bool partToRender(CDrawContext& context, const CRect& updateRect, double scale,
                                        int32_t (&sizes)[3], PixelRect& part, uint64_t& previousPixels);
    // False when no bitmap could be rendered. Its steps: a bitmap of the part, the
    // children drawn into it, and the bitmap made the blurred silhouette.
    bool renderShadow(double scale, const int32_t (&sizes)[3], const PixelRect& part);
    [[gnu::noinline]] bool beginShadow(ShadowTarget& target, double scale, const PixelRect& part);
    void drawShadowChildren(const ShadowTarget& target);
    [[gnu::noinline]] bool finishShadow(const ShadowTarget& target, const int32_t (&sizes)[3]);
    // Lets the shadow bitmap go and gives its pixels back.
    void dropShadow();
    void drawShadowPart(CDrawContext* context, const CRect& rect);

    bool drawingShadow{false};
    CPoint shadowOffset;
    float shadowIntensity{0.3f};
    double shadowBlurSize{4.};
    double renderedScale{0.};
    // The pixels rendered at that scale (or tried: a render that failed is not tried
    // again), and where the background bitmap lies in the view: the whole view, or a
    // part of it.
    PixelRect renderedPixels;
    bool wholeShadow{true};
    CRect shadowPart;
    // This container's share of the pixels kept together.
    uint64_t keptPixels{0};
};

} // namespace LYRGUI
