/*
 * Scans the line held in CMD1.COMAND, with CMD2.IPOS as the 1-based read position and CMD2.ILEN as
 * the last non-blank column. GETCM1 or PUTSTR loads the buffer and rewinds the position, and GETCH
 * and BACKUP step it one character at a time. SGNEXT, DIGEXT and DLMTST are the parts from which
 * intex1 and fraction are built; the integer and real readers combine those two, and GETINT and
 * GETREL call a reader once per array slot. Each reader leaves the position after its item, and
 * scanLoss gathers what the line or its numbers lost.
 */
#include "model/scanner.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/text.h"

namespace strakel::model {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// Fraction digits beyond this count cannot change a 64-bit real and are read but not used.
constexpr int kMaxFractionDigits = 18;
// 10 to a larger power is infinite in 64 bits, so longer multiplication loops are pointless.
constexpr int kMaxExponentSteps = 400;

// INTEX1 with a report of a digit string too large for 32 bits. With WHOLE given, the digits
// are the whole-number part of a real: they accumulate there without the 32-bit limit.
void intex1(int& INTGR, char& CHR, int& NDIG, int& ISIGN, int& ISTAT, bool& overflow,
            double* WHOLE = nullptr) {
    NDIG = 0;
    INTGR = 0;
    overflow = false;
    if (WHOLE) *WHOLE = 0.0;
    // ISTAT -1 on entry means the number must start at the current position, with no blanks
    // skipped first.
    if (ISTAT != -1) {
        SKPSPC(CHR, ISTAT);
        if (ISTAT == 1) return;
    }
    SGNEXT(ISIGN, CHR, ISTAT);
    if (ISTAT == 1) return;
    if (ISIGN == 0) ISIGN = 1;
    long long magnitude = 0;
    int IDIG = 0;
    for (;;) {
        DIGEXT(IDIG, CHR, ISTAT);
        DLMTST(CHR, ISTAT);
        // A digit leaves ISTAT 0 and the loop goes on. DLMTST turns a blank, tab or comma into -2,
        // so "12,5" stops at the comma with the comma consumed, while "12x" stops with ISTAT 2.
        if (ISTAT != 0) break;
        if (WHOLE) {
            // Exact while below 2**53; beyond that each step rounds once, as a decimal
            // conversion of so many digits would.
            *WHOLE = *WHOLE * 10.0 + IDIG;
            ++NDIG;
            continue;
        }
        magnitude = magnitude * 10 + IDIG;
        // The limit applies to the digits before the sign is applied, so -2147483648 also counts
        // as too large.
        if (magnitude > INT_MAX) {
            // Putting the digit back leaves the position on the digit that overflowed, for example
            // the final 8 of 2147483648.
            BACKUP();
            overflow = true;
            scanLoss.numberTooLarge = true;
            ISTAT = 2;
            return;
        }
        INTGR = ISIGN * static_cast<int>(magnitude);
        ++NDIG;
    }
    // A negative zero would be written back as "-0.0"; the integer read never had one.
    if (WHOLE) *WHOLE = *WHOLE == 0.0 ? 0.0 : *WHOLE * ISIGN;
    // A negative ISTAT means the item ended at a delimiter, which stays consumed. ISTAT 1 with
    // digits read means the line ended after the number. For ISTAT 2 the non-digit is put back so
    // the caller reads it next, while CHR still holds it.
    if (ISTAT < 0)
        ISTAT = 0;
    else if (ISTAT == 1 && NDIG > 0)
        ISTAT = 0;
    else if (ISTAT == 2)
        BACKUP();
}

// The fraction digits of a real, read like INTEX1 without the leading-space skip but kept in
// full precision: VALUE = the signed digits / 10^NDEC.
void fraction(double& VALUE, int& NDEC, char& CHR, int& ISTAT) {
    VALUE = 0.0;
    NDEC = 0;
    int ISIGN = 0;
    SGNEXT(ISIGN, CHR, ISTAT);
    if (ISTAT == 1) return;
    if (ISIGN == 0) ISIGN = 1;
    unsigned long long digits = 0;
    int IDIG = 0;
    for (;;) {
        DIGEXT(IDIG, CHR, ISTAT);
        DLMTST(CHR, ISTAT);
        if (ISTAT != 0) break;
        // Eighteen digits still fit in unsigned 64 bits; later digits are consumed without
        // changing NDEC.
        if (NDEC < kMaxFractionDigits) {
            digits = digits * 10 + static_cast<unsigned>(IDIG);
            ++NDEC;
        }
    }
    if (ISTAT < 0)
        ISTAT = 0;
    else if (ISTAT == 1 && NDEC > 0)
        ISTAT = 0;
    else if (ISTAT == 2)
        BACKUP();
    // For the digits "025" after a point, digits is 25 and NDEC is 3, giving 25 / 1000 = 0.025.
    if (NDEC > 0) VALUE = ISIGN * (static_cast<double>(digits) / std::pow(10.0, NDEC));
}

} // namespace

