#pragma once
// Text forms of drawing arguments for the recording platform's call logs, so that
// tests compare whole call sequences as strings.
#include <string>

#include "lyrgui/lib/affinematrix.h"
#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/linestyle.h"

namespace LYRGUI::TestPlatform {

// Shortest round-trip form in the classic locale ("1.5", "-10", "0.25").
std::string fmt(double v);
std::string fmt(const CPoint& p);           // (x,y)
std::string fmt(const CRect& r);            // (l,t,r,b)
std::string fmt(const CColor& c);           // rgba(r,g,b,a)
std::string fmt(const AffineMatrix& m);     // [m11,m12,m21,m22,dx,dy]
std::string fmt(const LineStyle& s);        // style(cap,join,phase,{d1,d2})

} // namespace LYRGUI::TestPlatform
