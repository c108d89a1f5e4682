#pragma once
// Meshes made by the real Gmsh in a private folder, imported into a fresh store.
#include "analysis/driver.h"
#include "exchange/gmsh_mesh.h"
#include "exchange/mesh_import.h"
#include "model/store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace strakel::exchange::testing {

namespace fs = std::filesystem;

// A new, empty folder of this test's own under the test temporary folder.
inline fs::path privateFolder() {
    std::string pattern = (fs::path(::testing::TempDir()) / "strakel_exchange_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
    return pattern;
}

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class GmshFixture : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        STRAKEL_NEED_TOOL(testsupport::haveCommand("gmsh"),
                          "gmsh is not installed (scripts/deps.sh test installs it)");
        dir = privateFolder();
        model::NEW_SYSTEM();
        model::SET_INVALID();
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Meshes GEO (a path, or text written to a file first) with the given gmsh options into
    // NAME.msh and reads it.
    GmshMesh mesh(const fs::path& geo, const std::string& options, const std::string& name) {
        const fs::path out = dir / (name + ".msh");
        const std::string cmd = "gmsh -2 '" + geo.string() + "' -o '" + out.string() + "' " +
                                options + " >'" + (dir / "gmsh.log").string() + "' 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "gmsh.log");
        GmshMesh m;
        std::string message;
        EXPECT_TRUE(readGmshMeshFile(out.string(), m, message)) << message;
        return m;
    }
    fs::path writeGeo(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }
    static fs::path plateGeo() {
        return fs::path(STRAKEL_SOURCE_DIR) / "examples" / "plate_hole_mesh.geo";
    }
};

// The quarter plate pulled in x by a unit stress on its right edge, restrained on its two
// lines of symmetry.
inline ImportOptions pulledPlate() {
    ImportOptions o;
    o.materials.push_back({"", 200000.0, 0.3});
    o.thickness.push_back({"", 1.0, 0.0});
    o.fixes.push_back({"left", true, false});
    o.fixes.push_back({"bottom", false, true});
    o.pressures.push_back({"right", -1.0, 0.0});
    return o;
}

// The node nearest (x, y).
inline int nearestNode(double x, double y) {
    int best = 0;
    double d = 1e300;
    for (int n = 1; n <= model::DATA2.NCONT(model::TOTNOD); ++n) {
        const double dx = model::DATA1.COORD(n, 1) - x, dy = model::DATA1.COORD(n, 2) - y;
        if (dx * dx + dy * dy < d) {
            d = dx * dx + dy * dy;
            best = n;
        }
    }
    return best;
}

// A data row of the exported CSV: its node number, and the fourteen values after it.
inline std::vector<double> csvRow(std::string line, int& node) {
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream s(line);
    node = 0;
    std::vector<double> v;
    s >> node;
    for (double x = 0.0; s >> x;)
        v.push_back(x);
    return v;
}

inline analysis::AnalysisOutcome analyse(std::string* listingText = nullptr) {
    std::ostringstream listing;
    const analysis::AnalysisOutcome outcome = analysis::CALCULATE(listing);
    if (listingText) *listingText = listing.str();
    return outcome;
}

} // namespace strakel::exchange::testing
