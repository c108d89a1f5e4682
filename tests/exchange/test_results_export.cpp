// The results files read back by VTK's own reader and as CSV: counts, names and values equal
// to the listing's.
#include "analysis/average.h"
#include "analysis/error_estimate.h"
#include "analysis/result_fields.h"
#include "exchange/results_export.h"
#include "exchange_fixture.h"
#include "model/model_file.h"

#include <cmath>
#include <map>

namespace {

using namespace strakel;
using namespace strakel::exchange;
using namespace strakel::exchange::testing;

// The Python with VTK: the system's, which the Debian package serves.
std::string vtkPython() {
    // Tries the absolute system path first, then whatever python3 the PATH finds, and returns the
    // first whose `import vtk` exits with status 0; the probe's output and errors are discarded.
    for (const char* p : {"/usr/bin/python3", "python3"})
        if (std::system((std::string(p) + " -c 'import vtk' >/dev/null 2>&1").c_str()) == 0)
            return p;
    // An empty result means no interpreter could import VTK, which the test below turns into a
    // skip through STRAKEL_NEED_TOOL.
    return "";
}

// The averaged table of the listing: node -> values in listing column order.
std::map<int, std::vector<double>> averagedTable(const std::string& listing) {
    std::map<int, std::vector<double>> rows;
    // Reading starts at the table's heading, so the stresses of any other table earlier in the
    // listing are never taken.
    std::istringstream in(listing.substr(listing.find("Averaged nodal stresses")));
    std::string line;
    std::getline(in, line);
    // The first getline consumes the title line itself and this one the column heading, so the
    // loop starts on the first data row.
    std::getline(in, line); // heading
    while (std::getline(in, line)) {
        std::istringstream s(line);
        int node = 0;
        // The table ends at the first line that does not begin with an integer node number, such
        // as a blank line or the next section's title.
        if (!(s >> node)) break;
        std::vector<double> values;
        double v = 0;
        while (s >> v)
            values.push_back(v);
        // Values stay in listing column order, which kListingColumn indexes; for example von Mises
        // is column 7 of each row.
        rows[node] = values;
    }
    return rows;
}

// SetUp meshes the plate with quadratic triangles, imports it pulled, analyses it and keeps the
// listing, so every test starts from a solved model and its printed tables.
class ResultsExport : public GmshFixture {
  protected:
    std::string listing;
    void SetUp() override {
        GmshFixture::SetUp();
        // When the base fixture has already skipped or failed the test, nothing more is built.
        if (IsSkipped() || HasFatalFailure()) return;
        const GmshMesh m = mesh(plateGeo(), "-setnumber lh 0.3 -order 2", "plate");
        ImportReport report;
        std::string message;
        ASSERT_TRUE(importMesh(m, pulledPlate(), report, message)) << message;
        // The listing filled here is what averagedTable later parses for the nodal stress
        // comparison.
        ASSERT_EQ(analyse(&listing).status, analysis::AnalysisStatus::VALID);
    }
};

// Listing columns (plane) for each field: sigma x, y, tau xy, -, sigma 1, 2, -, tau max, vM.
const std::map<std::string, int> kListingColumn = {{"sigma_x", 0}, {"sigma_y", 1},  {"tau_xy", 2},
                                                   {"sigma_1", 3}, {"sigma_2", 4},  {"sigma_3", 5},
                                                   {"tau_max", 6}, {"von_mises", 7}};

// The arrays of the grid: point data, then cell data.
const std::vector<std::string> kArrays = {
    "point displacement", "point reaction",  "point sigma_x", "point sigma_y",  "point tau_xy",
    "point sigma_z",      "point sigma_1",   "point sigma_2", "point tau_max",  "point von_mises",
    "point sigma_3",      "point load",      "point node",    "cell element",   "cell material",
    "cell property",      "cell sigma_x",    "cell sigma_y",  "cell tau_xy",    "cell sigma_z",
    "cell sigma_1",       "cell sigma_2",    "cell tau_max",  "cell von_mises", "cell sigma_3",
    "cell axial_stress",  "cell axial_force", "cell error",     "cell error_relative"};

// Writes the grid, dumps it through VTK's own XML reader in a Python script, then checks each
// array against the model store, the analysis results and the listing.
TEST_F(ResultsExport, VtkReadsTheGridWithTheListingsValues) {
    const std::string python = vtkPython();
    STRAKEL_NEED_TOOL(!python.empty(), "VTK's Python module (python3-vtk9) is not installed");
    {
        std::ofstream out(dir / "plate.vtu");
        writeVtu(out);
    }
    // The script prints the point and cell counts, the sorted set of cell types, then one line per
    // array with its place, name, component count and all its values flattened tuple by tuple.
    const fs::path script = writeGeo("dump.py", R"(import sys, vtk
r = vtk.vtkXMLUnstructuredGridReader()
r.SetFileName(sys.argv[1])
r.Update()
g = r.GetOutput()
print("points", g.GetNumberOfPoints(), "cells", g.GetNumberOfCells())
print("types", *sorted({g.GetCellType(i) for i in range(g.GetNumberOfCells())}))
for where, data in (("point", g.GetPointData()), ("cell", g.GetCellData())):
    for a in range(data.GetNumberOfArrays()):
        arr = data.GetArray(a)
        values = [arr.GetComponent(i, c) for i in range(arr.GetNumberOfTuples())
                  for c in range(arr.GetNumberOfComponents())]
        print("array", where, arr.GetName(), arr.GetNumberOfComponents(), *values)
)");
    // Both paths are single-quoted for the shell, and stdout and stderr both go to dump.txt so a
    // failing run shows its output in the assertion message.
    const std::string cmd = python + " '" + script.string() + "' '" + (dir / "plate.vtu").string() +
                            "' >'" + (dir / "dump.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "dump.txt");
    std::istringstream dump(slurp(dir / "dump.txt"));
    std::string word;
    int points = 0, cells = 0, type = 0;
    // Only one cell type is read; a second printed type would make the next word a number and fail
    // the "array" check below.
    dump >> word >> points >> word >> cells >> word >> type;
    const int nodes = model::DATA2.NCONT(model::TOTNOD);
    EXPECT_EQ(points, nodes);
    EXPECT_EQ(cells, model::DATA2.NCONT(model::TOTELS));
    EXPECT_EQ(type, 22); // quadratic triangles, and nothing else
    const auto table = averagedTable(listing);
    ASSERT_EQ(static_cast<int>(table.size()), nodes);
    std::vector<std::string> names;
    const auto loads = analysis::freedomLoads();
    while (dump >> word) {
        ASSERT_EQ(word, "array");
        std::string where, name;
        int components = 0;
        dump >> where >> name >> components;
        names.push_back(where + " " + name);
        const bool cell = where == "cell";
        const int count = cell ? cells : nodes;
        // Values arrive tuple by tuple, so component c of item i sits at index (i - 1) *
        // components + c.
        std::vector<double> v(static_cast<std::size_t>(count * components));
        for (double& x : v)
            dump >> x;
        ASSERT_TRUE(dump) << name;
        for (int i = 1; i <= count; ++i) {
            // Only the first component of each tuple is compared in general; displacement also
            // checks its y and z components with a stride of 3.
            const double got = v[static_cast<std::size_t>((i - 1) * components)];
            if (name == "displacement") {
                // The small absolute term lets exactly zero displacements at held nodes compare
                // with a purely relative tolerance.
                EXPECT_NEAR(got, model::DATA1.DISP(2 * i - 1), 1e-8 * std::abs(got) + 1e-15);
                EXPECT_NEAR(v[static_cast<std::size_t>((i - 1) * 3 + 1)], model::DATA1.DISP(2 * i),
                            1e-8 * std::abs(model::DATA1.DISP(2 * i)) + 1e-15);
                // A plane model has no z displacement, so the third component must be exactly
                // zero.
                EXPECT_EQ(v[static_cast<std::size_t>((i - 1) * 3 + 2)], 0.0);
            } else if (name == "reaction") {
                // Reactions at restrained freedoms only; the loads stand apart.
                const double want =
                    model::DATA1.FIX(2 * i - 1) == 1 ? model::DATA1.REAC(2 * i - 1) : 0.0;
                EXPECT_NEAR(got, want, 1e-8 * std::abs(got) + 1e-12);
            } else if (name == "load") {
                const double load = loads[static_cast<std::size_t>(2 * i - 1)];
                EXPECT_NEAR(got, load, 1e-8 * std::abs(load) + 1e-15);
            } else if (name == "node") {
                EXPECT_EQ(got, i);
            } else if (cell && name == "axial_stress") {
                EXPECT_EQ(got, 0.0); // no rods
            } else if (cell && name == "axial_force") {
                EXPECT_EQ(got, 0.0);
            } else if (cell && name == "error") {
                const double want =
                    analysis::lastErrorEstimate.elementError[static_cast<std::size_t>(i - 1)];
                // The tolerance is purely relative, and the next check also requires every
                // element's error to be positive.
                EXPECT_NEAR(got, want, 1e-8 * want);
                EXPECT_GT(got, 0.0);
            } else if (cell && name == "error_relative") {
                EXPECT_NEAR(got,
                            analysis::lastErrorEstimate.relative(static_cast<std::size_t>(i - 1)),
                            1e-8 * got);
            } else if (cell && name != "element" && name != "material" && name != "property") {
                std::array<double, 9> own{};
                ASSERT_TRUE(analysis::elementStresses(i, own));
                const int column = name == "sigma_z" ? -1 : kListingColumn.at(name);
                // Listing columns 0 to 2 map straight onto own, later ones shift by one because
                // own has an entry after tau_xy, so von Mises at column 7 reads own[8]; sigma_z
                // takes -1 and must be zero.
                const double want = column < 0   ? 0.0
                                    : column < 3 ? own[static_cast<std::size_t>(column)]
                                                 : own[static_cast<std::size_t>(column + 1)];
                // The files write maximum shear as a magnitude, so the expected value is made
                // nonnegative before comparing.
                EXPECT_NEAR(got, name == "tau_max" ? std::abs(want) : want,
                            1e-8 * std::abs(want) + 1e-9)
                    << name << " of element " << i;
                if (name == "tau_max") {
                    EXPECT_GE(got, 0.0);
                }
            } else if (name == "element") {
                EXPECT_EQ(got, i);
            } else if (name == "material" || name == "property") {
                EXPECT_EQ(got, 1);
            } else if (name == "sigma_z") {
                EXPECT_EQ(got, 0.0); // plane stress
            } else {
                ASSERT_TRUE(kListingColumn.count(name)) << name;
                // The listing prints F8.2; maximum shear is a magnitude in the files.
                const double listed =
                    table.at(i)[static_cast<std::size_t>(kListingColumn.at(name))];
                // Rounding to two decimals errs by at most 0.005, so 0.0051 allows exactly the
                // listing's rounding.
                EXPECT_NEAR(got, name == "tau_max" ? std::abs(listed) : listed, 0.0051)
                    << name << " at node " << i;
            }
        }
    }
    // The names must match kArrays in order, so adding or reordering an exported array requires
    // editing that list too.
    EXPECT_EQ(names, kArrays);
}

TEST_F(ResultsExport, CsvHasAHeaderAndOneRowPerNode) {
    std::ostringstream out;
    writeCsv(out);
    std::istringstream in(out.str());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "node,x,y,ux,uy,rx,ry,sigma_x,sigma_y,tau_xy,sigma_z,sigma_1,sigma_2,tau_max,"
                    "von_mises,sigma_3,fx,fy");
    const auto table = averagedTable(listing);
    int rows = 0;
    while (std::getline(in, line)) {
        ++rows;
        int node = 0;
        // csvRow returns the node column separately, so v[k] is header column k + 1: v[0] is x,
        // v[6] sigma_x and v[13] von_mises.
        const std::vector<double> v = csvRow(line, node);
        // Rows must run in node order from 1 with none skipped or repeated.
        ASSERT_EQ(node, rows);
        EXPECT_NEAR(v[0], model::DATA1.COORD(node, 1), 1e-8);
        EXPECT_NEAR(v[13], table.at(node)[7], 0.0051);
        EXPECT_NEAR(v[6], table.at(node)[0], 0.0051);
    }
    EXPECT_EQ(rows, model::DATA2.NCONT(model::TOTNOD));
}

} // namespace

