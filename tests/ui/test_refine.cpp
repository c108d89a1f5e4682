// Raising the order and the density of the whole mesh.
#include "test_refine_support.h"

#include "ui/refine.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace strakel::ui::testing {
namespace {

using model::TOTDOF;
using model::TOTELS;
using model::TOTNOD;

// Expected position of one node; expectNodes also requires its third coordinate to be zero.
struct NodeAt {
    int node;
    double x, y;
};

// Expected row of the element table: columns 1 to 3 hold type, material and property, and columns
// 4 to 11 hold the node numbers, with unused columns left at 0.
struct ElementIs {
    int element, type, material, property;
    NodeColumns nodes;
};

// Each failure is tagged with the node number, so one call can report every wrong node in a list.
void expectNodes(const std::vector<NodeAt>& nodes) {
    for (const auto& n : nodes) {
        EXPECT_DOUBLE_EQ(DATA1.COORD(n.node, 1), n.x) << "node " << n.node;
        EXPECT_DOUBLE_EQ(DATA1.COORD(n.node, 2), n.y) << "node " << n.node;
        EXPECT_DOUBLE_EQ(DATA1.COORD(n.node, 3), 0.0) << "node " << n.node;
    }
}

// Compares columns 1 to 3 and all eight node columns, so a stray number in a column beyond the
// element's nodes also fails.
void expectElements(const std::vector<ElementIs>& elements) {
    for (const auto& e : elements) {
        EXPECT_EQ(DATA1.ELDAT(e.element, 1), e.type) << "element " << e.element;
        EXPECT_EQ(DATA1.ELDAT(e.element, 2), e.material) << "element " << e.element;
        EXPECT_EQ(DATA1.ELDAT(e.element, 3), e.property) << "element " << e.element;
        EXPECT_EQ(nodeColumns(e.element), e.nodes) << "element " << e.element;
    }
}

// Twice the signed area of an element's corner polygon: positive when anticlockwise.
double signedArea(int e) {
    // A kTri3Type element has three corners and every other type is taken to have four, read from
    // consecutive columns starting at column 4. This holds only for rows whose first node columns
    // are corners in order, as after ELEM_DENS.
    const int corners = DATA1.ELDAT(e, 1) == model::kTri3Type ? 3 : 4;
    double a = 0.0;
    for (int k = 0; k < corners; ++k) {
        // (k + 1) % corners wraps the last corner back to the first to close the polygon. For
        // corners (0, 0), (1, 0), (0, 1) the terms are 0, 1 and 0, giving 1, twice the area of
        // 0.5.
        const int p = DATA1.ELDAT(e, 4 + k), q = DATA1.ELDAT(e, 4 + (k + 1) % corners);
        a += DATA1.COORD(p, 1) * DATA1.COORD(q, 2) - DATA1.COORD(q, 1) * DATA1.COORD(p, 2);
    }
    return a;
}

// The quadrilateral (1, 2, 5, 4) of material 1, property 1 beside the triangles (2, 3, 5) of
// material 2, property 2 and (3, 6, 5) of material 1, property 2.
const std::vector<ElementIs> kWorkedOrder = {
    {1, 4, 1, 1, {1, 7, 2, 8, 5, 9, 4, 10}},
    {2, 5, 2, 2, {2, 11, 3, 12, 5, 8, 0, 0}},
    {3, 5, 1, 2, {3, 13, 6, 14, 5, 12, 0, 0}},
};

using RefineTest = ModelTest;

// The quadrilateral has four edges and each triangle three, and edges 2-5 and 3-5 are shared, so
// 10 - 2 = 8 new nodes are added to the 6 existing ones. Each new node sits at its edge's
// midpoint, for example node 7 at (1, 0) between nodes 1 at (0, 0) and 2 at (2, 0).
TEST_F(RefineTest, OrderGivesTheWorkedMeshItsMidSideNodes) {
    load("worked_mesh.fei");
    // Set first so the test can see the command clear it once the mesh has changed.
    model::ANALYSIS.IVALID = 1;
    EXPECT_EQ(ELEM_ORDER(), 1);

    EXPECT_EQ(count(TOTNOD), 14);
    EXPECT_EQ(count(TOTDOF), 28);
    EXPECT_EQ(count(TOTELS), 3);
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    expectNodes({{7, 1, 0},
                 {8, 2, 1},
                 {9, 1, 2},
                 {10, 0, 1},
                 {11, 3, 0},
                 {12, 3, 1},
                 {13, 4, 1},
                 {14, 3, 2}});
    expectElements(kWorkedOrder);
    // Restraints and loads stay on their nodes.
    EXPECT_EQ(count(model::TOTCON), 3);
    // The old nodes keep their numbers and the new ones come after them, so restraint 3 still
    // names node 4.
    EXPECT_EQ(DATA1.NDCN(3, 1), 4);
    EXPECT_EQ(DATA1.NDLD(1, 1), 6);
    EXPECT_TRUE(script.messages.empty());
}

// ELEM_DENS splits each quadratic element into four linear ones. The quadrilateral gains one
// centre node, 15 at (1, 1), while the triangles use only their existing mid-side nodes: 14 + 1 =
// 15 nodes and 3 × 4 = 12 elements. Each parent's first child takes the parent's number, and the
// other three children are appended in parent order.
TEST_F(RefineTest, DensityAfterOrderSplitsTheWorkedMeshIntoFourTimesAsMany) {
    load("worked_mesh.fei");
    display::ELEMENT_DATA.NSELECT = 1;
    display::ELEMENT_DATA.ISELECT(1) = 6;
    ELEM_ORDER();
    EXPECT_EQ(ELEM_DENS(), 1);

    EXPECT_EQ(count(TOTNOD), 15);
    EXPECT_EQ(count(TOTDOF), 30);
    EXPECT_EQ(count(TOTELS), 12);
    expectNodes({{15, 1, 1}});
    expectElements({
        {1, 3, 1, 1, {1, 7, 15, 10, 0, 0, 0, 0}},
        {2, 2, 2, 2, {2, 11, 8, 0, 0, 0, 0, 0}},
        {3, 2, 1, 2, {3, 13, 12, 0, 0, 0, 0, 0}},
        {4, 3, 1, 1, {7, 2, 8, 15, 0, 0, 0, 0}},
        {5, 3, 1, 1, {15, 8, 5, 9, 0, 0, 0, 0}},
        {6, 3, 1, 1, {10, 15, 9, 4, 0, 0, 0, 0}},
        {7, 2, 2, 2, {11, 12, 8, 0, 0, 0, 0, 0}},
        {8, 2, 2, 2, {11, 3, 12, 0, 0, 0, 0, 0}},
        {9, 2, 2, 2, {12, 5, 8, 0, 0, 0, 0, 0}},
        {10, 2, 1, 2, {13, 14, 12, 0, 0, 0, 0, 0}},
        {11, 2, 1, 2, {13, 6, 14, 0, 0, 0, 0, 0}},
        {12, 2, 1, 2, {14, 5, 12, 0, 0, 0, 0, 0}},
    });
    // A positive area shows that every child keeps anticlockwise corner order.
    for (int e = 1; e <= 12; ++e)
        EXPECT_GT(signedArea(e), 0.0) << "element " << e;

    // The creation settings stay at those of the last split; the selection that carried the
    // children is emptied.
    EXPECT_EQ(display::ELEMENT_DATA.ITY, 1);
    // Material 1 and property 2 belong to element 3, the last one split.
    EXPECT_EQ(display::ELEMENT_DATA.IMAT, 1);
    EXPECT_EQ(display::ELEMENT_DATA.IPHY, 2);
    EXPECT_EQ(display::ELEMENT_DATA.NSELECT, 0);
}

// The second call finds no linear element, so it adds no node and leaves every row as the first
// call left it.
TEST_F(RefineTest, OrderTwiceAddsNodesOnlyTheFirstTime) {
    load("worked_mesh.fei");
    ELEM_ORDER();
    ELEM_ORDER();
    EXPECT_EQ(count(TOTNOD), 14);
    expectElements(kWorkedOrder);
}

struct LeftAlone {
    const char* file;
    int (*command)();
    const char* name;
};

class RefineLeavesAlone : public ModelTest, public ::testing::WithParamInterface<LeftAlone> {};

TEST_P(RefineLeavesAlone, MeshOfOtherElements) {
    load(GetParam().file);
    // Snapshot of columns 1 to 11 of each element row before the command runs.
    const int nodes = count(TOTNOD), elements = count(TOTELS);
    std::vector<std::array<int, 11>> before;
    for (int e = 1; e <= elements; ++e) {
        std::array<int, 11> row{};
        for (int c = 1; c <= 11; ++c)
            row[static_cast<std::size_t>(c - 1)] = DATA1.ELDAT(e, c);
        before.push_back(row);
    }
    // IVALID and the degree-of-freedom count are disturbed first. The checks below then show that
    // the command, even when it changes nothing, sets TOTDOF to twice the node count and clears
    // IVALID.
    model::ANALYSIS.IVALID = 1;
    DATA2.NCONT(TOTDOF) = 0;
    auto& sel = display::ELEMENT_DATA;
    // A half-built element: its kind and one picked node.
    sel.ITY = 3;
    sel.NSELECT = 1;
    sel.ISELECT(1) = 2;

    EXPECT_EQ(GetParam().command(), 1);

    // An element being built keeps its kind and its picked node.
    EXPECT_EQ(sel.ITY, 3);
    EXPECT_EQ(sel.NSELECT, 1);

    EXPECT_EQ(count(TOTNOD), nodes);
    EXPECT_EQ(count(TOTELS), elements);
    EXPECT_EQ(count(TOTDOF), 2 * nodes);
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    for (int e = 1; e <= elements; ++e)
        for (int c = 1; c <= 11; ++c)
            EXPECT_EQ(DATA1.ELDAT(e, c),
                      before[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(c - 1)])
                << "element " << e << " column " << c;
}

// ELEM_ORDER should leave rods and quadratic elements alone, and ELEM_DENS should leave rods and
// linear elements alone. Each name becomes its test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Refine, RefineLeavesAlone,
    ::testing::Values(LeftAlone{"rods_only.fei", ELEM_ORDER, "OrderRods"},
                      LeftAlone{"quadratic_only.fei", ELEM_ORDER, "OrderQuadratic"},
                      LeftAlone{"rods_only.fei", ELEM_DENS, "DensityRods"},
                      LeftAlone{"linear_only.fei", ELEM_DENS, "DensityLinear"}),
    [](const auto& info) { return std::string(info.param.name); });

