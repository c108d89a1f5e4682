// The estimated discretisation error against the true one, taken from a much finer mesh of the
// same kind: the effectivity of the estimate on a plate with a hole and on a cantilever, for
// every element kind.
#include "analysis/big_model.h"
#include "exchange/mesh_import.h"
#include "exchange_fixture.h"

#include <cmath>

namespace {

using namespace strakel;
using namespace strakel::exchange;
using namespace strakel::exchange::testing;

const char* const kCantilever =
    "If (!Exists(lc)) lc = 2; EndIf\nIf (!Exists(quads)) quads = 0; EndIf\n"
    "Point(1) = {0, -6, 0, lc}; Point(2) = {48, -6, 0, lc}; Point(3) = {48, 6, 0, lc};\n"
    "Point(4) = {0, 6, 0, lc};\nLine(1) = {1, 2}; Line(2) = {2, 3}; Line(3) = {3, 4};\n"
    "Line(4) = {4, 1};\nCurve Loop(1) = {1, 2, 3, 4}; Plane Surface(1) = {1};\n"
    "If (quads == 1) Recombine Surface{1}; EndIf\nPhysical Surface(\"beam\") = {1};\n"
    "Physical Curve(\"tip\") = {2}; Physical Curve(\"root\") = {4};\n";

struct Kind {
    const char* name;
    const char* options;
};
const Kind kKinds[] = {
    {"3-node triangles", ""},
    {"4-node quadrilaterals", "-setnumber quads 1"},
    {"6-node triangles", "-order 2"},
    {"8-node quadrilaterals", "-setnumber quads 1 -order 2 -setnumber Mesh.SecondOrderIncomplete 1"},
};

class ErrorEstimate : public GmshFixture {
  protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // Minutes of fine meshes under the sanitizers, for arithmetic the other estimate
        // tests run through as well.
        GTEST_SKIP() << "the reference meshes are too slow under the sanitizers";
#endif
        GmshFixture::SetUp();
    }
    // The estimate and the energy norm of the solution (the work of the loads) on a mesh.
    struct Figures {
        double estimated = 0.0, energy2 = 0.0;
    };
    Figures solve(const fs::path& geo, const std::string& options, const ImportOptions& import) {
        MeshModel model;
        ImportReport report;
        std::string message;
        EXPECT_TRUE(buildMeshModel(mesh(geo, options, "m"), import, model, report, message)) << message;
        analysis::BigResults r;
        analysis::analyseBig(model.model, r);
        Figures f;
        f.estimated = r.error.error;
        for (std::size_t i = 0; i < r.load.size(); ++i)
            f.energy2 += r.load[i] * r.displacement[i];
        return f;
    }
    // Estimated over true error of the coarse mesh, the true one from the fine mesh's energy.
    double effectivity(const fs::path& geo, const std::string& options, const std::string& coarse,
                       const std::string& fine, const ImportOptions& import) {
        const Figures reference = solve(geo, options + " " + fine, import);
        const Figures f = solve(geo, options + " " + coarse, import);
        return f.estimated / std::sqrt(reference.energy2 - f.energy2);
    }
};

TEST_F(ErrorEstimate, TracksTheTrueErrorOnAPlateWithAHole) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const double e = effectivity(plateGeo(), k.options, "-setnumber lh 0.1 -setnumber lf 1",
                                     "-setnumber lh 0.025 -setnumber lf 0.25", pulledPlate());
        EXPECT_GE(e, 0.7);
        EXPECT_LE(e, 1.5);
    }
}

TEST_F(ErrorEstimate, TracksTheTrueErrorOnACantilever) {
    const fs::path geo = writeGeo("beam.geo", kCantilever);
    ImportOptions o;
    o.materials.push_back({"", 30000.0, 0.25});
    o.thickness.push_back({"", 1.0, 0.0});
    o.fixes.push_back({"root", true, true});
    o.forces.push_back({"tip", 0.0, -40.0});
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const double e = effectivity(geo, k.options, "-setnumber lc 2", "-setnumber lc 0.5", o);
        EXPECT_GE(e, 0.7);
        EXPECT_LE(e, 1.5);
    }
}

} // namespace
