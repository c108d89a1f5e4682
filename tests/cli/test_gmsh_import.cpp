// strakel-cli import and export on meshes as the real Gmsh writes them: one element per tag in
// format 2.2, partitioned and SaveAll files, models in metres, the plane the mesh must lie in,
// groups of the wrong dimension or without elements, exact output names, forces spread over
// a ring in axisymmetry, and malformed files refused with a message and no file left behind.
#include "cli_harness.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using strakel::clitest::CliFolder;
using strakel::clitest::CliRun;
using strakel::clitest::slurp;

const fs::path kGeo = fs::path(STRAKEL_TEST_DATA) / "exchange";
const fs::path kPlateGeo = fs::path(STRAKEL_SOURCE_DIR) / "examples" / "plate_hole_mesh.geo";

// The quarter plate pulled in x by a unit stress.
const std::string kPulled = "--material 200000,0.3 --thickness 1 --fix left=x --fix bottom=y "
                            "--pressure right=-1";

bool underCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// A CSV file as rows of named values.
std::vector<std::map<std::string, double>> readCsv(const fs::path& path) {
    return strakel::clitest::readCsv(slurp(path));
}

// The row of the node nearest (x, y).
const std::map<std::string, double>& nearest(const std::vector<std::map<std::string, double>>& rows,
                                             double x, double y) {
    return *std::min_element(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        return std::hypot(a.at("x") - x, a.at("y") - y) < std::hypot(b.at("x") - x, b.at("y") - y);
    });
}

class GmshImport : public ::testing::Test {
  protected:
    std::unique_ptr<CliFolder> folder;
    void SetUp() override {
        if (std::system("command -v gmsh >/dev/null 2>&1") != 0) {
            if (underCi()) FAIL() << "gmsh is not installed; the tests need it under CI";
            GTEST_SKIP() << "gmsh is not installed (scripts/deps.sh installs it)";
        }
        std::string tag = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(tag.begin(), tag.end(), '/', '_');
        folder = std::make_unique<CliFolder>("gmsh_" + tag);
    }
    const fs::path& dir() const { return folder->dir; }
    // Meshes GEO into NAME with the gmsh options.
    void mesh(const fs::path& geo, const std::string& name, const std::string& options) {
        const std::string cmd = "cd '" + dir().string() + "' && gmsh -2 '" + geo.string() +
                                "' -o '" + name + "' " + options + " >gmsh.log 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir() / "gmsh.log");
    }
    CliRun run(const std::string& args) const { return folder->run(args); }
    // Imports MESH into MODEL with ARGS and exports it as CSV; the CSV's rows.
    std::vector<std::map<std::string, double>> results(const std::string& mesh,
                                                       const std::string& args) {
        const std::string model = mesh + ".fei", csv = mesh + ".csv";
        const CliRun imported = run("import " + mesh + " " + model + " " + args);
        EXPECT_EQ(imported.status, 0) << imported.err;
        const CliRun exported = run("export " + model + " " + csv);
        EXPECT_EQ(exported.status, 0) << exported.err;
        return readCsv(dir() / csv);
    }
    // The first line of the import's report on stderr: nodes, elements, restraints and loads.
    std::string counts(const std::string& mesh, const std::string& args) {
        const CliRun r = run("import " + mesh + " counted.fei " + args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "wrote counted.fei\n");
        return r.err.substr(0, r.err.find('\n'));
    }
};

// Kt of the plate: sigma x at the top of the hole over the applied stress.
double plateKt(const std::vector<std::map<std::string, double>>& rows, double scale = 1.0) {
    return nearest(rows, 0.0, scale).at("sigma_x");
}

TEST_F(GmshImport, ElementsInTwoGroupsAreKeptOnce) {
    mesh(kGeo / "plate_two_groups.geo", "m22.msh", "-setnumber lh 0.3 -format msh22");
    mesh(kGeo / "plate_two_groups.geo", "m41.msh", "-setnumber lh 0.3 -format msh41");
    const std::string c22 = counts("m22.msh", kPulled);
    EXPECT_EQ(c22, counts("m41.msh", kPulled));
    const double kt22 = plateKt(results("m22.msh", kPulled));
    const double kt41 = plateKt(results("m41.msh", kPulled));
    EXPECT_NEAR(kt22, kt41, 1e-9);
    const CliRun r = run("import m22.msh again.fei " + kPulled);
    EXPECT_NE(r.err.find("strakel-cli import: surface groups: \"plate\", \"all\""),
              std::string::npos)
        << r.err;
}

