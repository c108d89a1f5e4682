#pragma once
// Small text utilities on fixed-length, blank-padded text: the declared length of a text is
// the size of the string (or N of a FixedText<N>), and trailing blanks carry no meaning.
#include <string>
#include <string_view>

#include "common/fixed_text.h"

namespace strakel {

// Position of the last non-blank (non-space) character of STRING(1:N); 0 when all are blank.
int LENGET(std::string_view STRING, int N);
int LENGET(std::string_view STRING);

// COMM1 := COMM, then the lower-case letters a..z among the first ILEN characters of COMM1
// become upper case. COMM1 keeps its own length when it is a FixedText.
void TOUPPR(std::string_view COMM, std::string& COMM1, int ILEN);
template <int N> void TOUPPR(std::string_view COMM, FixedText<N>& COMM1, int ILEN) {
    std::string s = COMM1.str();
    TOUPPR(COMM, s, ILEN);
    COMM1.assign(s);
}

// Removes every space: the other characters move left in order, the rest becomes spaces.
void NOSPACE(std::string& TEXT);
template <int N> void NOSPACE(FixedText<N>& TEXT) {
    std::string s = TEXT.str();
    NOSPACE(s);
    TEXT.assign(s);
}

// Gives FILNAM the extension EXT. IWHEN = 1: only when the name has none; otherwise the
// extension always replaces whatever follows the first dot of the file name. The dot is looked
// for after the folder part (after the last '/' or ']'), so a dot in a folder name is no
// extension.
void DEFAULT_EXTENSION(std::string& FILNAM, std::string_view EXT, int IWHEN);
template <int N> void DEFAULT_EXTENSION(FixedText<N>& FILNAM, std::string_view EXT, int IWHEN) {
    std::string s = FILNAM.trimmed();
    DEFAULT_EXTENSION(s, EXT, IWHEN);
    FILNAM.assign(s);
}

} // namespace strakel
