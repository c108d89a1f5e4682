// Reference strings were produced by a Fortran compiler with the same edit descriptors.
#include "common/format.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace fmt = strakel::fmt;

namespace {

struct FieldCase {
    const char* code;
    double value;
    const char* expected;
};

class RealField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(RealField, MatchesFortranOutput) {
    const FieldCase& c = GetParam();
    // The code is wrapped as "(E16.5)" so that layout writes exactly one field for the one value.
    EXPECT_EQ(fmt::layout(std::string("(") + c.code + ")", {c.value}), c.expected)
        << c.code << " of " << c.value;
}

// Cases worth noting: a three-digit exponent drops the E ("-0.10000-119"). E10.4 of -0.5 drops the
// leading zero to fit, while E9.4 cannot fit at all and fills with stars. G uses the F form with
// four trailing blanks unless the rounded magnitude falls below 0.1 or reaches the digit limit, so
// 0.0999 and 99999999.7 switch to E. 2.675 gives 2.67 because its binary value lies just below the
// tie.
INSTANTIATE_TEST_SUITE_P(
    Fortran, RealField,
    ::testing::Values(
        FieldCase{"E16.5", 123.45, "     0.12345E+03"}, FieldCase{"E16.5", 0.0, "     0.00000E+00"},
        FieldCase{"E16.5", -1.0e-120, "    -0.10000-119"},
        FieldCase{"E16.5", 9.999995, "     0.10000E+02"},
        FieldCase{"E13.5", -3.14159e-5, " -0.31416E-04"}, FieldCase{"E10.4", 0.5, "0.5000E+00"},
        FieldCase{"E10.4", -0.5, "-.5000E+00"}, FieldCase{"E9.4", -0.5, "*********"},
        FieldCase{"G15.8", 0.3, " 0.30000000    "}, FieldCase{"G15.8", 2.1e11, " 0.21000000E+12"},
        FieldCase{"G15.8", 0.0, "  0.0000000    "}, FieldCase{"G15.8", -0.3, "-0.30000000    "},
        FieldCase{"G15.8", 99999999.7, " 0.10000000E+09"},
        FieldCase{"G15.8", 12345678.4, "  12345678.    "},
        FieldCase{"G15.8", 0.099999999999, " 0.10000000    "},
        FieldCase{"G15.8", 0.0999, " 0.99900000E-01"},
        FieldCase{"G15.8", -1.0e-20, "-0.10000000E-19"},
        FieldCase{"G12.6", 1.0e200, "0.100000+201"}, FieldCase{"G11.5", 1234.5, " 1234.5    "},
        FieldCase{"G11.5", 123456.0, "0.12346E+06"}, FieldCase{"G18.5", 1.0, "        1.0000    "},
        FieldCase{"F14.6", 0.5, "      0.500000"}, FieldCase{"F14.6", -0.5, "     -0.500000"},
        FieldCase{"F14.6", 1.0e6, "1000000.000000"},
        FieldCase{"F14.6", 999999.9999999, "1000000.000000"},
        FieldCase{"F14.6", -99999.5, " -99999.500000"},
        FieldCase{"F14.6", -100000.0, "-100000.000000"},
        FieldCase{"F14.6", 1.0e7, "**************"}, FieldCase{"F4.2", 0.5, "0.50"},
        FieldCase{"F3.2", 0.5, ".50"}, FieldCase{"F4.2", -0.5, "-.50"},
        FieldCase{"F8.2", -0.001, "   -0.00"}, FieldCase{"F8.2", -0.0, "   -0.00"},
        FieldCase{"F8.2", 2.675, "    2.67"}, FieldCase{"F8.2", 0.125, "    0.12"},
        FieldCase{"F7.0", 2.5, "     2."}));

// -100 needs four characters, so width 3 is all stars.
TEST(IntegerField, RightAlignsAndStarsWhenTooWide) {
    EXPECT_EQ(fmt::I(-1234, 5), "-1234");
    EXPECT_EQ(fmt::I(123456, 5), "*****");
    EXPECT_EQ(fmt::I(0, 5), "    0");
    EXPECT_EQ(fmt::I(-100, 3), "***");
    EXPECT_EQ(fmt::layout("(I5)", {7}), "    7");
}

TEST(SingleFields, AgreeWithTheLayoutInterpreter) {
    EXPECT_EQ(fmt::E(123.45, 16, 5), "     0.12345E+03");
    EXPECT_EQ(fmt::G(0.3, 15, 8), " 0.30000000    ");
    EXPECT_EQ(fmt::F(-0.5, 14, 6), "     -0.500000");
}

// "Inf" fits width 5 and is right-aligned, but NaN cannot fit width 2 and becomes stars. 1e308
// overflows F14.6 the same way.
TEST(NonFiniteValues, NeverCrashAndFillTheField) {
    EXPECT_EQ(fmt::F(std::numeric_limits<double>::infinity(), 5, 2), "  Inf");
    EXPECT_EQ(fmt::E(std::numeric_limits<double>::quiet_NaN(), 2, 1), "**");
    EXPECT_EQ(fmt::F(1.0e308, 14, 6), "**************");
}

// A text shorter than its width is right-aligned, while longer text keeps its leftmost characters.
// Plain A writes the text at its own length, so FixedText<4> keeps its padding.
TEST(TextField, CutsOrRightAlignsAndPlainAKeepsTheText) {
    EXPECT_EQ(fmt::layout("(A4)", {"ab"}), "  ab");
    EXPECT_EQ(fmt::layout("(A2)", {"abcd"}), "ab");
    EXPECT_EQ(fmt::layout("(A,3X,A)", {"[", "]"}), "[   ]");
    EXPECT_EQ(fmt::layout("(A)", {strakel::FixedText<4>("xy")}), "xy  ");
}

// Once the layout runs out while items remain, a new line starts at the last parenthesized group,
// or at the start if there is none. For example, in (I3,2(1X,I2)) the items 4 to 7 fill the group
// twice.
TEST(Layout, RevertsToTheLastGroupWhenItemsRemain) {
    EXPECT_EQ(fmt::layout("(1X,I5,3G15.8)", {1, 1.0, 2.0, 3.0, 2, 4.0}),
              "     1  1.0000000      2.0000000      3.0000000    \n"
              "     2  4.0000000    ");
    EXPECT_EQ(fmt::layout("(I3,2(1X,I2))", {1, 2, 3, 4, 5, 6, 7}), "  1  2  3\n  4  5\n  6  7");
    EXPECT_EQ(fmt::layout("(10I5)", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
              "    1    2    3    4    5    6    7    8    9   10\n   11   12");
}

TEST(Layout, SlashStartsANewLineAndLiteralsStandAsWritten) {
    EXPECT_EQ(fmt::layout("(2I5/1X,F8.2)", {1, 2, 3.5}), "    1    2\n     3.50");
    EXPECT_EQ(fmt::layout("('HEAD',I3)", {5}), "HEAD  5");
    // A doubled quote inside a literal stands for one quote.
    EXPECT_EQ(fmt::layout("(' IT''S',I2)", {5}), " IT'S 5");
    EXPECT_EQ(fmt::layout("(/' A'/)", {}), "\n A\n");
    // A leading and a trailing slash each add an empty line, giving three lines.
    EXPECT_EQ(fmt::layoutLines("(/' A'/)", {}).size(), 3u);
}

TEST(Layout, TrailingBlanksOfXAppearOnlyBeforeMoreText) {
    EXPECT_EQ(fmt::layout("(I3,3X)", {5}), "  5");
    EXPECT_EQ(fmt::layout("(I3,3X,A)", {5, "a"}), "  5   a");
    EXPECT_EQ(fmt::layout("(I3,3X/I2)", {5, 6}), "  5\n 6");
    EXPECT_EQ(fmt::layout("(A,2X)", {"ab"}), "ab");
}

TEST(Layout, StopsAtTheFirstFieldWithoutAnItem) {
    EXPECT_EQ(fmt::layout("(' N=',I3,' X=',F5.1)", {4}), " N=  4 X=");
    EXPECT_EQ(fmt::layout("(' TITLE')", {}), " TITLE");
    // Literals before the first unfilled field are still written, and the outer parentheses may be
    // left out.
    EXPECT_EQ(fmt::layout("1X,I2", {3}), "  3");
}

TEST(Layout, LayoutWithoutFieldsDoesNotLoopOnExtraItems) {
    EXPECT_EQ(fmt::layout("(' X')", {1, 2}), " X");
}

// The cases are an unclosed group, an unknown letter, an unterminated literal, F without a width
// and a missing opening parenthesis.
TEST(Layout, MalformedLayoutsAreRejected) {
    for (const char* bad : {"(I5", "(Q5)", "('abc)", "(F)", "I5)"})
        EXPECT_THROW(fmt::layout(bad, {1}), std::invalid_argument) << bad;
}

} // namespace
