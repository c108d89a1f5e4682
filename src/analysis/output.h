#pragma once
// The one output channel of the analysis: the listing lines and the diagnostics of the
// matrix utilities and the solver. The driver points it at the listing file; tests point it
// at a string stream. With no stream set, lines are dropped.
#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace strakel::analysis {

inline std::ostream* listingOut = nullptr;

// Writes one line and its line end.
inline void writeLine(std::string_view line) {
    if (listingOut) *listingOut << line << '\n';
}

// The warnings written to the listing during the last analysis, one short text each and each
// once, so that every command that analyses can show them to its user.
inline std::vector<std::string> listingWarnings;

inline void noteWarning(const std::string& text) {
    if (std::find(listingWarnings.begin(), listingWarnings.end(), text) == listingWarnings.end())
        listingWarnings.push_back(text);
}

} // namespace strakel::analysis
