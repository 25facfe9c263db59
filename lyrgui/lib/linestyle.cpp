#include "lyrgui/lib/linestyle.h"

#include <utility>

namespace LYRGUI {

LineStyle::LineStyle(LineCap cap, LineJoin join, double dashPhase, const DashLengths& dashLengths)
    : lineCap(cap), lineJoin(join), dashPhase(dashPhase), dashLengths(dashLengths)
{
}

LineStyle::LineStyle(LineCap cap, LineJoin join, double dashPhase,
                     DashLengths&& dashLengths) noexcept
    : lineCap(cap), lineJoin(join), dashPhase(dashPhase), dashLengths(std::move(dashLengths))
{
}

LineStyle::LineStyle(LineCap cap, LineJoin join, double dashPhase, uint32_t count,
                     const double* lengths)
    : lineCap(cap), lineJoin(join), dashPhase(dashPhase)
{
    if (count && lengths)
        dashLengths.assign(lengths, lengths + count);
}

bool LineStyle::operator==(const LineStyle& other) const
{
    if (lineCap != other.lineCap || lineJoin != other.lineJoin || !(dashPhase == other.dashPhase))
        return false;
    if (dashLengths.size() != other.dashLengths.size())
        return false;
    for (std::size_t i = 0; i < dashLengths.size(); ++i) {
        if (!(dashLengths[i] == other.dashLengths[i]))
            return false;
    }
    return true;
}

const LineStyle kLineStyleSolid;
const LineStyle kLineStyleOnOffDash(LineStyle::kLineCapFlat, LineStyle::kLineJoinMiter, 0.,
                               LineStyle::DashLengths{1., 1.});

} // namespace LYRGUI
