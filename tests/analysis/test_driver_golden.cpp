/*
 * Runs each fixture model through the analysis and compares its listing, with the date masked,
 * against a stored golden listing. Each run must also end valid with the results flag set.
 */
#include "analysis/average.h"
#include "test_driver_support.h"

namespace strakel::analysis {
namespace {

using namespace testing;

struct GoldenCase {
    const char* model;
    const char* golden;
};

class DriverGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(DriverGolden, ListingMatches) {
    readFixture(GetParam().model);
    AnalysisOutcome outcome;
    const std::string listing = analyse(outcome);
    EXPECT_EQ(outcome.status, AnalysisStatus::VALID) << outcome.message;
    EXPECT_EQ(model::ANALYSIS.IVALID, 1);
    expectGolden(GetParam().golden, maskDate(listing));
}

INSTANTIATE_TEST_SUITE_P(Listings, DriverGolden,
                         ::testing::Values(GoldenCase{"plate_mixed.fei", "plate_mixed.lis.golden"},
                                           GoldenCase{"ring_axisym.fei", "ring_axisym.lis.golden"},
                                           GoldenCase{"truss_rods.fei", "truss_rods.lis.golden"},
                                           GoldenCase{"strip_echo.fei", "strip_echo.lis.golden"}),
                         [](const auto& info) {
                             // Test names are the fixture name up to its first dot; for example,
                             // plate_mixed.fei gives plate_mixed.
                             std::string name = info.param.model;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
} // namespace strakel::analysis
