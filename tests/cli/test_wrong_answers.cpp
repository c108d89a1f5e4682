// Models built to give a wrong answer without a word: soft parts in any units, impossible
// materials, unreadable lines and folded elements. Through the batch tool, each must end right
// to its printed digits, with a warning on stderr, or refused naming the place.
#include "cli_harness.h"

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using strakel::clitest::CliRun;
using strakel::clitest::slurp;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string number(double v) {
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

// Node -> (dx, dy) of a listing's displacement block.
std::map<int, std::pair<double, double>> displacements(const std::string& listing) {
    std::map<int, std::pair<double, double>> result;
    const std::size_t start = listing.find("  Displacement Solution");
    const std::size_t end = listing.find("  Forces and Reactions");
    if (start == std::string::npos || end == std::string::npos) return result;
    std::istringstream in(listing.substr(start, end - start));
    std::string line;
    for (int skip = 0; skip < 4; ++skip)
        std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream row(line);
        int node = 0;
        double dx = 0, dy = 0;
        if (row >> node >> dx >> dy) result[node] = {dx, dy};
    }
    return result;
}

class WrongAnswers : public ::testing::Test {
  protected:
    strakel::clitest::CliFolder folder{"wrong_answers"};
    const fs::path& dir = folder.dir;

    CliRun run(const std::string& command, const std::string& text,
               const std::string& extra = "") const {
        std::ofstream(dir / "model.fei") << text;
        return folder.run(command + " model.fei" + extra);
    }
    std::string listing() const { return slurp(dir / "model.lis"); }
};

// A steel rod from node 1 to 2 and an unloaded soft rod from 2 to 3, all along x, scaled: E
// and the load times SCALE leave every displacement as it is.
std::string rodChain(double scale, double softE = 1e-6) {
    return "CONTROL\nrods\n2 2 1\nNODES\n1 0 0 0\n2 1 0 0\n3 2 0 0\nMATERIAL\n1 " +
           number(2.1e11 * scale) + " 0.3 'steel'\n2 " + number(softE * scale) +
           " 0.3 'soft'\nELPROPERTIES\n1 1e-4 0 0 0 0 0 'A'\nELEMENTS\n1 1 1 1 1 2\n"
           "2 1 2 1 2 3\nRESTRAINTS\n1 1 0\n1 2 0\nLOADING\n2 1 " +
           number(1000.0 * scale) + "\n";
}

TEST_F(WrongAnswers, SoftRodFollowsItsSteelNeighbourInAnyUnits) {
    // F L / (E A) at node 2; the unloaded soft rod carries no force, so node 3 moves alike.
    const double expected = 1000.0 * 1.0 / (2.1e11 * 1e-4);
    for (double scale : {1e-12, 1e-6, 1.0, 1e6, 1e11}) {
        SCOPED_TRACE(scale);
        const CliRun r = run("analyse", rodChain(scale));
        ASSERT_EQ(r.status, 0) << r.err;
        const auto u = displacements(listing());
        ASSERT_EQ(u.size(), 3u);
        EXPECT_NEAR(u.at(2).first, expected, expected * 1e-5);
        EXPECT_NEAR(u.at(3).first, expected, expected * 1e-5);
        // No rod stiffens y at nodes 2 and 3: held by the unit spring, and said once.
        EXPECT_TRUE(has(r.err, "note: 2 freedoms that no rod stiffens across its axis are held "
                               "by a unit spring (node 2 Y, node 3 Y)"))
            << r.err;
        EXPECT_TRUE(has(listing(), " Note: 2 freedoms that no rod stiffens across its axis"));
    }
}

