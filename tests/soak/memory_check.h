// Resident memory over a soak or stress run: sampled at every idle moment,
// its level after the first fifth of the run (when caches, fonts and every
// box's first use are behind) is the baseline, and growth past it beyond a
// small allowance is a leak. Under AddressSanitizer freed memory is held in
// quarantine and the level says nothing, so only the peak is kept there
// (its leak checker looks at the blocks themselves).
#pragma once

#include <cstddef>
#include <string>

class MemoryCheck {
public:
    explicit MemoryCheck(size_t steps);

    // Empty, or what is wrong after `step` steps.
    std::string sample(size_t step);

    long peak() const { return peak_; }
    // The last level less the baseline (0 before there is one).
    long growth() const { return baseline_ < 0 ? 0 : last_ - baseline_; }
    std::string summary() const;

private:
    size_t baselineStep_;
    long first_ = -1, baseline_ = -1, last_ = 0, peak_ = 0;
};
