// Every example model analyses cleanly: valid results, no solver or Jacobian diagnostics and
// no value too wide for its listing field.
#include "test_driver_support.h"

#include <filesystem>

namespace strakel::analysis {
namespace {

TEST(DriverExamples, EveryExampleAnalysesCleanly) {
    const int count = testing::forEachExample([] {
        AnalysisOutcome outcome;
        const std::string listing = testing::analyse(outcome);
        EXPECT_EQ(outcome.status, AnalysisStatus::VALID) << outcome.message;
        EXPECT_EQ(listing.find("SUBROUTINE"), std::string::npos);
        EXPECT_EQ(listing.find("***"), std::string::npos);
        EXPECT_NE(listing.find(" Averaged nodal stresses"), std::string::npos);
    });
    EXPECT_GE(count, 4);
}

} // namespace
} // namespace strakel::analysis
