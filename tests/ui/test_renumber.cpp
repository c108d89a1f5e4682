// Bandwidth, renumbering by coordinate and the removal of unattached nodes.
#include "test_refine_support.h"

#include "ui/menu.h"
#include "ui/model_edit.h"
#include "ui/renumber.h"

#include <vector>

namespace strakel::ui::testing {
namespace {

using model::TOTCON;
using model::TOTELS;
using model::TOTLOD;
using model::TOTNOD;

struct Band {
    const char* file;
    int IBMAX, IBAVE, IBRMS;
};

class Bandwidth : public ModelTest, public ::testing::WithParamInterface<Band> {};

TEST_P(Bandwidth, MaximumAverageAndRms) {
    load(GetParam().file);
    int IBMAX = -1, IBAVE = -1, IBRMS = -1;
    GET_BANDWIDTH(IBMAX, IBAVE, IBRMS);
    EXPECT_EQ(IBMAX, GetParam().IBMAX);
    EXPECT_EQ(IBAVE, GetParam().IBAVE);
    EXPECT_EQ(IBRMS, GetParam().IBRMS);
}

// One quadrilateral (1, 5, 7, 2); a triangle of spread 2 and a quadrilateral of spread 3, whose
// RMS is NINT(sqrt(6.5) + 0.5); and no elements, whose RMS is NINT(0 + 0.5).
INSTANTIATE_TEST_SUITE_P(Renumber, Bandwidth,
                         ::testing::Values(Band{"band_one_quad.fei", 6, 6, 7},
                                           Band{"band_two_elements.fei", 3, 2, 3},
                                           Band{"empty.fei", 0, 0, 1}));

using RenumberTest = ModelTest;

TEST_F(RenumberTest, BandwidthSkipsElementsOfUnknownType) {
    load("band_two_elements.fei");
    DATA1.ELDAT(2, 1) = 14;
    int IBMAX = 0, IBAVE = 0, IBRMS = 0;
    GET_BANDWIDTH(IBMAX, IBAVE, IBRMS);
    // The unknown element adds no spread but still counts in the mean: 2/2 and sqrt(4/2).
    EXPECT_EQ((std::array{IBMAX, IBAVE, IBRMS}), (std::array{2, 1, 2}));
}

TEST_F(RenumberTest, BandwidthMenuShowsTheProblemBandwidthDialog) {
    load("band_one_quad.fei");
    std::vector<std::pair<std::string, int>> shown;
    script.push([&](Dialog& d) {
        for (const auto& row : d.rows)
            for (const auto& f : row) {
                EXPECT_EQ(f.kind, FieldKind::Integer);
                EXPECT_TRUE(f.readOnly);
                shown.emplace_back(f.label, *f.integer);
            }
        EXPECT_EQ(d.buttons.size(), 1u);
        if (!d.buttons.empty()) {
            EXPECT_EQ(d.buttons[0].text, "OK");
        }
        return 1;
    });
    const MenuItem* item = findItem("Bandwidth", "Bandwidth");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(choose(*item), 1);
    EXPECT_EQ(script.captions, std::vector<std::string>{"Problem bandwidth"});
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{
                         {"Maximum", 6}, {"Average", 6}, {"RMS", 7}}));
}

struct SortCase {
    const char* name;
    std::vector<int> keys; // IX column 1
    int ITY;
    std::vector<int> order; // IX column 2 afterwards: the rows' original positions
};

class Sorti : public ::testing::TestWithParam<SortCase> {};

TEST_P(Sorti, ExchangeOrder) {
    const auto& c = GetParam();
    const int n = static_cast<int>(c.keys.size());
    std::vector<int> ix(static_cast<std::size_t>(2 * n));
    std::vector<double> rx(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        ix[static_cast<std::size_t>(r)] = c.keys[static_cast<std::size_t>(r)];
        ix[static_cast<std::size_t>(n + r)] = r + 1;
        rx[static_cast<std::size_t>(r)] = 10.0 * (r + 1);
    }
    int L1 = n, L2 = n, ITY = c.ITY, ISTAT = -1;
    SORTI(ix.data(), 2, n, L1, rx.data(), 1, n, L2, 1, ITY, ISTAT);
    EXPECT_EQ(ISTAT, 0);
    std::vector<int> order(ix.begin() + n, ix.end());
    EXPECT_EQ(order, c.order);
    // The real table's rows travel with the integer table's.
    for (int r = 0; r < n; ++r)
        EXPECT_EQ(rx[static_cast<std::size_t>(r)], 10.0 * order[static_cast<std::size_t>(r)]);
}