void GETCM1(std::istream& IUNIT, int& ISTAT) {
    std::string record;
    // The buffer, the position and the loss flags are reset before the read, so a failed read
    // leaves an empty line.
    CMD1.COMAND.clear();
    CMD2.IPOS = 1;
    scanLoss = {};
    if (!std::getline(IUNIT, record)) {
        ISTAT = 1;
        CMD2.ILEN = 0;
        return;
    }
    // A line end written as CR LF leaves no CR in the line.
    if (!record.empty() && record.back() == '\r') record.pop_back();
    CMD1.COMAND.assign(record);
    // Index kLineLength of the record is column 251, the first column the buffer cannot hold; only
    // a non-blank from there on sets lineCut.
    if (record.size() > static_cast<std::size_t>(kLineLength))
        scanLoss.lineCut = record.find_first_not_of(' ', kLineLength) != std::string::npos;
    CMD2.ILEN = LENGET(CMD1.COMAND.str(), kLineLength);
    ISTAT = 0;
}

void FINDMT(int& N) {
    N = CMD2.ILEN;
}

void GIVPOS(int& N) {
    N = CMD2.IPOS;
}

void SETPOS(int N) {
    // Positions outside 1..250 are pulled to the nearest end rather than rejected.
    CMD2.IPOS = std::clamp(N, 1, kLineLength);
}

void GETCH(char& CHR, int& ISTAT) {
    // Reads stop at ILEN, the last non-blank, so trailing blanks are never returned as characters.
    if (CMD2.IPOS <= 0 || CMD2.IPOS > CMD2.ILEN) {
        ISTAT = 1;
        return;
    }
    CHR = CMD1.COMAND[CMD2.IPOS];
    ++CMD2.IPOS;
    ISTAT = 0;
}

void BACKUP() {
    // The position never moves before column 1, so a BACKUP at the start does nothing.
    if (CMD2.IPOS > 1) --CMD2.IPOS;
}

void PUTSTR(int ISTART, std::string_view STRING, int& ISTAT) {
    // A start column outside 1..130 writes nothing and gives ISTAT 1, yet the length, the position
    // and the loss flags below are still reset.
    if (ISTART >= 1 && ISTART <= 130) {
        // Every column from ISTART to 250 is rewritten, with blanks past the end of STRING.
        for (int i = ISTART; i <= kLineLength; ++i) {
            const auto k = static_cast<std::size_t>(i - ISTART);
            CMD1.COMAND[i] = k < STRING.size() ? STRING[k] : ' ';
        }
        ISTAT = 0;
    } else {
        ISTAT = 1;
    }
    CMD2.ILEN = LENGET(CMD1.COMAND.str(), kLineLength);
    CMD2.IPOS = 1;
    scanLoss = {};
}

void SKPSPC(char& CHR, int& ISTAT) {
    for (;;) {
        GETCH(CHR, ISTAT);
        if (ISTAT == 1) return;
        // The first non-blank is put back, so it is the next character read while CHR already
        // holds it.
        if (!isSpace(CHR)) {
            BACKUP();
            ISTAT = 0;
            return;
        }
    }
}

void STREX1(std::string& STRNG, int ISMAX, int& ISLEN, int& ISTAT, std::string_view DELIMS) {
    STRNG.assign(static_cast<std::size_t>(std::max(ISMAX, 0)), ' ');
    const std::string_view delims = DELIMS.substr(0, static_cast<std::size_t>(LENGET(DELIMS)));
    // With ISTAT -1 the routine copies min(ISLEN, ISMAX) characters from the current position with
    // no delimiter scan, and leaves IPOS and ISTAT unchanged.
    if (ISTAT == -1) {
        const int n = std::min(ISLEN, ISMAX);
        for (int i = 0; i < n && CMD2.IPOS + i <= kLineLength; ++i)
            STRNG[static_cast<std::size_t>(i)] = CMD1.COMAND[CMD2.IPOS + i];
        return;
    }
    ISLEN = 0;
    char CHR = ' ';
    SKPSPC(CHR, ISTAT);
    if (ISTAT == 1) return;
    const int ISTRT = CMD2.IPOS;
    // Without a delimiter the item runs to the last non-blank.
    int iend = CMD2.ILEN;
    for (;;) {
        int st = 0;
        GETCH(CHR, st);
        if (st == 1) break;
        if (delims.find(CHR) != std::string_view::npos) {
            // IPOS is now one past the delimiter, so the item ends two before IPOS. An item in
            // columns 3-4 followed by a comma in column 5 leaves IPOS 6, iend 4 and ISLEN 2.
            iend = CMD2.IPOS - 2;
            break;
        }
    }
    ISLEN = iend - ISTRT + 1;
    ISTAT = 0;
    // A longer item is cut to ISMAX and flagged with 2, but the scan position is already past all
    // of it.
    if (ISLEN > ISMAX) {
        ISTAT = 2;
        ISLEN = ISMAX;
    }
    for (int i = 0; i < ISLEN; ++i)
        STRNG[static_cast<std::size_t>(i)] = CMD1.COMAND[ISTRT + i];
    // The delimiter stays consumed and the blanks after it are skipped, so the next item starts at
    // a non-blank.
    int st = 0;
    SKPSPC(CHR, st);
}

