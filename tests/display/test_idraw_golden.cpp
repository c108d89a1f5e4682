// The whole view of a small model with results, pinned as a golden primitive log: title,
// nodes and numbers, element outlines and numbers, the deformed pass, contour segments with
// labels at the label frequency, the legend, and restraint and load arrows of both signs.
// STRAKEL_ACCEPT_GOLDEN=1 rewrites the golden files (tests/accept_golden.sh).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "display_fixture.h"
#include "support/test_support.h"

namespace strakel::display {
namespace {

using testing::DisplayTest;

std::string goldenPath(const std::string& name) {
    return std::string(STRAKEL_TEST_DATA) + "/display/" + name + ".log";
}

void expectGolden(const std::string& name, const std::string& actual) {
    const std::string path = goldenPath(name);
    if (testsupport::acceptGolden()) {
        std::ofstream(path, std::ios::binary) << actual;
        GTEST_SKIP() << "accepted " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path;
    std::stringstream golden;
    golden << in.rdbuf();
    if (golden.str() == actual) return;
    const std::string out = testsupport::binaryDir() + "/" + name + ".out";
    std::ofstream(out, std::ios::binary) << actual;
    std::istringstream a(golden.str()), b(actual);
    std::string la, lb;
    int line = 0;
    while (true) {
        ++line;
        const bool ga = static_cast<bool>(std::getline(a, la));
        const bool gb = static_cast<bool>(std::getline(b, lb));
        if (!ga && !gb) break;
        if (!ga || !gb || la != lb) {
            ADD_FAILURE() << "differs from " << path << " at line " << line
                          << ":\n  golden: " << (ga ? la : "<end>")
                          << "\n  actual: " << (gb ? lb : "<end>") << "\nwhole output in " << out;
            return;
        }
    }
}

class IdrawGoldenTest : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        readModel("small.fei");
        // Results set by hand so that the picture depends on the drawing alone: the right end
        // bends down, and the x stress grows with x and falls with y.
        model::ANALYSIS.IVALID = 1;
        model::ANALYSIS.DEF_SCALE = 50.0;
        for (int n = 1; n <= 6; ++n) {
            const double x = model::DATA1.COORD(n, 1), y = model::DATA1.COORD(n, 2);
            model::DATA1.DISP(2 * n - 1) = 0.001 * x;
            model::DATA1.DISP(2 * n) = -0.0002 * x * x;
            analysis::AVERAGE.AVE_STRESS(1, n) = static_cast<float>(10.0 * x - 4.0 * y);
            analysis::AVERAGE.AVE_STRESS(2, n) = static_cast<float>(-2.0 * x);
        }
        model::CONTOUR_PLOT.ICONTOUR = 1;
        model::CONTOUR_PLOT.NLEVELS = 6;
        model::TEXT_FREQ.IFREQ = 2;
    }
};

TEST_F(IdrawGoldenTest, ModelWithResultsAndContours) {
    surface().clearLog();
    IDRAW();
    expectGolden("small_results", surface().str());
}

TEST_F(IdrawGoldenTest, ShrunkWithoutDeformedShapeOrNumbers) {
    model::ANALYSIS.IDRAW_SH = 1;
    model::ANALYSIS.IDRAW_DG = 0;
    model::ANALYSIS.IDRAW_NN = 0;
    model::ANALYSIS.IDRAW_EN = 0;
    model::CONTOUR_PLOT.ICOMP = 2;
    model::CONTOUR_PLOT.NLEVELS = 3;
    model::TEXT_FREQ.IFREQ = 1;
    surface().clearLog();
    IDRAW();
    expectGolden("small_shrunk", surface().str());
}

} // namespace
} // namespace strakel::display
