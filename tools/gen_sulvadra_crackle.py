#!/usr/bin/env python3
"""Writes Sulvadra's crackle table: 81,850 signed 8-bit samples of record crackle.

    python3 tools/gen_sulvadra_crackle.py [repo-root]

Output: source/sulvadra/crackletable.cpp. The table is drawn from Python's own
generator under a fixed seed, so every run writes the same file. Its shape is fixed
exactly, and checked before anything is written:

- 72,381 zero entries and 9,469 others, in 1,737 clicks (runs of consecutive non-zero
  entries, 1 to 64 long) separated by silences of up to 965 zero entries;
- the first non-zero entry at index 446, the last at 81,732;
- values from -128 to +74; 45 % of the non-zero entries are +1 or -1, 80 % within
  -3..+3, 98 % within -10..+10; 18 entries of magnitude 40 or more, the loudest a
  single -128 in the click nearest index 50,400;
- a mean of about -0.014.

Each click starts at its loudest sample and decays, its signs alternating like a
ringing pulse; a few signs of the smallest samples are turned to set the mean.
"""

import os
import random
import sys

SEED = 0x5C7A_CC1E

SIZE = 81850
ZEROS = 72381
NONZERO = SIZE - ZEROS          # 9,469
RUNS = 1737
MAX_RUN = 64
MAX_GAP = 965
FIRST = 446
LAST = 81732
LOUDEST_NEAR = 50400
TARGET_MEAN = -0.014

# Magnitude classes of the non-zero entries: exactly these many of each.
COUNT_ONE = 4261                # |v| == 1        (45.0 %)
COUNT_UPTO3 = 7575              # |v| <= 3        (80.0 %)
COUNT_UPTO10 = 9280             # |v| <= 10       (98.0 %)
COUNT_LOUD = 18                 # |v| >= 40, the -128 included
LOUD_CLICKS = 7                 # clicks besides the loudest that hold the other 17


def adjust_to_sum(values, total, low, high, fixed, rng):
    """Moves entries by one, within [low, high], until they sum to total; entries whose
    index is in fixed stay."""
    free = [i for i in range(len(values)) if i not in fixed]
    diff = total - sum(values)
    while diff != 0:
        i = rng.choice(free)
        if diff > 0 and values[i] < high:
            values[i] += 1
            diff -= 1
        elif diff < 0 and values[i] > low:
            values[i] -= 1
            diff += 1


def run_lengths(rng):
    """Click lengths: mostly a few samples, a tail of long bursts."""
    lengths = []
    for _ in range(RUNS):
        n = 1
        while rng.random() < 0.80 and n < MAX_RUN:
            n += 1
        lengths.append(n)
    longest, shortest = rng.sample(range(RUNS), 2)
    lengths[longest] = MAX_RUN
    lengths[shortest] = 1
    adjust_to_sum(lengths, NONZERO, 1, MAX_RUN, {longest, shortest}, rng)
    return lengths


def gap_lengths(rng):
    """Silences between clicks: bursts of close clicks between longer pauses."""
    interior = ZEROS - FIRST - (SIZE - 1 - LAST)
    gaps = []
    for _ in range(RUNS - 1):
        mean = 6.0 if rng.random() < 0.55 else 85.0
        g = 1 + int(rng.expovariate(1.0 / mean))
        gaps.append(min(g, MAX_GAP - 1))
    widest = rng.randrange(RUNS - 1)
    gaps[widest] = MAX_GAP
    adjust_to_sum(gaps, interior, 1, MAX_GAP - 1, {widest}, rng)
    return gaps


def magnitudes(rng):
    """The magnitudes of the non-zero entries below 40, as one shuffled pool, and the 17
    loud ones besides the -128."""
    pool = [1] * COUNT_ONE
    pool += [2 if rng.random() < 0.62 else 3 for _ in range(COUNT_UPTO3 - COUNT_ONE)]
    mid = list(range(4, 11))
    pool += rng.choices(mid, weights=[1.0 / (v * v) for v in mid], k=COUNT_UPTO10 - COUNT_UPTO3)
    big = list(range(11, 40))
    pool += rng.choices(big, weights=[1.0 / (v ** 1.5) for v in big], k=NONZERO - COUNT_UPTO10 - COUNT_LOUD)
    rng.shuffle(pool)
    loud = [74] + [rng.randint(40, 70) for _ in range(COUNT_LOUD - 2)]
    return pool, loud


