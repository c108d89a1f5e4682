/*
 * Tests the line scanner, whose readers all share one command buffer and one position in it.
 * GETCM1 fills the buffer from a stream and PUTSTR loads it directly; GETCH, STREXT, GETINT,
 * GETREL and the sign, digit and delimiter helpers each start where the last reader stopped. So
 * each test loads a line and then checks the values, counts and status together with where the
 * position is left. In the readers, status 0 means an item was read, 1 means the line or file has
 * ended, and 2 means an item could not be read or was cut.
 */
#include "model/scanner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using namespace strakel::model;

// Loads a line at column 1, and reports a failed load as a test failure.
void load(const std::string& line) {
    int ISTAT = 0;
    PUTSTR(1, line, ISTAT);
    ASSERT_EQ(ISTAT, 0);
}

// Reads the character at the position and moves on. Any nonzero status, such as the end of the
// line, comes back as '\0' so tests can compare it as a character.
char nextChar() {
    char CHR = 0;
    int ISTAT = 0;
    GETCH(CHR, ISTAT);
    return ISTAT == 0 ? CHR : '\0';
}

TEST(LineAccess, GetCm1SetsLengthAndPositionAndReportsEndOfFile) {
    // A blank line, a line of one tab, a CR LF line, a 300-character record and then the end of
    // input. FINDMT gives each length without trailing blanks.
    std::istringstream in("  \n\t\nabc   \r\n" + std::string(300, 'x') + "\n");
    int ISTAT = -5, N = -1;
    GETCM1(in, ISTAT);
    FINDMT(N);
    EXPECT_EQ(ISTAT, 0);
    EXPECT_EQ(N, 0);
    GETCM1(in, ISTAT);
    FINDMT(N);
    EXPECT_EQ(N, 1) << "a line of tabs is not empty";
    GETCM1(in, ISTAT);
    FINDMT(N);
    EXPECT_EQ(N, 3) << "CR of a CR LF line end is dropped";
    GETCM1(in, ISTAT);
    FINDMT(N);
    EXPECT_EQ(N, kLineLength) << "a long record is cut at 250";
    GETCM1(in, ISTAT);
    FINDMT(N);
    // Past the last line the status is 1, the buffer is empty and the position is column 1.
    EXPECT_EQ(ISTAT, 1);
    EXPECT_EQ(N, 0);
    GIVPOS(N);
    EXPECT_EQ(N, 1);
}

TEST(LineAccess, PutStrGetChSetPosAndBackup) {
    int ISTAT = 0, N = 0;
    load("AB");
    EXPECT_EQ(nextChar(), 'A');
    BACKUP();
    EXPECT_EQ(nextChar(), 'A');
    EXPECT_EQ(nextChar(), 'B');
    EXPECT_EQ(nextChar(), '\0');
    // SETPOS clamps its argument: 0 becomes column 1 and 999 becomes kLineLength.
    SETPOS(0);
    GIVPOS(N);
    EXPECT_EQ(N, 1);
    SETPOS(999);
    GIVPOS(N);
    EXPECT_EQ(N, kLineLength);
    PUTSTR(131, "ZZ", ISTAT);
    EXPECT_EQ(ISTAT, 1);
    FINDMT(N);
    EXPECT_EQ(N, 2) << "the buffer is left alone";
    // Loading at column 4 after "AB" leaves column 3 blank, and the load puts the position back at
    // column 1.
    PUTSTR(4, "CD", ISTAT);
    EXPECT_EQ(CMD1.COMAND.trimmed(), "AB CD");
    GIVPOS(N);
    EXPECT_EQ(N, 1);
}

