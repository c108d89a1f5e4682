// The reader's problem report: every line it skips or cuts, with its line number, so that the
// batch tool does not analyse a model other than the file describes.
#include <array>
#include <limits>
#include <string>

#include "model/scanner.h"
#include "model_file_fixture.h"

namespace {

using namespace strakel::model;

TEST_F(ModelFileTest, ProblemsNameTheirLines) {
    const std::string blanks(300, ' ');
    const std::string text = "CONTROL\n" + std::string(400, 'T') +
                             "\n2 2 1\n" // 1-3
                             "! " +
                             std::string(400, 'c') +
                             "\n"                                  // 4
                             "NODES\n1 0 0\n2 1 0\n0 5 5\n2 1 1\n" // 5-9
                             "3 1" +
                             blanks +
                             "\n" // 10
                             "4 1 1" +
                             blanks +
                             "7\n"                                      // 11
                             "5 1 1E400\n"                              // 12
                             "ELEMENTS\n1 2 1 1 1 2 3\n1 2 1 1 1 2 3\n" // 13-15
                             "2 2 1 99999999999 1 2 3\n"                // 16
                             "MATERIAL\n1 1 0.3\n1 2 0.3\n"             // 17-19
                             "ELPROPERTIES\n0 1\n1 1\n1 1\n";           // 20-23
    ASSERT_EQ(readText(text), 1);
    const std::vector<std::string> expected = {
        "line 8: node number 0; numbers start at 1",
        "line 9: node 2 is defined twice",
        "line 10: line skipped, a node needs its number and two coordinates: 3 1",
        "line 11: the line is longer than 250 characters; the rest was ignored",
        "line 12: a number too large to read",
        "line 15: element 1 is defined twice",
        "line 16: an element line with fewer than 4 numbers",
        "line 16: a number too large to read",
        "line 19: material 1 is defined twice",
        "line 21: property number 0; numbers start at 1",
        "line 23: property 1 is defined twice",
    };
    EXPECT_EQ(readProblems, expected);
    // The later of two definitions is kept; the cut line keeps what came before column 250,
    // and the line with a number too large is skipped.
    EXPECT_DOUBLE_EQ(DATA1.COORD(2, 2), 1.0);
    EXPECT_DOUBLE_EQ(DATA1.COORD(4, 3), 0.0);
    EXPECT_EQ(DATA2.NCONT(TOTNOD), 4);
    EXPECT_DOUBLE_EQ(DATA1.MATE(1, 1), 2.0);
    const std::string log = this->log();
    EXPECT_NE(log.find("\n NODE NUMBER     2 IS DEFINED TWICE; THE LATER LINE IS KEPT\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(" LINE    11 IS LONGER THAN 250 CHARACTERS; THE REST IS IGNORED\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(" LINE    12 HOLDS A NUMBER TOO LARGE TO READ\n"), std::string::npos) << log;
}

TEST_F(ModelFileTest, CleanFileAndEachNewReadStartWithoutProblems) {
    ASSERT_EQ(readText("NODES\n1 0 0\n1 0 0\n"), 1);
    EXPECT_EQ(readProblems.size(), 1u);
    ASSERT_EQ(readText("NODES\n1 0 0\n2 1 0\n"), 1);
    EXPECT_TRUE(readProblems.empty());
    EXPECT_EQ(log(), "");
}

TEST_F(ModelFileTest, ScannerTellsWhatTheLineLost) {
    std::istringstream in(std::string(260, ' ') + "\n" + std::string(250, '1') + "x\n1 2\n");
    int ISTAT = 0;
    GETCM1(in, ISTAT);
    EXPECT_FALSE(scanLoss.lineCut) << "blanks past column 250 lose nothing";
    GETCM1(in, ISTAT);
    EXPECT_TRUE(scanLoss.lineCut);
    std::array<int, 1> n{};
    int NGOT = 0;
    GETINT(n, 1, NGOT, ISTAT);
    EXPECT_EQ(ISTAT, 2);
    EXPECT_TRUE(scanLoss.numberTooLarge);
    GETCM1(in, ISTAT);
    EXPECT_FALSE(scanLoss.lineCut);
    EXPECT_FALSE(scanLoss.numberTooLarge);
    PUTSTR(1, "1E999", ISTAT);
    std::array<double, 1> r{};
    GETREL(r, 1, NGOT, ISTAT);
    EXPECT_EQ(NGOT, 0);
    EXPECT_TRUE(scanLoss.numberTooLarge);
    PUTSTR(1, "1E-999 2", ISTAT);
    EXPECT_FALSE(scanLoss.numberTooLarge);
    GETREL(r, 1, NGOT, ISTAT);
    EXPECT_EQ(NGOT, 1);
    EXPECT_FALSE(scanLoss.numberTooLarge) << "a number too small reads as 0";
}

// The writer gives the largest reals in the form 0.179769313486231E+309, whose power of ten
// alone is beyond the reals, and never rounds them past the end of the range; they read back,
// and so does the name after them.
TEST_F(ModelFileTest, LargestRealsSaveAndReadBack) {
    const double big = std::numeric_limits<double>::max();
    ASSERT_EQ(readText("NODES\n1 0 0\nMATERIAL\n1 1 0.3 'Steel'\nELPROPERTIES\n1 1 'Plate'\n"), 1);
    DATA1.MATE(1, 1) = -big;
    DATA1.SIZE(1, 2) = big;
    DATA1.SIZE(1, 3) = 1e-300;
    FILES.STORE_FILE = path("big.fei");
    ASSERT_EQ(SAVE_FILE(), 1);
    ASSERT_EQ(READ_FILE(), 1);
    EXPECT_TRUE(readProblems.empty());
    EXPECT_NEAR(DATA1.MATE(1, 1) / -big, 1.0, 1e-14);
    EXPECT_NEAR(DATA1.SIZE(1, 2) / big, 1.0, 1e-14);
    EXPECT_NEAR(DATA1.SIZE(1, 3) / 1e-300, 1.0, 1e-14);
    EXPECT_EQ(DATA3.MAT_NAME(1).trimmed(), "Steel");
    EXPECT_EQ(DATA3.PHY_NAME(1).trimmed(), "Plate");

    std::array<double, 3> r{};
    int NGOT = 0, ISTAT = 0;
    PUTSTR(1, "0.179769313486231E+309 0.179769313486232E+309", ISTAT);
    GETREL(r, 2, NGOT, ISTAT);
    EXPECT_EQ(NGOT, 1);
    EXPECT_NEAR(r[0], 1.79769313486231e308, 1e294);
    EXPECT_EQ(ISTAT, 2) << "rounded up, the largest real is beyond the range";
}

// Control characters in names become blanks, so a name ending in a carriage return keeps its
// length through a save instead of losing it to the line end.
TEST_F(ModelFileTest, NamesHoldNoControlCharacters) {
    ASSERT_EQ(
        readText("MATERIAL\n1 1 0.3 'St\teel'\nCOORDSYS\n1 0 0 0 Tilted\tsystem\r\r\r\r\r\n"), 1);
    EXPECT_EQ(DATA3.MAT_NAME(1).trimmed(), "St eel");
    EXPECT_EQ(DATA3.COOR_NAME(1).str(), "Tilted system   ");
    ASSERT_EQ(readText("ELPROPERTIES\n1 1 '\r   0.5 '\n"), 1);
    EXPECT_EQ(DATA3.PHY_NAME(1).str(), "0.5             ") << "as it reads back after a save";
}

} // namespace
