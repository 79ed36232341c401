// How long a window's frames took: a fixed histogram, so keeping it costs no memory in play.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace app {

class FrameTimes {
  public:
    static constexpr double BIN_SECONDS = 0.00025;
    static constexpr size_t BINS = 400;  // up to 100 ms; longer frames count in the last bin

    // seconds: the frame's work; capped: its step was held to the longest frame time.
    void Add(double seconds, bool capped);
    std::int64_t Count() const { return _count; }
    std::int64_t Capped() const { return _capped; }
    double Longest() const { return _longest; }
    // The upper edge of the bin holding the fraction p of the frames (0 without frames).
    double Percentile(double p) const;
    // "1800 frames: 5.25 ms median, 9.75 ms p99, 14.1 ms longest; 0 held to the cap"
    std::string Describe() const;

  private:
    std::array<std::int64_t, BINS> _bins{};
    std::int64_t _count = 0;
    std::int64_t _capped = 0;
    double _longest = 0.0;
};

}  // namespace app