def build(rng):
    lengths = run_lengths(rng)
    gaps = gap_lengths(rng)

    starts = []
    pos = FIRST
    for r in range(RUNS):
        starts.append(pos)
        pos += lengths[r] + (gaps[r] if r < RUNS - 1 else 0)

    # The loudest click and the clicks that carry the other loud samples.
    loudest = min(range(RUNS), key=lambda r: abs(starts[r] - LOUDEST_NEAR))
    candidates = [r for r in range(RUNS) if r != loudest and lengths[r] >= 4]
    loud_runs = rng.sample(candidates, LOUD_CLICKS)

    pool, loud = magnitudes(rng)
    # Runs get their samples as magnitudes first; a loud click takes its loud samples
    # and then the largest of the pool's mid-size ones, so it decays through them.
    run_mags = [[] for _ in range(RUNS)]
    run_mags[loudest].append(128)
    for k, v in enumerate(loud):
        run_mags[loud_runs[k % LOUD_CLICKS]].append(v)
    pool.sort(reverse=True)
    wanted = sum(lengths[r] - len(run_mags[r]) for r in [loudest] + loud_runs)
    head, rest = pool[:wanted], pool[wanted:]
    rng.shuffle(head)
    rng.shuffle(rest)
    for r in [loudest] + loud_runs:
        while len(run_mags[r]) < lengths[r]:
            run_mags[r].append(head.pop())
    for r in range(RUNS):
        while len(run_mags[r]) < lengths[r]:
            run_mags[r].append(rest.pop())
    assert not head and not rest

    table = [0] * SIZE
    for r in range(RUNS):
        mags = sorted(run_mags[r], reverse=True)
        sign = -1 if (r == loudest or rng.random() < 0.5) else 1
        for k, m in enumerate(mags):
            table[starts[r] + k] = sign * m
            sign = -sign
    # The loudest sample is negative, the largest positive one +74.
    peak = table.index(-128)
    top = next(i for i, v in enumerate(table) if abs(v) == 74)
    table[top] = 74

    # Turn signs of single-step samples until the sum is the one nearest the target mean
    # that the magnitudes allow (turning a sign moves the sum by two).
    parity = sum(abs(v) for v in table) % 2
    target = round(TARGET_MEAN * SIZE)
    if (target - parity) % 2:
        target -= 1
    total = sum(table)
    ones = [i for i, v in enumerate(table) if abs(v) == 1]
    rng.shuffle(ones)
    for i in ones:
        if total == target:
            break
        if (total > target) == (table[i] > 0):
            total -= 2 * table[i]
            table[i] = -table[i]
    assert total == target, (total, target)
    return table, peak


def check(table):
    assert len(table) == SIZE
    nonzero = [v for v in table if v]
    assert len(nonzero) == NONZERO
    idx = [i for i, v in enumerate(table) if v]
    assert idx[0] == FIRST and idx[-1] == LAST
    runs, gaps, start = [], [], idx[0]
    for a, b in zip(idx, idx[1:]):
        if b != a + 1:
            runs.append(a - start + 1)
            gaps.append(b - a - 1)
            start = b
    runs.append(idx[-1] - start + 1)
    assert len(runs) == RUNS and min(runs) == 1 and max(runs) == MAX_RUN
    assert max(gaps) == MAX_GAP
    assert min(table) == -128 and max(table) == 74 and table.count(-128) == 1
    assert sum(1 for v in nonzero if abs(v) == 1) == COUNT_ONE
    assert sum(1 for v in nonzero if abs(v) <= 3) == COUNT_UPTO3
    assert sum(1 for v in nonzero if abs(v) <= 10) == COUNT_UPTO10
    assert sum(1 for v in nonzero if abs(v) >= 40) == COUNT_LOUD
    assert abs(sum(table) / SIZE - TARGET_MEAN) < 0.0001


def write(table, path):
    lines = [
        "// Sulvadra's crackle table: 81,850 signed 8-bit samples of record crackle.",
        "// Generated by tools/gen_sulvadra_crackle.py; edit the script, not this file.",
        '#include "source/sulvadra/crackletable.h"',
        "",
        "namespace Corvane::Lyr::Sulvadra {",
        "",
        "const int8_t kCrackleTable[kCrackleTableSize] = {",
    ]
    per_line = 32
    for i in range(0, SIZE, per_line):
        lines.append("    " + ",".join(str(v) for v in table[i:i + per_line]) + ",")
    lines += ["};", "", "} // namespace Corvane::Lyr::Sulvadra", ""]
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    rng = random.Random(SEED)
    table, peak = build(rng)
    check(table)
    path = os.path.join(root, "source", "sulvadra", "crackletable.cpp")
    write(table, path)
    print(f"{path}: {SIZE} entries, loudest at {peak}, sum {sum(table)}")


if __name__ == "__main__":
    main()
