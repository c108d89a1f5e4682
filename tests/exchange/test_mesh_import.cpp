// Meshes from the real Gmsh made into models: each element kind of the quarter plate with a
// hole gives the stress concentration at the hole, pressures on curves give their exact
// resultants, clockwise elements are turned, and what does not fit is refused.
#include "analysis/average.h"
#include "exchange_fixture.h"
#include "model/model_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

namespace {

using namespace strakel;
using namespace strakel::exchange;
using namespace strakel::exchange::testing;

struct KindCase {
    const char* name;
    const char* options;
    int type;
};

class PlateKinds : public GmshFixture, public ::testing::WithParamInterface<KindCase> {};

// Gross-section concentration factor of a hole in a strip (d/W = 0.1): about 3.03.
double finiteWidthFactor(double dOverW) {
    const double r = 1.0 - dOverW;
    return (2.0 + r * r * r) / r;
}

TEST_P(PlateKinds, GivesTheStressConcentrationAtTheHole) {
    const KindCase c = GetParam();
    const GmshMesh m = mesh(plateGeo(), std::string("-setnumber lh 0.05 ") + c.options, c.name);
    ImportReport report;
    std::string message;
    ASSERT_TRUE(importMesh(m, pulledPlate(), report, message)) << message;
    ASSERT_GT(report.elements, 100);
    for (int e = 1; e <= report.elements; ++e)
        ASSERT_EQ(model::DATA1.ELDAT(e, 1), c.type);
    EXPECT_LT(report.bandwidthAfter, report.bandwidthBefore / 4);
    ASSERT_EQ(analyse().status, analysis::AnalysisStatus::VALID);
    const int top = nearestNode(0.0, 1.0);
    ASSERT_NEAR(model::DATA1.COORD(top, 2), 1.0, 1e-9);
    const double kt = analysis::AVERAGE.AVE_STRESS(1, top);
    EXPECT_NEAR(kt, finiteWidthFactor(0.1), 0.05 * finiteWidthFactor(0.1));
    // Far from the hole the plate carries the applied stress.
    EXPECT_NEAR(analysis::AVERAGE.AVE_STRESS(1, nearestNode(10.0, 10.0)), 1.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Gmsh, PlateKinds,
                         ::testing::Values(KindCase{"tri3", "", model::kTri3Type},
                                           KindCase{"quad4", "-setnumber quads 1",
                                                    model::kQuad4Type},
                                           KindCase{"tri6", "-order 2", model::kTri6Type},
                                           KindCase{"quad8",
                                                    "-setnumber quads 1 -order 2 -setnumber "
                                                    "Mesh.SecondOrderIncomplete 1",
                                                    model::kQuad8Type}),
                         [](const auto& info) { return std::string(info.param.name); });

// Gmsh's node orders of the element kinds reversed: every element clockwise.
void reverseElements(GmshMesh& m) {
    for (GmshElement& e : m.elements) {
        std::vector<long> n = e.nodes;
        switch (e.type) {
        case kGmshTri3:
            e.nodes = {n[0], n[2], n[1]};
            break;
        case kGmshQuad4:
            e.nodes = {n[0], n[3], n[2], n[1]};
            break;
        case kGmshTri6:
            e.nodes = {n[0], n[2], n[1], n[5], n[4], n[3]};
            break;
        case kGmshQuad8:
            e.nodes = {n[0], n[3], n[2], n[1], n[7], n[6], n[5], n[4]};
            break;
        default:
            break;
        }
    }
}

class Orientation : public GmshFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(Orientation, ClockwiseElementsGiveTheSameAnswers) {
    GmshMesh m = mesh(plateGeo(), GetParam(), "plate");
    ImportReport report;
    std::string message;
    ASSERT_TRUE(importMesh(m, pulledPlate(), report, message)) << message;
    EXPECT_EQ(report.turned, 0);
    ASSERT_EQ(analyse().status, analysis::AnalysisStatus::VALID);
    const int nodes = report.nodes;
    std::vector<double> disp(model::DATA1.DISP.data(), model::DATA1.DISP.data() + 2 * nodes);
    std::vector<float> vm;
    for (int n = 1; n <= nodes; ++n)
        vm.push_back(analysis::AVERAGE.AVE_STRESS(9, n));

    reverseElements(m);
    ASSERT_TRUE(importMesh(m, pulledPlate(), report, message)) << message;
    EXPECT_EQ(report.turned, report.elements);
    std::string listing;
    ASSERT_EQ(analyse(&listing).status, analysis::AnalysisStatus::VALID);
    // Turned elements have positive Jacobians: no warning in the listing.
    EXPECT_EQ(listing.find("negative"), std::string::npos);
    for (int k = 1; k <= 2 * nodes; ++k)
        ASSERT_NEAR(model::DATA1.DISP(k), disp[static_cast<std::size_t>(k - 1)], 1e-12) << k;
    for (int n = 1; n <= nodes; ++n)
        ASSERT_FLOAT_EQ(analysis::AVERAGE.AVE_STRESS(9, n), vm[static_cast<std::size_t>(n - 1)]);
}

INSTANTIATE_TEST_SUITE_P(Gmsh, Orientation,
                         ::testing::Values("-setnumber lh 0.3", "-setnumber lh 0.3 -order 2",
                                           "-setnumber lh 0.3 -setnumber quads 1 -order 2 "
                                           "-setnumber Mesh.SecondOrderIncomplete 1"));

// Sums of the load rows in x and y.
std::pair<double, double> loadSums() {
    double fx = 0, fy = 0;
    for (int i = 1; i <= model::DATA2.NCONT(model::TOTLOD); ++i)
        (model::DATA1.NDLD(i, 2) == 1 ? fx : fy) += model::DATA1.PTLD(i);
    return {fx, fy};
}

// A pressure p on the hole (a quarter circle of radius 1) pushes the body away from the
// centre. Plane: p t times the chord turned, (p t, p t). Axisymmetric: 2 pi p int r n ds over
// the arc, (pi^2 p / 2, pi p); the quadratic edges follow the circle closely.
TEST_F(GmshFixture, PressureOnACurveSumsToTheExactResultant) {
    const GmshMesh m = mesh(plateGeo(), "-setnumber lh 0.1 -order 2", "plate");
    for (int problem : {model::kPlaneStress, model::kAxisymmetric}) {
        ImportOptions o;
        o.problemType = problem;
        o.thickness.push_back({"", 0.5, 0.0});
        o.pressures.push_back({"hole", 2.0, 0.0});
        ImportReport report;
        std::string message;
        ASSERT_TRUE(importMesh(m, o, report, message)) << message;
        const auto [fx, fy] = loadSums();
        if (problem == model::kPlaneStress) {
            EXPECT_NEAR(fx, 2.0 * 0.5, 1e-9);
            EXPECT_NEAR(fy, 2.0 * 0.5, 1e-9);
        } else {
            const double pi = std::numbers::pi;
            EXPECT_NEAR(fx, pi * pi * 2.0 / 2.0, 1e-4);
            EXPECT_NEAR(fy, pi * 2.0, 1e-9);
        }
    }
}

TEST_F(GmshFixture, ForceOnACurveIsSpreadByLength) {
    const GmshMesh m = mesh(plateGeo(), "-setnumber lh 0.3", "plate");
    ImportOptions o;
    o.forces.push_back({"top", 0.0, -50.0});
    o.forces.push_back({"corner", 7.0, 0.0});
    ImportReport report;
    std::string message;
    ASSERT_TRUE(importMesh(m, o, report, message)) << message;
    const auto [fx, fy] = loadSums();
    EXPECT_NEAR(fx, 7.0, 1e-12);
    EXPECT_NEAR(fy, -50.0, 1e-9);
    // The top edge is meshed evenly with size 1: inner nodes carry 5, the ends 2.5 (+ corner).
    const int middle = nearestNode(5.0, 10.0);
    for (int i = 1; i <= model::DATA2.NCONT(model::TOTLOD); ++i)
        if (model::DATA1.NDLD(i, 1) == middle) {
            EXPECT_NEAR(model::DATA1.PTLD(i), -5.0, 1e-9);
        }
}

TEST_F(GmshFixture, FormatsTwoTwoAndFourOneGiveTheSameModel) {
    const GmshMesh m41 = mesh(plateGeo(), "-setnumber lh 0.3 -order 2 -format msh41", "m41");
    const GmshMesh m22 = mesh(plateGeo(), "-setnumber lh 0.3 -order 2 -format msh22", "m22");
    auto saved = [&](const GmshMesh& m, const std::string& name) {
        ImportReport report;
        std::string message;
        EXPECT_TRUE(importMesh(m, pulledPlate(), report, message)) << message;
        model::FILES.STORE_FILE = (dir / name).string();
        model::deriveProblemType();
        EXPECT_EQ(model::SAVE_FILE(&message), 1) << message;
        return slurp(dir / name);
    };
    const std::string a = saved(m41, "a.fei");
    EXPECT_EQ(a, saved(m22, "b.fei"));
    EXPECT_NE(a.find("plate"), std::string::npos);
}

struct Refusal {
    const char* name;
    const char* geo;     // text of a .geo file
    const char* options; // gmsh options
    const char* group;   // a --fix group, or "" for none
    const char* message; // part of the message
};

class Refusals : public GmshFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, AreReportedBeforeTheStoreChanges) {
    const Refusal c = GetParam();
    const GmshMesh m =
        mesh(std::string(c.geo).empty() ? plateGeo() : writeGeo("m.geo", c.geo), c.options, "m");
    model::DATA2.NCONT(model::TOTNOD) = 7;
    ImportOptions o = pulledPlate();
    if (*c.group) o.fixes.push_back({c.group, true, true});
    ImportReport report;
    std::string message;
    EXPECT_FALSE(importMesh(m, o, report, message));
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(model::DATA2.NCONT(model::TOTNOD), 7);
}

constexpr const char* kBox =
    "SetFactory(\"OpenCASCADE\");\nBox(1) = {0, 0, 0, 1, 1, 1};\n"
    "Physical Volume(\"box\") = {1};\nPhysical Curve(\"left\") = {1};\n"
    "Physical Curve(\"bottom\") = {2};\nPhysical Curve(\"right\") = {3};\n";

// A strip 10 long whose long upper edge, "right" here, has 100 segments: a pressure on it
// loads 101 nodes in y.
constexpr const char* kStrip =
    "Point(1) = {0, 0, 0, 0.1};\nPoint(2) = {10, 0, 0, 0.1};\nPoint(3) = {10, 0.2, 0, 0.1};\n"
    "Point(4) = {0, 0.2, 0, 0.1};\nLine(1) = {1, 2};\nLine(2) = {2, 3};\nLine(3) = {3, 4};\n"
    "Line(4) = {4, 1};\nCurve Loop(1) = {1, 2, 3, 4};\nPlane Surface(1) = {1};\n"
    "Physical Surface(\"plate\") = {1};\nPhysical Curve(\"bottom\") = {1};\n"
    "Physical Curve(\"right\") = {3};\nPhysical Curve(\"left\") = {4};\n";

INSTANTIATE_TEST_SUITE_P(
    Gmsh, Refusals,
    ::testing::Values(Refusal{"TooManyNodes", "", "-setnumber lh 0.095 -setnumber lf 0.095", "",
                              "nodes; a model holds at most 10000"},
                      Refusal{"NineNodeQuadrilaterals", "",
                              "-setnumber lh 0.5 -setnumber quads 1 -order 2", "",
                              "Mesh.SecondOrderIncomplete = 1"},
                      Refusal{"MissingGroup", "", "-setnumber lh 0.5", "rim",
                              "the mesh has no physical group \"rim\""},
                      Refusal{"VolumeElements", kBox, "-3", "", "3-D elements"},
                      Refusal{"TooManyLoads", kStrip, "", "",
                              "the loads need 101 rows; the load table holds 100"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GmshReader, RefusesABinaryFileWithAHint) {
    std::istringstream in("$MeshFormat\n4.1 1 8\n$EndMeshFormat\n");
    GmshMesh m;
    std::string message;
    EXPECT_FALSE(readGmshMesh(in, m, message));
    EXPECT_NE(message.find("binary"), std::string::npos);
    EXPECT_NE(message.find("ASCII"), std::string::npos);
}

TEST(GmshReader, RefusesAFileCutShort) {
    std::istringstream in("$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n3\n1 0 0 0\n");
    GmshMesh m;
    std::string message;
    EXPECT_FALSE(readGmshMesh(in, m, message));
    EXPECT_NE(message.find("line 6"), std::string::npos) << message;
}

// Two unit squares side by side in format 2.2, bottom held and the top pressed, with node k
// (1 to 6) under the tag TAG(k).
std::string twoSquares(long (*tag)(long)) {
    auto t = [&](long k) { return std::to_string(tag(k)); };
    std::string text = "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$PhysicalNames\n3\n1 1 \"bottom\"\n"
                       "1 2 \"top\"\n2 3 \"plate\"\n$EndPhysicalNames\n$Nodes\n6\n";
    const char* xy[] = {"0 0", "1 0", "2 0", "0 1", "1 1", "2 1"};
    for (long k = 1; k <= 6; ++k)
        text += t(k) + " " + xy[k - 1] + " 0\n";
    text += "$EndNodes\n$Elements\n6\n";
    text += "1 1 2 1 1 " + t(1) + " " + t(2) + "\n2 1 2 1 1 " + t(2) + " " + t(3) + "\n";
    text += "3 1 2 2 2 " + t(5) + " " + t(4) + "\n4 1 2 2 2 " + t(6) + " " + t(5) + "\n";
    text += "5 3 2 3 1 " + t(1) + " " + t(2) + " " + t(5) + " " + t(4) + "\n";
    text += "6 3 2 3 1 " + t(2) + " " + t(3) + " " + t(6) + " " + t(5) + "\n$EndElements\n";
    return text;
}

MeshModel builtModel(const std::string& text, std::string& message) {
    std::istringstream in(text);
    GmshMesh mesh;
    MeshModel built;
    if (!readGmshMesh(in, mesh, message)) return built;
    ImportOptions o;
    o.materials.push_back({"", 1000.0, 0.3});
    o.thickness.push_back({"", 1.0, 0.0});
    o.fixes.push_back({"bottom", true, true});
    o.pressures.push_back({"top", 2.0, 0.0});
    ImportReport report;
    EXPECT_TRUE(buildMeshModel(mesh, o, built, report, message)) << message;
    return built;
}

// Node tags need not be dense: tags far apart are found by search and give the same model.
TEST(GmshReader, NodeTagsFarApartGiveTheModelOfDenseOnes) {
    std::string message;
    const MeshModel dense = builtModel(twoSquares([](long k) { return k; }), message);
    auto far = [](long k) { return 1000000000L + 7919L * (7 - k); };
    const MeshModel apart = builtModel(twoSquares(far), message);
    const analysis::BigModel &a = dense.model, &b = apart.model;
    ASSERT_EQ(a.nodes(), 6);
    ASSERT_EQ(b.nodes(), 6);
    // The dense numbers follow the tags, which run backwards in the second file.
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(b.x[static_cast<std::size_t>(n)], a.x[static_cast<std::size_t>(5 - n)]);
        EXPECT_EQ(b.y[static_cast<std::size_t>(n)], a.y[static_cast<std::size_t>(5 - n)]);
        EXPECT_EQ(apart.nodeTags[static_cast<std::size_t>(n)], far(6 - n));
    }
    ASSERT_EQ(a.elementNodes.nodes.size(), b.elementNodes.nodes.size());
    for (std::size_t k = 0; k < a.elementNodes.nodes.size(); ++k)
        EXPECT_EQ(b.elementNodes.nodes[k], 5 - a.elementNodes.nodes[k]);
    // The held bottom and the pressed top: 6 restraints; the 2 x 2 load lands on the top.
    ASSERT_EQ(b.restraints.size(), 6u);
    double total = 0.0;
    for (const auto& v : b.loads) {
        EXPECT_EQ(b.y[static_cast<std::size_t>(v.node)], 1.0);
        total += v.direction == 1 ? v.value : 0.0;
    }
    EXPECT_NEAR(total, -4.0, 1e-12);
}

// Reads TEXT and builds its model with one material and thickness for all; false with the
// reason in MESSAGE where either step refuses.
bool importPlain(const std::string& text, MeshModel& built, ImportReport& report,
                 std::string& message) {
    std::istringstream in(text);
    GmshMesh mesh;
    if (!readGmshMesh(in, mesh, message)) return false;
    ImportOptions o;
    o.materials.push_back({"", 1000.0, 0.3});
    o.thickness.push_back({"", 1.0, 0.0});
    return buildMeshModel(mesh, o, built, report, message);
}

TEST(GmshReader, AnElementOnAnUndefinedFarTagIsRefused) {
    std::string text = twoSquares([](long k) { return 1000000000L + 7919L * k; });
    const std::string missing = std::to_string(1000000000L + 7919L * 6);
    // The last square's far corner is defined under another tag.
    text.replace(text.find(missing + " 2 1 0"), missing.size(), "5");
    std::string message;
    MeshModel built;
    ImportReport report;
    EXPECT_FALSE(importPlain(text, built, report, message));
    EXPECT_NE(message.find("an element refers to node " + missing), std::string::npos) << message;
}

// Two triangles in format 4.1, one surface entity in the group "plate".
std::string twoTriangles41() {
    return "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$PhysicalNames\n1\n2 1 \"plate\"\n"
           "$EndPhysicalNames\n$Entities\n0 0 1 0\n1 0 0 0 1 1 0 1 1 0\n$EndEntities\n"
           "$Nodes\n1 4 1 4\n2 1 0 4\n1\n2\n3\n4\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n$EndNodes\n"
           "$Elements\n1 2 1 2\n2 1 2 2\n1 1 2 3\n2 1 3 4\n$EndElements\n";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct UnreadableCase {
    const char* name;
    std::string text;
    const char* says;
    const char* at; // the text of the line the message names
};

int lineOf(const std::string& text, const std::string& part) {
    const auto at = text.find("\n" + part + "\n");
    EXPECT_NE(at, std::string::npos) << part;
    return 2 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// What the reader cannot take faithfully is refused with the line it stands on, never taken
// for something else: an unknown element type, a coordinate that is no number, text after
// the numbers, a count that disagrees with what follows, one tag for two elements.
TEST(GmshReader, RefusesWhatItCannotReadFaithfully) {
    const std::string dense = twoSquares([](long k) { return k; });
    const UnreadableCase cases[] = {
        {"unknown type in format 2.2",
         replaced(replaced(dense, "$Elements\n6\n", "$Elements\n7\n"), "$EndElements",
                  "7 99 2 1 1 1 2\n$EndElements"),
         "Gmsh type 99, which is not a known type", "7 99 2 1 1 1 2"},
        {"unknown type in format 4.1", replaced(twoTriangles41(), "2 1 2 2\n", "2 1 77 2\n"),
         "Gmsh type 77, which is not a known type", "1 1 2 3"},
        {"nan coordinate", replaced(dense, "5 1 1 0", "5 nan 1 0"), "node 5 has a coordinate",
         "5 nan 1 0"},
        {"infinite coordinate", replaced(twoTriangles41(), "\n1 1 0\n", "\n1 inf 0\n"),
         "node 3 has a coordinate", "1 inf 0"},
        {"text after a coordinate", replaced(dense, "5 1 1 0", "5 1 1 0 mm"), "malformed",
         "5 1 1 0 mm"},
        {"a tag with letters", replaced(twoTriangles41(), "\n3\n4\n", "\n3xyz\n4\n"), "malformed",
         "3xyz"},
        {"more nodes than announced", replaced(dense, "$Nodes\n6\n", "$Nodes\n5\n"),
         "more nodes than the section announces", "6 2 1 0"},
        {"element total above its blocks", replaced(twoTriangles41(), "1 2 1 2\n", "1 3 1 3\n"),
         "the element blocks hold 2 elements; the section announces 3", "2 1 3 4"},
        {"one tag for two elements", replaced(twoTriangles41(), "2 1 3 4\n", "1 1 3 4\n"),
         "element tag 1 is given to two different elements", "1 1 3 4"},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        GmshMesh mesh;
        std::string message;
        EXPECT_FALSE(readGmshMesh(in, mesh, message));
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_EQ(message.rfind("line " + std::to_string(lineOf(c.text, c.at)) + ":", 0), 0u)
            << message;
    }
    // The sound texts themselves read.
    for (const std::string& text : {dense, twoTriangles41()}) {
        std::istringstream in(text);
        GmshMesh mesh;
        std::string message;
        EXPECT_TRUE(readGmshMesh(in, mesh, message)) << message;
    }
}

// A fuzzed file whose curve group held elements of an unknown type with no nodes made the
// import read past the end of their node lists.
TEST(GmshReader, AnUnknownTypeInACurveGroupIsRefusedBeforeTheImport) {
    std::ifstream file(std::filesystem::path(STRAKEL_TEST_DATA) / "exchange" /
                       "unknown_type_in_curve_group.msh");
    ASSERT_TRUE(file);
    GmshMesh mesh;
    std::string message;
    EXPECT_FALSE(readGmshMesh(file, mesh, message));
    EXPECT_NE(message.find("Gmsh type 421, which is not a known type"), std::string::npos)
        << message;
}

// Small elements far from the origin: the orientation test works on coordinates relative to
// each element, so none of these anticlockwise squares is taken for clockwise and turned.
TEST(GmshReader, ElementsFarFromTheOriginKeepTheirOrientation) {
    std::string text = twoSquares([](long k) { return k; });
    const char* xy[] = {"0 0", "1 0", "2 0", "0 1", "1 1", "2 1"};
    for (int k = 0; k < 6; ++k) {
        const double x = 1e6 + 1e-3 * (xy[k][0] - '0'), y = 1e6 + 1e-3 * (xy[k][2] - '0');
        std::ostringstream place;
        place.precision(17);
        place << "\n" << k + 1 << " " << x << " " << y << " 0\n";
        text = replaced(text, "\n" + std::to_string(k + 1) + " " + xy[k] + " 0\n", place.str());
    }
    std::string message;
    MeshModel built;
    ImportReport report;
    ASSERT_TRUE(importPlain(text, built, report, message)) << message;
    EXPECT_EQ(report.turned, 0);
}

} // namespace
