#pragma once
// The curves that the curve controllers draw, computed in float as the views show them:
// a one-period sine table and the five LFO waveform shapes.
#include <cstdint>
#include <vector>

namespace Corvane::Lyr {

// sin(i 2 pi / n) for i = 0 .. n-1.
void fillSineCycle(float* table, int32_t n);

// The shape of waveform index w (0 sine, 1 square, 2 rising saw, 3 falling saw,
// 4 triangle) over n entries; an index outside 0..4 counts as the nearest one.
std::vector<float> waveformShape(int32_t w, int32_t n);

// The waveform index a Waveform parameter's normalized value selects: int(v x 4).
int32_t waveformIndexOf(double normalized);

// One column of a rectified sine per entry: a float phase advanced by step (at least
// 1) through the table, wrapped into 0..n.
class SinePhase {
public:
    SinePhase(int32_t n, float step);
    // |table[int(p)]|, then p advances.
    float next(const std::vector<float>& table);

private:
    float n;
    float step;
    float p{0.f};
};

} // namespace Corvane::Lyr
