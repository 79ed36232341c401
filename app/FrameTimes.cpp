// How long a window's frames took: a fixed histogram, so keeping it costs no memory in play.
#include "app/FrameTimes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app {

// Counts frames in quarter-millisecond bins and reads percentiles back by summing the bins from
// the shortest up, so a percentile is a bin edge while the longest frame stays exact.
void FrameTimes::Add(double seconds, bool capped) {
    seconds = std::max(seconds, 0.0);
    // Capped while still a double, so a huge duration never overflows the cast; 5.1 ms gives bin
    // 20.
    const auto bin = static_cast<size_t>(
        std::min(std::floor(seconds / BIN_SECONDS), static_cast<double>(BINS - 1)));
    ++_bins[bin];
    ++_count;
    if (capped) ++_capped;
    _longest = std::max(_longest, seconds);
}

double FrameTimes::Percentile(double p) const {
    if (_count == 0) return 0.0;
    // The rank is at least 1, so p = 0 finds the first filled bin; 0.99 of 150 frames asks for the
    // 149th.
    const auto wanted = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::ceil(p * static_cast<double>(_count))));
    std::int64_t seen = 0;
    for (size_t i = 0; i < BINS; ++i) {
        seen += _bins[i];
        if (seen >= wanted) return static_cast<double>(i + 1) * BIN_SECONDS;
    }
    return static_cast<double>(BINS) * BIN_SECONDS;
}

std::string FrameTimes::Describe() const {
    return fmt::format(
        "{} frames: {:.2f} ms median, {:.2f} ms p99, {:.1f} ms longest; {} held to "
        "the cap",
        _count, Percentile(0.5) * 1000.0, Percentile(0.99) * 1000.0, _longest * 1000.0, _capped);
}

}  // namespace app
