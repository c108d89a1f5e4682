// The window's File / Import mesh... with the groups' values given in its dialog makes the very
// model that `strakel-cli import` makes of the same choices: the saved files are identical.
#include "../ui/edit_fixture.h"
#include "../ui/import_answers.h"
#include "cli_harness.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace strakel::ui::testing {
namespace {

using clitest::CliFolder;
using clitest::slurp;

struct SameChoices {
    const char* name;
    int problem;                      // the dialog's choice, 1 to 3
    std::vector<GroupAnswer> answers; // typed in the window
    const char* options;              // given to the batch tool
};

class ImportWindowAndBatch : public EditTest, public ::testing::WithParamInterface<SameChoices> {};

TEST_P(ImportWindowAndBatch, MakeIdenticalModels) {
    const SameChoices& c = GetParam();
    const CliFolder folder(std::string("import_window_") + c.name);
    const std::string mesh = std::string(STRAKEL_SOURCE_DIR) + "/examples/plate_hole_mesh.msh";

    script.pushPath(mesh);
    script.push([&](Dialog& d) { return answerGroups(d, c.answers, c.problem); });
    menu("File", "Import mesh...");
    ASSERT_EQ(script.captions.size(), 1u);
    // The import's report: a dialog when it has notes, otherwise the message field's.
    ASSERT_LE(script.messages.size(), 1u);
    const std::string report = script.messages.empty() ? statusDetail() : script.messages[0];
    EXPECT_EQ(report.find("not imported"), std::string::npos) << report;
    EXPECT_NE(report.find(" nodes, "), std::string::npos) << report;
    script.pushPath((folder.dir / "window.fei").string());
    menu("File", "Save as");

    const auto run = folder.run("import '" + mesh + "' batch.fei " + c.options);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string window = slurp(folder.dir / "window.fei");
    EXPECT_FALSE(window.empty());
    EXPECT_EQ(window, slurp(folder.dir / "batch.fei"));
    // The notes of the batch tool are the window's too.
    for (std::size_t at = run.err.find("note: "); at != std::string::npos;
         at = run.err.find("note: ", at + 1)) {
        const std::string note = run.err.substr(at + 6, run.err.find('\n', at) - at - 6);
        EXPECT_NE(report.find("Note: " + note + "."), std::string::npos) << note;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ImportWindowAndBatch,
    ::testing::Values(
        SameChoices{"supports_and_force",
                    1,
                    {{"Surface \"plate\"  E", {"210000", "0.3", "2"}},
                     {"Curve \"left\"  restraint", {}, 2},
                     {"Curve \"bottom\"  restraint", {}, 3},
                     {"Curve \"right\"  restraint", {"100", ""}}},
                    "--material plate=210000,0.3 --thickness plate=2 --fix left=x --fix bottom=y "
                    "--force right=100,0"},
        // The pressure on the hole reaches the restrained ends of the hole's arc.
        SameChoices{
            "pressure_reaching_supports",
            2,
            {{"Surface \"plate\"  E", {"70e3", "0.33", "1"}},
             {"Curve \"left\"  restraint", {}, 2},
             {"Curve \"bottom\"  restraint", {}, 3},
             {"Curve \"hole\"  restraint", {"", "", "-5.5"}},
             {"Point \"corner\"  restraint", {"", "-12"}}},
            "--problem strain --material 70e3,0.33 --thickness 1 --fix left=x --fix bottom=y "
            "--pressure hole=-5.5 --force corner=0,-12"},
        SameChoices{"axisymmetric_ring",
                    3,
                    {{"Surface \"plate\"  E", {"1000", "0.25"}},
                     {"Curve \"bottom\"  restraint", {}, 4},
                     {"Curve \"top\"  restraint", {"0", "-300"}}},
                    "--problem axisymmetric --material plate=1000,0.25 --fix bottom=xy "
                    "--force top=0,-300"}),
    [](const auto& info) { return std::string(info.param.name); });

// A square grid of quadrilaterals with SIDE nodes a side, in Gmsh's format 2.2.
std::string gridMesh(int side) {
    std::ostringstream m;
    m << "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$PhysicalNames\n1\n2 1 \"plate\"\n"
         "$EndPhysicalNames\n$Nodes\n"
      << side * side << "\n";
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            m << j * side + i + 1 << " " << i << " " << j << " 0\n";
    m << "$EndNodes\n$Elements\n" << (side - 1) * (side - 1) << "\n";
    int e = 0;
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            const int a = j * side + i + 1;
            m << ++e << " 3 2 1 1 " << a << " " << a + 1 << " " << a + side + 1 << " " << a + side
              << "\n";
        }
    m << "$EndElements\n";
    return m.str();
}

// Past the nodes the window's analysis takes, the import says so and names the command that
// solves the mesh; within them it says nothing of it.
TEST(ImportLimits, AModelBeyondTheAnalysisNamesTheBatchSolver) {
    const CliFolder folder("import_limits");
    const struct {
        int side;
        bool beyond;
    } cases[] = {{70, false}, {71, true}, {95, true}}; // 4900, 5041 and 9025 nodes
    for (const auto& c : cases) {
        std::ofstream(folder.dir / "grid.msh") << gridMesh(c.side);
        const auto run = folder.run("import grid.msh grid.fei --material 1000,0.3 --thickness 1");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string note = "note: the model has " + std::to_string(c.side * c.side) +
                                 " nodes; Calculate and strakel-cli analyse take at most 5000: "
                                 "strakel-cli solve analyses the mesh at any size";
        EXPECT_EQ(run.err.find(note) != std::string::npos, c.beyond) << run.err;
    }
}

// The batch solver leaves the part of a pressure on a restrained freedom to the support, as the
// window and the import do, and says so.
TEST(ImportLimits, SolveLeavesPressureOnSupportsToThem) {
    const CliFolder folder("solve_supported");
    const std::string mesh = std::string(STRAKEL_SOURCE_DIR) + "/examples/plate_hole_mesh.msh";
    const std::string options =
        " --material 210000,0.3 --thickness 1 --fix left=x --fix bottom=y --pressure hole=5";
    for (const std::string& command :
         {"import '" + mesh + "' out.fei", "solve '" + mesh + "' out.csv"}) {
        const auto run = folder.run(command + options);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("note: pressure on \"hole\": no load is set where a node is "
                               "restrained (2 freedoms: "),
                  std::string::npos)
            << command << ": " << run.err;
    }
}

} // namespace
} // namespace strakel::ui::testing
