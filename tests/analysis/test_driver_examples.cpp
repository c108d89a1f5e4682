// Every example model analyses cleanly: valid results, no solver or Jacobian diagnostics and
// no value too wide for its listing field.
#include "analysis/average.h"
#include "analysis/big_model.h"
#include "test_driver_support.h"

#include <cmath>
#include <filesystem>
#include <vector>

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

// The cantilever of 8-node quadrilaterals moved to x = y = 2^40, where its coordinates are
// still exact: the elements see only where their nodes stand relative to one another, so both
// paths give the displacements and stresses of the model at the origin, to the bit.
TEST(DriverExamples, AModelMovedFarFromTheOriginGivesTheSameAnswers) {
    const double shift = std::ldexp(1.0, 40);
    const auto read = [&](bool moved) {
        model::FILES.STORE_FILE = std::string(STRAKEL_SOURCE_DIR) + "/examples/cantilever.fei";
        std::string message;
        ASSERT_EQ(model::READ_FILE(&message), 1) << message;
        for (int n = 1; moved && n <= model::DATA2.NCONT(model::TOTNOD); ++n)
            for (int d = 1; d <= 2; ++d)
                model::DATA1.COORD(n, d) += shift;
    };
    std::vector<double> displacement[2], stress[2];
    BigResults big[2];
    for (int moved = 0; moved < 2; ++moved) {
        SCOPED_TRACE(moved);
        read(moved != 0);
        AnalysisOutcome outcome;
        testing::analyse(outcome);
        ASSERT_EQ(outcome.status, AnalysisStatus::VALID) << outcome.message;
        const int nodes = model::DATA2.NCONT(model::TOTNOD);
        for (int f = 1; f <= 2 * nodes; ++f)
            displacement[moved].push_back(model::DATA1.DISP(f));
        for (int n = 1; n <= nodes; ++n)
            for (int k = 1; k <= 9; ++k)
                stress[moved].push_back(AVERAGE.AVE_STRESS(k, n));
        analyseBig(bigModelOfStore(), big[moved]);
    }
    EXPECT_EQ(displacement[1], displacement[0]);
    EXPECT_EQ(stress[1], stress[0]);
    EXPECT_EQ(big[1].displacement, big[0].displacement);
    EXPECT_EQ(big[1].nodalStress, big[0].nodalStress);
    EXPECT_EQ(big[1].accuracy.estimatedError, big[0].accuracy.estimatedError);
    EXPECT_EQ(big[1].error.percent, big[0].error.percent);
}

} // namespace
} // namespace strakel::analysis