// Two steel squares clamped on the left, and a flap of contrast 1e14 on their right edge,
// loaded at its free corners; the plate is rigid beside the flap, so the flap moves as it
// does clamped alone.
std::string flap(double scale, bool plate) {
    const double steel = 2.1e11 * scale, soft = steel * 1e-14, load = -1e-3 * soft;
    std::string text = "CONTROL\nflap\n2 2 1\nNODES\n1 0 0 0\n2 1 0 0\n3 2 0 0\n4 0 1 0\n"
                       "5 1 1 0\n6 2 1 0\n7 3 0 0\n8 3 1 0\nMATERIAL\n1 " +
                       number(steel) + " 0.3 'steel'\n2 " + number(soft) +
                       " 0.3 'flap'\nELPROPERTIES\n1 1 0 0 0 0 0 't'\nELEMENTS\n";
    if (plate) text += "1 3 1 1 1 2 5 4\n2 3 1 1 2 3 6 5\n";
    text += std::string(plate ? "3" : "1") + " 3 2 1 3 7 8 6\nRESTRAINTS\n";
    for (int n : plate ? std::vector<int>{1, 4} : std::vector<int>{3, 6})
        text += std::to_string(n) + " 1 0\n" + std::to_string(n) + " 2 0\n";
    if (!plate) text += "1 1 0\n1 2 0\n2 1 0\n2 2 0\n4 1 0\n4 2 0\n5 1 0\n5 2 0\n";
    text += "LOADING\n7 2 " + number(load) + "\n8 2 " + number(load) + "\n";
    return text;
}

TEST_F(WrongAnswers, SoftFlapOnSteelMovesAsTheFlapClampedAlone) {
    for (double scale : {1e-12, 1e-6, 1.0, 1e6, 1e11}) {
        SCOPED_TRACE(scale);
        ASSERT_EQ(run("analyse", flap(scale, false)).status, 0);
        const auto alone = displacements(listing());
        const CliRun r = run("analyse", flap(scale, true));
        ASSERT_EQ(r.status, 0) << r.err;
        const auto joined = displacements(listing());
        for (int n : {7, 8}) {
            SCOPED_TRACE(n);
            ASSERT_NE(alone.at(n).second, 0.0);
            EXPECT_NEAR(joined.at(n).second, alone.at(n).second,
                        std::fabs(alone.at(n).second) * 1e-5);
            EXPECT_NEAR(joined.at(n).first, alone.at(n).first,
                        std::fabs(alone.at(n).second) * 1e-5);
        }
    }
}

TEST_F(WrongAnswers, ElementsWithoutAnyStiffnessAreAMechanism) {
    // Modulus and thickness are each positive, yet their product underflows to no stiffness.
    const CliRun r = run("analyse", "CONTROL\nnone\n2 2 1\nNODES\n1 0 0 0\n2 1 0 0\n3 1 1 0\n"
                                    "4 0 1 0\nMATERIAL\n1 1e-300 0.3 'm'\nELPROPERTIES\n"
                                    "1 1e-300 0 0 0 0 0 't'\nELEMENTS\n1 3 1 1 1 2 3 4\n"
                                    "RESTRAINTS\n1 1 0\n1 2 0\n4 1 0\n4 2 0\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.err, "The elements at node 2, direction X and 3 other freedoms give no "
                           "stiffness (a zero modulus, thickness or area)"))
        << r.err;
}

struct MaterialCase {
    const char* name;
    const char* problem; // the CONTROL line's problem type
    const char* material;
    const char* property;
    const char* refusal; // empty when the model is sound
};

// One quadrilateral (element 1) and one rod (element 2) sharing material 1 or 2 and
// property 1 or 2.
std::string twoElements(const MaterialCase& c) {
    return std::string("CONTROL\nmaterials\n2 2 ") + c.problem +
           "\nNODES\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n5 2 1 0\nMATERIAL\n" + c.material +
           "ELPROPERTIES\n" + c.property +
           "ELEMENTS\n1 3 1 1 1 2 3 4\n2 1 2 2 3 5\nRESTRAINTS\n1 1 0\n1 2 0\n4 1 0\n4 2 0\n"
           "LOADING\n5 1 1.0\n3 2 -1.0\n2 1 1.0\n";
}

