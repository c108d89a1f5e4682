/*
 * Drives the whole analysis through small models written straight into the global model store,
 * built with ModelBuilder and often spoiled one field at a time afterwards. Each test checks the
 * outcome status, message, node list and warnings, the listing text and the results-valid flag.
 * Refusals must come before assembly and leave the flag at 0, and solver failures keep the
 * solver's own text and add the offending node and direction. The global listing stream and redraw
 * hook are set by some tests and put back to null before those tests end.
 */
#include "analysis/average.h"
#include "analysis/big_model.h"
#include "analysis/output.h"
#include "common/errors.h"
#include "support/test_support.h"
#include "test_driver_support.h"

#include <algorithm>
#include <cmath>

#include <functional>

namespace strakel::analysis {
namespace {

using namespace testing;
using model::DATA1;

// Substring check used for every message and listing expectation.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Two 4-node quadrilaterals and a rod, restrained at x = 0 and loaded at the far end.
void baseModel(int problemType = 1) {
    // Nodes are numbered in the order given: 1 to 3 along y = 0 and 4 to 6 along y = 10, at x = 0,
    // 10 and 20.
    ModelBuilder m(problemType);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            m.node(10.0 * i, 10.0 * j);
    m.material(1000.0, 0.3);
    m.property(1.0);
    m.element(model::kQuad4Type, {1, 2, 5, 4});
    m.element(model::kQuad4Type, {2, 3, 6, 5});
    m.element(model::kRodType, {3, 5});
    // These become restraint rows 1 to 3 and load row 1; the refusal cases below rewrite those
    // rows by number.
    m.restrain(1, 1);
    m.restrain(1, 2);
    m.restrain(4, 1);
    m.load(3, 2, -10.0);
}

// spoil edits the freshly built base model, and message is a substring expected in both the
// outcome message and the listing.
struct Refusal {
    const char* name;
    std::function<void()> spoil;
    const char* message;
};

TEST(DriverRefusal, NamesTheRowAndAssemblesNothing) {
    // ELDAT column 5 holds the second node and column 7 the fourth, so the messages name positions
    // 2 and 4; with six nodes, 0 and 7 are both out of range.
    const Refusal cases[] = {
        {"node zero", [] { DATA1.ELDAT(1, 5) = 0; },
         "Element 1 refers to node 0 at position 2; the model has nodes 1 to 6."},
        {"node beyond", [] { DATA1.ELDAT(2, 7) = 7; },
         "Element 2 refers to node 7 at position 4; the model has nodes 1 to 6."},
        {"material", [] { DATA1.ELDAT(2, 2) = 2; },
         "Element 2 refers to material 2; the model has materials 1 to 1."},
        {"property", [] { DATA1.ELDAT(3, 3) = 0; },
         "Element 3 refers to physical property 0; the model has properties 1 to 1."},
        {"restraint node", [] { DATA1.NDCN(2, 1) = 9; },
         "Restraint row 2 refers to node 9; the model has nodes 1 to 6."},
        {"restraint direction", [] { DATA1.NDCN(3, 2) = 3; },
         "Restraint row 3 has direction 3; directions are 1 (x) and 2 (y)."},
        {"load node", [] { DATA1.NDLD(1, 1) = -1; },
         "Load row 1 refers to node -1; the model has nodes 1 to 6."},
        {"load direction", [] { DATA1.NDLD(1, 2) = 0; },
         "Load row 1 has direction 0; directions are 1 (x) and 2 (y)."},
        {"zero-length rod", [] { DATA1.ELDAT(3, 5) = 3; },
         "Element 3 is a rod of zero length: its nodes 3 and 3 coincide."},
        {"plane stress nu 1", [] { DATA1.MATE(1, 2) = 1.0; },
         "Material 1: Poisson's ratio 1.0000 lies outside (-1, 0.5], the physical range in plane "
         "stress; it is used by elements 1 and 2."},
        {"plane strain nu 0.5",
         [] {
             // Leaving plane stress narrows the accepted range so that it excludes 0.5, which
             // plane stress allows.
             DATA1.IPLANE_STRESS = 0;
             DATA1.IPLANE_STRAIN = 1;
             DATA1.MATE(1, 2) = 0.5;
         },
         "Material 1: Poisson's ratio 0.50000 lies outside (-1, 0.5), the physical range in plane "
         "strain and axisymmetry; it is used by elements 1 and 2."},
        {"axisymmetric nu 0.5",
         [] {
             DATA1.IPLANE_STRESS = 0;
             DATA1.IAXISYMMETRIC = 1;
             DATA1.MATE(1, 2) = 0.5;
         },
         "Material 1: Poisson's ratio 0.50000 lies outside (-1, 0.5)"},
        {"negative modulus", [] { DATA1.MATE(1, 1) = -1000.0; },
         "Material 1: Young's modulus -1000.0 is not positive; it is used by elements 1, 2 and 3."},
        {"rod without area",
         [] {
             // The element count of properties is raised too; otherwise property 2 would be
             // refused as out of range, as property 0 is above, instead of for its zero area.
             DATA1.ELDAT(3, 3) = 2;
             model::DATA2.NCONT(model::TOTSIZ) = 2;
             DATA1.SIZE(2, 1) = 0.0;
         },
         "Physical property 2: the area is zero; it is used by element 3."},
        {"negative radius",
         [] {
             DATA1.IPLANE_STRESS = 0;
             DATA1.IAXISYMMETRIC = 1;
             // Node 4 is a corner of element 1 only, so only element 1 is named.
             DATA1.COORD(4, 1) = -0.5;
         },
         "Element 1 has node 4 at the negative radius x = -0.50000; in an axisymmetric analysis x "
         "is the radius."},
        {"beam", [] { DATA1.ELDAT(3, 1) = model::kBeam2Type; },
         "Element 3 is of type 11, a beam or grillage member with 3 or 6 freedoms per node"},
        {"space beam", [] { DATA1.ELDAT(3, 1) = model::kBeam3Type; }, "Element 3 is of type 12"},
        {"grillage", [] { DATA1.ELDAT(3, 1) = model::kGrillType; }, "Element 3 is of type 13"},
        {"unknown type", [] { DATA1.ELDAT(3, 1) = 7; }, "Element 3 has the unknown type code 7."},
        {"too many nodes",
         [] {
             // 5001 nodes need 10002 equations, two more than the limit stated in the message.
             model::DATA2.NCONT(model::TOTNOD) = 5001;
             DATA1.COORD(5001, 1) = 1.0;
         },
         "The model has 5001 nodes; an analysis takes at most 5000 nodes (10000 equations)."},
    };
    // Each case rebuilds the base model before spoiling it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        baseModel();
        c.spoil();
        model::ANALYSIS.IVALID = 1; // the refusal must not leave old results marked valid
        AnalysisOutcome outcome;
        const std::string listing = analyse(outcome);
        EXPECT_EQ(outcome.status, AnalysisStatus::FAILED);
        EXPECT_TRUE(contains(outcome.message, c.message)) << outcome.message;
        // The refusal header, with no storage count and no solve line, shows that the model
        // stopped before assembly.
        EXPECT_TRUE(contains(listing, " Model refused; it was not assembled or solved:\n"));
        EXPECT_TRUE(contains(listing, c.message)) << listing;
        EXPECT_FALSE(contains(listing, "storage locations"));
        EXPECT_FALSE(contains(listing, "Equations solved"));
        EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    }
}

TEST(DriverRefusal, ListsEveryOffendingRowUpToTwenty) {
    baseModel();
    for (int i = 0; i < 25; ++i) {
        // Pre-incrementing the restraint count gives the new row its number.
        const int r = ++model::DATA2.NCONT(model::TOTCON);
        DATA1.NDCN(r, 1) = 100 + i;
        DATA1.NDCN(r, 2) = 1;
    }
    AnalysisOutcome outcome;
    const std::string listing = analyse(outcome);
    // The base model has three restraint rows, so the 25 bad rows are 4 to 28, naming nodes 100 to
    // 124. The listing shows the first 20 (rows 4 to 23) and counts the other 5.
    EXPECT_TRUE(contains(listing, "Restraint row 4 refers to node 100;"));
    EXPECT_TRUE(contains(listing, "Restraint row 23 refers to node 119;"));
    EXPECT_FALSE(contains(listing, "Restraint row 24 refers"));
    EXPECT_TRUE(contains(listing, " ... and 5 more.\n"));
    // The outcome message names only the first offending row.
    EXPECT_EQ(outcome.message, "Model refused: Restraint row 4 refers to node 100; the model has "
                               "nodes 1 to 6.");
}

TEST(DriverRefusal, ModelWithoutNodes) {
    ModelBuilder m(1);
    AnalysisOutcome outcome;
    const std::string listing = analyse(outcome);
    EXPECT_EQ(outcome.status, AnalysisStatus::FAILED);
    // An empty model is refused with a line of its own rather than a range message.
    EXPECT_TRUE(contains(listing, " The model has no nodes.\n"));
}

TEST(DriverRefusal, ProfileBeyondTheStoreWritesStorageBlock) {
    // Rods from node 1 to every other node make column j about j entries high.
    ModelBuilder m(1);
    // Distinct x coordinates keep every rod at nonzero length from node 1.
    for (int i = 0; i < 5000; ++i)
        m.node(i, (i % 7) * 0.5);
    m.material(1000.0, 0.3);
    m.property(1.0);
    // Summing column heights of about j over 10000 equations gives about 10000*10001/2, some 50
    // million entries, against a store of 10,000,000.
    for (int n = 2; n <= 5000; ++n)
        m.element(model::kRodType, {1, n});
    m.restrain(1, 1);
    m.restrain(1, 2);
    AnalysisOutcome outcome;
    const std::string listing = analyse(outcome);
    EXPECT_EQ(outcome.status, AnalysisStatus::FAILED);
    EXPECT_TRUE(contains(listing, "\n\nError message in MAINP \n"
                                  " The array SYSK is only dimensioned to be   10000000\n"
                                  " Increase ISYSK in parameter statement to at least TOTSYS \n"
                                  " execution terminated\n\n"));
    // The solver's storage error keeps its own format, and no constraint step follows it.
    EXPECT_FALSE(contains(listing, "Constraints applied"));
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
}

// A rod from node 1 to node 2 along x with EA/L = 100, every y freedom restrained.
void rodModel() {
    // The rod has EA/L = 1000 * 1 / 10 = 100.
    ModelBuilder m(1);
    m.node(0, 0);
    m.node(10, 0);
    m.node(20, 5); // attached to no element
    m.material(1000.0, 0.3);
    m.property(1.0);
    m.element(model::kRodType, {1, 2});
    m.restrain(1, 1);
    m.restrain(1, 2);
    m.restrain(2, 2);
}

TEST(DriverLoads, LoadOnRestrainedFreedomIsCarriedBySupport) {
    rodModel();
    DATA1.CNVL(1) = 0.25; // node 1 x is moved by 0.25
    // Appends a load row after any present, raising the load count first.
    auto load = [](int n, int d, double v) {
        const int i = ++model::DATA2.NCONT(model::TOTLOD);
        DATA1.NDLD(i, 1) = n;
        DATA1.NDLD(i, 2) = d;
        DATA1.PTLD(i) = v;
    };
    load(2, 1, 100.0);
    load(1, 1, 30.0); // on the restrained freedom
    AnalysisOutcome outcome;
    analyse(outcome);
    ASSERT_EQ(outcome.status, AnalysisStatus::VALID) << outcome.message;
    // Node n has freedoms 2n-1 (x) and 2n (y), so DISP(1) is node 1 x, DISP(3) node 2 x and
    // DISP(6) node 3 y.
    EXPECT_DOUBLE_EQ(DATA1.DISP(1), 0.25);
    EXPECT_NEAR(DATA1.DISP(3), 0.25 + 1.0, 1e-12); // 100 / (EA/L = 100)
    // The reaction at node 1 x takes both the rod's 100 and the 30 applied directly on that
    // restrained freedom.
    EXPECT_NEAR(DATA1.REAC(1), -100.0 - 30.0, 1e-9);
    EXPECT_DOUBLE_EQ(DATA1.REAC(3), 100.0);
    EXPECT_DOUBLE_EQ(DATA1.DISP(6), 0.0); // unit spring of the node without stiffness
    EXPECT_EQ(model::ANALYSIS.IVALID, 1);
}

TEST(DriverLoads, LoadWhereNoElementGivesStiffnessIsRefused) {
    rodModel();
    const int i = ++model::DATA2.NCONT(model::TOTLOD);
    // Node 3 belongs to no element, so its y freedom has only the unit spring.
    DATA1.NDLD(i, 1) = 3;
    DATA1.NDLD(i, 2) = 2;
    DATA1.PTLD(i) = 7.0; // the unit spring would answer 7 in any units
    AnalysisOutcome outcome;
    const std::string listing = analyse(outcome);
    EXPECT_EQ(outcome.status, AnalysisStatus::FAILED);
    EXPECT_TRUE(contains(outcome.message, "A load acts at node 3, direction Y")) << outcome.message;
    // nodes lists the node the outcome points at.
    EXPECT_EQ(outcome.nodes, std::vector<int>{3});
    EXPECT_TRUE(contains(listing, " Equations not solved: a load acts where no element gives "
                                  "stiffness:\n node     3 direction Y\n"))
        << listing;
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
}

TEST(DriverLoads, LaterLoadRowOnOneFreedomWins) {
    rodModel();
    auto& N = model::DATA2.NCONT;
    for (double v : {100.0, 50.0}) {
        const int i = ++N(model::TOTLOD);
        DATA1.NDLD(i, 1) = 2;
        DATA1.NDLD(i, 2) = 1;
        DATA1.PTLD(i) = v;
    }
    AnalysisOutcome outcome;
    const std::string listing = analyse(outcome);
    // 50 / 100 = 0.5, so the later row replaces the earlier one; a sum would give 1.5. Both rows
    // still appear in the load echo.
    EXPECT_NEAR(DATA1.DISP(3), 0.5, 1e-12);
    EXPECT_TRUE(contains(listing, "         2    1        100.00    \n"
                                  "         2    1        50.000    \n"));
}

TEST(DriverSolve, MechanismFailsWithSolverMessage) {
    // A pin-jointed square without a diagonal sways.
    ModelBuilder m(1);
    m.node(0, 0);
    m.node(4, 0);
    m.node(4, 4);
    m.node(0, 4);
    m.material(1000.0, 0.3);
    m.property(1.0);
    m.element(model::kRodType, {1, 2});
    m.element(model::kRodType, {2, 3});
    m.element(model::kRodType, {3, 4});
    m.element(model::kRodType, {4, 1});
    // Node 1 is held in x and y and node 2 in y, yet the square can shear sideways without
    // stretching any rod, so elimination reaches a zero pivot.
    m.restrain(1, 1);
    m.restrain(1, 2);
    m.restrain(2, 2);
    m.load(3, 1, 1.0);
    // Set beforehand so the test shows that a solver failure clears it.
    model::ANALYSIS.IVALID = 1;
    AnalysisOutcome outcome;
    const std::string listing = analyse(outcome);
    EXPECT_EQ(outcome.status, AnalysisStatus::FAILED);
    EXPECT_TRUE(contains(outcome.message, "singular"));
    EXPECT_TRUE(contains(listing, "0 ERROR IN SUBROUTINE SMSPRE\n\n IN SUBROUTINE SMSPRE\n"
                                  " PIVOT REDUCED TO ZERO \n"));
    EXPECT_TRUE(contains(listing, " Equations not solved"));
    EXPECT_FALSE(contains(listing, "Displacement Solution"));
    EXPECT_FALSE(contains(listing, "Nodal stresses"));
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
}

TEST(DriverSolve, LossOfSignificanceIsRefusedNamingTheFreedomAndTheContrast) {
    // A rod 10**40 times stiffer than its neighbours swamps the diagonal of node 3; it is no
    // mechanism, so the message names the contrast, not a missing restraint.
    ModelBuilder m(1);
    m.node(0, 0);
    m.node(20, 0);
    m.node(10, 0);
    m.node(30, 0);
    m.material(1e40, 0.3);
    m.material(1.0, 0.3);
    m.property(1.0);
    // The stiff rod has EA/L = 1e40 * 1 / 10 = 1e39 and the soft rods 1 / 10 = 0.1. Node 3 x is
    // freedom 2*3-1 = 5, the column the solver's warning names.
    m.element(model::kRodType, {1, 3}, 1);
    m.element(model::kRodType, {2, 3}, 2);
    m.element(model::kRodType, {2, 4}, 2);
    m.restrain(4, 1);
    m.load(1, 1, 1.0);
    AnalysisOutcome outcome;
    const std::string listing = analyse(outcome);
    EXPECT_EQ(outcome.status, AnalysisStatus::FAILED);
    EXPECT_TRUE(contains(outcome.message, "at node 3, direction X")) << outcome.message;
    EXPECT_TRUE(contains(outcome.message, "the stiffness contrast of 1.0e+40 between material 1 "
                                          "and material 2"))
        << outcome.message;
    // Nothing here is a mechanism, so the message must not ask for a restraint.
    EXPECT_FALSE(contains(outcome.message, "add a restraint"));
    EXPECT_EQ(outcome.nodes, std::vector<int>{3});
    // The solver's own warning stays, followed by the place and what cost the digits: the
    // contrast, not a missing restraint.
    EXPECT_TRUE(contains(listing, " DIAGONAL TERM AT COLUMN      5  REDUCED BY FACTOR OF MORE "
                                  "THAN 10**30 \n"));
    EXPECT_TRUE(contains(listing, " node     3 direction X, the pivot fell to")) << listing;
    EXPECT_TRUE(contains(listing, " The solution cannot be trusted: the stiffness contrast of "
                                  "1.0e+40 between material 1 and material 2"))
        << listing;
    EXPECT_FALSE(contains(listing, "add a restraint"));
    EXPECT_FALSE(contains(listing, "Displacement Solution"));
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
}

// The averaged table holds single-precision numbers: stresses beyond its range (infinite
// there) or below its smallest number (zero there) are warned of, naming the element.
TEST(DriverSolve, StressesTheAveragedTableCannotHoldAreWarnedOf) {
    // One load lies above the single-precision range (about 3.4e38) and one below its smallest
    // positive number (about 1.4e-45). A plain load must give no such warning.
    const struct {
        double load;
        const char* says;
    } cases[] = {{1e42, "beyond the range of the averaged table"},
                 {1e-50, "below the smallest number of the averaged table"},
                 {1.0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.load);
        ModelBuilder m(1);
        m.node(0, 0), m.node(1, 0), m.node(1, 1), m.node(0, 1);
        m.material(1000.0, 0.3);
        m.property(1.0);
        m.element(model::kQuad4Type, {1, 2, 3, 4});
        m.restrain(1, 1), m.restrain(1, 2), m.restrain(4, 1);
        m.load(2, 1, c.load), m.load(3, 1, c.load);
        AnalysisOutcome outcome;
        analyse(outcome);
        // Stresses out of the table's range only warn; the analysis itself still completes.
        ASSERT_NE(outcome.status, AnalysisStatus::FAILED) << outcome.message;
        const auto warned =
            std::find_if(outcome.warnings.begin(), outcome.warnings.end(),
                         [](const std::string& w) { return contains(w, "of the averaged table"); });
        if (c.says == nullptr) {
            EXPECT_EQ(warned, outcome.warnings.end());
            continue;
        }
        ASSERT_NE(warned, outcome.warnings.end());
        EXPECT_TRUE(contains(*warned, c.says)) << *warned;
        // rfind from position 0 checks that the warning begins with the element name.
        EXPECT_EQ(warned->rfind("Element 1:", 0), 0u) << *warned;
    }
}

TEST(DriverSolve, ZeroJacobianEndsTheCommandOnly) {
    ModelBuilder m(1);
    for (int i = 0; i < 4; ++i)
        m.node(i, 0); // all on one line
    m.material(1000.0, 0.3);
    m.property(1.0);
    // Four collinear corners make the Jacobian determinant zero.
    m.element(model::kQuad4Type, {1, 2, 3, 4});
    m.restrain(1, 1);
    // listingOut points at a different stream while CALCULATE writes to its own; after the throw
    // it must point back at that stream.
    std::ostringstream other;
    listingOut = &other;
    std::ostringstream listing;
    EXPECT_THROW(CALCULATE(listing), CommandStop);
    EXPECT_EQ(listingOut, &other);
    // Cleared before other goes out of scope, so no later code writes to a dead stream.
    listingOut = nullptr;
    EXPECT_TRUE(contains(listing.str(), "  ZERO DETERMINANT\n"));
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
}

// A collapsed quadrilateral (two corners on one node) has no Jacobian at that node, where the
// classic recovery forms its stresses: the analysis says so before it solves or lists anything,
// and the big path recovers the element's stresses from its integration points.
TEST(DriverSolve, AVanishingJacobianAtANodeIsRefusedBeforeAnythingIsListed) {
    ModelBuilder m(1);
    m.node(0, 0);
    m.node(2, 0);
    m.node(1, 2);
    m.material(1000.0, 0.3);
    m.property(1.0);
    // Corners 3 and 4 are one node, collapsing one edge to a point.
    m.element(model::kQuad4Type, {1, 2, 3, 3});
    m.restrain(1, 1);
    m.restrain(1, 2);
    m.restrain(2, 2);
    m.load(3, 2, -1.0);
    AnalysisOutcome outcome;
    const std::string listing = analyse(outcome);
    EXPECT_EQ(outcome.status, AnalysisStatus::FAILED);
    EXPECT_TRUE(
        contains(outcome.message, "Element 1: the Jacobian determinant vanishes at its node 3"))
        << outcome.message;
    EXPECT_FALSE(contains(listing, "Displacement Solution"));
    EXPECT_FALSE(contains(listing, "Nodal stresses"));
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);