void STREXT(std::string& STRNG, int ISMAX, int& ISLEN, int& ISTAT) {
    STREX1(STRNG, ISMAX, ISLEN, ISTAT, " \t");
}

void SGNEXT(int& ISIGN, char& CHR, int& ISTAT) {
    // At end of line ISIGN is left at -1 with ISTAT 1.
    ISIGN = -1;
    GETCH(CHR, ISTAT);
    if (ISTAT == 1) return;
    if (CHR == '-')
        ISIGN = -1;
    else if (CHR == '+')
        ISIGN = 1;
    else {
        // With no sign, ISIGN is 0 and the character is put back for the digit reader.
        ISIGN = 0;
        BACKUP();
    }
}

void DIGEXT(int& IDIG, char& CHR, int& ISTAT) {
    GETCH(CHR, ISTAT);
    if (ISTAT == 1) return;
    // A non-digit is consumed with ISTAT 2; the callers put it back.
    IDIG = CHR - '0';
    if (IDIG < 0 || IDIG > 9) ISTAT = 2;
}

void DLMTST(char CHR, int& ISTAT) {
    if (ISTAT == 1) return;
    // Negating turns 2 into -2 (the item ended at a separator) and leaves 0 as 0, so only a
    // non-digit separator ends a digit loop this way.
    if (CHR == ' ' || CHR == '\t' || CHR == ',') ISTAT = -ISTAT;
}

void INTEX1(int& INTGR, char& CHR, int& NDIG, int& ISIGN, int& ISTAT) {
    // The overflow flag is dropped here; ISTAT 2 and scanLoss still report it.
    bool overflow = false;
    intex1(INTGR, CHR, NDIG, ISIGN, ISTAT, overflow);
}

void INTEXT(int& INTGR, char& CHR, int& NDIG, int& ISIGN, int& ISTAT) {
    // ISTAT is forced to 0, so leading blanks are always skipped.
    ISTAT = 0;
    bool overflow = false;
    intex1(INTGR, CHR, NDIG, ISIGN, ISTAT, overflow);
    char next = ' ';
    int st = 0;
    // One comma after the number, even past blanks, counts as part of the separator: in "5 , 6"
    // both the blank and the comma are consumed before 6 is read.
    SKPSPC(next, st);
    if (st == 0 && next == ',') GETCH(next, st);
}

void NUMEXT(double& RNUM, char& CHR, int& ISTAT) {
    // The entry ISTAT only decides the trailing blank skip at the end. ISTAT is reset to 0, so
    // intex1 always skips leading blanks.
    const int ISKP = ISTAT;
    RNUM = 0.0;
    ISTAT = 0;
    int INTGR = 0, NDIG = 0, ISIGN = 1;
    bool overflow = false;
    double WHOLE = 0.0;
    intex1(INTGR, CHR, NDIG, ISIGN, ISTAT, overflow, &WHOLE);
    if (overflow) return;
    if (ISTAT == 1 && NDIG == 0) return;
    // intex1 put the point back, so GETCH consumes it before the fraction is read.
    if (ISTAT == 2 && CHR == '.') {
        int st = 0;
        GETCH(CHR, st);
        double INTDEC = 0.0;
        int NDEC = 0;
        fraction(INTDEC, NDEC, CHR, st);
        RNUM = WHOLE;
        if (NDEC > 0) {
            // The fraction takes the sign of the whole part: "-3.25" gives -3 + (-1)(0.25) =
            // -3.25.
            RNUM = WHOLE + ISIGN * INTDEC;
            ISTAT = 0;
        } else {
            // "3." reads as 3 with ISTAT 0, while a lone "." has no digits at all and gives 2.
            ISTAT = NDIG > 0 ? 0 : 2;
        }
    } else {
        RNUM = WHOLE;
        // With no digits ISTAT stays as intex1 left it: 2 for a stray character, or 0 for an empty
        // field such as a lone comma, which thus reads as 0.
        if (NDIG == 0) return;
        // A letter after the digits, such as the E of "3E5", is left as the next character, and
        // CHR holds it.
        ISTAT = 0;
    }
    if (ISKP != -1) {
        char c = ' ';
        int st = 0;
        SKPSPC(c, st);
    }
}

