/*
 * Judges a run's memory from one reading per call: sample keeps the first, last and highest
 * levels, fixes a baseline once, and compares later readings with it. The build decides whether
 * the comparison happens at all. Steps are expected to rise from call to call.
 */
#include "tests/soak/memory_check.h"

#include <cstdio>

#include "tests/soak/probe_run.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool levelMeansAnything = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool levelMeansAnything = false;
#else
constexpr bool levelMeansAnything = true;
#endif
#else
constexpr bool levelMeansAnything = true;
#endif

// Growth past the baseline allowed for the allocator's own bookkeeping.
constexpr long allowance = 4L << 20;

std::string megabytes(long bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / 1e6);
    return text;
}

}  // namespace

// Whole division: 3000 steps give step 600, and fewer than 5 give 0, making the first sample the
// baseline.
MemoryCheck::MemoryCheck(size_t steps) : baselineStep_(steps / 5) {}

std::string MemoryCheck::sample(size_t step) {
    last_ = residentBytes();
    if (first_ < 0) first_ = last_;
    if (last_ > peak_) peak_ = last_;
    // Returns only after the peak is updated, so peak() works in every build.
    if (!levelMeansAnything) return "";
    if (step >= baselineStep_ && baseline_ < 0) baseline_ = last_;
    if (baseline_ >= 0 && last_ > baseline_ + allowance)
        return "resident memory grew from " + megabytes(baseline_) + " to " + megabytes(last_);
    return "";
}

std::string MemoryCheck::summary() const {
    if (!levelMeansAnything) return "under AddressSanitizer, growth not checked";
    return "at start " + megabytes(first_) + ", after the first fifth " + megabytes(baseline_) + ", at the end " +
           megabytes(last_);
}
