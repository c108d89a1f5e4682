// strakel-cli solve STUDY.toml: the example study's files, one factorisation for every case,
// closed forms through the whole tool (a column under its own weight, a hydrostatic wall), a
// combination equal to the sum of its parts, envelopes, and bad studies that write nothing.
#include "cli_harness.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace strakel::clitest {
namespace {

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string sub(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A folder with the example column's mesh and a study written into it.
struct StudyFolder : CliFolder {
    explicit StudyFolder(const char* name) : CliFolder(name) {
        fs::copy_file(STRAKEL_SOURCE_DIR "/examples/column.msh", dir / "column.msh");
    }
    void study(const std::string& file, const std::string& text) const {
        std::ofstream(dir / file) << text;
    }
    std::vector<std::string> files() const {
        std::vector<std::string> list;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string n = e.path().filename().string();
            if (n != "stdout.txt" && n != "stderr.txt" && n != "column.msh" &&
                e.path().extension() != ".toml")
                list.push_back(n);
        }
        std::sort(list.begin(), list.end());
        return list;
    }
};

// The column 100 x 1000 x 10 with nu 0, held in y at its base and in x on its axis.
std::string column(const std::string& output, const std::string& cases) {
    return "mesh = \"column.msh\"\noutput = \"" + output +
           "\"\n"
           "[materials.steel]\ngroups = [\"column\"]\nE = 1000.0\nnu = 0.0\nthickness = 10.0\n"
           "density = 2.0\n"
           "[[supports]]\ngroup = \"base\"\nfix = \"y\"\n"
           "[[supports]]\ngroup = \"axis\"\nfix = \"x\"\n" +
           cases;
}

std::vector<std::map<std::string, double>> table(const StudyFolder& f, const std::string& file) {
    return readCsv(slurp(f.dir / file));
}

std::vector<std::map<std::string, double>> tableOf(const fs::path& file) {
    return readCsv(slurp(file));
}

double sumWhere(const std::vector<std::map<std::string, double>>& rows, const char* column,
                const char* at, double value) {
    double s = 0.0;
    for (const auto& r : rows)
        if (r.at(at) == value) s += r.at(column);
    return s;
}

TEST(SolveStudy, TheExampleWritesEveryCaseCombinationAndEnvelopeOnOneFactorisation) {
    CliFolder f("study_example");
    for (const char* name : {"column.msh", "column_study.toml"})
        fs::copy_file(fs::path(STRAKEL_SOURCE_DIR "/examples") / name, f.dir / name);
    const CliRun r = f.run("solve column_study.toml");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> names = {"dead", "head", "wind",  "settlement",
                                            "uls",  "sls",  "design"};
    std::string expected;
    for (const std::string& n : names) {
        expected += "wrote ./column." + n + ".vtu\n";
        EXPECT_TRUE(fs::exists(f.dir / ("column." + n + ".vtu"))) << n;
    }
    expected += "wrote ./column.pvd\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(count(r.err, " factorise "), 1) << r.err;
    EXPECT_EQ(count(r.err, " solve "), 4) << r.err;
    EXPECT_EQ(count(r.err, "estimated discretisation error"), 4) << r.err;
    // The collection lists the files in the order they were written.
    const std::string pvd = slurp(f.dir / "column.pvd");
    std::size_t at = 0;
    for (const std::string& n : names) {
        const auto next = pvd.find("file=\"column." + n + ".vtu\" name=\"" + n + "\"", at);
        ASSERT_NE(next, std::string::npos) << n << "\n" << pvd;
        at = next;
    }
    // --quiet leaves out everything but errors, as it does for every command.
    const CliRun quiet = f.run("solve column_study.toml --quiet");
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, "");
}

TEST(SolveStudy, AColumnUnderItsOwnWeightAndACombinationOfItsCases) {
    StudyFolder f("study_column");
    f.study("c.toml",
            column("column.csv",
                   "[cases.dead]\ngravity = [0.0, -3.0]\n"
                   "[cases.head]\nforces = [ { group = \"top\", total = [0.0, -500.0] } ]\n"
                   "[combinations.uls]\ndead = 1.35\nhead = 1.5\n"
                   "[envelopes.both]\nof = [\"dead\", \"uls\"]\n"));
    const CliRun r = f.run("solve c.toml");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(f.files(), (std::vector<std::string>{"column.both.csv", "column.dead.csv",
                                                   "column.head.csv", "column.uls.csv"}));
    const auto dead = table(f, "column.dead.csv"), head = table(f, "column.head.csv"),
               uls = table(f, "column.uls.csv"), both = table(f, "column.both.csv");
    const double rho = 2.0, g = 3.0, H = 1000.0, E = 1000.0, A = 100.0 * 10.0;
    for (const auto& row : dead)
        if (row.at("y") == H) {
            EXPECT_NEAR(row.at("uy"), -rho * g * H * H / (2 * E), 1e-6 * 3000.0);
        }
    EXPECT_NEAR(sumWhere(dead, "ry", "y", 0.0), rho * g * A * H, 1e-6 * rho * g * A * H);
    for (const auto& row : head)
        if (row.at("y") == H) {
            EXPECT_NEAR(row.at("uy"), -500.0 * H / (E * A), 1e-6 * 0.5);
        }
    ASSERT_EQ(uls.size(), dead.size());
    for (std::size_t k = 0; k < uls.size(); ++k)
        for (const char* c : {"ux", "uy", "rx", "ry", "sigma_x", "sigma_y", "tau_xy", "fx", "fy"})
            EXPECT_NEAR(uls[k].at(c), 1.35 * dead[k].at(c) + 1.5 * head[k].at(c),
                        1e-7 * (1.0 + std::fabs(uls[k].at(c))))
                << c << " at node " << k + 1;
    // The envelope of dead and uls: uls goes further down everywhere but at the base.
    ASSERT_EQ(both.size(), dead.size());
    for (std::size_t k = 0; k < both.size(); ++k) {
        EXPECT_EQ(both[k].at("uy_min"), std::min(dead[k].at("uy"), uls[k].at("uy")));
        EXPECT_EQ(both[k].at("uy_max"), std::max(dead[k].at("uy"), uls[k].at("uy")));
        if (both[k].at("y") > 0.0) {
            EXPECT_EQ(both[k].at("uy_min_case"), 2.0);
            EXPECT_EQ(both[k].at("uy_max_case"), 1.0);
        }
    }
}