TEST_F(WrongAnswers, ImpossibleMaterialsAndSectionsAreRefusedNamingRowAndElements) {
    const char* const sound = "1 1000 0.3 'a'\n2 1000 0.3 'b'\n";
    const char* const sizes = "1 1 0 0 0 0 0 't'\n2 0.1 0 0 0 0 0 'A'\n";
    // clang-format off
    const MaterialCase cases[] = {
        {"sound", "1", sound, sizes, ""},
        {"rod modulus negative", "1", "1 1000 0.3 'a'\n2 -1000 0.3 'b'\n", sizes,
         "Material 2: Young's modulus -1000.0 is not positive; it is used by element 2."},
        {"modulus zero", "1", "1 0 0.3 'a'\n2 1000 0.3 'b'\n", sizes,
         "Material 1: Young's modulus 0.0000 is not positive; it is used by element 1."},
        {"incompressible sheet", "1", "1 1000 0.5 'a'\n2 1000 0.3 'b'\n", sizes, ""},
        {"incompressible plane strain", "2", "1 1000 0.5 'a'\n2 1000 0.3 'b'\n", sizes,
         "Material 1: Poisson's ratio 0.50000 lies outside (-1, 0.5), the physical range in "
         "plane strain and axisymmetry; it is used by element 1."},
        {"ratio -1", "1", "1 1000 -1 'a'\n2 1000 0.3 'b'\n", sizes,
         "Material 1: Poisson's ratio -1.0000 lies outside (-1, 0.5]"},
        {"rod ignores Poisson", "2", "1 1000 0.3 'a'\n2 1000 0.7 'b'\n", sizes, ""},
        {"thickness zero", "1", sound, "1 0 0 0 0 0 0 't'\n2 0.1 0 0 0 0 0 'A'\n",
         "Physical property 1: the thickness 0.0000 is not positive; it is used by element 1."},
        {"plane strain thickness negative", "2", sound, "1 -1 0 0 0 0 0 't'\n2 0.1 0 0 0 0 0 'A'\n",
         "Physical property 1: the thickness -1.0000 is not positive; it is used by element 1."},
        {"axisymmetry ignores thickness", "3", sound, "1 0 0 0 0 0 0 't'\n2 0.1 0 0 0 0 0 'A'\n",
         ""},
        {"rod area zero", "1", sound, "1 1 0 0 0 0 0 't'\n2 0 0 0 0 0 0 'A'\n",
         "Physical property 2: the area is zero; it is used by element 2."},
    };
    // clang-format on
    for (const MaterialCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* command : {"analyse", "export"}) {
            SCOPED_TRACE(command);
            fs::remove(dir / "out.csv");
            const CliRun r = run(command, twoElements(c), std::string(command) == "export"
                                                             ? " out.csv"
                                                             : "");
            if (*c.refusal == '\0') {
                EXPECT_EQ(r.status, 0) << r.err;
                continue;
            }
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(has(r.err, c.refusal)) << r.err;
            EXPECT_FALSE(fs::exists(dir / "out.csv"));
        }
    }
}

struct LineCase {
    const char* name;
    const char* section; // the section the line goes into, with its keyword
    const char* line;
    const char* report;  // what stderr and pmain.log say after "line N: "
};

TEST_F(WrongAnswers, UnreadableLinesAreReportedWithNumberAndText) {
    // clang-format off
    const LineCase cases[] = {
        {"letter O for zero", "RESTRAINTS", "3 2 O",
         "line skipped, a restraint needs a node, a direction and a value: 3 2 O"},
        {"nan load", "LOADING", "2 1 nan",
         "line skipped, a point load needs a node, a direction and a value: 2 1 nan"},
        {"minus infinity", "LOADING", "2 1 -inf",
         "line skipped, a point load needs a node, a direction and a value: 2 1 -inf"},
        {"letters after a number", "LOADING", "2 1 -1.0e3x",
         "text after the number ignored in \"-1.0e3x\": 2 1 -1.0e3x"},
        {"node with one coordinate", "NODES", "3 2.0",
         "line skipped, a node needs its number and two coordinates: 3 2.0"},
        {"node with a word", "NODES", "3 2.0 0.0 abc",
         "text after the numbers ignored from \"abc\": 3 2.0 0.0 abc"},
        {"material nan", "MATERIAL", "2 nan 0.3 'soft'",
         "line skipped, a material needs Young's modulus and Poisson's ratio: 2 nan 0.3 'soft'"},
        {"property inf", "ELPROPERTIES", "1 inf 0 'A'",
         "line skipped, a property needs at least one value: 1 inf 0 'A'"},
    };
    // clang-format on
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The line goes last in its section, which ends before the next keyword.
        std::string text = rodChain(1.0);
        const std::size_t section = text.find(std::string(c.section) + "\n");
        ASSERT_NE(section, std::string::npos);
        std::size_t at = text.find('\n', section + 1) + 1;
        while (at < text.size() && !std::isalpha(static_cast<unsigned char>(text[at])))
            at = text.find('\n', at) + 1;
        text.insert(at, std::string(c.line) + "\n");
        const int lineNumber =
            1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
        const std::string expected = "line " + std::to_string(lineNumber) + ": " + c.report;
        for (const char* command : {"analyse", "export"}) {
            SCOPED_TRACE(command);
            const CliRun r = run(command, text, std::string(command) == "export" ? " out.vtu" : "");
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(has(r.err, expected)) << r.err;
            EXPECT_TRUE(has(slurp(dir / "pmain.log"), c.line)) << slurp(dir / "pmain.log");
        }
    }
}