TEST_F(GmshImport, PartitionedAndSaveAllFilesGiveTheModelOfThePlainFile) {
    mesh(kPlateGeo, "plain.msh", "-setnumber lh 0.3 -format msh41");
    mesh(kPlateGeo, "parts.msh", "-setnumber lh 0.3 -format msh41 -part 3");
    mesh(kPlateGeo, "all.msh", "-setnumber lh 0.3 -format msh41 -setnumber Mesh.SaveAll 1");
    mesh(kPlateGeo, "partsall.msh",
         "-setnumber lh 0.3 -format msh41 -part 2 -setnumber Mesh.SaveAll 1");
    const std::string plain = counts("plain.msh", kPulled);
    EXPECT_NE(plain.find(" loads"), std::string::npos);
    EXPECT_EQ(plain.find(" 0 restraints"), std::string::npos) << plain;
    const double kt = plateKt(results("plain.msh", kPulled));
    for (const char* m : {"parts.msh", "all.msh", "partsall.msh"}) {
        EXPECT_EQ(counts(m, kPulled), plain) << m;
        EXPECT_NEAR(plateKt(results(m, kPulled)), kt, 1e-6) << m;
    }
}

TEST_F(GmshImport, GroupsLostByAFormatTwoTwoSaveAllFileAreRefused) {
    mesh(kPlateGeo, "all22.msh", "-setnumber lh 0.3 -format msh22 -setnumber Mesh.SaveAll 1");
    const CliRun r = run("import all22.msh out.fei " + kPulled);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("holds no elements"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir() / "out.fei"));
}

// The same plate in metres (Gmsh scales the nodes) and 1 mm thick: hole radius 0.001 and nodal
// loads of about 1e-6, which six decimals would round away. The millimetre model keeps its
// coordinates to six decimals (within 5e-7 of each), a few millionths of the hole's element
// size; the one in metres is written exactly.
TEST_F(GmshImport, AModelInMetresGivesTheResultsOfOneInMillimetres) {
    mesh(kPlateGeo, "mm.msh", "-setnumber lh 0.05");
    mesh(kPlateGeo, "m.msh", "-setnumber lh 0.05 -setnumber Mesh.ScalingFactor 0.001");
    const double ktMm = plateKt(results("mm.msh", kPulled));
    const std::string metres = "--material 200000,0.3 --thickness 0.001 --fix left=x "
                               "--fix bottom=y --pressure right=-1";
    const auto rows = results("m.msh", metres);
    EXPECT_NEAR(plateKt(rows, 0.001), ktMm, 1e-5 * ktMm);
    EXPECT_NEAR(nearest(rows, 0.0, 0.001).at("y"), 0.001, 1e-15);
    double fx = 0;
    for (const auto& row : rows)
        fx += row.at("fx");
    EXPECT_NEAR(fx, 10 * 0.001 * 0.001, 1e-12);
}

TEST_F(GmshImport, AMeshOutsideTheXyPlaneIsRefused) {
    mesh(kGeo / "tilted.geo", "tilted.msh", "");
    const CliRun r = run("import tilted.msh out.fei --material 1000,0.3 --thickness 1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("does not lie in the xy plane"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir() / "out.fei"));
}

struct GroupRefusal {
    const char* options;
    const char* message;
};

TEST_F(GmshImport, GroupsOfTheWrongDimensionAreRefused) {
    mesh(kPlateGeo, "plate.msh", "-setnumber lh 0.5");
    const GroupRefusal cases[] = {
        {"--material left=200000,0.3", "--material: \"left\" is a curve group"},
        {"--thickness hole=1", "--thickness: \"hole\" is a curve group"},
        {"--fix plate=x", "--fix: \"plate\" is a surface group"},
        {"--force plate=1,0", "--force: \"plate\" is a surface group"},
        {"--pressure corner=1", "--pressure: \"corner\" is a point group"},
        {"--pressure plate=1", "--pressure: \"plate\" is a surface group"},
        {"--rods corner", "--rods: \"corner\" is a point group"},
        {"--material 0,0.3", "--material: \"plate\": Young's modulus 0"},
        {"--material -5,0.3", "--material: \"plate\": Young's modulus -5"},
        {"--material 200000,0.5 --problem strain", "Poisson's ratio 0.5"},
        {"--material 200000,-1.5", "Poisson's ratio -1.5"},
        {"--thickness 0", "--thickness: \"plate\": the thickness 0"},
        {"--thickness -2", "--thickness: \"plate\": the thickness -2"},
    };
    for (const GroupRefusal& c : cases) {
        const CliRun r = run(std::string("import plate.msh out.fei ") + c.options);
        EXPECT_EQ(r.status, 1) << c.options;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.options << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir() / "out.fei")) << c.options;
    }
    // A curve group takes a material when it is made rods.
    EXPECT_EQ(run("import plate.msh out.fei --rods hole --material hole=1000,0.3 "
                  "--thickness hole=0.5")
                  .status,
              0);
    // The thickness multiplies the stiffness in plane strain too.
    EXPECT_EQ(run("import plate.msh out.fei --problem strain --thickness 0").status, 1);
    EXPECT_EQ(run("import plate.msh out.fei --problem axisymmetric --thickness 0").status, 0);
}