TEST(SolveStudy, AHydrostaticWallIsPushedByTheWholeWater) {
    // Water up to 800 on the right side: p = 0.01 (800 - y) where y < 800 is a varying pressure
    // on a group that runs the full height; with the level at the top, p = 0.01 (1000 - y)
    // pushes in -x by t 0.01 H^2 / 2 in all.
    StudyFolder f("study_wall");
    f.study("wall.toml",
            column("wall.csv", "[cases.water]\npressures = [ { group = \"right\", value = 10.0, "
                               "gradient = [0.0, -0.01] } ]\n"));
    const CliRun r = f.run("solve wall.toml");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "wrote ./wall.csv\n"); // one case: the output as named
    const auto rows = table(f, "wall.csv");
    double push = 0.0, held = 0.0;
    for (const auto& row : rows) {
        push += row.at("fx");
        held += row.at("rx");
    }
    const double total = 10.0 * 0.01 * 1000.0 * 1000.0 / 2.0;
    EXPECT_NEAR(push, -total, 1e-9 * total);
    EXPECT_NEAR(held, total, 1e-6 * total);
}

TEST(SolveStudy, AStripOnSpringsSinksByTheLoadOverTheStiffness) {
    // The column on a bed of springs k per unit length under a pressure q on its head: the head
    // carries q t a unit length, the springs k u, so the base sinks by q t / k and the head by
    // q H / E more.
    StudyFolder f("study_springs");
    const double q = 2.0, t = 10.0, k = 50.0, H = 1000.0, E = 1000.0;
    f.study("bed.toml",
            sub(column("bed.csv", "[cases.q]\npressures = [ { group = \"top\", value = 2.0 } ]\n"),
                "group = \"base\"\nfix = \"y\"", "group = \"base\"\nspring = [0.0, 50.0]"));
    const CliRun r = f.run("solve bed.toml --quiet");
    ASSERT_EQ(r.status, 0) << r.err;
    int checked = 0;
    for (const auto& row : table(f, "bed.csv")) {
        if (row.at("y") == 0.0) {
            EXPECT_NEAR(row.at("uy"), -q * t / k, 1e-6 * q * t / k);
            ++checked;
        }
        if (row.at("y") == H) {
            EXPECT_NEAR(row.at("uy"), -q * t / k - q * H / E, 1e-6 * q * t / k);
        }
    }
    EXPECT_EQ(checked, 5);
}