// ELEM_ORDER does not reuse node 4. Triangle 2's edges 3-7, 7-5 and 5-3 receive new nodes 8, 9 and
// 10, so 7 + 3 = 10 nodes. Node 10 at (1, 1) is new even though edge 5-3 already carries node 4 of
// element 1.
TEST_F(RefineTest, LinearEdgeBesideQuadraticNeighbourGetsItsOwnMidSideNode) {
    // The 6-node triangle (1, 2, 3, 4, 5, 6) has node 4 on edge 3-5, which the 3-node triangle
    // (3, 7, 5) shares.
    load("linear_beside_quadratic.fei");
    ELEM_ORDER();
    EXPECT_EQ(count(TOTNOD), 10);
    expectNodes({{8, 2, 1}, {9, 1, 2}, {10, 1, 1}});
    expectElements(
        {{1, 5, 1, 1, {1, 2, 3, 4, 5, 6, 0, 0}}, {2, 5, 1, 1, {3, 8, 7, 9, 5, 10, 0, 0}}});
}

// The first call, for edge 5-2, stores the smaller node first, then the larger, then the next
// number MAX_NOD_NUM + 1 = 7, returning it in IUSE with ISTAT 1. The reversed edge 2-5 finds that
// entry: ISTAT 0, and nothing is added. With the table full, an unknown edge gives ISTAT -1 and
// IUSE 0, and the counts are unchanged.
TEST(FindTwixt, FindsAnEdgeInEitherDirectionAndRefusesPastTheTable) {
    int NTWIXT = 0, MAX_NOD_NUM = 6, IUSE = 0, ISTAT = 0;
    TwixtTable ITWIXT;
    FIND_TWIXT(NTWIXT, ITWIXT, MAX_NOD_NUM, 5, 2, IUSE, ISTAT);
    EXPECT_EQ((std::array{NTWIXT, MAX_NOD_NUM, IUSE, ISTAT}), (std::array{1, 7, 7, 1}));
    EXPECT_EQ((std::array{ITWIXT(1, 1), ITWIXT(2, 1), ITWIXT(3, 1)}), (std::array{2, 5, 7}));
    FIND_TWIXT(NTWIXT, ITWIXT, MAX_NOD_NUM, 2, 5, IUSE, ISTAT);
    EXPECT_EQ((std::array{NTWIXT, MAX_NOD_NUM, IUSE, ISTAT}), (std::array{1, 7, 7, 0}));

    NTWIXT = kMaxTwixt;
    FIND_TWIXT(NTWIXT, ITWIXT, MAX_NOD_NUM, 1, 3, IUSE, ISTAT);
    EXPECT_EQ((std::array{NTWIXT, MAX_NOD_NUM, IUSE, ISTAT}), (std::array{kMaxTwixt, 7, 0, -1}));
}