TEST_F(GmshImport, WritesExactlyTheNamedFileAndSaysSo) {
    mesh(kPlateGeo, "plate.msh", "-setnumber lh 0.5");
    std::ofstream(dir() / "run_v1.fei") << "kept\n";
    const CliRun r = run("import plate.msh run_v1.2.fei " + kPulled);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("wrote run_v1.2.fei\n"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir() / "run_v1.2.fei"));
    EXPECT_EQ(slurp(dir() / "run_v1.fei"), "kept\n");
    for (const char* out : {"res.v1.2.vtu", "res.v1.2.csv"}) {
        const CliRun e = run(std::string("export run_v1.2.fei ") + out);
        ASSERT_EQ(e.status, 0) << e.err;
        EXPECT_EQ(e.out, std::string("wrote ") + out + "\n");
        EXPECT_TRUE(fs::exists(dir() / out));
    }
    EXPECT_FALSE(fs::exists(dir() / "res.vtu"));
    EXPECT_FALSE(fs::exists(dir() / "res.csv"));
    if (STRAKEL_WITH_QT) {
        const CliRun p = run("render run_v1.2.fei pic.v1.2.png --size 64x64");
        ASSERT_EQ(p.status, 0) << p.err;
        EXPECT_EQ(p.out, "wrote pic.v1.2.png\n");
        EXPECT_TRUE(fs::exists(dir() / "pic.v1.2.png"));
    }
    const CliRun c = run("convert run_v1.2.fei copy.v2.fei");
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(slurp(dir() / "copy.v2.fei"), slurp(dir() / "run_v1.2.fei"));
}

// A total axial force F on the top of a solid cylinder of radius 1, spread over the ring area
// it acts on, gives sigma z = F / pi everywhere, for each element kind.
TEST_F(GmshImport, AnAxialForceInAxisymmetryGivesAUniformStress) {
    const std::string args = "--problem axisymmetric --material 1000,0.3 --fix base=y "
                             "--fix axis=x --force top=0,-100";
    for (const char* kind : {"", "-setnumber quads 1", "-order 2",
                             "-setnumber quads 1 -order 2 -setnumber "
                             "Mesh.SecondOrderIncomplete 1"}) {
        mesh(kGeo / "cylinder_axial.geo", "cyl.msh", kind);
        const auto rows = results("cyl.msh", args);
        ASSERT_FALSE(rows.empty());
        double fy = 0, ry = 0;
        for (const auto& row : rows) {
            EXPECT_NEAR(row.at("sigma_z"), -100.0 / std::numbers::pi, 1e-3) << kind;
            EXPECT_NEAR(row.at("sigma_r"), 0.0, 1e-3) << kind;
            fy += row.at("fy");
            ry += row.at("ry");
            // Reactions only where restrained: radially on the axis, axially on the base.
            EXPECT_TRUE(row.at("x") == 0.0 || row.at("rx") == 0.0) << kind;
            EXPECT_TRUE(row.at("y") == 0.0 || row.at("ry") == 0.0) << kind;
        }
        EXPECT_NEAR(fy, -100.0, 1e-9);
        EXPECT_NEAR(ry, 100.0, 1e-6);
    }
}

// The axisymmetric names of the stresses, sigma 3 and the loads apart from the reactions.
TEST_F(GmshImport, ExportNamesTheStressesOfTheProblem) {
    mesh(kGeo / "cylinder_axial.geo", "cyl.msh", "");
    ASSERT_EQ(run("import cyl.msh cyl.fei --problem axisymmetric --material 1000,0.3 "
                  "--fix base=y --force top=0,-100")
                  .status,
              0);
    ASSERT_EQ(run("export cyl.fei cyl.csv").status, 0);
    std::istringstream csv(slurp(dir() / "cyl.csv"));
    std::string header;
    std::getline(csv, header);
    EXPECT_EQ(header, "node,x,y,ux,uy,rx,ry,sigma_r,sigma_z,tau_rz,sigma_theta,sigma_1,sigma_2,"
                      "tau_max,von_mises,sigma_3,fx,fy");
}

struct Malformed {
    const char* name;
    const char* text;
    const char* message;
};