// One 8-node quadrilateral or 6-node triangle clamped on its left side and loaded at a right
// corner, its nodes in the order given.
std::string oneElement(int type, const std::string& nodes, const std::string& order,
                       const std::string& clamped, int loaded) {
    std::string text = "CONTROL\nfold\n2 2 1\nNODES\n" + nodes +
                       "MATERIAL\n1 1000 0.3 'm'\nELPROPERTIES\n1 1 0 0 0 0 0 't'\nELEMENTS\n1 " +
                       std::to_string(type) + " 1 1 " + order + "\nRESTRAINTS\n";
    std::istringstream in(clamped);
    for (int n; in >> n;)
        text += std::to_string(n) + " 1 0\n" + std::to_string(n) + " 2 0\n";
    return text + "LOADING\n" + std::to_string(loaded) + " 2 -1\n";
}

const char* const kQuad8Nodes = "1 0 0 0\n2 2 0 0\n3 2 1 0\n4 0 1 0\n5 1 0 0\n6 2 0.5 0\n"
                                "7 1 1 0\n8 0 0.5 0\n";
const char* const kTri6Nodes = "1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0.5 0 0\n5 0.5 0.5 0\n6 0 0.5 0\n";

TEST_F(WrongAnswers, FoldedAndConcaveElementsAreRefusedNamingTheElement) {
    struct Case {
        const char* name;
        std::string model;
    };
    const Case cases[] = {
        {"quadrilateral corners first", oneElement(4, kQuad8Nodes, "1 2 3 4 5 6 7 8", "1 4 8", 3)},
        {"triangle corners first", oneElement(5, kTri6Nodes, "1 2 3 4 5 6", "1 3 6", 2)},
        {"concave quadrilateral",
         oneElement(3, "1 0 0 0\n2 2 0 0\n3 0.5 0.5 0\n4 0 2 0\n", "1 2 3 4", "1 4", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run("analyse", c.model);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(has(r.err, "Element 1: its nodes are out of order or it folds over itself"))
            << r.err;
        EXPECT_FALSE(has(listing(), "Displacement Solution"));
    }
    // In its order the same element solves.
    EXPECT_EQ(run("analyse", oneElement(4, kQuad8Nodes, "1 5 2 6 3 7 4 8", "1 4 8", 3)).status, 0);
    EXPECT_EQ(run("analyse", oneElement(5, kTri6Nodes, "2 5 3 6 1 4", "1 3 6", 2)).status, 0);
}

TEST_F(WrongAnswers, EveryCommandThatAnalysesPrintsTheListingsWarnings) {
    // Clockwise numbering: the classic warning of the listing, on stderr with its count.
    const std::string model = oneElement(4, kQuad8Nodes, "1 8 4 7 3 6 2 5", "1 4 8", 3);
    for (const char* command : {"analyse", "export", "report"}) {
        SCOPED_TRACE(command);
        // The report draws through Qt.
        if (!STRAKEL_WITH_QT && std::string(command) == "report") continue;
        const std::string out = std::string(command) == "export"   ? " out.csv"
                                : std::string(command) == "report" ? " out.pdf"
                                                                   : "";
        const CliRun r = run(command, model, out);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string prefix = std::string("strakel-cli ") + command + ": ";
        EXPECT_TRUE(has(r.err, prefix + "warning: Element 1 has a negative Jacobian determinant: "
                                         "clockwise numbering or wrong coordinates"))
            << r.err;
        EXPECT_TRUE(has(r.err, prefix + "1 warning in the listing\n")) << r.err;
    }
    EXPECT_TRUE(has(listing(), "  NEGATIVE DETERMINANT = "));
}

} // namespace