// Elements of one type, each with corner nodes of its own so that every edge is new, or all on
// the same nodes; the node count is theirs plus extraNodes.
void elementsOfType(int type, int elements, int extraNodes, bool ownNodes = true) {
    // The node count per element for the type, taken here as its corner count.
    const int corners = model::nodpelOf(type);
    for (int k = 1; k <= (ownNodes ? elements : 1) * corners; ++k) {
        // Distinct x values give every node a position of its own.
        DATA1.COORD(k, 1) = k;
        DATA1.COORD(k, 2) = k % 3;
    }
    for (int e = 1; e <= elements; ++e) {
        DATA1.ELDAT(e, 1) = type;
        DATA1.ELDAT(e, 2) = DATA1.ELDAT(e, 3) = 1;
        for (int k = 1; k <= corners; ++k)
            DATA1.ELDAT(e, 3 + k) = (ownNodes ? (e - 1) * corners : 0) + k;
    }
    DATA2.NCONT(TOTELS) = elements;
    // extraNodes belong to no element and only raise the count towards the limit. For example, two
    // 8-node quadrilaterals give 16 + 9983 = 9999 nodes, and splitting them adds two centre nodes,
    // making 10001.
    DATA2.NCONT(TOTNOD) = (ownNodes ? elements : 1) * corners + extraNodes;
    DATA2.NCONT(model::DOFNOD) = 2;
}