INSTANTIATE_TEST_SUITE_P(Renumber, Sorti,
                         ::testing::Values(
                             // A smaller key between two equal ones exchanges them.
                             SortCase{"EqualKeysAroundASmallerOne", {2, 2, 0, 4}, 1, {3, 2, 1, 4}},
                             SortCase{"EqualKeysInOrder", {1, 2, 2, 3}, 1, {1, 2, 3, 4}},
                             SortCase{"Descending", {1, 3, 2}, -1, {2, 3, 1}},
                             SortCase{"AbsoluteValues", {-3, 1, 2}, 2, {2, 3, 1}},
                             // The sign goes before the absolute value, so -2 sorts as 2 does.
                             SortCase{"AbsoluteOfDescending", {-3, 1, 2}, -2, {2, 3, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StatusCase {
    int M1, M2, ISORT, ITY, L1, L2;
    int ISTAT, ityAfter, l1After, l2After;
    bool sorted;
};

class SortiStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(SortiStatus, CodesAddUpAndBadTablesStaySorted) {
    const auto& c = GetParam();
    std::vector<int> ix = {3, 1, 2};
    std::vector<double> rx = {3.0, 1.0, 2.0};
    int L1 = c.L1, L2 = c.L2, ITY = c.ITY, ISTAT = -1;
    SORTI(ix.data(), c.M1, 3, L1, rx.data(), c.M2, 3, L2, c.ISORT, ITY, ISTAT);
    EXPECT_EQ(ISTAT, c.ISTAT);
    EXPECT_EQ(ITY, c.ityAfter);
    EXPECT_EQ(L1, c.l1After);
    EXPECT_EQ(L2, c.l2After);
    EXPECT_EQ(ix, c.sorted ? std::vector<int>({1, 2, 3}) : std::vector<int>({3, 1, 2}));
    EXPECT_EQ(rx, c.sorted ? std::vector<double>({1, 2, 3}) : std::vector<double>({3, 1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Renumber, SortiStatus,
                         ::testing::Values(
                             // M1 M2 ISORT ITY L1 L2 -> ISTAT ITY L1 L2 sorted
                             StatusCase{1, 1, 1, 1, 3, 3, 0, 1, 3, 3, true},
                             StatusCase{1, 1, -1, 1, 3, 3, 0, 1, 3, 3, true},
                             StatusCase{0, 1, 1, 1, 3, 3, 1 + 4, 1, 3, 3, false},
                             StatusCase{1, 1, 0, 1, 3, 3, 2, 1, 3, 3, false},
                             StatusCase{1, 1, 2, 1, 3, 3, 4, 1, 3, 3, false},
                             StatusCase{1, 1, -2, 1, 3, 3, 4, 1, 3, 3, false},
                             StatusCase{1, 1, 1, 3, 3, 3, 8, 1, 3, 3, true},
                             StatusCase{1, 1, 1, 1, 5, 4, 16, 1, 3, 3, true},
                             StatusCase{1, 1, 0, 0, 9, 3, 2 + 8 + 16, 1, 3, 3, false}));

TEST(SortiRows, OnlyTheRowsOfEachTableThatTakePartMove) {
    // Keyed on the reals; the integer table takes part with its first two rows only.
    std::vector<int> ix = {7, 8, 9};
    std::vector<double> rx = {3.0, 2.0, 1.0};
    int L1 = 2, L2 = 3, ITY = 1, ISTAT = -1;
    SORTI(ix.data(), 1, 3, L1, rx.data(), 1, 3, L2, -1, ITY, ISTAT);
    EXPECT_EQ(ISTAT, 0);
    EXPECT_EQ(rx, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(ix, (std::vector<int>{8, 7, 9}));
}

struct Renumbered {
    const char* name;
    int (*command)();
    int result;
    std::vector<int> oldNumbers; // old number of each new node
    std::vector<std::array<double, 2>> coords;
    std::vector<NodeColumns> elements;
    std::vector<int> restraintNodes, loadNodes;
    int selectedBefore, selectedAfter; // a node picked for an element still being built
};

class RenumberModel : public ModelTest, public ::testing::WithParamInterface<Renumbered> {};

TEST_P(RenumberModel, EveryReferenceFollowsItsNode) {
    const auto& c = GetParam();
    load(std::string(c.name).starts_with("Remove") ? "remove_unattached.fei"
                                                   : "sort_equal_keys.fei");
    model::ANALYSIS.IVALID = 1;
    display::ELEMENT_DATA.NSELECT = 1;
    display::ELEMENT_DATA.ISELECT(1) = c.selectedBefore;

    EXPECT_EQ(c.command(), c.result);

    const int n = static_cast<int>(c.oldNumbers.size());
    ASSERT_EQ(count(TOTNOD), n);
    EXPECT_EQ(count(model::TOTDOF), 2 * n);
    for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(RENUMBER.IRENUMBER_LIST(k), c.oldNumbers[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(DATA1.COORD(k, 1), c.coords[static_cast<std::size_t>(k - 1)][0]) << k;
        EXPECT_EQ(DATA1.COORD(k, 2), c.coords[static_cast<std::size_t>(k - 1)][1]) << k;
    }
    ASSERT_EQ(count(TOTELS), static_cast<int>(c.elements.size()));
    for (int e = 1; e <= count(TOTELS); ++e)
        EXPECT_EQ(nodeColumns(e), c.elements[static_cast<std::size_t>(e - 1)]) << "element " << e;
    std::vector<int> rest, load;
    for (int i = 1; i <= count(TOTCON); ++i)
        rest.push_back(DATA1.NDCN(i, 1));
    for (int i = 1; i <= count(TOTLOD); ++i)
        load.push_back(DATA1.NDLD(i, 1));
    EXPECT_EQ(rest, c.restraintNodes);
    EXPECT_EQ(load, c.loadNodes);
    // Results are stored by node number, so they no longer belong to the model.
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    EXPECT_EQ(display::ELEMENT_DATA.NSELECT, c.selectedAfter > 0 ? 1 : 0);
    if (c.selectedAfter > 0) {
        EXPECT_EQ(display::ELEMENT_DATA.ISELECT(1), c.selectedAfter);
    }
}

// sort_equal_keys.fei: nodes 1 (2, 0), 2 (2, 2), 3 (0, 1), 4 (4, 1); triangles (1, 2, 3) and
// (1, 4, 2), rod (3, 4); restraints at 1 and 3, loads at 3 and 2. Nodes 1 and 2 share x = 2,
// and node 3 with the smaller x between them exchanges them; nodes 3 and 4 share y = 1.
// remove_unattached.fei: triangle (1, 2, 3), rod (3, 8), restraints at 5, a load at 7; nodes 4
// and 6 are unattached.
INSTANTIATE_TEST_SUITE_P(
    Renumber, RenumberModel,
    ::testing::Values(
        Renumbered{"XSort",
                   XSORT,
                   2,
                   {3, 2, 1, 4},
                   {{{0, 1}}, {{2, 2}}, {{2, 0}}, {{4, 1}}},
                   {{3, 2, 1, 0, 0, 0, 0, 0}, {3, 4, 2, 0, 0, 0, 0, 0}, {1, 4, 0, 0, 0, 0, 0, 0}},
                   {3, 1},
                   {1, 2},
                   1,
                   3},
        Renumbered{"YSort",
                   YSORT,
                   2,
                   {1, 3, 4, 2},
                   {{{2, 0}}, {{0, 1}}, {{4, 1}}, {{2, 2}}},
                   {{1, 4, 2, 0, 0, 0, 0, 0}, {1, 3, 4, 0, 0, 0, 0, 0}, {2, 3, 0, 0, 0, 0, 0, 0}},
                   {1, 2},
                   {2, 4},
                   2,
                   4},
        Renumbered{"RemoveUnattached",
                   REMOVE_UNUSED,
                   1,
                   {1, 2, 3, 5, 7, 8},
                   {{{0, 0}}, {{1, 0}}, {{0, 1}}, {{2, 0}}, {{2, 1}}, {{1, 2}}},
                   {{1, 2, 3, 0, 0, 0, 0, 0}, {3, 6, 0, 0, 0, 0, 0, 0}},
                   {4, 4},
                   {5},
                   6,
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenumberTest, RemovalWithNothingToRemoveKeepsTheResults) {
    load("sort_equal_keys.fei");
    model::ANALYSIS.IVALID = 1;
    EXPECT_EQ(REMOVE_UNUSED(), 1);
    EXPECT_EQ(count(TOTNOD), 4);
    EXPECT_EQ(model::ANALYSIS.IVALID, 1);
    EXPECT_EQ(nodeColumns(2), (NodeColumns{1, 4, 2, 0, 0, 0, 0, 0}));
}

TEST_F(RenumberTest, StaleColumnBeyondTheTypeNeitherKeepsANodeNorSurvivesItsRemoval) {
    // Column 7 of the triangle is not one of its nodes: node 4 counts as unattached.
    load("remove_unattached.fei");
    DATA1.ELDAT(1, 7) = 4;
    REMOVE_UNUSED();
    EXPECT_EQ(count(TOTNOD), 6);
    EXPECT_EQ(nodeColumns(1), (NodeColumns{1, 2, 3, 0, 0, 0, 0, 0}));
}

} // namespace
} // namespace strakel::ui::testing
