// strakel-cli solve: a mesh over the window's tables against Lame's solution, the same answers
// as import and export where both can go, refusals that name the place and leave no file, and
// the .vtu as VTK's own reader sees it.
#include "cli_harness.h"

#include <cmath>
#include <fstream>
#include <map>
#include <vector>

namespace strakel::clitest {
namespace {

bool haveTool(const std::string& check) {
    return !check.empty() && std::system((check + " >/dev/null 2>&1").c_str()) == 0;
}

// Debian's Python, which has VTK, even where another python3 comes first on the path.
std::string pythonWithVtk() {
    for (const char* p : {"/usr/bin/python3", "python3"})
        if (haveTool(std::string(p) + " -c 'import vtk'")) return p;
    return {};
}

// A quarter of a thick cylinder, radii 1 and 2, in 6-node triangles of size H.
std::string quarterCylinder(double h) {
    return "SetFactory(\"Built-in\");\nh = " + std::to_string(h) +
           ";\n"
           "Point(1) = {0, 0, 0, h}; Point(2) = {1, 0, 0, h}; Point(3) = {2, 0, 0, h};\n"
           "Point(4) = {0, 2, 0, h}; Point(5) = {0, 1, 0, h};\n"
           "Line(1) = {2, 3}; Circle(2) = {3, 1, 4}; Line(3) = {4, 5}; Circle(4) = {5, 1, 2};\n"
           "Curve Loop(1) = {1, 2, 3, 4}; Plane Surface(1) = {1};\n"
           "Physical Surface(\"ring\") = {1}; Physical Curve(\"bottom\") = {1};\n"
           "Physical Curve(\"left\") = {3}; Physical Curve(\"inner\") = {4};\n"
           "Mesh.ElementOrder = 2;\n";
}

TEST(Solve, AThickCylinderOverTheTablesFollowsLame) {
    STRAKEL_NEED_TOOL(testsupport::haveCommand("gmsh"),
                      "gmsh is not installed (scripts/deps.sh test installs it)");
    CliFolder f("solve_lame");
    { std::ofstream(f.dir / "ring.geo") << quarterCylinder(0.02); }
    ASSERT_EQ(std::system(("cd '" + f.dir.string() +
                           "' && gmsh -2 ring.geo -format msh41 -o ring.msh >gmsh.log 2>&1")
                              .c_str()),
              0);
    const CliRun r = f.run("solve ring.msh ring.csv --problem strain --material 1000,0.3 "
                           "--thickness 1 --fix left=x --fix bottom=y --pressure inner=1");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("factorise"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("estimated discretisation error"), std::string::npos) << r.err;
    const auto rows = readCsv(slurp(f.dir / "ring.csv"));
    ASSERT_GT(rows.size(), 10000u); // beyond what a model file holds
    const double E = 1000, nu = 0.3, p = 1, a = 1, b = 2;
    auto radial = [&](double r) {
        return (1 + nu) * p * a * a / (E * (b * b - a * a)) * ((1 - 2 * nu) * r + b * b / r);
    };
    int checked = 0;
    for (const auto& row : rows) {
        const double x = row.at("x"), y = row.at("y"), r = std::hypot(x, y);
        const double ur = (row.at("ux") * x + row.at("uy") * y) / r;
        EXPECT_NEAR(ur, radial(r), 1e-4 * radial(a)) << "at r = " << r;
        ++checked;
        // The hoop stress at the bore, where it is largest.
        if (std::fabs(x - 1.0) < 1e-9 && std::fabs(y) < 1e-9) {
            EXPECT_NEAR(row.at("sigma_y"), p * (a * a + b * b) / (b * b - a * a), 0.02);
            EXPECT_NEAR(row.at("sigma_x"), -p, 0.02);
            EXPECT_NEAR(row.at("sigma_z"), nu * (row.at("sigma_x") + row.at("sigma_y")), 1e-9);
        }
    }
    EXPECT_EQ(checked, static_cast<int>(rows.size()));
}

TEST(Solve, GivesImportAndExportsDisplacementsOnTheExampleMesh) {
    CliFolder f("solve_example");
    fs::copy_file(fs::path(STRAKEL_SOURCE_DIR) / "examples" / "plate_hole_mesh.msh",
                  f.dir / "plate.msh");
    const std::string options =
        " --material 200000,0.3 --thickness 1 --fix left=x --fix bottom=y --pressure right=-1";
    ASSERT_EQ(f.run("solve plate.msh big.csv --quiet" + options).status, 0);
    ASSERT_EQ(f.run("import plate.msh plate.fei" + options).status, 0);
    ASSERT_EQ(f.run("export plate.fei classic.csv").status, 0);
    // The same model read from its file: the same node numbers then.
    ASSERT_EQ(f.run("solve plate.fei file.csv --quiet").status, 0);
    const auto classic = readCsv(slurp(f.dir / "classic.csv"));
    const auto sparse = readCsv(slurp(f.dir / "file.csv"));
    ASSERT_EQ(classic.size(), sparse.size());
    double largest = 0.0, difference = 0.0;
    for (std::size_t n = 0; n < classic.size(); ++n)
        for (const char* c : {"ux", "uy"}) {
            largest = std::max(largest, std::fabs(classic[n].at(c)));
            difference = std::max(difference, std::fabs(classic[n].at(c) - sparse[n].at(c)));
        }
    EXPECT_LE(difference, 1e-8 * largest);
    // Straight from the mesh the nodes keep the mesh's order; the largest movement is the same.
    double largestFromMesh = 0.0;
    for (const auto& row : readCsv(slurp(f.dir / "big.csv")))
        largestFromMesh =
            std::max({largestFromMesh, std::fabs(row.at("ux")), std::fabs(row.at("uy"))});
    EXPECT_NEAR(largestFromMesh, largest, 1e-5 * largest);
}

TEST(Solve, RefusalsNameThePlaceAndLeaveNoFile) {
    CliFolder f("solve_refusals");
    fs::copy_file(fs::path(STRAKEL_SOURCE_DIR) / "examples" / "plate_hole_mesh.msh",
                  f.dir / "plate.msh");
    struct Case {
        const char* options;
        const char* words;
    } cases[] = {
        {"--material 200000,0.3 --thickness 1 --fix left=x --pressure right=-1",
         "not positive definite at node"},
        {"--thickness 1 --fix left=xy", "material \"plate\" has no values"},
        {"--material -5,0.3 --thickness 1 --fix left=xy", "Young's modulus -5"},
        {"--material 200000,0.3 --thickness 1 --fix rim=xy", "no physical group \"rim\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const CliRun r = f.run(std::string("solve plate.msh out.vtu ") + c.options);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(f.dir / "out.vtu"));
        EXPECT_FALSE(fs::exists(f.dir / "out.vtu.part"));
    }
    const CliRun usage = f.run("solve");
    EXPECT_EQ(usage.status, 0);
    EXPECT_NE(usage.out.find("--pressure GROUP=P"), std::string::npos);
}

// Messages and outputs speak the mesh file's numbering: the folded quadrilateral is element 2
// of the model but 384 in the file (element 7 there is a line), and every node keeps its tag.
TEST(Solve, MessagesAndOutputsNameTheMeshFilesTags) {
    CliFolder f("solve_tags");
    const fs::path data = fs::path(STRAKEL_TEST_DATA) / "solve";
    fs::copy_file(data / "folded.msh", f.dir / "folded.msh");
    fs::copy_file(data / "sound.msh", f.dir / "sound.msh");
    const std::string options = " --material 1000,0.3 --thickness 1 --force left=1,1";
    const CliRun folded = f.run("solve folded.msh out.csv --fix left=xy" + options);
    EXPECT_EQ(folded.status, 1);
    EXPECT_NE(folded.err.find("Element 2 (tag 384 in the mesh): its nodes are out of order"),
              std::string::npos)
        << folded.err;
    // Held along x only, the plate slides along y at the nodes of the loaded edge.
    const CliRun mechanism = f.run("solve sound.msh out.csv --fix left=x" + options);
    EXPECT_EQ(mechanism.status, 1);
    EXPECT_NE(mechanism.err.find(" (tag 1"), std::string::npos) << mechanism.err;

    const CliRun sound = f.run("solve sound.msh out.csv --fix left=xy" + options);
    ASSERT_EQ(sound.status, 0) << sound.err;
    std::vector<double> tags;
    for (const auto& row : readCsv(slurp(f.dir / "out.csv")))
        tags.push_back(row.at("tag"));
    EXPECT_EQ(tags, (std::vector<double>{11, 12, 13, 14, 15, 16}));
}

// gmsh missing from the search path is said as such; one that never returns is stopped after
// --gmsh-timeout and its temporary folder removed.
TEST(Solve, SaysWhenGmshIsMissingAndStopsOneThatNeverReturns) {
    CliFolder f("solve_gmsh");
    std::ofstream(f.dir / "plate.geo") << "Point(1) = {0, 0, 0};\n";
    const std::string options = " --material 1000,0.3 --thickness 1 --fix left=xy";
    fs::create_directory(f.dir / "bin");
    fs::create_directory(f.dir / "tmp");
    // The tool with only the folder's bin on the search path and its temporary folder in tmp.
    auto solve = [&](const std::string& extra) {
        const std::string cmd = "cd '" + f.dir.string() +
                                "' && TMPDIR=\"$PWD/tmp\" PATH=\"$PWD/bin\" '" +
                                testsupport::binaryDir() + "/strakel-cli' solve plate.geo out.csv" +
                                options + extra + " 2>stderr.txt";
        const int raw = std::system(cmd.c_str());
        return std::pair{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(f.dir / "stderr.txt")};
    };
    const auto [missing, missingSays] = solve("");
    EXPECT_EQ(missing, 1);
    EXPECT_NE(missingSays.find("gmsh is not on the search path"), std::string::npos) << missingSays;

    // A gmsh that sleeps for a minute.
    std::ofstream(f.dir / "bin" / "gmsh") << "#!/bin/sh\nexec /bin/sleep 60\n";
    fs::permissions(f.dir / "bin" / "gmsh", fs::perms::owner_all);
    const auto [hung, hungSays] = solve(" --gmsh-timeout 0.5");
    EXPECT_EQ(hung, 1);
    EXPECT_NE(hungSays.find("after 0.5 s and was stopped"), std::string::npos) << hungSays;
    EXPECT_TRUE(fs::is_empty(f.dir / "tmp")) << "the temporary folder is removed";
    EXPECT_FALSE(fs::exists(f.dir / "out.csv"));
}

TEST(Solve, VtksReaderSeesEveryArray) {
    const std::string python = pythonWithVtk();
    STRAKEL_NEED_TOOL(!python.empty(), "VTK's Python module (python3-vtk9) is not installed");
    CliFolder f("solve_vtk");
    fs::copy_file(fs::path(STRAKEL_SOURCE_DIR) / "examples" / "plate_hole_mesh.msh",
                  f.dir / "plate.msh");
    ASSERT_EQ(f.run("solve plate.msh plate.vtu --quiet --material 200000,0.3 --thickness 1 "
                    "--fix left=x --fix bottom=y --pressure right=-1")
                  .status,
              0);
    std::ofstream(f.dir / "read.py")
        << "import vtk\n"
           "r = vtk.vtkXMLUnstructuredGridReader()\nr.SetFileName('plate.vtu')\nr.Update()\n"
           "g = r.GetOutput()\npd, cd = g.GetPointData(), g.GetCellData()\n"
           "print(g.GetNumberOfPoints(), g.GetNumberOfCells())\n"
           "print(' '.join(pd.GetArrayName(i) for i in range(pd.GetNumberOfArrays())))\n"
           "print(' '.join(cd.GetArrayName(i) for i in range(cd.GetNumberOfArrays())))\n"
           "d = pd.GetArray('displacement')\n"
           "print(max(abs(d.GetComponent(i, 0)) for i in range(d.GetNumberOfTuples())))\n"
           "s = pd.GetArray('sigma_x')\n"
           "print(max(s.GetValue(i) for i in range(s.GetNumberOfTuples())))\n";
    ASSERT_EQ(std::system(
                  ("cd '" + f.dir.string() + "' && " + python + " read.py >vtk.txt 2>&1").c_str()),
              0)
        << slurp(f.dir / "vtk.txt");
    std::istringstream out(slurp(f.dir / "vtk.txt"));
    std::string counts, points, cells;
    std::getline(out, counts);
    std::getline(out, points);
    std::getline(out, cells);
    double displacement = 0, stress = 0;
    out >> displacement >> stress;
    EXPECT_NE(counts.find(' '), std::string::npos);
    for (const char* name :
         {"displacement", "reaction", "load", "node", "sigma_x", "sigma_y", "sigma_z", "tau_xy",
          "sigma_1", "sigma_2", "sigma_3", "tau_max", "von_mises"})
        EXPECT_NE((" " + points + " ").find(std::string(" ") + name + " "), std::string::npos)
            << name << " in " << points;
    for (const char* name : {"element", "material", "sigma_x", "axial_force", "error"})
        EXPECT_NE((" " + cells + " ").find(std::string(" ") + name + " "), std::string::npos)
            << name << " in " << cells;
    EXPECT_GT(displacement, 0.0);
    // The stress concentration at the hole: about three times the remote stress of 1.
    EXPECT_GT(stress, 2.5);
    EXPECT_LT(stress, 3.5);
}

// The figure after "estimated error " in a cycle line, and the cycle's nodes.
struct Cycle {
    int nodes = 0;
    double percent = 0.0;
};
std::vector<Cycle> cyclesOf(const std::string& err) {
    std::vector<Cycle> cycles;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find(": cycle ");
        if (at == std::string::npos) continue;
        Cycle c;
        c.nodes = std::stoi(line.substr(line.find(": ", at + 2) + 2));
        c.percent = std::stod(line.substr(line.find("estimated error ") + 16));
        cycles.push_back(c);
    }
    return cycles;
}

// A cycle that ends short of the target says so in the singular, with the estimate and the
// target in digits that tell them apart.
TEST(Solve, TheLastCycleSaysHowFarTheEstimateIsFromTheTarget) {
    STRAKEL_NEED_TOOL(testsupport::haveCommand("gmsh"),
                      "gmsh is not installed (scripts/deps.sh test installs it)");
    CliFolder f("solve_cycle");
    fs::copy_file(fs::path(STRAKEL_SOURCE_DIR) / "examples" / "plate_hole_mesh.geo",
                  f.dir / "plate.geo");
    const CliRun r = f.run("solve plate.geo plate.csv --adapt 0.01 --max-cycles 1 --material "
                           "200000,0.3 --thickness 1 --fix left=x --fix bottom=y "
                           "--pressure right=-1");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("(target 0.01 %), "), std::string::npos) << r.err;
    const auto still = r.err.find("warning: the estimated error is still ");
    ASSERT_NE(still, std::string::npos) << r.err;
    const std::string rest = r.err.substr(still + 38);
    EXPECT_NE(rest.substr(0, rest.find(" %")), "0.01") << r.err;
    EXPECT_NE(rest.find(" % after 1 cycle (target 0.01 %)"), std::string::npos) << r.err;
}

TEST(Solve, AdaptsAGeometryUntilTheEstimateReachesTheTarget) {
    STRAKEL_NEED_TOOL(testsupport::haveCommand("gmsh"),
                      "gmsh is not installed (scripts/deps.sh test installs it)");
    CliFolder f("solve_adapt");
    fs::copy_file(fs::path(STRAKEL_SOURCE_DIR) / "examples" / "plate_hole_mesh.geo",
                  f.dir / "plate.geo");
    const std::string options =
        " --material 200000,0.3 --thickness 1 --fix left=x --fix bottom=y --pressure right=-1";
    const CliRun r = f.run("solve plate.geo plate.csv --adapt 0.5%" + options);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto cycles = cyclesOf(r.err);
    ASSERT_GE(cycles.size(), 2u) << r.err;
    EXPECT_GT(cycles.front().percent, 0.5);
    EXPECT_LE(cycles.back().percent, 0.5);
    EXPECT_EQ(readCsv(slurp(f.dir / "plate.csv")).size(),
              static_cast<std::size_t>(cycles.back().nodes));
    // Uniform refinement to the same estimate needs more nodes.
    for (double scale = 0.5;; scale /= 2) {
        ASSERT_GT(scale, 0.01);
        ASSERT_EQ(std::system(("cd '" + f.dir.string() +
                               "' && gmsh -2 plate.geo -format msh41 "
                               "-clscale " +
                               std::to_string(scale) + " -o uniform.msh >gmsh.log 2>&1")
                                  .c_str()),
                  0);
        const CliRun u = f.run("solve uniform.msh uniform.csv" + options);
        ASSERT_EQ(u.status, 0) << u.err;
        const std::string figure = u.err.substr(u.err.find("discretisation error ") + 21);
        if (std::stod(figure) > 0.5) continue;
        EXPECT_LT(cycles.back().nodes,
                  static_cast<int>(readCsv(slurp(f.dir / "uniform.csv")).size()));
        break;
    }
    // Only a geometry can be meshed again: the option does not apply to a mesh.
    EXPECT_EQ(f.run("solve uniform.msh again.csv --adapt 1" + options).status, 2);
}

} // namespace
} // namespace strakel::clitest
