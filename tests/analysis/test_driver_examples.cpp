// Every example model analyses cleanly: valid results, no solver or Jacobian diagnostics and
// no value too wide for its listing field.
#include "test_driver_support.h"

#include <filesystem>

namespace strakel::analysis {
namespace {

TEST(DriverExamples, EveryExampleAnalysesCleanly) {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(STRAKEL_SOURCE_DIR) + "/examples")) {
        if (entry.path().extension() != ".fei") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++count;
        model::FILES.STORE_FILE = entry.path().string();
        std::string message;
        ASSERT_EQ(model::READ_FILE(&message), 1) << message;
        AnalysisOutcome outcome;
        const std::string listing = testing::analyse(outcome);
        EXPECT_EQ(outcome.status, AnalysisStatus::VALID) << outcome.message;
        EXPECT_EQ(listing.find("SUBROUTINE"), std::string::npos);
        EXPECT_EQ(listing.find("***"), std::string::npos);
        EXPECT_NE(listing.find(" Averaged nodal stresses"), std::string::npos);
    }
    EXPECT_GE(count, 4);
}

} // namespace
} // namespace strakel::analysis