TEST(Strext, ExtractsFieldsTruncatesAndCopiesFixedFields) {
    load("   CONTROL   NODES");
    std::string s;
    int ISLEN = 0, ISTAT = 0, N = 0;
    // Leading blanks are skipped. The field is padded to width 12, while ISLEN counts only its 7
    // characters, and the position stops on the next field.
    STREXT(s, 12, ISLEN, ISTAT);
    EXPECT_EQ(s, "CONTROL     ");
    EXPECT_EQ(ISLEN, 7);
    EXPECT_EQ(ISTAT, 0);
    GIVPOS(N);
    EXPECT_EQ(CMD1.COMAND[N], 'N');

    // Width 3 cuts NODES to NOD with status 2. The next call finds the line ended, so the cut
    // field was consumed whole.
    STREXT(s, 3, ISLEN, ISTAT);
    EXPECT_EQ(s, "NOD");
    EXPECT_EQ(ISTAT, 2);
    EXPECT_EQ(ISLEN, 3);
    STREXT(s, 3, ISLEN, ISTAT);
    EXPECT_EQ(ISTAT, 1);

    load("'Steel' rest");
    STREX1(s, 16, ISLEN, ISTAT = 0, "'");
    EXPECT_EQ(ISLEN, 0) << "the string ends before the delimiter";
    // With only a blank as delimiter, the comma stays in the field. The status passed in as -1
    // comes back unchanged.
    load("ab, c");
    ISTAT = -1;
    ISLEN = 4;
    STREX1(s, 6, ISLEN, ISTAT, " ");
    EXPECT_EQ(s, "ab,   ");
    EXPECT_EQ(ISTAT, -1);
}

struct IntCase {
    const char* line;
    int nsize;
    std::vector<int> values;
    int ngot;
    int istat;
};

TEST(Getint, ReadsListsWithTheCommaRules) {
    // Values start as 99, so every slot that is not filled is shown to become 0. An empty field
    // between blanks reads as 0, adjacent commas count once, and a lone sign reads as 0. Anything
    // past 32 bits gives status 2 and stores nothing.
    const IntCase cases[] = {
        {"12 -7", 3, {12, -7, 0}, 2, 1},       {"4 x", 2, {4, 0}, 1, 2},
        {"1,,3", 3, {1, 3, 0}, 2, 1},          {"1 ,, 3", 3, {1, 0, 3}, 3, 0},
        {"+5,-6", 2, {5, -6}, 2, 0},           {"- 3", 2, {0, 3}, 2, 0},
        {"2147483647", 1, {2147483647}, 1, 0}, {"2147483648 5", 2, {0, 0}, 0, 2},
        {"-99999999999", 1, {0}, 0, 2},        {"", 2, {0, 0}, 0, 1},
    };
    for (const auto& c : cases) {
        load(c.line);
        std::vector<int> v(static_cast<std::size_t>(c.nsize), 99);
        int NGOT = -1, ISTAT = -1;
        GETINT(v, c.nsize, NGOT, ISTAT);
        EXPECT_EQ(v, c.values) << c.line;
        EXPECT_EQ(NGOT, c.ngot) << c.line;
        EXPECT_EQ(ISTAT, c.istat) << c.line;
    }
}

TEST(Getint, StopsBeforeTheOffendingCharacter) {
    load("4 x");
    std::vector<int> v(2);
    int NGOT = 0, ISTAT = 0;
    GETINT(v, 2, NGOT, ISTAT);
    // The character that stopped the read is left unread.
    EXPECT_EQ(nextChar(), 'x');
}

struct RealCase {
    const char* line;
    int nsize;
    std::vector<double> values;
    int ngot;
    int istat;
};

