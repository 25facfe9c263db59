#pragma once
// The frequency coefficient of a state-variable filter kept where its recurrence stays a
// resonator. For low += f band; high = x - low - q band; band += f high the state matrix is
// [[1, f], [-f, 1 - f^2 - f q]]: determinant 1 - f q, trace 2 - f^2 - f q. Its poles are a
// complex pair of radius sqrt(1 - f q) for 0 < f < 2 - q, meet on the real axis at f = 2 - q,
// and beyond it one of them runs out to -1, which it reaches at f = sqrt(q^2 + 4) - q: from
// there on the filter diverges. A negative f makes the determinant exceed 1, which diverges
// too. A coefficient 2 sin(pi fc / rate) gets there at low sample rates, where fc nears a
// quarter of the rate.
namespace Corvane::Lyr::DSP {

// f itself wherever it is below 2 - q (damping q above 0), else that bound; a negative f or
// one that is no number gives 0, a filter that holds still.
inline double stableSvfCoefficient(double f, double q)
{
    const double largest = 2.0 - q;
    if (f > largest)
        return largest;
    return f > 0.0 ? f : 0.0;
}

} // namespace Corvane::Lyr::DSP
