#pragma once
// Seconds spent in the phases of a run, read as each phase ends.
#include <chrono>

namespace strakel::analysis {

class PhaseClock {
  public:
    // Seconds since the last call (or since construction).
    double lap() {
        const auto now = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return s;
    }

  private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

} // namespace strakel::analysis