TEST(Getrel, ReadsNumbersExponentsAndEmptyFields) {
    // Exponents may use E, D or q. A lone point is no number. A bare comma is a separator, but a
    // comma between blanks is an empty field. Overflow stores nothing.
    const RealCase cases[] = {
        {"1.5E+3", 1, {1500.0}, 1, 0},
        {"-.25", 1, {-0.25}, 1, 0},
        {"-0.5", 1, {-0.5}, 1, 0},
        {"2D-2", 1, {0.02}, 1, 0},
        {"3q2 1e0", 2, {300.0, 1.0}, 2, 0},
        {"5.", 1, {5.0}, 1, 0},
        {"7", 1, {7.0}, 1, 0},
        {".", 1, {0.0}, 0, 2},
        {"1.5 , 2.5", 3, {1.5, 0.0, 2.5}, 3, 0},
        {"1.5,2.5", 3, {1.5, 2.5, 0.0}, 2, 1},
        {"1.5Ex 2", 2, {1.5, 0.0}, 1, 2},
        {"0.123456789012345678E+008", 1, {12345678.9012345678}, 1, 0},
        // Integers of a real keep every digit.
        {"16777217", 1, {16777217.0}, 1, 0},
        {"1E400 2", 2, {0.0, 0.0}, 0, 2},
        {"1E-400", 1, {0.0}, 1, 0},
        {"1E99999999999", 1, {0.0}, 0, 2},
        // The whole-number part of a real is not bound by the 32 bits of an integer item.
        {"99999999999.5", 1, {99999999999.5}, 1, 0},
        {"200000000000.0 -200000000000", 2, {2e11, -2e11}, 2, 0},
        {"-12345678901234567890.25E-10", 1, {-1234567890.123456789025}, 1, 0},
        {"0.5 'Steel'", 2, {0.5, 0.0}, 1, 2},
    };
    for (const auto& c : cases) {
        load(c.line);
        std::vector<double> v(static_cast<std::size_t>(c.nsize), 99.0);
        int NGOT = -1, ISTAT = -1;
        GETREL(v, c.nsize, NGOT, ISTAT);
        ASSERT_EQ(v.size(), c.values.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            EXPECT_DOUBLE_EQ(v[i], c.values[i]) << c.line << " item " << i + 1;
        EXPECT_EQ(NGOT, c.ngot) << c.line;
        EXPECT_EQ(ISTAT, c.istat) << c.line;
    }
}

TEST(Getrel, LeavesTheNameAfterTheNumbersToBeRead) {
    load("1 2.1E11 0.3 'Steel'");
    std::vector<int> n(1);
    std::vector<double> v(2);
    int NGOT = 0, ISTAT = 0;
    GETINT(n, 1, NGOT, ISTAT);
    GETREL(v, 2, NGOT, ISTAT);
    EXPECT_EQ(NGOT, 2);
    EXPECT_DOUBLE_EQ(v[0], 2.1e11);
    char CHR = 0;
    // GETREL stops before the quoted name, so the quote is the next non-blank character.
    SKPSPC(CHR, ISTAT);
    EXPECT_EQ(CHR, '\'');
}

TEST(BuildingBlocks, SignDigitAndDelimiter) {
    int ISIGN = 0, ISTAT = 0, IDIG = 0;
    char CHR = 0;
    load("-+x");
    // SGNEXT gives -1 for minus, 1 for plus and 0 for anything else.
    SGNEXT(ISIGN, CHR, ISTAT);
    EXPECT_EQ(ISIGN, -1);
    SGNEXT(ISIGN, CHR, ISTAT);
    EXPECT_EQ(ISIGN, 1);
    SGNEXT(ISIGN, CHR, ISTAT);
    EXPECT_EQ(ISIGN, 0);
    EXPECT_EQ(nextChar(), 'x') << "a character that is no sign is pushed back";

    load("7,");
    DIGEXT(IDIG, CHR, ISTAT);
    EXPECT_EQ(IDIG, 7);
    EXPECT_EQ(ISTAT, 0);
    // DIGEXT consumes the comma and hands it back in CHR with status 2, and DLMTST classifies it
    // as -2. The next DIGEXT then meets the end of the line.
    DIGEXT(IDIG, CHR, ISTAT);
    EXPECT_EQ(ISTAT, 2);
    DLMTST(CHR, ISTAT);
    EXPECT_EQ(ISTAT, -2);
    DIGEXT(IDIG, CHR, ISTAT);
    EXPECT_EQ(ISTAT, 1);
    DLMTST(CHR, ISTAT);
    EXPECT_EQ(ISTAT, 1);
}

TEST(BuildingBlocks, Intex1WithoutSkipFailsOnLeadingSpace) {
    load(" 12");
    int INTGR = 5, NDIG = 0, ISIGN = 0, ISTAT = -1;
    char CHR = 0;
    // Without a blank skip, the leading blank ends the number at once: 0, with no digits and
    // status 0. The blank is consumed, so the second call reads 12.
    INTEX1(INTGR, CHR, NDIG, ISIGN, ISTAT);
    EXPECT_EQ(INTGR, 0);
    EXPECT_EQ(NDIG, 0);
    EXPECT_EQ(ISTAT, 0) << "a delimiter alone reads as 0";
    ISTAT = 0;
    INTEX1(INTGR, CHR, NDIG, ISIGN, ISTAT);
    EXPECT_EQ(INTGR, 12);
    EXPECT_EQ(NDIG, 2);
}

} // namespace
