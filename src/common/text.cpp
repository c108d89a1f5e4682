/*
 * Implements the blank-padded text helpers. Each takes the string's own size as its declared
 * length and ignores trailing blanks.
 */
#include "common/text.h"

#include <algorithm>

namespace strakel {

int LENGET(std::string_view STRING, int N) {
    // An N beyond the text is cut to its size, and a negative N gives 0.
    int n = std::min<int>(N, static_cast<int>(STRING.size()));
    while (n > 0 && STRING[static_cast<std::size_t>(n - 1)] == ' ')
        --n;
    return std::max(n, 0);
}

int LENGET(std::string_view STRING) {
    return LENGET(STRING, static_cast<int>(STRING.size()));
}

void TOUPPR(std::string_view COMM, std::string& COMM1, int ILEN) {
    COMM1 = std::string(COMM);
    const int n = std::min<int>(ILEN, static_cast<int>(COMM1.size()));
    for (int i = 0; i < n; ++i) {
        char& c = COMM1[static_cast<std::size_t>(i)];
        // Only ASCII a..z change: subtracting 32 turns 'a' into 'A'.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
}

void NOSPACE(std::string& TEXT) {
    const std::size_t n = TEXT.size();
    std::erase(TEXT, ' ');
    // Refills the old length with blanks: "a b " becomes "ab  ".
    TEXT.resize(n, ' ');
}

void DEFAULT_EXTENSION(std::string& FILNAM, std::string_view EXT, int IWHEN) {
    const int len = LENGET(FILNAM);
    const std::string_view name(FILNAM.data(), static_cast<std::size_t>(len));
    const auto folder = name.find_last_of("/]");
    const std::size_t from = folder == std::string_view::npos ? 0 : folder + 1;
    // The first dot after the folder part starts the extension: "run.old.dat" with EXT "out"
    // becomes "run.out" when IWHEN is not 1.
    const auto dot = name.find('.', from);
    if (IWHEN == 1 && dot != std::string_view::npos) return;
    const std::size_t at = dot == std::string_view::npos ? static_cast<std::size_t>(len) : dot;
    const std::size_t declared = FILNAM.size();
    FILNAM = std::string(name.substr(0, at)) + "." + std::string(EXT);
    // A padded name keeps its declared length.
    if (FILNAM.size() < declared) FILNAM.resize(declared, ' ');
}

} // namespace strakel