    BigResults r;
    // The big path builds its model from the same store and must still give finite nodal stresses.
    analyseBig(bigModelOfStore(), r);
    for (double v : r.nodalStress)
        EXPECT_TRUE(std::isfinite(v));
    // The load of 1 on the apex spreads over the base of width 2 and thickness 1.
    EXPECT_LT(r.nodalStress[1], 0.0);
}

// Global so that the capture-less hook lambda can count its calls.
int redraws = 0;

TEST(DriverSolve, RedrawHookRunsAfterEveryAnalysis) {
    redraws = 0;
    analysisRedraw = [] { ++redraws; };
    baseModel();
    AnalysisOutcome outcome;
    analyse(outcome);
    EXPECT_EQ(outcome.status, AnalysisStatus::VALID);
    // Node 99 at the first corner position makes the second analysis a refusal, and the hook must
    // run after it too.
    DATA1.ELDAT(1, 4) = 99;
    analyse(outcome);
    EXPECT_EQ(outcome.status, AnalysisStatus::FAILED);
    // Cleared so that later analyses do not call the hook.
    analysisRedraw = nullptr;
    EXPECT_EQ(redraws, 2);
}

TEST(DriverListingFile, NameFollowsTheModel) {
    // Blank or extension-only names give Untitled. The first dot of the file name starts the
    // extension, while dots in directory names do not, and trailing blanks are dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Untitled.lis"},
        {"   ", "Untitled.lis"},
        {".fei", "Untitled.lis"},
        {"beam.fei", "beam.lis"},
        {"dir/beam.fei", "dir/beam.lis"},
        {"a.b/c.fei", "a.b/c.lis"},
        {"dir/.fei", "dir/Untitled.lis"},
        {"model", "model.lis"},
        // A longer extension replaced leaves no blanks behind.
        {"model.data", "model.lis"},
        {"beam.v2.fei", "beam.lis"},
        {"dir/beam.fei  ", "dir/beam.lis"},
    };
    for (const auto& [store, listing] : cases)
        EXPECT_EQ(listingFileName(store), listing) << store;
}

TEST(DriverListingFile, UnnamedModelWritesUntitledListing) {
    const testsupport::TestFolder folder("driver_untitled");
    const auto& dir = folder.dir;
    const auto cwd = std::filesystem::current_path();
    // The unnamed listing is written in the working directory, so the test moves into its folder
    // and moves back before checking.
    std::filesystem::current_path(dir);
    baseModel();
    model::FILES.STORE_FILE = "";
    const AnalysisOutcome outcome = CALCULATE();
    std::filesystem::current_path(cwd);
    EXPECT_EQ(outcome.status, AnalysisStatus::VALID);
    // LIST_FILE is compared after trimming.
    EXPECT_EQ(model::FILES.LIST_FILE.trimmed(), "Untitled.lis");
    std::ifstream in(dir / "Untitled.lis");
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(contains(text.str(), " Averaged nodal stresses\n"));
}

} // namespace
} // namespace strakel::analysis