struct Refusal {
    const char* name;
    std::function<void()> build;
    int (*command)();
    const char* message;
};

class RefineRefuses : public ModelTest, public ::testing::WithParamInterface<Refusal> {};

// The whole ELDAT and COORD storage is copied, so any write made before the refusal shows up.
TEST_P(RefineRefuses, WholeCommandBeyondATableAndSaysSo) {
    GetParam().build();
    model::ANALYSIS.IVALID = 1;
    const int nodes = count(TOTNOD), elements = count(TOTELS);
    const std::vector<int> eldat(DATA1.ELDAT.v.begin(), DATA1.ELDAT.v.end());
    const std::vector<double> coord(DATA1.COORD.v.begin(), DATA1.COORD.v.end());

    EXPECT_EQ(GetParam().command(), 1);

    EXPECT_EQ(count(TOTNOD), nodes);
    EXPECT_EQ(count(TOTELS), elements);
    EXPECT_TRUE(std::equal(eldat.begin(), eldat.end(), DATA1.ELDAT.v.begin()));
    EXPECT_TRUE(std::equal(coord.begin(), coord.end(), DATA1.COORD.v.begin()));
    // Unlike a successful command, a refusal leaves IVALID at 1 because the mesh is unchanged.
    EXPECT_EQ(model::ANALYSIS.IVALID, 1);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0], GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Refine, RefineRefuses,
    ::testing::Values(
        Refusal{"EdgeTable", [] { elementsOfType(model::kTri3Type, 667, 0); }, ELEM_ORDER,
                "Increase element order: The mesh has 2001 element edges to divide; one command "
                "divides at most 2000. Mesh the part with second-order elements in Gmsh "
                "(-order 2) and import it, or start from a coarser mesh. Nothing was changed."},
        Refusal{"OrderNodes", [] { elementsOfType(model::kQuad4Type, 500, 7001); }, ELEM_ORDER,
                "Increase element order: The mesh would have 11001 nodes; a model holds at most "
                "10000. Mesh the part with second-order elements in Gmsh (-order 2) and analyse "
                "it with strakel-cli solve, which takes meshes of any size. Nothing was changed."},
        Refusal{"DensityElements", [] { elementsOfType(model::kTri6Type, 2501, 0, false); },
                ELEM_DENS,
                "Increase element density: The mesh would have 10004 elements; a model holds at "
                "most 10000. Nothing was changed."},
        Refusal{"DensityNodes", [] { elementsOfType(model::kQuad8Type, 2, 9983); }, ELEM_DENS,
                "Increase element density: The mesh would have 10001 nodes; a model holds at "
                "most 10000. Nothing was changed."},
        Refusal{"MissingNode",
                [] {
                    elementsOfType(model::kQuad4Type, 3, 0);
                    // Column 6 is a corner of element 2, and node 99 lies beyond the 12 nodes that
                    // exist.
                    DATA1.ELDAT(2, 6) = 99;
                },
                ELEM_ORDER,
                "Increase element order: Element 2 refers to node 99, which does not exist. "
                "Nothing was changed."},
        Refusal{"EmptyNodeColumn",
                [] {
                    elementsOfType(model::kTri6Type, 2, 0);
                    // Zero in one of the 6-node triangle's node columns 4 to 9.
                    DATA1.ELDAT(2, 7) = 0;
                },
                ELEM_DENS,
                "Increase element density: Element 2 lacks one of its nodes. Nothing was "
                "changed."}),
    [](const auto& info) { return std::string(info.param.name); });

// Every element has its own nodes, so no edge is shared: 500 × 4 = 2000 edges, and 2000 + 2000 =
// 4000 nodes. New nodes are numbered element by element, so element 500's last edge, in column 11,
// receives node 4000.
TEST_F(RefineTest, OrderFillsTheEdgeTableExactly) {
    // 2000 new edges fit: 500 quadrilaterals of four edges each.
    elementsOfType(model::kQuad4Type, 500, 0);
    ELEM_ORDER();
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(count(TOTNOD), 4000);
    EXPECT_EQ(DATA1.ELDAT(500, 1), model::kQuad8Type);
    EXPECT_EQ(DATA1.ELDAT(500, 11), 4000);
}

} // namespace
} // namespace strakel::ui::testing
