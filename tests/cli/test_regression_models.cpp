// Model files that once crashed, hung or broke an invariant of the reader, the writer or the
// analysis, kept in tests/data/regression/model: each is read as Open does, saved and read
// again, and analysed as Calculate does. The store must stay within its tables, a save must
// read back, and the analysis must end with valid, finite results or a message.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "analysis/driver.h"
#include "common/errors.h"
#include "model/model_file.h"
#include "model/store.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace strakel;
using namespace strakel::model;

// Checks every counter in DATA2.NCONT against its table's limit, as well as NCOORD and IPROB_TYPE.
// It runs after every read, failed ones too, so a rejected file must still leave the counters in
// range.
void expectStoreWithinTables() {
    const auto& N = DATA2.NCONT;
    EXPECT_TRUE(N(TOTNOD) >= 0 && N(TOTNOD) <= kMaxNodes);
    EXPECT_TRUE(N(TOTELS) >= 0 && N(TOTELS) <= kMaxElements);
    EXPECT_TRUE(N(TOTMAT) >= 0 && N(TOTMAT) <= kMaxMaterials);
    EXPECT_TRUE(N(TOTSIZ) >= 0 && N(TOTSIZ) <= kMaxProperties);
    EXPECT_TRUE(N(TOTCON) >= 0 && N(TOTCON) <= kMaxRestraints);
    EXPECT_TRUE(N(TOTLOD) >= 0 && N(TOTLOD) <= kMaxLoads);
    EXPECT_TRUE(DATA4.NCOORD >= 2 && DATA4.NCOORD <= kMaxSystems);
    EXPECT_TRUE(DATA1.IPROB_TYPE >= 1 && DATA1.IPROB_TYPE <= 3);
}

class RegressionModels : public ::testing::Test {
  protected:
    const strakel::testsupport::TestFolder folder{"regression"};
    const fs::path dir = folder.dir;
    std::ostringstream console;
    // The log file and console stream are shared globals. SetUp points them into the test folder
    // and a string stream, and TearDown restores "pmain.log" and std::cerr so later tests see the
    // defaults.
    void SetUp() override {
        logFileName = (dir / "pmain.log").string();
        consoleStream = &console;
    }
    void TearDown() override {
        logFileName = "pmain.log";
        consoleStream = &std::cerr;
    }
};

TEST_F(RegressionModels, ReadAndAnalyseWithoutFault) {
    const fs::path data = fs::path(STRAKEL_TEST_DATA) / "regression" / "model";
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++inputs;
        // READ_FILE reads whatever path FILES.STORE_FILE holds, so the path is set before each
        // read.
        FILES.STORE_FILE = entry.path().string();
        std::string message;
        const int read = READ_FILE(&message);
        expectStoreWithinTables();
        // Any result other than 1 is a rejected file, which must explain itself. Such a file is
        // neither saved nor analysed.
        if (read != 1) {
            EXPECT_FALSE(message.empty());
            continue;
        }
        // A save reads back with the same counters and names.
        const std::array<int, 6> slots = {TOTCON, TOTELS, TOTLOD, TOTNOD, TOTMAT, TOTSIZ};
        std::array<int, 6> counts{};
        for (std::size_t k = 0; k < slots.size(); ++k)
            counts[k] = DATA2.NCONT(slots[k]);
        // Names and the system count are copied now because the read of the saved file overwrites
        // DATA3 and DATA4.
        const Data3 names = DATA3;
        const int systems = DATA4.NCOORD;
        FILES.STORE_FILE = (dir / "saved.fei").string();
        ASSERT_EQ(SAVE_FILE(&message), 1) << message;
        ASSERT_EQ(READ_FILE(&message), 1) << message;
        for (std::size_t k = 0; k < slots.size(); ++k)
            EXPECT_EQ(DATA2.NCONT(slots[k]), counts[k]) << "slot " << slots[k];
        for (int m = 1; m <= DATA2.NCONT(TOTMAT); ++m)
            EXPECT_EQ(DATA3.MAT_NAME(m), names.MAT_NAME(m)) << "material " << m;
        for (int p = 1; p <= DATA2.NCONT(TOTSIZ); ++p)
            EXPECT_EQ(DATA3.PHY_NAME(p), names.PHY_NAME(p)) << "property " << p;
        // Asserted so that the loop below never indexes names past the systems that were copied.
        ASSERT_EQ(DATA4.NCOORD, systems);
        for (int c = 1; c <= systems; ++c)
            EXPECT_EQ(DATA3.COOR_NAME(c), names.COOR_NAME(c)) << "system " << c;

        std::ostringstream listing;
        try {
            const analysis::AnalysisOutcome outcome = analysis::CALCULATE(listing);
            // A failed analysis must leave IVALID at 0 and give a message; the loop then moves on
            // to the next file.
            if (outcome.status == analysis::AnalysisStatus::FAILED) {
                EXPECT_EQ(ANALYSIS.IVALID, 0);
                EXPECT_FALSE(outcome.message.empty());
                continue;
            }
            EXPECT_EQ(ANALYSIS.IVALID, 1);
            // Every freedom from 1 to TOTDOF must give a finite displacement and reaction. The
            // ASSERT stops at the first bad index and reports it.
            for (int i = 1; i <= DATA2.NCONT(TOTDOF); ++i)
                ASSERT_TRUE(std::isfinite(DATA1.DISP(i)) && std::isfinite(DATA1.REAC(i))) << i;
        } catch (const CommandStop& stop) {
            EXPECT_NE(std::string(stop.what()), "");
        }
    }
    // Keeps an empty or misplaced data folder from passing without testing anything.
    EXPECT_GT(inputs, 0);
}

} // namespace
