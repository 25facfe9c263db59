/*
 * Turns 8-bit colour stops into Direct2D's float stops and asks a render target for a collection
 * made from them. The collection is built on makeGradientStops, so whoever takes the bare stops
 * gets the same colours and the same fading.
 */
#include "lyrgui/lib/platform/win32/direct2d/d2dgradient.h"

namespace LYRGUI {

std::vector<D2D1_GRADIENT_STOP> D2DGradient::makeGradientStops(double globalAlpha) const
{
    std::vector<D2D1_GRADIENT_STOP> stops;
    for (const auto& [offset, color] : getColorStops()) {
        D2D1_GRADIENT_STOP stop;
        stop.position = static_cast<float>(offset);
        // Each channel is divided by 255, and alpha is also multiplied by the global alpha: alpha
        // 128 at 0.5 gives about 0.25.
        stop.color = D2D1::ColorF(color.red / 255.f, color.green / 255.f, color.blue / 255.f,
                                  static_cast<float>(color.alpha / 255. * globalAlpha));
        stops.push_back(stop);
    }
    return stops;
}

ComPtr<ID2D1GradientStopCollection> D2DGradient::createGradientStopCollection(
    ID2D1RenderTarget* renderTarget, double globalAlpha) const
{
    if (!renderTarget)
        return nullptr;
    const std::vector<D2D1_GRADIENT_STOP> stops = makeGradientStops(globalAlpha);
    ComPtr<ID2D1GradientStopCollection> collection;
    if (FAILED(renderTarget->CreateGradientStopCollection(stops.data(),
                                                          static_cast<UINT32>(stops.size()),
                                                          D2D1_GAMMA_2_2, D2D1_EXTEND_MODE_CLAMP,
                                                          &collection)))
        return nullptr;
    return collection;
}

} // namespace LYRGUI
