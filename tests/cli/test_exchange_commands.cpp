// strakel-cli import and export: the example mesh to a model, the model's results to VTK and
// CSV files, and refusals with a message and no file left behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

class ExchangeCommands : public ::testing::Test {
  protected:
    const strakel::testsupport::TestFolder folder{"exchange_cli"};
    const fs::path dir = folder.dir;
    void SetUp() override {
        fs::copy_file(fs::path(STRAKEL_SOURCE_DIR) / "examples" / "plate_hole_mesh.msh",
                      dir / "plate.msh");
    }
    int run(const std::string& args) const {
        const std::string cmd = "cd '" + dir.string() + "' && '" +
                                strakel::testsupport::binaryDir() + "/strakel-cli' " + args +
                                " >out.txt 2>err.txt";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string slurp(const std::string& name) const {
        std::ifstream in(dir / name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(ExchangeCommands, ImportThenExportFromGeometryToResults) {
    ASSERT_EQ(run("import plate.msh plate.fei --material 200000,0.3 --thickness 1 --fix left=x "
                  "--fix bottom=y --pressure right=-1"),
              0)
        << slurp("err.txt");
    // What the import made of the mesh is noted on stderr; stdout says what was written.
    const std::string notes = slurp("err.txt");
    EXPECT_NE(notes.find("strakel-cli import: bandwidth"), std::string::npos);
    EXPECT_NE(notes.find("curve groups: \"bottom\", \"right\", \"top\", \"left\", \"hole\""),
              std::string::npos)
        << notes;
    EXPECT_EQ(slurp("out.txt"), "wrote plate.fei\n");
    ASSERT_EQ(run("export plate.fei plate.vtu"), 0) << slurp("err.txt");
    const std::string vtu = slurp("plate.vtu");
    EXPECT_EQ(vtu.rfind("<?xml", 0), 0u);
    EXPECT_NE(vtu.find("Name=\"von_mises\""), std::string::npos);
    ASSERT_EQ(run("export plate.fei plate.csv"), 0) << slurp("err.txt");
    EXPECT_EQ(slurp("plate.csv").rfind("node,x,y,ux,uy,rx,ry,sigma_x", 0), 0u);
}

TEST_F(ExchangeCommands, RefusalsSayWhyAndWriteNothing) {
    EXPECT_EQ(run("import plate.msh plate.fei --fix rim=xy"), 1);
    EXPECT_EQ(slurp("err.txt"),
              "strakel-cli import: --fix: the mesh has no physical group \"rim\"\n");
    EXPECT_FALSE(fs::exists(dir / "plate.fei"));
    EXPECT_EQ(run("import plate.msh plate.fei --fix left=z"), 2);
    // Without values the model is written, but an analysis has nothing to work with.
    ASSERT_EQ(run("import plate.msh plate.fei"), 0);
    EXPECT_NE(slurp("err.txt").find("note: material \"plate\" has no values yet"),
              std::string::npos);
    EXPECT_EQ(run("export plate.fei plate.vtu"), 1);
    EXPECT_NE(slurp("err.txt").find("strakel-cli export: "), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "plate.vtu"));
}

} // namespace

namespace {

// Two load rows on one freedom: the analysis applies the later, and the exported loads are
// those it applied, so they balance the exported reactions.
TEST_F(ExchangeCommands, ExportedLoadsAreThoseTheAnalysisApplies) {
    fs::copy_file(fs::path(STRAKEL_TEST_DATA) / "report" / "truss_two_loads.fei",
                  dir / "truss.fei");
    ASSERT_EQ(run("export truss.fei truss.csv"), 0) << slurp("err.txt");
    std::istringstream csv(slurp("truss.csv"));
    std::string line;
    std::getline(csv, line);
    ASSERT_EQ(line.substr(line.size() - 6), ",fx,fy");
    double loads = 0.0, reactions = 0.0, node3 = 0.0;
    while (std::getline(csv, line)) {
        std::vector<double> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(std::stod(cell));
        loads += cells.back();
        reactions += cells[6]; // ry
        if (cells[0] == 3.0) node3 = cells.back();
    }
    EXPECT_EQ(node3, -20.0) << "rows -10 and then -20 on node 3 in y";
    EXPECT_NEAR(loads, -40.0, 1e-9);
    EXPECT_NEAR(loads + reactions, 0.0, 1e-9);
}

} // namespace