void NUMEXP(double& RNUM, char& CHR, int& ISTAT) {
    // ISTAT -1 keeps NUMEXT from skipping blanks after the mantissa, so the exponent letter must
    // follow the mantissa directly.
    ISTAT = -1;
    NUMEXT(RNUM, CHR, ISTAT);
    if (ISTAT > 0) return;
    const double mantissa = RNUM;
    ISTAT = 0;
    // CHR is the character that ended the mantissa; anything other than these six letters ends the
    // number there.
    if (CHR != 'E' && CHR != 'D' && CHR != 'Q' && CHR != 'e' && CHR != 'd' && CHR != 'q') return;
    int st = 0;
    GETCH(CHR, st);
    int IEXP = 0, NDIG = 0, ISIGN = 1;
    bool overflow = false;
    // st -1 makes the exponent start right after the letter, with no blanks between.
    st = -1;
    intex1(IEXP, CHR, NDIG, ISIGN, st, overflow);
    if (overflow) {
        ISTAT = 2;
        return;
    }
    // A non-digit right after the letter, as in "1.5Ex", keeps the mantissa with ISTAT 0.
    if (st == 2) return;
    double AMULT = 1.0;
    // Beyond 400 steps AMULT is already infinite, so the cap only bounds the loop.
    const int steps = std::min(IEXP < 0 ? -IEXP : IEXP, kMaxExponentSteps);
    for (int i = 0; i < steps; ++i)
        AMULT *= 10.0;
    if (mantissa == 0.0)
        RNUM = 0.0;
    else
        RNUM = IEXP < 0 ? mantissa / AMULT : mantissa * AMULT;
    // 10 to a power above 308 is infinite, yet a small mantissa may bring the number back into
    // range (the writer's 0.179769313486232E+309): scale by two halves of the power then.
    if (std::isinf(AMULT) && mantissa != 0.0) {
        // For 0.179769313486232E+309, steps is 309, so HALF is 10^154 and REST is 10^155. The
        // mantissa times both is about 1.8e308, which is finite.
        double HALF = 1.0;
        for (int i = 0; i < steps / 2; ++i)
            HALF *= 10.0;
        const double REST = steps % 2 == 1 ? HALF * 10.0 : HALF;
        RNUM = IEXP < 0 ? mantissa / HALF / REST : mantissa * HALF * REST;
    }
    // An exponent too large for a 64-bit real makes the item malformed.
    if (!std::isfinite(RNUM)) {
        scanLoss.numberTooLarge = true;
        RNUM = mantissa;
        ISTAT = 2;
        return;
    }
    char c = ' ';
    // Blanks after the exponent are skipped here, which NUMEXT did not do for the mantissa.
    SKPSPC(c, st);
}

void GETINT(std::span<int> IARRAY, int NSIZE, int& NGOT, int& ISTAT) {
    NGOT = 0;
    ISTAT = 0;
    // Slots beyond the span are never touched, whatever NSIZE says.
    const int n = std::min<int>(NSIZE, static_cast<int>(IARRAY.size()));
    for (int i = 0; i < n; ++i) {
        int& v = IARRAY[static_cast<std::size_t>(i)];
        v = 0;
        // After the first failure the remaining slots are only zeroed, and ISTAT keeps that
        // failure. Reading "4 5" into three slots ends with ISTAT 1 and NGOT 2.
        if (ISTAT != 0) continue;
        char CHR = ' ';
        int NDIG = 0, ISIGN = 1;
        INTEXT(v, CHR, NDIG, ISIGN, ISTAT);
        if (ISTAT == 0)
            ++NGOT;
        else
            v = 0;
    }
}

void GETREL(std::span<double> ARRAY, int NSIZE, int& NGOT, int& ISTAT) {
    NGOT = 0;
    ISTAT = 0;
    const int n = std::min<int>(NSIZE, static_cast<int>(ARRAY.size()));
    for (int i = 0; i < n; ++i) {
        double& v = ARRAY[static_cast<std::size_t>(i)];
        v = 0.0;
        // The scheme is the same as GETINT, with each slot read by NUMEXP.
        if (ISTAT != 0) continue;
        char CHR = ' ';
        NUMEXP(v, CHR, ISTAT);
        if (ISTAT == 0)
            ++NGOT;
        else
            v = 0.0;
    }
}

} // namespace strakel::model
