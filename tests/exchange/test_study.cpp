// Study files: every key of a full study read as written, in the file's order; every bad study
// refused with one line naming the file, the line and the key or group; loads made from the
// groups add up to what the study asks.
#include "exchange/study.h"
#include "exchange/study_loads.h"

#include <gtest/gtest.h>

#include <cmath>

namespace strakel::exchange {
namespace {

// The full study touches every kind of table and key: top-level keys, two materials, two supports,
// four cases in a non-alphabetical order, one combination and one envelope. The test below reads
// it back key by key, so a key added here needs a matching expectation there.
const char* const kFull = R"(mesh = "column.msh"
problem = "strain"
units = "N, mm, MPa"
output = "out/column.csv"

[materials.steel]
groups = ["column"]
E = 210000.0
nu = 0.3
thickness = 10
density = 7.85e-9
expansion = 1.2e-5

[materials.ties]
groups = ["right"]
rods = true
E = 200000.0
thickness = 50.0

[[supports]]
group = "base"
fix = "xy"
displacement = [0.5, -0.25]

[[supports]]
group = "axis"
fix = "x"

[cases.wind]
pressures = [ { group = "right", value = 0.1, gradient = [0.0, -0.01] }, { group = "top", value = 2 } ]

[cases.dead]
gravity = [0.0, -9810.0]
forces = [ { group = "head", total = [1.0, -5000.0] } ]
displacements = [ { group = "base", value = [0.0, -0.2] } ]

[cases.spin]
rotation = { speed = 314.16, centre = [1.0, 2.0] }

[cases.hot]
temperature = { column = 80.0 }
reference_temperature = 20.0

[combinations.uls]
wind = 1.5
dead = 1.35

[envelopes.design]
of = ["uls", "dead"]
)";

// The study path "studies/full.toml" is what makes the relative mesh and output paths come back
// under "studies/".
TEST(Study, ReadsEveryKeyInTheFilesOrder) {
    Study s;
    std::string message;
    ASSERT_TRUE(parseStudy(kFull, "studies/full.toml", s, message)) << message;
    EXPECT_EQ(s.meshPath(), "studies/column.msh");
    EXPECT_EQ(s.outputPath(), "studies/out/column.csv");
    // "strain" is read as problem type 2, while the next test shows that a study without "problem"
    // gets 1.
    EXPECT_EQ(s.problemType, 2);
    EXPECT_EQ(s.units, "N, mm, MPa");
    ASSERT_EQ(s.materials.size(), 2u);
    EXPECT_EQ(s.materials[0].name, "steel");
    EXPECT_EQ(s.materials[0].groups, std::vector<std::string>{"column"});
    EXPECT_EQ(s.materials[0].E, 210000.0);
    EXPECT_EQ(s.materials[0].nu, 0.3);
    EXPECT_EQ(s.materials[0].thickness, 10.0); // an integer where a real is wanted
    EXPECT_TRUE(s.materials[0].hasDensity);
    EXPECT_EQ(s.materials[0].density, 7.85e-9);
    EXPECT_TRUE(s.materials[0].hasExpansion);
    EXPECT_EQ(s.materials[0].expansion, 1.2e-5);
    EXPECT_TRUE(s.materials[1].rods);
    EXPECT_FALSE(s.materials[1].hasDensity);
    ASSERT_EQ(s.supports.size(), 2u);
    EXPECT_TRUE(s.supports[0].x && s.supports[0].y);
    EXPECT_EQ(s.supports[0].valueX, 0.5);
    EXPECT_EQ(s.supports[0].valueY, -0.25);
    EXPECT_TRUE(s.supports[1].x && !s.supports[1].y);
    ASSERT_EQ(s.cases.size(), 4u);
    // The fourth case is "hot", the last case table in the file, so the index also checks that
    // file order is kept.
    EXPECT_EQ(s.cases[3].temperatures,
              (std::vector<std::pair<std::string, double>>{{"column", 80.0}}));
    EXPECT_EQ(s.cases[3].referenceTemperature, 20.0);
    EXPECT_EQ(s.cases[0].name, "wind"); // the file's order, not the alphabet's
    EXPECT_EQ(s.cases[1].name, "dead");
    EXPECT_EQ(s.cases[2].name, "spin");
    ASSERT_EQ(s.cases[0].pressures.size(), 2u);
    // The gradient keeps its y part as written. In the example, -0.01 comes from gradient = [0.0,
    // -0.01] of the first pressure.
    EXPECT_EQ(s.cases[0].pressures[0].gradientY, -0.01);
    EXPECT_EQ(s.cases[0].pressures[1].value, 2.0);
    EXPECT_TRUE(s.cases[1].hasGravity);
    EXPECT_EQ(s.cases[1].gravityY, -9810.0);
    ASSERT_EQ(s.cases[1].forces.size(), 1u);
    EXPECT_EQ(s.cases[1].forces[0].fy, -5000.0);
    // The case key "displacements" is stored as settlements, one entry per list item.
    ASSERT_EQ(s.cases[1].settlements.size(), 1u);
    EXPECT_EQ(s.cases[1].settlements[0].valueY, -0.2);
    EXPECT_TRUE(s.cases[2].hasRotation);
    EXPECT_EQ(s.cases[2].speed, 314.16);
    EXPECT_EQ(s.cases[2].centreX, 1.0);
    ASSERT_EQ(s.combinations.size(), 1u);
    ASSERT_EQ(s.combinations[0].factors.size(), 2u);
    EXPECT_EQ(s.combinations[0].factors[0], (std::pair<std::string, double>{"wind", 1.5}));
    EXPECT_EQ(s.combinations[0].factors[1], (std::pair<std::string, double>{"dead", 1.35}));
    ASSERT_EQ(s.envelopes.size(), 1u);
    EXPECT_EQ(s.envelopes[0].of, (std::vector<std::string>{"uls", "dead"}));
}

// The study names no "output" and no "problem". Here the output path comes out as the study's name
// with .vtu under "./", because "bracket.toml" has no directory part.
TEST(Study, TheOutputDefaultsToTheStudysNameAsAGrid) {
    Study s;
    std::string message;
    ASSERT_TRUE(parseStudy("mesh = \"m.msh\"\n[materials.a]\ngroups = [\"g\"]\nE = 1\nnu = 0\n"
                           "[cases.c]\ngravity = [0, -1]\n",
                           "bracket.toml", s, message))
        << message;
    EXPECT_EQ(s.outputPath(), "./bracket.vtu");
    EXPECT_EQ(s.problemType, 1);
}

// A study of the smallest sort with TEXT in place of the case's line "gravity = [0, -1]" or
// added at its end.
std::string with(const std::string& replaced, const std::string& by) {
    std::string s = "mesh = \"m.msh\"\n"     // 1
                    "[materials.a]\n"        // 2
                    "groups = [\"g\"]\n"     // 3
                    "E = 1.0\n"              // 4
                    "nu = 0.25\n"            // 5
                    "density = 1.0\n"        // 6
                    "[[supports]]\n"         // 7
                    "group = \"base\"\n"     // 8
                    "fix = \"xy\"\n"         // 9
                    "[cases.c]\n"            // 10
                    "gravity = [0, -1]\n"    // 11
                    "[combinations.k]\n"     // 12
                    "c = 1.5\n"              // 13
                    "[envelopes.e]\n"        // 14
                    "of = [\"c\", \"k\"]\n"; // 15
    if (replaced.empty()) return s + by;
    const auto at = s.find(replaced);
    // A text that is not found fails the test and names the missing text.
    EXPECT_NE(at, std::string::npos) << replaced;
    return s.replace(at, replaced.size(), by);
}

// TEXT with its first FROM replaced by TO.
std::string sub(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // If FROM is absent, the test fails and TEXT is returned unchanged, so that row still runs.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Each expected text starts with "bad.toml:LINE:". Messages about a whole table report the line of
// its header, and messages about a key report the key's own line.
TEST(Study, BadStudiesAreRefusedNamingTheLineAndTheKey) {
    struct Row {
        std::string text;
        const char* expected;
    };
    const Row rows[] = {
        {with("E = 1.0\n", "E = 1.0 2\n"), "bad.toml:4: not a TOML file"},
        {with("density = 1.0\n", "desnity = 1.0\n"),
         "bad.toml:6: unknown key \"desnity\" in [materials.a]"},
        {with("", "colour = \"red\"\n"), "bad.toml:16: unknown key \"colour\" in [envelopes.e]"},
        {"mesh = \"m.msh\"\nprobelm = \"strain\"\n",
         "bad.toml:2: unknown key \"probelm\" in the study"},
        {with("gravity = [0, -1]\n",
              "gravity = [0, -1]\nforces = [ { group = \"g\", totl = [1, 2] } ]\n"),
         "bad.toml:12: unknown key \"totl\" in an entry of \"forces\" in [cases.c]"},
        {with("fix = \"xy\"\n", "fix = \"xy\"\nfixx = \"x\"\n"),
         "bad.toml:10: unknown key \"fixx\" in [[supports]]"},
        {with("E = 1.0\n", "E = \"1.0\"\n"), "bad.toml:4: \"E\" in [materials.a] must be a number"},
        {with("E = 1.0\n", "E = -1.0\n"), "bad.toml:4: \"E\" in [materials.a] must be positive"},
        {with("nu = 0.25\n", "nu = 0.5\n"), "bad.toml:5: \"nu\" in [materials.a] must lie between"},
        {with("density = 1.0\n", "density = -1.0\n"),
         "bad.toml:6: \"density\" in [materials.a] must not be negative"},
        {with("density = 1.0\n", "density = 1.0\nthickness = 0\n"),
         "bad.toml:7: \"thickness\" in [materials.a] must be positive"},
        {with("groups = [\"g\"]\n", "groups = \"g\"\n"),
         "bad.toml:3: \"groups\" in [materials.a] must be a list"},
        {with("fix = \"xy\"\n", "fix = \"z\"\n"), "bad.toml:9: \"fix\" in [[supports]] must be"},
        {with("fix = \"xy\"\n", "fix = \"x\"\ndisplacement = [0, 1]\n"),
         "bad.toml:10: \"displacement\" in [[supports]] moves a direction"},
        {with("gravity = [0, -1]\n", "gravity = [0, -1, 2]\n"),
         "bad.toml:11: \"gravity\" in [cases.c] must be two numbers"},
        {sub(with("mesh = \"m.msh\"\n", "mesh = \"m.msh\"\nproblem = \"axisymmetric\"\n"),
             "gravity = [0, -1]", "gravity = [1, -1]"),
         "bad.toml:12: \"gravity\" in [cases.c] has an x component"},
        {with("mesh = \"m.msh\"\n", "mesh = \"m.msh\"\nproblem = \"axi\"\n"),
         "bad.toml:2: \"problem\" must be"},
        {with("mesh = \"m.msh\"\n", "mesh = \"m.msh\"\noutput = \"r.txt\"\n"),
         "bad.toml:2: \"output\" must end in .vtu or .csv"},
        {with("c = 1.5\n", "d = 1.5\n"), "bad.toml:13: \"d\" in [combinations.k] is no case"},
        {with("c = 1.5\n", "c = \"x\"\n"),
         "bad.toml:13: the factor of \"c\" in [combinations.k] must be a number"},
        {with("of = [\"c\", \"k\"]\n", "of = [\"c\", \"z\"]\n"),
         "bad.toml:15: \"z\" in [envelopes.e] is no case or combination"},
        {with("[envelopes.e]\n", "[envelopes.c]\n"),
         "bad.toml:14: the envelope \"c\" has the name of another"},
        {sub(with("[combinations.k]\n", "[combinations.c]\n"), "of = [\"c\", \"k\"]",
             "of = [\"c\"]"),
         "bad.toml:12: the combination \"c\" has the name of another"},
        {with("[cases.c]\n", "[cases.c]\n[cases.c]\n"), "bad.toml:11: not a TOML file"},
        {sub(sub(with("[cases.c]\n", "[cases.\"a/b\"]\n"), "c = 1.5", "x = 1"), "\"c\", ", ""),
         "bad.toml:10: the case \"a/b\" may hold only letters"},
        {with("density = 1.0\n", "density = 1.0\nexpansion = [1e-5, 2e-5]\n"),
         "bad.toml:7: \"expansion\" in [materials.a] along the material axes is not available yet"},
        {with("nu = 0.25\n", "nu = 0.25\nE1 = 100.0\n"),
         "bad.toml:6: \"E1\" in [materials.a] is not available yet"},
        {with("gravity = [0, -1]\n", "reference_temperature = 20.0\n"),
         "bad.toml:11: \"reference_temperature\" in [cases.c] comes without \"temperature\""},
        {with("gravity = [0, -1]\n", "temperature = { g = \"hot\" }\n"),
         "bad.toml:11: the temperature of \"g\" in [cases.c] must be a number"},
        {with("fix = \"xy\"\n", "fix = \"xy\"\nspring = [1, 2]\n"),
         "bad.toml:10: \"spring\" in [[supports]] is an elastic support: give it"},
        {with("fix = \"xy\"\n", "spring = [1, -2]\n"),
         "bad.toml:9: \"spring\" in [[supports]] must not be negative"},
        {with("gravity = [0, -1]\n", "rotation = { speed = 1, centre = [0, 0], axis = 1 }\n"),
         "bad.toml:11: unknown key \"axis\" in \"rotation\" in [cases.c]"},
        {sub(sub(with("[cases.c]\ngravity = [0, -1]\n", ""), "c = 1.5\n", ""),
             "of = [\"c\", \"k\"]", "of = [\"k\"]"),
         "bad.toml:1: the study has no [cases.NAME] table"},
        {"[materials.a]\ngroups = [\"g\"]\nE = 1.0\nnu = 0.25\n",
         "bad.toml:1: the study names no \"mesh\""},
    };
    for (const Row& row : rows) {
        Study s;
        std::string message;
        // The study text is printed on failure, so a row that unexpectedly parses can be found.
        EXPECT_FALSE(parseStudy(row.text, "bad.toml", s, message)) << row.text;
        // rfind with position 0 can only match at the start. This makes the check a prefix test,
        // so a row may give just the beginning of a long message.
        EXPECT_EQ(message.rfind(row.expected, 0), 0u)
            << "got: " << message << "\nwanted: " << row.expected << "\nin:\n"
            << row.text;
        // Each refusal must be a single line, with no newline anywhere in the message.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// The example column: 100 x 1000 mm, groups column (surface), base, right, top, axis (curves)
// and head (a point).
GmshMesh columnMesh() {
    // A failed read is recorded as a test failure, and the mesh is still returned as it stands.
    GmshMesh mesh;
    std::string message;
    EXPECT_TRUE(readGmshMeshFile(STRAKEL_SOURCE_DIR "/examples/column.msh", mesh, message))
        << message;
    return mesh;
}

std::string columnStudy(const std::string& extra, const std::string& material = "thickness = 10.0\n"
                                                                                "density = 2.0\n") {
    return "mesh = \"column.msh\"\n"
           "[materials.steel]\n"
           "groups = [\"column\"]\n"
           "E = 1000.0\n"
           "nu = 0.0\n" +
           material +
           "[[supports]]\n"
           "group = \"base\"\n"
           "fix = \"y\"\n"
           "[[supports]]\n"
           "group = \"axis\"\n"
           "fix = \"x\"\n" +
           extra;
}

// Every row parses, so the refusal comes only from buildStudyModel matching the study against the
// mesh. It checks that each group exists and is of the right kind, and that each material has what
// a case needs.
TEST(StudyLoads, GroupsThatTheMeshLacksOrOfTheWrongKindAreRefused) {
    const GmshMesh mesh = columnMesh();
    struct Row {
        std::string text;
        const char* expected;
    };
    const Row rows[] = {
        {columnStudy("[cases.c]\nforces = [ { group = \"lid\", total = [0, 1] } ]\n"),
         "s.toml:15: [cases.c] forces: the mesh has no physical group \"lid\""},
        {columnStudy("[cases.c]\npressures = [ { group = \"head\", value = 1 } ]\n"),
         "s.toml:15: [cases.c] pressures: \"head\" is a point group; it wants a curve group"},
        {columnStudy("[cases.c]\nforces = [ { group = \"column\", total = [0, 1] } ]\n"),
         "s.toml:15: [cases.c] forces: \"column\" is a surface group"},
        {columnStudy("[cases.c]\ngravity = [0, -1]\n", "thickness = 10.0\n"),
         "s.toml:14: [cases.c]: gravity needs the density of every material; [materials.steel]"},
        {columnStudy("[cases.c]\nrotation = { speed = 2 }\n", "thickness = 10.0\n"),
         "s.toml:14: [cases.c]: rotation needs the density"},
        {columnStudy("[cases.c]\ntemperature = { column = 30.0 }\n"),
         "s.toml:15: [cases.c]: the temperature of \"column\" needs the expansion of "
         "[materials.steel]"},
        {columnStudy("[cases.c]\ntemperature = { top = 30.0 }\n"),
         "s.toml:15: [cases.c] temperature: \"top\" is a curve group; it wants a surface group"},
        {columnStudy("[cases.c]\ngravity = [0, -1]\n", "density = 1.0\n"),
         "s.toml:2: [materials.steel] lacks \"thickness\""},
        {columnStudy("[cases.c]\ndisplacements = [ { group = \"top\", value = [0, 1] } ]\n"),
         "s.toml:15: [cases.c] displacements: \"top\" is not held in y by any support"},
        {columnStudy("[cases.c]\ndisplacements = [ { group = \"base\", value = [1, 0] } ]\n"),
         "s.toml:15: [cases.c] displacements: \"base\" is not held in x"},
        {sub(columnStudy("[cases.c]\ngravity = [0, -1]\n"), "[\"column\"]", "[\"top\"]"),
         "s.toml:2: [materials.steel]: \"top\" is a curve group; it wants a surface group"},
        {sub(columnStudy("[cases.c]\ngravity = [0, -1]\n"), "group = \"base\"", "group = \"bse\""),
         "s.toml:8: [[supports]]: the mesh has no physical group \"bse\""},
    };
    for (const Row& row : rows) {
        Study s;
        std::string message;
        // A row whose text does not parse stops the whole test here rather than going on to the
        // build.
        ASSERT_TRUE(parseStudy(row.text, "s.toml", s, message)) << message;
        StudyModel model;
        EXPECT_FALSE(buildStudyModel(s, mesh, model, message)) << row.text;
        EXPECT_EQ(message.rfind(row.expected, 0), 0u)
            << "got: " << message << "\nwanted: " << row.expected;
    }
}

// The load values of one direction (0 for x, 1 for y) are summed over the case, which gives the
// resultant a case applies in that direction.
double total(const analysis::BigLoadCase& c, int direction) {
    double sum = 0.0;
    for (const auto& v : c.loads)
        if (v.direction == direction) sum += v.value;
    return sum;
}

TEST(StudyLoads, LoadsAddUpToWhatTheStudyAsks) {
    // The right side (x = 100, y from 0 to 1000) under p = 3 - 0.002 y pushes in -x by
    // t (3 H - 0.001 H^2) = 10 (3000 - 1000); the column's weight is rho g A t; a force's total
    // is the total asked for.
    Study s;
    std::string message;
    ASSERT_TRUE(parseStudy(
        columnStudy("[cases.wall]\n"
                    "pressures = [ { group = \"right\", value = 3.0, gradient = [0.0, -0.002] } ]\n"
                    "[cases.dead]\ngravity = [0.5, -4.0]\n"
                    "[cases.head]\nforces = [ { group = \"top\", total = [7.0, -9.0] } ]\n"
                    "displacements = [ { group = \"base\", value = [0.0, -0.5] } ]\n"),
        "s.toml", s, message))
        << message;
    StudyModel model;
    ASSERT_TRUE(buildStudyModel(s, columnMesh(), model, message)) << message;
    // The cases keep the file's order: wall, dead, head.
    ASSERT_EQ(model.cases.size(), 3u);
    // The pressure's total is 10 × (3000 − 1000) = 20000, acting in −x. The y component must
    // vanish because the right side is vertical.
    EXPECT_NEAR(total(model.cases[0], 0), -10.0 * (3.0 * 1000.0 - 0.001 * 1000.0 * 1000.0), 1e-9);
    EXPECT_NEAR(total(model.cases[0], 1), 0.0, 1e-12);
    // rho × A × t = 2 × (100 × 1000) × 10 = 2e6. The gravity [0.5, −4] therefore gives 1e6 in x
    // and −8e6 in y.
    const double mass = 2.0 * 100.0 * 1000.0 * 10.0;
    EXPECT_NEAR(total(model.cases[1], 0), 0.5 * mass, 1e-6);
    EXPECT_NEAR(total(model.cases[1], 1), -4.0 * mass, 1e-6);
    // The force's total is exact to 1e-12 however the top group's nodes share it.
    EXPECT_NEAR(total(model.cases[2], 0), 7.0, 1e-12);
    EXPECT_NEAR(total(model.cases[2], 1), -9.0, 1e-12);
    // The settlement moves every base node in y, which is all the base support holds; the
    // corner on the axis is held in x at 0 as before.
    int baseNodes = 0, moved = 0, heldAtZero = 0;
    // Only the base support holds y, so the count of y restraints is the count of base nodes.
    for (const auto& v : model.mesh.model.restraints)
        baseNodes += v.direction == 1;
    for (const auto& v : model.cases[2].settlements) {
        moved += v.direction == 1 && v.value == -0.5;
        heldAtZero += v.direction == 0 && v.value == 0.0;
    }
    EXPECT_EQ(moved, baseNodes);
    EXPECT_EQ(heldAtZero, 1);
    // Beyond the moved base nodes and the one x entry at zero, the case has no other settlements.
    EXPECT_EQ(static_cast<int>(model.cases[2].settlements.size()), baseNodes + 1);
    // The wall case asks for no displacements, so it carries no settlements.
    EXPECT_TRUE(model.cases[0].settlements.empty());
}

} // namespace
} // namespace strakel::exchange