const Malformed kMalformed[] = {
    {"HugeNodeCount22", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n4000000000000\n1 0 0 0\n",
     "announces 4000000000000 nodes, more than it can hold"},
    {"HugeNodeBlock41",
     "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Nodes\n1 4000000000000 1 4000000000000\n"
     "2 1 0 4000000000000\n1\n0 0 0\n$EndNodes\n",
     "more than it can hold"},
    {"HugeElementCount41",
     "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Nodes\n1 1 1 1\n2 1 0 1\n1\n0 0 0\n$EndNodes\n"
     "$Elements\n1 3000000000 1 3000000000\n2 1 2 3000000000\n1 1 1 1\n$EndElements\n",
     "more than it can hold"},
    {"NegativeCount22", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n-3\n$EndNodes\n",
     "a negative number of nodes"},
    {"ShortTriangle22",
     "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n$EndNodes\n"
     "$Elements\n1\n1 2 2 1 1 1 2\n$EndElements\n",
     "element 1 of Gmsh type 2 has 2 nodes; the type has 3"},
    {"ShortQuadrilateral41",
     "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Nodes\n1 3 1 3\n2 1 0 3\n1\n2\n3\n0 0 0\n1 0 0\n"
     "0 1 0\n$EndNodes\n$Elements\n1 1 1 1\n2 1 3 1\n1 1 2 3\n$EndElements\n",
     "element 1 of Gmsh type 3 has 3 nodes; the type has 4"},
    {"UndefinedNode22",
     "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n$EndNodes\n"
     "$Elements\n1\n1 2 2 1 1 1 2 9\n$EndElements\n",
     "node 9, which the mesh file does not define"},
    {"BadNumberInElement22",
     "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n3\n1 0 0 0\n2 1 0 0\n3 0 1 0\n$EndNodes\n"
     "$Elements\n1\n1 2 2 1 1 1 2 x\n$EndElements\n",
     "malformed line"},
};

class MalformedMesh : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedMesh, IsRefusedWithAMessageAndNoFile) {
    CliFolder folder(std::string("malformed_") + GetParam().name);
    std::ofstream(folder.dir / "bad.msh", std::ios::binary) << GetParam().text;
    const CliRun r = folder.run("import bad.msh out.fei --material 1000,0.3 --thickness 1");
    EXPECT_FALSE(r.signalled);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("strakel-cli import: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(folder.dir / "out.fei"));
    EXPECT_FALSE(fs::exists(folder.dir / "out.fei.saving"));
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedMesh, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

// Loads on a curve or point whose nodes belong to no surface element: refused before anything
// is written, where they used to end the program.
TEST_F(GmshImport, LoadsOnNodesOutsideTheModelAreRefused) {
    mesh(kGeo / "loose_line.geo", "loose.msh", "");
    for (const char* option :
         {"--force loose=1,0", "--pressure loose=1", "--force far=1,0", "--fix loose=xy"}) {
        const CliRun r = run(
            std::string("import loose.msh out.fei --material 1000,0.3 --thickness 1 ") + option);
        EXPECT_FALSE(r.signalled) << option;
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_NE(r.err.find("belongs to no element of the model"), std::string::npos)
            << option << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir() / "out.fei")) << option;
    }
}

} // namespace

namespace {

struct Le1Case {
    const char* name;
    const char* options;
    double tolerance; // relative to 92.7
};

class Le1 : public GmshImport, public ::testing::WithParamInterface<Le1Case> {};

// NAFEMS LE1 through import in metres: sigma yy at D is 92.7 MPa.
TEST_P(Le1, GivesTheBenchmarkStressAtD) {
    mesh(kGeo / "le1.geo", "le1.msh", std::string("-setnumber lc 0.05 ") + GetParam().options);
    const auto rows = results("le1.msh", "--material 210e3,0.3 --thickness 0.1 --fix ab=x "
                                         "--fix cd=y --pressure outer=-10");
    ASSERT_FALSE(rows.empty());
    const auto& d = nearest(rows, 2.0, 0.0);
    ASSERT_EQ(d.at("x"), 2.0);
    ASSERT_EQ(d.at("y"), 0.0);
    EXPECT_NEAR(d.at("sigma_y"), 92.7, GetParam().tolerance * 92.7);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Le1,
                         ::testing::Values(Le1Case{"tri3", "", 0.025},
                                           Le1Case{"quad4", "-setnumber quads 1", 0.005},
                                           Le1Case{"tri6", "-order 2", 0.005},
                                           Le1Case{"quad8",
                                                   "-setnumber quads 1 -order 2 -setnumber "
                                                   "Mesh.SecondOrderIncomplete 1",
                                                   0.005}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
