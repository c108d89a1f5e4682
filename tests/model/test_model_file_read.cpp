// Reading model files: sections, keywords, comments, names, the log blocks, the console
// messages and the failures that must leave the caller informed.
#include <functional>

#include "common/errors.h"
#include "model/scanner.h"
#include "model_file_fixture.h"

namespace {

using namespace strakel::model;

// One table case: what names it in SCOPED_TRACE, text is the model file read through readText, and
// check holds the expectations tested against the store after the read.
struct ReadCase {
    const char* what;
    const char* text;
    std::function<void()> check;
};

TEST_F(ModelFileTest, SectionsKeywordsAndCommentsReadAsTheFileSays) {
    const ReadCase cases[] = {
        {"only nodes", "NODES\n1 0 0\n2 1.0 2.0\n",
         [] {
             // With no CONTROL section, the problem type 1 set in the fixture is kept, and with it
             // plane stress. The reset also leaves two default coordinate systems, the second
             // named Global R,theta.
             EXPECT_EQ(DATA2.NCONT(TOTNOD), 2);
             EXPECT_EQ(DATA2.NCONT(TOTELS), 0);
             EXPECT_EQ(DATA1.IPROB_TYPE, 1);
             EXPECT_EQ(DATA1.IPLANE_STRESS, 1);
             EXPECT_EQ(DATA4.NCOORD, 2);
             EXPECT_EQ(DATA3.COOR_NAME(2).trimmed(), "Global R,theta");
         }},
        {"keywords in any case, cut short or followed by text; comments anywhere",
         "! a comment before\nnod extra words\n$ comment\n1,1.5,2.5,3.5\n"
         "elem\n\n  ! indented comment\n1 2 1 1 1 1 1\nNODESX 9 9\n",
         [] {
             EXPECT_EQ(DATA2.NCONT(TOTNOD), 1);
             // Commas separate fields like blanks, and a fourth value on a node row is its z
             // coordinate.
             EXPECT_DOUBLE_EQ(DATA1.COORD(1, 3), 3.5);
             EXPECT_EQ(DATA2.NCONT(TOTELS), 1);
             EXPECT_EQ(DATA1.ELDAT(1, 1), 2);
         }},
        {"a node needs X and Y; skipped rows are cleared", "NODES\n5 1.0\n-5 1.0 2.0\n",
         [] {
             // The row 5 1.0 has no Y and is skipped. The row -5 fills node 5, and the count
             // follows the highest node number, 5. Rows 1 to 4 were never given and read as zero.
             // The element row given 77 before the read is cleared too.
             EXPECT_EQ(DATA2.NCONT(TOTNOD), 5);
             EXPECT_DOUBLE_EQ(DATA1.COORD(5, 2), 2.0);
             EXPECT_DOUBLE_EQ(DATA1.COORD(3, 1), 0.0);
             EXPECT_EQ(DATA1.ELDAT(1, 1), 0);
         }},
        {"restraints append, a second COORDSYS replaces the first",
         "RESTRAINTS\n1 1 0\n-2 2 0.5\nCOORDSYS\n1 0 0 0 A\n1 0 0 0 B\n1 0 0 0 C\n"
         "RESTRAINTS\n3 1 1\nCOORDSYS\n1 0 0 0 Global X,Y\n2 0 0 0 Global R,theta\n"
         "1 45 1 2\n",
         [] {
             // The two RESTRAINTS sections add up to 2 + 1 = 3 rows. The row -2 is stored under
             // node 2.
             EXPECT_EQ(DATA2.NCONT(TOTCON), 3);
             EXPECT_EQ(DATA1.NDCN(2, 1), 2);
             EXPECT_DOUBLE_EQ(DATA1.CNVL(2), 0.5);
             EXPECT_EQ(DATA1.NDCN(3, 1), 3);
             // The second COORDSYS replaces the first. Its third row has no name and gets the
             // 16-character default System  3, with rotation 45 and origin y 2.
             EXPECT_EQ(DATA4.NCOORD, 3);
             EXPECT_EQ(DATA3.COOR_NAME(3).str(), "System  3       ");
             EXPECT_DOUBLE_EQ(DATA4.ROT_COORD(3), 45.0);
             EXPECT_DOUBLE_EQ(DATA4.XYZ_ORIGIN(2, 3), 2.0);
         }},
        {"names of materials and properties",
         "MATERIAL\n1 2.1E11 0.3 '  Steel'\n2 1 0.2\n3 1 0.1 'A name longer than sixteen'\n"
         "ELPROPERTIES\n2 0.5 0.25 'Thin'\n",
         [] {
             // Names keep at most 16 characters, so the 26-character one is cut. A row without a
             // name leaves it blank, and a property row with two values leaves the third at 0.
             EXPECT_EQ(DATA2.NCONT(TOTMAT), 3);
             EXPECT_EQ(DATA3.MAT_NAME(1).trimmed(), "Steel");
             EXPECT_TRUE(DATA3.MAT_NAME(2).blank());
             EXPECT_EQ(DATA3.MAT_NAME(3).str(), "A name longer th");
             EXPECT_EQ(DATA2.NCONT(TOTSIZ), 2);
             EXPECT_DOUBLE_EQ(DATA1.SIZE(2, 2), 0.25);
             EXPECT_DOUBLE_EQ(DATA1.SIZE(2, 3), 0.0);
             EXPECT_EQ(DATA3.PHY_NAME(2).trimmed(), "Thin");
         }},
        {"a first field longer than 12 characters is cut to 12 and then compared",
         "MATERIAL\n1 1 0.3\nELPROPERTIESXYZ and more\n1 2.5 'Plate'\n"
         "elpropertiesabc\n2 3.5\nNODESWITHLONGNAME\n5 0 0\n",
         [] {
             EXPECT_EQ(DATA2.NCONT(TOTMAT), 1);
             EXPECT_DOUBLE_EQ(DATA1.SIZE(1, 1), 2.5);
             EXPECT_DOUBLE_EQ(DATA1.SIZE(2, 1), 3.5);
             EXPECT_EQ(DATA3.PHY_NAME(1).trimmed(), "Plate");
             // "NODESWITHLON" is no keyword, so the line after it is still a property.
             EXPECT_EQ(DATA2.NCONT(TOTNOD), 0);
             // Property number 5 sets the property count to 5, even though rows 3 and 4 were never
             // given.
             EXPECT_EQ(DATA2.NCONT(TOTSIZ), 5);
         }},
        {"problem type 0 clamps to plane stress", "CONTROL\nT\n2 2 0\n",
         [] { EXPECT_EQ(DATA1.IPLANE_STRESS, 1); }},
        {"problem type 7 clamps to axisymmetry", "CONTROL\nT\n\n2 2 7\n",
         [] {
             // The blank line after the title is skipped before the control numbers are read. Type
             // 7 becomes 3, which switches on axisymmetry with two freedoms per node.
             EXPECT_EQ(DATA1.IPROB_TYPE, 3);
             EXPECT_EQ(DATA1.IAXISYMMETRIC, 1);
             EXPECT_EQ(DATA2.NCONT(DOFNOD), 2);
         }},
        {"PRINT lines are ignored and RETURN ends reading",
         "NODES\n1 0 0\nPRINT\n2 0 0\nNODES\n3 0 0\nRETURN\n4 0 0\n",
         [] { EXPECT_EQ(DATA2.NCONT(TOTNOD), 3); }},
        {"a node defined twice and an element redefined with fewer nodes",
         "NODES\n1 0 0\n1 4 5\nELEMENTS\n1 4 1 1 1 2 3 4 5 6 7 8\n1 1 2 2 9 9\n",
         [] {
             // A node given twice keeps its later row. The shorter redefinition of element 1
             // clears the columns left over from its earlier 8-node row, so column 6 is 0.
             EXPECT_DOUBLE_EQ(DATA1.COORD(1, 1), 4.0);
             EXPECT_EQ(DATA1.ELDAT(1, 1), 1);
             EXPECT_EQ(DATA1.ELDAT(1, 5), 9);
             EXPECT_EQ(DATA1.ELDAT(1, 6), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Leave an earlier model behind so stale rows would show.
        DATA1.ELDAT(1, 1) = 77;
        // READ_FILE returns 1 for a file it read to the end.
        ASSERT_EQ(readText(c.text), 1);
        c.check();
    }
}

TEST_F(ModelFileTest, LogBlocksReportItemsBeyondTheTables) {
    // Each kind of row has its own limit: 10000 nodes and elements, 20 materials, 100 properties
    // and loads, and 50 coordinate systems. A row past its limit, or numbered 0, is dropped, and a
    // block is written to the log. That leaves elements, materials and properties empty, and loads
    // and systems at their limits.
    std::string text = "NODES\n10001 1 1\n0 2 2\n3 1 1\nELEMENTS\n10001 2 1 1 1 2 3\n"
                       "MATERIAL\n21 1 1\n0 1 1\nELPROPERTIES\n101 1\nLOADING\n";
    for (int k = 1; k <= 101; ++k)
        text += "1 1 1\n";
    text += "COORDSYS\n";
    for (int k = 1; k <= 51; ++k)
        text += "1 0 0 0\n";
    ASSERT_EQ(readText(text), 1);
    EXPECT_EQ(DATA2.NCONT(TOTNOD), 3);
    EXPECT_EQ(DATA2.NCONT(TOTELS), 0);
    EXPECT_EQ(DATA2.NCONT(TOTMAT), 0);
    EXPECT_EQ(DATA2.NCONT(TOTSIZ), 0);
    EXPECT_EQ(DATA2.NCONT(TOTLOD), 100);
    EXPECT_EQ(DATA4.NCOORD, 50);
    const std::string log = this->log();
    const char* blocks[] = {
        "\n   SUBROUTINE  INNODE\n\n Node Number exceeds size of coordinates array\n"
        " Node Number, NODENO     =  10001\n Array dimension, ICOORD =  10000\n\n",
        "\n   SUBROUTINE  INNODE\n\n Node Number must be 1 or more\n"
        " Node Number, NODENO     =      0\n\n",
        "\n   SUBROUTINE  INELEM\n\n Element Number exceeds size of element array\n"
        "  Element Number, ELENO =  10001\n  Array dimension, IELDAT =  10000\n\n\n",
        "\n  SUBROUTINE INMATL, ERROR MESSAGE \n THE NUMBER OF MATERIAL, TOTMAT =     21 EXCEEDS \n"
        " THE SIZE OF THE MATERIAL ARRAY, INDLD =     20\n TO REMEDY EITHER\n"
        " INCREASE INDLD - MAIN PROGRAM PARAMETER SECTION, OR\n REDUCE NUMBER OF MATERIALS\n\n\n",
        "\n  SUBROUTINE INMATL, ERROR MESSAGE \n"
        " THE MATERIAL NUMBER MUST BE 1 OR MORE, NUMBER =      0\n\n\n",
        "\n  SUBROUTINE INEPRP, ERROR MESSAGE \n THE NUMBER OF SIZE, TOTSIZ =    101 EXCEEDS \n"
        " THE SIZE OF THE SIZE ARRAY, ISIZE =    100\n TO REMEDY EITHER\n"
        " INCREASE ISIZE - MAIN PROGRAM PARAMETER SECTION, OR\n REDUCE NUMBER OF SIZES\n\n\n",
        "\n  SUBROUTINE INPUT, ERROR MESSAGE \n THE NUMBER OF LOADS, TOTLOD =    100 EXCEEDS \n"
        " THE SIZE OF THE LOADS ARRAY, INDLD =    100\n TO REMEDY EITHER\n"
        " INCREASE INDLD - MAIN PROGRAM PARAMETER SECTION, OR\n REDUCE NUMBER OF LOADS\n\n\n",
        "\n  SUBROUTINE INCOORS, ERROR MESSAGE \n"
        " THE NUMBER OF COORDINATE SYSTEMS, NCOORD =     51 EXCEEDS \n"
        " THE SIZE OF THE COORDINATE SYSTEM ARRAY, ICOORD =     50\n"
        " TO REMEDY, REDUCE NUMBER OF COORDINATE SYSTEMS\n\n\n",
    };
    // Each block is searched for anywhere in the log, so neither their order nor any other log
    // text matters.
    for (const char* block : blocks)
        EXPECT_NE(log.find(block), std::string::npos) << block;
}

TEST_F(ModelFileTest, FullRestraintTableIsReportedOnce) {
    std::string text = "RESTRAINTS\n";
    for (int k = 1; k <= kMaxRestraints + 1; ++k)
        text += "1 1 0\n";
    ASSERT_EQ(readText(text), 1);
    EXPECT_EQ(DATA2.NCONT(TOTCON), kMaxRestraints);
    // The whole log is one block for one extra restraint row, and TOTCON stays at the table size.
    EXPECT_EQ(log(), "\n  SUBROUTINE INPUT, ERROR MESSAGE \n"
                     " THE NUMBER OF CONSTRAINTS, TOTCON =  10000 EXCEEDS \n"
                     " THE SIZE OF THE CONSTRAINT ARRAY, INDCN =  10000\n TO REMEDY EITHER\n"
                     " INCREASE INDCN - MAIN PROGRAM PARAMETER SECTION, OR\n"
                     " REDUCE NUMBER OF CONSTRAINTS \n\n\n");
}

TEST_F(ModelFileTest, ElementErrorsGoToTheConsoleWithTheFileLineNumber) {
    ASSERT_EQ(readText("CONTROL\nTitle\n\n2 2 1\nELEMENTS\n1 2 1\n7 6 1 1 1 2 3\n"
                       "8 4 1 1 1 2 3\n2 3 1 1 1 2 3 4\n"),
              1);
    EXPECT_EQ(console.str(), " Error in element definition at line           6\n"
                             " Invalid element type, element number           7\n"
                             " Error insufficient nodes at line           8\n");
    EXPECT_EQ(DATA2.NCONT(TOTELS), 2);
    EXPECT_EQ(DATA1.ELDAT(1, 1), 0) << "element 1 was never stored";
}

TEST_F(ModelFileTest, ControlCutShortStopsTheReadNotTheProgram) {
    std::string message;
    // The file ends after the title, before the control numbers. The read returns 0 with the
    // message, yet the nodes stay in the store and the extents and default coordinate systems are
    // still set from them.
    EXPECT_EQ(readText("NODES\n1 0 0\n2 3 4\nCONTROL\nA Title\n\n", &message), 0);
    EXPECT_EQ(message, "End of file detected in CONTROL section");
    EXPECT_EQ(DATA2.NCONT(TOTNOD), 2) << "the store keeps what was read";
    EXPECT_EQ(EXTENT.XMAX, 3.0f);
    EXPECT_EQ(DATA4.NCOORD, 2);
    EXPECT_NE(log().find(" End of file detected in CONTROL section\n"), std::string::npos);
}

// Each blank line is counted in NLINE, and running out of input raises CommandStop instead of
// returning.
TEST_F(ModelFileTest, InpconThrowsCommandStopAtEndOfFile) {
    std::istringstream in("\n\n");
    std::ostringstream log;
    int NLINE = 0;
    EXPECT_THROW(INPCON(in, NLINE, log), strakel::CommandStop);
    EXPECT_EQ(NLINE, 2);
}

// A file that cannot be opened makes READ_FILE return 0 with a message. The nodes already read and
// the IVALID flag stay as they were. A folder given as the path fails the same way.
TEST_F(ModelFileTest, FileThatCannotBeOpenedLeavesTheModelUntouched) {
    ASSERT_EQ(readText("NODES\n1 0 0\n2 1 1\n"), 1);
    strakel::model::ANALYSIS.IVALID = 1;
    FILES.STORE_FILE = path("missing.fei");
    std::string message;
    EXPECT_EQ(READ_FILE(&message), 0);
    EXPECT_EQ(message, "Cannot open the model file " + path("missing.fei"));
    EXPECT_EQ(DATA2.NCONT(TOTNOD), 2);
    EXPECT_EQ(ANALYSIS.IVALID, 1);
    FILES.STORE_FILE = dir.string();
    EXPECT_EQ(READ_FILE(), 0) << "a folder is no model file";
    EXPECT_EQ(DATA2.NCONT(TOTNOD), 2);
}

TEST_F(ModelFileTest, ReadResetsTheStoreAndDrawsOnlyAModelWithNodes) {
    // The counter is static so the capture-free lambda can reach it, and it is set to zero again
    // on each run.
    static int draws = 0;
    draws = 0;
    drawReadModel = [] { ++draws; };
    ANALYSIS.IVALID = 1;
    FILES.LIST_FILE = "old.lis";
    DATA1.DISP(1) = 5.0;
    // A successful read clears the analysis flag, the list file name and the displacements. It
    // keeps the file name, and it does not draw a model that has no nodes.
    ASSERT_EQ(readText("MATERIAL\n1 1 0.3\n"), 1);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(ANALYSIS.IVALID, 0);
    EXPECT_TRUE(FILES.LIST_FILE.blank());
    EXPECT_EQ(FILES.STORE_FILE.trimmed(), path("in.fei"));
    EXPECT_EQ(DATA1.DISP(1), 0.0);
    // With nodes, the model is drawn once, and the extents take the smallest and largest x, y and
    // z of the coordinates.
    ASSERT_EQ(readText("NODES\n1 -1 2 3\n2 4 -5 6\n"), 1);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(EXTENT.XMIN, -1.0f);
    EXPECT_EQ(EXTENT.YMIN, -5.0f);
    EXPECT_EQ(EXTENT.zMax, 6.0f);
}

TEST_F(ModelFileTest, SaveNamesTheFileAndNeverDestroysThePreviousOne) {
    const auto cwd = std::filesystem::current_path();
    // An empty file name saves as Untitled.fei in the current folder, so the test moves into its
    // private folder and back.
    std::filesystem::current_path(dir);
    FILES.STORE_FILE.clear();
    EXPECT_EQ(SAVE_FILE(), 1);
    EXPECT_EQ(FILES.STORE_FILE.trimmed(), "Untitled.fei");
    EXPECT_TRUE(std::filesystem::exists(dir / "Untitled.fei"));
    std::filesystem::current_path(cwd);

    // The .dat extension is replaced by .fei.
    FILES.STORE_FILE = path("model.dat");
    EXPECT_EQ(SAVE_FILE(), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "model.fei"));

    // A target that cannot be replaced keeps what it was and leaves no temporary file.
    std::filesystem::create_directories(dir / "taken.fei" / "inside");
    FILES.STORE_FILE = path("taken.fei");
    std::string message;
    EXPECT_EQ(SAVE_FILE(&message), 0);
    EXPECT_EQ(message, "Cannot write the model file " + path("taken.fei"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.fei" / "inside"));
    FILES.STORE_FILE = path("no/such/folder/model.fei");
    EXPECT_EQ(SAVE_FILE(), 0);
    int files = 0;
    // Counts the files with a .part extension left in the folder after the failed saves.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files += e.path().extension() == ".part";
    EXPECT_EQ(files, 0);
}

} // namespace
