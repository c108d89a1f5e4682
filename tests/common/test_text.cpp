/*
 * Checks the blank-padded text helpers on std::string and on FixedText buffers: length up to the
 * last non-blank, upper-casing within a length, squeezing out blanks while keeping the width, and
 * replacing or adding a file extension.
 */
#include "common/text.h"

#include <gtest/gtest.h>

namespace {

using strakel::FixedText;

TEST(Lenget, CountsToTheLastNonSpaceAndTabsAreNotBlank) {
    EXPECT_EQ(strakel::LENGET("abc   "), 3);
    EXPECT_EQ(strakel::LENGET("      "), 0);
    EXPECT_EQ(strakel::LENGET(""), 0);
    // Tabs count as text: "\t\t  " gives 2, for the two tabs.
    EXPECT_EQ(strakel::LENGET("\t\t  "), 2);
    // The count looks only at the first 4 characters, "abc ", so the result is 3.
    EXPECT_EQ(strakel::LENGET("abc def", 4), 3);
    EXPECT_EQ(strakel::LENGET("ab", 10), 2);
}

TEST(Touppr, UpperCasesOnlyLettersWithinTheLength) {
    std::string out;
    strakel::TOUPPR("Nodes-1", out, 7);
    EXPECT_EQ(out, "NODES-1");
    strakel::TOUPPR("abcdef", out, 3);
    EXPECT_EQ(out, "ABCdef");
    FixedText<4> fixed;
    // The result fills all four places of the buffer, with a blank after "XYZ".
    strakel::TOUPPR("xyz", fixed, 3);
    EXPECT_EQ(fixed.str(), "XYZ ");
}

TEST(Nospace, MovesCharactersLeftAndKeepsTheLength) {
    std::string s = " 1 2. 5 ";
    strakel::NOSPACE(s);
    EXPECT_EQ(s, "12.5    ");
    FixedText<6> f(" - 3");
    strakel::NOSPACE(f);
    EXPECT_EQ(f.str(), "-3    ");
}

struct ExtensionCase {
    const char* name;
    int iwhen;
    const char* expected;
};

TEST(DefaultExtension, ReplacesOrAddsTheExtension) {
    // With IWHEN 0 the extension is replaced from the first dot of the last name part ("a.b.c"
    // gives "a.fei"). With IWHEN 1 it is only added when there is none.
    const ExtensionCase cases[] = {
        {"model", 0, "model.fei"},
        {"model.dat", 0, "model.fei"},
        {"a.b.c", 0, "a.fei"},
        {"model.dat", 1, "model.dat"},
        {"model", 1, "model.fei"},
        {"[dir.x]model", 0, "[dir.x]model.fei"},
        // A dot in a folder name is not an extension.
        {"/home/jo/proj.2024/beam", 0, "/home/jo/proj.2024/beam.fei"},
        {"/home/jo/proj.2024/beam.dat", 0, "/home/jo/proj.2024/beam.fei"},
    };
    for (const auto& c : cases) {
        std::string name = c.name;
        strakel::DEFAULT_EXTENSION(name, "fei", c.iwhen);
        EXPECT_EQ(name, c.expected) << c.name << " with IWHEN " << c.iwhen;
        FixedText<40> fixed(c.name);
        strakel::DEFAULT_EXTENSION(fixed, "fei", c.iwhen);
        EXPECT_EQ(fixed.trimmed(), c.expected);
    }
}

TEST(DefaultExtension, PaddedNameKeepsItsLength) {
    std::string name = "plate     ";
    // The extension takes the place of trailing blanks, so the length stays 10.
    strakel::DEFAULT_EXTENSION(name, "lis", 0);
    EXPECT_EQ(name, "plate.lis ");
}

} // namespace
