// The exported sigma z in the two problems where it is not zero: nu (sigma x + sigma y) in plane
// strain, the hoop stress in axisymmetry (there sigma x is the radial stress), both from the
// example models.
#include "exchange/results_export.h"
#include "exchange_fixture.h"
#include "model/model_file.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

using namespace strakel;
using namespace strakel::exchange;
using namespace strakel::exchange::testing;

// The example read and analysed; the exported CSV rows, node -> the fourteen values after it.
std::map<int, std::vector<double>> exportedRows(const std::string& example, int problem) {
    model::NEW_SYSTEM();
    model::SET_INVALID();
    model::FILES.STORE_FILE = std::string(STRAKEL_SOURCE_DIR) + "/examples/" + example;
    std::string message;
    EXPECT_EQ(model::READ_FILE(&message), 1) << message;
    EXPECT_EQ(model::DATA1.IPROB_TYPE, problem);
    EXPECT_EQ(analyse().status, analysis::AnalysisStatus::VALID);
    std::ostringstream out;
    writeCsv(out);
    std::istringstream in(out.str());
    std::string line;
    std::getline(in, line); // header
    std::map<int, std::vector<double>> rows;
    while (std::getline(in, line)) {
        int node = 0;
        std::vector<double> v = csvRow(line, node);
        rows[node] = std::move(v);
    }
    return rows;
}

// Columns after the node number.
constexpr std::size_t kX = 0, kSigmaX = 6, kSigmaY = 7, kSigmaZ = 9;

TEST(ResultsExportProblems, PlaneStrainSigmaZIsNuTimesTheInPlaneSum) {
    // The footing: one material, nu = 0.3.
    const auto rows = exportedRows("footing.fei", model::kPlaneStrain);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(model::DATA2.NCONT(model::TOTNOD)));
    double largest = 0.0;
    for (const auto& [node, v] : rows) {
        SCOPED_TRACE(node);
        EXPECT_NEAR(v[kSigmaZ], 0.3 * (v[kSigmaX] + v[kSigmaY]),
                    1e-6 * (1.0 + std::abs(v[kSigmaX]) + std::abs(v[kSigmaY])));
        largest = std::max(largest, std::abs(v[kSigmaZ]));
    }
    EXPECT_GT(largest, 1.0) << "the footing's load reaches sigma z";
}

TEST(ResultsExportProblems, AxisymmetricSigmaZIsTheHoopStressOfLame) {
    // The thick cylinder: radii 10 and 20, internal pressure 100. Lame: hoop
    // 100/3 (1 + 400/r^2), radial 100/3 (1 - 400/r^2).
    const auto rows = exportedRows("thick_cylinder.fei", model::kAxisymmetric);
    int checked = 0;
    for (const auto& [node, v] : rows) {
        const double r = v[kX];
        if (r < 12.0 || r > 18.0) continue; // away from the loaded and the free edge
        SCOPED_TRACE(node);
        const double hoop = 100.0 / 3.0 * (1.0 + 400.0 / (r * r));
        const double radial = 100.0 / 3.0 * (1.0 - 400.0 / (r * r));
        EXPECT_NEAR(v[kSigmaZ], hoop, 0.02 * hoop);
        EXPECT_NEAR(v[kSigmaX], radial, 2.0);
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

} // namespace
