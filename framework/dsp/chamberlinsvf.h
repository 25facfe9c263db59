#pragma once
// One sample of a Chamberlin state-variable filter: low += f band; high = x - low - q band;
// band += f high, each update using the values just computed. The states are kept in the
// sample type T; the low and band updates are done in the arithmetic of T and the
// coefficient's type C together (a float coefficient keeps them in 32 bits, a double one
// forms them in double and rounds the result to T), the damping term and its subtraction
// from x - low (a subtraction in T) always in double. Where C and T are both double every
// step is double.
namespace Corvane::Lyr::DSP {

template <class T>
struct ChamberlinSvfState {
    T band = 0;
    T low = 0;
};

template <class T, class C>
inline void chamberlinSvfStep(T& low, T& band, T x, C f, double damping)
{
    low = static_cast<T>(low + f * band);
    const T high = static_cast<T>(static_cast<double>(static_cast<T>(x - low)) - damping * static_cast<double>(band));
    band = static_cast<T>(band + f * high);
}

} // namespace Corvane::Lyr::DSP
