#pragma once
// The free-format line scanner: one 250-character line buffer and the routines that pull
// keywords, integers, reals and strings from it. Every routine reports through ISTAT:
// 0 success, 1 end of line (for GETCM1 end of file), 2 a character that does not belong to the
// item (or a string truncated); -1 on entry asks for a routine's variant.
#include <istream>
#include <span>
#include <string>
#include <string_view>

#include "common/fixed_text.h"

namespace strakel::model {

inline constexpr int kLineLength = 250;

struct Cmd1 {
    FixedText<kLineLength> COMAND;
};
struct Cmd2 {
    int ILEN = 0; // last non-blank position of COMAND, 0 for an empty line
    int IPOS = 1; // next position to read, 1-based
};
inline Cmd1 CMD1;
inline Cmd2 CMD2;

// What the scanner could not keep of the current line, for the reader's report: lineCut when
// GETCM1 dropped characters other than blanks past column 250, numberTooLarge when an item
// held a number beyond 32-bit integers or 64-bit reals. GETCM1 and PUTSTR clear both.
struct ScanLoss {
    bool lineCut = false;
    bool numberTooLarge = false;
};
inline ScanLoss scanLoss;

// Line access.
void GETCM1(std::istream& IUNIT, int& ISTAT);
void FINDMT(int& N);
void GIVPOS(int& N);
void SETPOS(int N);
void GETCH(char& CHR, int& ISTAT);
void BACKUP();
void PUTSTR(int ISTART, std::string_view STRING, int& ISTAT);

// Items.
void SKPSPC(char& CHR, int& ISTAT);
// STRNG gets ISMAX characters, blank-padded; ISMAX is the receiving length.
void STREX1(std::string& STRNG, int ISMAX, int& ISLEN, int& ISTAT, std::string_view DELIMS);
void STREXT(std::string& STRNG, int ISMAX, int& ISLEN, int& ISTAT);
template <int N> void STREX1(FixedText<N>& STRNG, int& ISLEN, int& ISTAT, std::string_view DELIMS) {
    std::string s;
    STREX1(s, N, ISLEN, ISTAT, DELIMS);
    STRNG.assign(s);
}
template <int N> void STREXT(FixedText<N>& STRNG, int& ISLEN, int& ISTAT) {
    STREX1(STRNG, ISLEN, ISTAT, " \t");
}
void GETINT(std::span<int> IARRAY, int NSIZE, int& NGOT, int& ISTAT);
void GETREL(std::span<double> ARRAY, int NSIZE, int& NGOT, int& ISTAT);

// Building blocks of the item readers. Integers are 32-bit: a digit string too large for
// them is a malformed item (ISTAT = 2) and the scan stops at its first excess digit.
void SGNEXT(int& ISIGN, char& CHR, int& ISTAT);
void DIGEXT(int& IDIG, char& CHR, int& ISTAT);
void DLMTST(char CHR, int& ISTAT);
void INTEX1(int& INTGR, char& CHR, int& NDIG, int& ISIGN, int& ISTAT);
void INTEXT(int& INTGR, char& CHR, int& NDIG, int& ISIGN, int& ISTAT);
void NUMEXT(double& RNUM, char& CHR, int& ISTAT);
void NUMEXP(double& RNUM, char& CHR, int& ISTAT);

} // namespace strakel::model