namespace {

// Two strips side by side, moduli 2 : 1, pulled together: each carries a stress of its own
// (the stiff one about twice the soft one's), which the element's own stresses show and the
// nodal averages on the seam blur into one value between them.
TEST_F(GmshFixture, ElementStressesKeepTheJumpAtAMaterialSeam) {
    // Quads are requested here; the .geo file supplies the groups stiff, soft, left, bottom and
    // right used below.
    const GmshMesh m = mesh(fs::path(STRAKEL_TEST_DATA) / "exchange" / "two_materials.geo",
                            "-setnumber quads 1", "strips");
    ImportOptions o;
    o.materials.push_back({"stiff", 2000.0, 0.3});
    o.materials.push_back({"soft", 1000.0, 0.3});
    o.thickness.push_back({"", 1.0, 0.0});
    // The left edge is held in x only and the bottom in y only, so both strips can stretch and
    // narrow freely under the pull.
    o.fixes.push_back({"left", true, false});
    o.fixes.push_back({"bottom", false, true});
    // A negative pressure on the right edge pulls the strips instead of pressing them.
    o.pressures.push_back({"right", -1.0, 0.0});
    ImportReport report;
    std::string message;
    ASSERT_TRUE(importMesh(m, o, report, message)) << message;
    ASSERT_EQ(analyse().status, analysis::AnalysisStatus::VALID);
    // The elements beside the seam at mid-length, below and above it.
    double below = 0, above = 0;
    for (int e = 1; e <= model::DATA2.NCONT(model::TOTELS); ++e) {
        // The centroid is the plain mean of the element's nodes; ELDAT column 1 holds the type and
        // the node numbers start at column 4.
        const int count = model::nodpelOf(model::DATA1.ELDAT(e, 1));
        double x = 0, y = 0;
        for (int k = 1; k <= count; ++k) {
            x += model::DATA1.COORD(model::DATA1.ELDAT(e, 3 + k), 1) / count;
            y += model::DATA1.COORD(model::DATA1.ELDAT(e, 3 + k), 2) / count;
        }
        // Only elements whose centroid lies within 0.2 of (2, 1), the seam at mid-length, are
        // kept; when several match on one side, the last one wins.
        if (std::abs(x - 2.0) > 0.2 || std::abs(y - 1.0) > 0.2) continue;
        std::array<double, 9> own{};
        ASSERT_TRUE(analysis::elementStresses(e, own));
        (y < 1.0 ? below : above) = own[0];
    }
    ASSERT_GT(below, 0.0);
    ASSERT_GT(above, 0.0);
    // Both strips stretch alike, so their stresses stand in the ratio of their moduli, 2000 :
    // 1000.
    EXPECT_NEAR(below / above, 2.0, 0.2);
    const double seam = analysis::AVERAGE.AVE_STRESS(1, nearestNode(2.0, 1.0));
    // The seam average must lie in the middle 60 percent between the two element stresses; with
    // below 2 and above 1 that is between 1.2 and 1.8.
    EXPECT_GT(seam, above + 0.2 * (below - above));
    EXPECT_LT(seam, below - 0.2 * (below - above));
}

// A rod's axial force is EA/L times its stretch, and its stress the force over the area.
TEST(RodForces, AreTheRodsStretchTimesItsStiffness) {
    // The store is reset before the truss example is read, because the model lives in shared
    // globals that other tests also fill.
    model::NEW_SYSTEM();
    model::SET_INVALID();
    model::FILES.STORE_FILE = std::string(STRAKEL_SOURCE_DIR) + "/examples/truss.fei";
    std::string message;
    ASSERT_EQ(model::READ_FILE(&message), 1) << message;
    ASSERT_EQ(analyse().status, analysis::AnalysisStatus::VALID);
    int rods = 0;
    for (int e = 1; e <= model::DATA2.NCONT(model::TOTELS); ++e) {
        double stress = 0, force = 0;
        // rodForces refuses elements that are not rods, but the final count still requires every
        // element of this example to be a rod.
        if (!analysis::rodForces(e, stress, force)) continue;
        ++rods;
        const int a = model::DATA1.ELDAT(e, 4), b = model::DATA1.ELDAT(e, 5);
        const double dx = model::DATA1.COORD(b, 1) - model::DATA1.COORD(a, 1);
        const double dy = model::DATA1.COORD(b, 2) - model::DATA1.COORD(a, 2);
        const double L = std::hypot(dx, dy);
        // The stretch is the relative displacement projected on the rod's axis (dx, dy) / L; a rod
        // 2 long along x whose end b moves 0.01 in x stretches by 0.01, giving a force of EA times
        // 0.005.
        const double stretch = ((model::DATA1.DISP(2 * b - 1) - model::DATA1.DISP(2 * a - 1)) * dx +
                                (model::DATA1.DISP(2 * b) - model::DATA1.DISP(2 * a)) * dy) /
                               L;
        const int m = model::DATA1.ELDAT(e, 2), p = model::DATA1.ELDAT(e, 3);
        const double E = model::DATA1.MATE(m, 1), A = model::DATA1.SIZE(p, 1);
        EXPECT_NEAR(force, E * A * stretch / L, 1e-9 * std::abs(E * A * stretch / L) + 1e-9);
        EXPECT_NEAR(stress * A, force, 1e-9 * std::abs(force) + 1e-9);
        std::array<double, 9> own{};
        // elementStresses refuses rods, which is why their force and stress are exported as
        // separate axial arrays.
        EXPECT_FALSE(analysis::elementStresses(e, own));
    }
    EXPECT_EQ(rods, model::DATA2.NCONT(model::TOTELS));
}

} // namespace
