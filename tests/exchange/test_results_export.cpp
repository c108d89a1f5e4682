// The results files read back by VTK's own reader and as CSV: counts, names and values equal
// to the listing's.
#include "exchange/results_export.h"
#include "exchange_fixture.h"

#include <map>

namespace {

using namespace strakel;
using namespace strakel::exchange;
using namespace strakel::exchange::testing;

// The Python with VTK: the system's, which the Debian package serves.
std::string vtkPython() {
    for (const char* p : {"/usr/bin/python3", "python3"})
        if (std::system((std::string(p) + " -c 'import vtk' >/dev/null 2>&1").c_str()) == 0)
            return p;
    return "";
}

// The averaged table of the listing: node -> values in listing column order.
std::map<int, std::vector<double>> averagedTable(const std::string& listing) {
    std::map<int, std::vector<double>> rows;
    std::istringstream in(listing.substr(listing.find("Averaged nodal stresses")));
    std::string line;
    std::getline(in, line);
    std::getline(in, line); // heading
    while (std::getline(in, line)) {
        std::istringstream s(line);
        int node = 0;
        if (!(s >> node)) break;
        std::vector<double> values;
        double v = 0;
        while (s >> v)
            values.push_back(v);
        rows[node] = values;
    }
    return rows;
}

class ResultsExport : public GmshFixture {
  protected:
    std::string listing;
    void SetUp() override {
        GmshFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const GmshMesh m = mesh(plateGeo(), "-setnumber lh 0.3 -order 2", "plate");
        ImportReport report;
        std::string message;
        ASSERT_TRUE(importMesh(m, pulledPlate(), report, message)) << message;
        ASSERT_EQ(analyse(&listing).status, analysis::AnalysisStatus::VALID);
    }
};

// Listing columns (plane) for each field: sigma x, y, tau xy, -, sigma 1, 2, -, tau max, vM.
const std::map<std::string, int> kListingColumn = {{"sigma_x", 0},  {"sigma_y", 1}, {"tau_xy", 2},
                                                   {"sigma_1", 3},  {"sigma_2", 4}, {"tau_max", 6},
                                                   {"von_mises", 7}};

TEST_F(ResultsExport, VtkReadsTheGridWithTheListingsValues) {
    const std::string python = vtkPython();
    STRAKEL_NEED_TOOL(!python.empty(), "VTK's Python module (python3-vtk9) is not installed");
    {
        std::ofstream out(dir / "plate.vtu");
        writeVtu(out);
    }
    const fs::path script = writeGeo("dump.py", R"(import sys, vtk
r = vtk.vtkXMLUnstructuredGridReader()
r.SetFileName(sys.argv[1])
r.Update()
g = r.GetOutput()
print("points", g.GetNumberOfPoints(), "cells", g.GetNumberOfCells())
print("types", *sorted({g.GetCellType(i) for i in range(g.GetNumberOfCells())}))
for data in (g.GetPointData(), g.GetCellData()):
    for a in range(data.GetNumberOfArrays()):
        arr = data.GetArray(a)
        values = [arr.GetComponent(i, c) for i in range(arr.GetNumberOfTuples())
                  for c in range(arr.GetNumberOfComponents())]
        print("array", arr.GetName(), arr.GetNumberOfComponents(), *values)
)");
    const std::string cmd = python + " '" + script.string() + "' '" + (dir / "plate.vtu").string() +
                            "' >'" + (dir / "dump.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "dump.txt");
    std::istringstream dump(slurp(dir / "dump.txt"));
    std::string word;
    int points = 0, cells = 0, type = 0;
    dump >> word >> points >> word >> cells >> word >> type;
    const int nodes = model::DATA2.NCONT(model::TOTNOD);
    EXPECT_EQ(points, nodes);
    EXPECT_EQ(cells, model::DATA2.NCONT(model::TOTELS));
    EXPECT_EQ(type, 22); // quadratic triangles, and nothing else
    const auto table = averagedTable(listing);
    ASSERT_EQ(static_cast<int>(table.size()), nodes);
    std::vector<std::string> names;
    while (dump >> word) {
        ASSERT_EQ(word, "array");
        std::string name;
        int components = 0;
        dump >> name >> components;
        names.push_back(name);
        const int count =
            name == "element" || name == "material" || name == "property" ? cells : nodes;
        std::vector<double> v(static_cast<std::size_t>(count * components));
        for (double& x : v)
            dump >> x;
        ASSERT_TRUE(dump) << name;
        for (int i = 1; i <= count; ++i) {
            const double got = v[static_cast<std::size_t>((i - 1) * components)];
            if (name == "displacement") {
                EXPECT_NEAR(got, model::DATA1.DISP(2 * i - 1), 1e-8 * std::abs(got) + 1e-15);
                EXPECT_NEAR(v[static_cast<std::size_t>((i - 1) * 3 + 1)], model::DATA1.DISP(2 * i),
                            1e-8 * std::abs(model::DATA1.DISP(2 * i)) + 1e-15);
                EXPECT_EQ(v[static_cast<std::size_t>((i - 1) * 3 + 2)], 0.0);
            } else if (name == "reaction") {
                EXPECT_NEAR(got, model::DATA1.REAC(2 * i - 1), 1e-8 * std::abs(got) + 1e-12);
            } else if (name == "element") {
                EXPECT_EQ(got, i);
            } else if (name == "material" || name == "property") {
                EXPECT_EQ(got, 1);
            } else if (name == "sigma_z") {
                EXPECT_EQ(got, 0.0); // plane stress
            } else {
                ASSERT_TRUE(kListingColumn.count(name)) << name;
                // The listing prints F8.2.
                EXPECT_NEAR(got, table.at(i)[static_cast<std::size_t>(kListingColumn.at(name))],
                            0.0051)
                    << name << " at node " << i;
            }
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"displacement", "reaction", "sigma_x", "sigma_y",
                                               "tau_xy", "sigma_z", "sigma_1", "sigma_2", "tau_max",
                                               "von_mises", "element", "material", "property"}));
}

TEST_F(ResultsExport, CsvHasAHeaderAndOneRowPerNode) {
    std::ostringstream out;
    writeCsv(out);
    std::istringstream in(out.str());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "node,x,y,ux,uy,rx,ry,sigma_x,sigma_y,tau_xy,sigma_z,sigma_1,sigma_2,tau_max,"
                    "von_mises");
    const auto table = averagedTable(listing);
    int rows = 0;
    while (std::getline(in, line)) {
        ++rows;
        int node = 0;
        const std::vector<double> v = csvRow(line, node);
        ASSERT_EQ(node, rows);
        EXPECT_NEAR(v[0], model::DATA1.COORD(node, 1), 1e-8);
        EXPECT_NEAR(v[13], table.at(node)[7], 0.0051);
        EXPECT_NEAR(v[6], table.at(node)[0], 0.0051);
    }
    EXPECT_EQ(rows, model::DATA2.NCONT(model::TOTNOD));
}

} // namespace
