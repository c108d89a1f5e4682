#pragma once
// The one output channel of the analysis: the listing lines and the diagnostics of the
// matrix utilities and the solver. The driver points it at the listing file; tests point it
// at a string stream. With no stream set, lines are dropped.
#include <ostream>
#include <string_view>

namespace strakel::analysis {

inline std::ostream* LISTING_OUT = nullptr;

// Writes one line and its line end.
inline void WRITE_LINE(std::string_view line) {
    if (LISTING_OUT) *LISTING_OUT << line << '\n';
}

} // namespace strakel::analysis
