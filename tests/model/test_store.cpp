/*
 * Tests the model store's reset and derivation helpers. NEW_SYSTEM returns every field set below
 * to its start-up default and calls the commandModeReset hook once. deriveProblemFlags and
 * deriveProblemType convert in both directions between the problem type number and its three
 * flags. nodpelOf and elementTypeName describe each element type.
 */
#include "model/store.h"

#include <gtest/gtest.h>

namespace {

using namespace strakel::model;

TEST(NewSystem, ResetsToAnEmptyModelAndRunsTheCommandModeReset) {
    // The hook is a lambda without captures, so it can reach the counter only because the counter
    // is static. The counter is zeroed on every run.
    static int resets = 0;
    resets = 0;
    commandModeReset = [] { ++resets; };
    for (int i = 1; i <= 11; ++i)
        DATA2.NCONT(i) = 5;
    DATA2.MODEL(2) = true;
    DATA1.IPLANE_STRESS = 0;
    DATA1.IAXISYMMETRIC = 1;
    DATA3.MAT_NAME(20) = "x";
    DATA3.PHY_NAME(100) = "y";
    DATA4.NCOORD = 7;
    DATA4.ICURRENT_COORD = 4;
    DATA4.ROT_COORD(1) = 9.0;
    DATA4.XYZ_ORIGIN(1, 50) = 3.0;
    DATA3.COOR_NAME(3) = "Local";
    ANALYSIS.DEF_SCALE = 4.0;
    ANALYSIS.IDRAW_SH = 1;
    ANALYSIS.IDRAW_NN = 0;
    ANALYSIS.IVALID = 1;
    CONTOUR_PLOT.ICONTOUR = 1;
    CONTOUR_PLOT.NLEVELS = 3;
    TEXT_FREQ.IFREQ = 9;
    FILES.STORE_FILE = "model.fei";

    EXPECT_EQ(NEW_SYSTEM(), 1);
    // Cleared so that later code never calls into this test's counter.
    commandModeReset = nullptr;

    EXPECT_EQ(resets, 1);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(DATA2.NCONT(i), 0) << i;
    EXPECT_FALSE(DATA2.MODEL(2));
    EXPECT_EQ(DATA1.IPLANE_STRESS, 1);
    EXPECT_EQ(DATA1.IPLANE_STRAIN, 0);
    EXPECT_EQ(DATA1.IAXISYMMETRIC, 0);
    EXPECT_TRUE(DATA3.MAT_NAME(20).blank());
    EXPECT_TRUE(DATA3.PHY_NAME(100).blank());
    EXPECT_EQ(DATA4.NCOORD, 2);
    EXPECT_EQ(DATA4.ICURRENT_COORD, 1);
    EXPECT_EQ(DATA3.COOR_NAME(1).trimmed(), "Global X,Y");
    EXPECT_EQ(DATA3.COOR_NAME(2).trimmed(), "Global R,theta");
    EXPECT_TRUE(DATA3.COOR_NAME(3).blank());
    EXPECT_EQ(DATA4.ICOORD_TYPE(1), 1);
    EXPECT_EQ(DATA4.ICOORD_TYPE(2), 2);
    EXPECT_EQ(DATA4.ROT_COORD(1), 0.0);
    EXPECT_EQ(DATA4.XYZ_ORIGIN(1, 50), 0.0);
    EXPECT_EQ(ANALYSIS.DEF_SCALE, 1.0);
    EXPECT_EQ(ANALYSIS.IDRAW_SH, 0);
    EXPECT_EQ(ANALYSIS.IDRAW_NN, 1);
    EXPECT_EQ(ANALYSIS.IVALID, 1) << "NEW_SYSTEM leaves IVALID to SET_INVALID";
    EXPECT_EQ(CONTOUR_PLOT.ICONTOUR, 0);
    EXPECT_EQ(CONTOUR_PLOT.NLEVELS, 12);
    EXPECT_EQ(TEXT_FREQ.IFREQ, 3);
    EXPECT_TRUE(FILES.STORE_FILE.blank());
    // Only SET_INVALID clears the validity flag.
    SET_INVALID();
    EXPECT_EQ(ANALYSIS.IVALID, 0);
}

TEST(ProblemType, FlagsAndTypeFollowEachOther) {
    // Types below 1 become 1 and types above 3 become 3. Exactly one flag is set, and deriving the
    // type from the flags alone, with the type cleared to 0, gives the same type.
    const int cases[][2] = {{-4, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {9, 3}};
    for (const auto& c : cases) {
        DATA1.IPROB_TYPE = c[0];
        deriveProblemFlags();
        EXPECT_EQ(DATA1.IPROB_TYPE, c[1]);
        EXPECT_EQ(DATA1.IPLANE_STRESS + DATA1.IPLANE_STRAIN + DATA1.IAXISYMMETRIC, 1);
        DATA1.IPROB_TYPE = 0;
        deriveProblemType();
        EXPECT_EQ(DATA1.IPROB_TYPE, c[1]);
    }
}

TEST(ElementTypes, NodeCountsAndNames) {
    // Node counts for types 0 to 20. Only types 1 to 5 and 11 to 13 have nodes, and 21 and -1 give
    // 0. Type 11 has no name despite having 2 nodes.
    const int nodes[] = {0, 2, 3, 4, 8, 6, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0};
    for (int ity = 0; ity <= 20; ++ity)
        EXPECT_EQ(nodpelOf(ity), nodes[ity]) << ity;
    EXPECT_EQ(nodpelOf(21), 0);
    EXPECT_EQ(nodpelOf(-1), 0);
    EXPECT_STREQ(elementTypeName(5), "Triangle 6 node");
    EXPECT_STREQ(elementTypeName(11), "");
}

} // namespace