TEST(SolveStudy, ASpinningAnnularDiscFollowsTheClosedForm) {
    STRAKEL_NEED_TOOL(testsupport::haveCommand("gmsh"),
                      "gmsh is not installed (scripts/deps.sh test installs it)");
    // A quarter of a disc, radii 1 and 2, in 6-node triangles, spinning about its centre; the
    // study meshes the geometry itself.
    CliFolder f("study_disc");
    std::ofstream(f.dir / "disc.geo")
        << "SetFactory(\"Built-in\");\nh = 0.05;\n"
           "Point(1) = {0, 0, 0, h}; Point(2) = {1, 0, 0, h}; Point(3) = {2, 0, 0, h};\n"
           "Point(4) = {0, 2, 0, h}; Point(5) = {0, 1, 0, h};\n"
           "Line(1) = {2, 3}; Circle(2) = {3, 1, 4}; Line(3) = {4, 5}; Circle(4) = {5, 1, 2};\n"
           "Curve Loop(1) = {1, 2, 3, 4}; Plane Surface(1) = {1};\n"
           "Physical Surface(\"disc\") = {1}; Physical Curve(\"bottom\") = {1};\n"
           "Physical Curve(\"left\") = {3};\nMesh.ElementOrder = 2;\n";
    std::ofstream(f.dir / "disc.toml")
        << "mesh = \"disc.geo\"\noutput = \"disc.csv\"\n"
           "[materials.steel]\ngroups = [\"disc\"]\nE = 1000.0\nnu = 0.3\nthickness = 1.0\n"
           "density = 0.5\n"
           "[[supports]]\ngroup = \"left\"\nfix = \"x\"\n"
           "[[supports]]\ngroup = \"bottom\"\nfix = \"y\"\n"
           "[cases.spin]\nrotation = { speed = 2.0, centre = [0.0, 0.0] }\n";
    const CliRun r = f.run("solve disc.toml --quiet");
    ASSERT_EQ(r.status, 0) << r.err;
    const double E = 1000, nu = 0.3, rho = 0.5, w = 2.0, a = 1.0, b = 2.0;
    const double c = (3 + nu) / 8 * rho * w * w;
    const double hoopBore = (3 + nu) / 4 * rho * w * w * (b * b + (1 - nu) / (3 + nu) * a * a);
    const double hoopRim = c * (2 * a * a + b * b - (1 + 3 * nu) / (3 + nu) * b * b);
    int checked = 0;
    for (const auto& row : tableOf(f.dir / "disc.csv")) {
        if (row.at("y") != 0.0) continue;
        if (row.at("x") == a) {
            EXPECT_NEAR(row.at("sigma_y"), hoopBore, 0.01 * hoopBore);
            ++checked;
        }
        if (row.at("x") == b) {
            EXPECT_NEAR(row.at("ux"), b * hoopRim / E, 0.002 * b * hoopRim / E);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);
}

TEST(SolveStudy, AColumnHeldBetweenTwoWallsCarriesMinusEAlphaDT) {
    // Held on its axis and on its right side in x, free to grow upwards: warmed by 60 degrees
    // from 20 it carries sigma x = -E a dT (nu 0), and its head rises by a dT H.
    StudyFolder f("study_thermal");
    f.study("hot.toml", sub(column("hot.csv", "[[supports]]\ngroup = \"right\"\nfix = \"x\"\n"
                                              "[cases.hot]\ntemperature = { column = 80.0 }\n"
                                              "reference_temperature = 20.0\n"),
                            "density = 2.0", "density = 2.0\nexpansion = 1e-5"));
    const CliRun r = f.run("solve hot.toml --quiet");
    ASSERT_EQ(r.status, 0) << r.err;
    const double E = 1000.0, a = 1e-5, dT = 60.0, H = 1000.0;
    int checked = 0;
    for (const auto& row : table(f, "hot.csv")) {
        EXPECT_NEAR(row.at("sigma_x"), -E * a * dT, 1e-6 * E * a * dT);
        EXPECT_NEAR(row.at("sigma_y"), 0.0, 1e-6 * E * a * dT);
        if (row.at("y") == H) {
            EXPECT_NEAR(row.at("uy"), a * dT * H, 1e-6 * a * dT * H);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 5);
}

TEST(SolveStudy, BadStudiesAndImportOptionsWriteNothing) {
    struct Row {
        const char* name;
        std::string text;
        const char* args;
        int status;
        const char* expected;
    };
    const std::string good = column("out.vtu", "[cases.dead]\ngravity = [0.0, -3.0]\n");
    const Row rows[] = {
        {"syntax", good + "[cases.x\n", "", 1, "s.toml:17: not a TOML file"},
        {"misspelt key", column("out.vtu", "[cases.dead]\ngravty = [0.0, -3.0]\n"), "", 1,
         "s.toml:16: unknown key \"gravty\" in [cases.dead]"},
        {"missing group",
         column("out.vtu", "[cases.dead]\nforces = [ { group = \"lid\", total = [1, 0] } ]\n"), "",
         1, "the mesh has no physical group \"lid\""},
        {"unknown combination part", good + "[combinations.k]\nlive = 1.5\n", "", 1,
         "s.toml:18: \"live\" in [combinations.k] is no case"},
        {"orthotropic", sub(good, "nu = 0.0", "nu = 0.0\nangle = 30.0"), "", 1,
         "s.toml:7: \"angle\" in [materials.steel] is not available yet"},
        {"missing mesh", sub(good, "column.msh", "nothing.msh"), "", 1, "nothing.msh"},
        {"fix option", good, " --fix base=xy", 2, "--fix is not taken with a study"},
        {"material option", good, " --material 1,0.3", 2, "--material is not taken with a study"},
        {"stray argument", good, " out.vtu", 2,
         "unknown option or argument after a study: out.vtu"},
    };
    for (const Row& row : rows) {
        StudyFolder f("study_bad");
        f.study("s.toml", row.text);
        const CliRun r = f.run(std::string("solve s.toml") + row.args);
        EXPECT_EQ(r.status, row.status) << row.name << "\n" << r.err;
        EXPECT_NE(r.err.find(row.expected), std::string::npos) << row.name << "\n" << r.err;
        EXPECT_EQ(count(r.err, "\n"), 1) << row.name << "\n" << r.err;
        EXPECT_TRUE(f.files().empty()) << row.name;
        EXPECT_TRUE(r.out.empty()) << row.name;
    }
}

} // namespace
} // namespace strakel::clitest
