// Element outlines, the two passes of the element drawing, contour triangles of each element
// type and the value contoured for each component.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/element_drawing.h"
#include "display_fixture.h"
#include "graphics/colour.h"
#include "graphics/primitives.h"

namespace strakel::display {
namespace {

using testing::DisplayTest;

class ElementDrawingTest : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // The view spans -1 to 5 in x and y, a unit margin around the square (0, 0)-(4, 4) that
        // quad8 builds.
        fit(-1.0f, 5.0f, -1.0f, 5.0f);
    }
    // An 8-node quadrilateral on (0, 0)-(4, 4), nodes anticlockwise from the corner, with
    // the nodal value x + 2y.
    void quad8() {
        const double p[8][2] = {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {2, 4}, {0, 4}, {0, 2}};
        for (const auto& q : p) {
            addNode(q[0], q[1]);
            // After addNode the node count is the new node's number, so n is the node just added;
            // row 1 of AVE_STRESS at n is the value the contour tests read.
            const int n = model::DATA2.NCONT(model::TOTNOD);
            // Values run from 0 at node 1 (0, 0) to 12 at node 5 (4, 4); for example node 2 (2, 0)
            // gets 2 and node 8 (0, 2) gets 4.
            analysis::AVERAGE.AVE_STRESS(1, n) = static_cast<float>(q[0] + 2.0 * q[1]);
        }
        addElement(model::kQuad8Type, {1, 2, 3, 4, 5, 6, 7, 8});
    }
    void results() {
        // Marks results as valid; DISP holds two entries per node, x at 2n - 1 and y at 2n, so
        // node n moves by (0.01n, -0.02n); the loop covers every node added so far.
        model::ANALYSIS.IVALID = 1;
        for (int n = 1; n <= model::DATA2.NCONT(model::TOTNOD); ++n) {
            model::DATA1.DISP(2 * n - 1) = 0.01 * n;
            model::DATA1.DISP(2 * n) = -0.02 * n;
        }
        // Two freedoms per node, matching the two DISP entries written for each node.
        model::DATA2.NCONT(model::DOFNOD) = 2;
    }
    std::vector<std::string> polyline(std::initializer_list<std::pair<double, double>> pts) {
        return record([&] {
            graphics::COLOUR(1);
            // Pen 0 moves to the first point without drawing; each later point draws a line from
            // the one before.
            int pen = 0;
            for (auto [x, y] : pts) {
                graphics::VECTO2(static_cast<float>(x), static_cast<float>(y), pen);
                pen = 1;
            }
        });
    }
};

bool hasColour(const std::vector<std::string>& log, int colour) {
    // Matching the whole suffix, space included, keeps "colour 14" from counting as colour 4.
    const std::string c = "colour " + std::to_string(colour);
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) {
        return l.size() >= c.size() && l.compare(l.size() - c.size(), c.size(), c) == 0;
    });
}

TEST_F(ElementDrawingTest, ShrunkEightNodeQuadIsAnOctagonPulledTowardsItsMean) {
    quad8();
    // With element numbers off, the log holds the outline alone.
    model::ANALYSIS.IDRAW_EN = 0;
    model::ANALYSIS.IDRAW_SH = 1;
    // Mean (2, 2): every node moves 10% of its way towards it.
    auto s = [](double v) { return 2.0 + 0.9 * (v - 2.0); };
    // s(0) = 0.2 and s(4) = 3.8, while midside coordinates of 2 already sit at the mean and stay;
    // the ninth point closes the octagon at the first node.
    EXPECT_EQ(record([] { DRAW_SINGLE_ELEMENT(1, 1, 4); }), polyline({{s(0), s(0)},
                                                                      {2, s(0)},
                                                                      {s(4), s(0)},
                                                                      {s(4), 2},
                                                                      {s(4), s(4)},
                                                                      {2, s(4)},
                                                                      {s(0), s(4)},
                                                                      {s(0), 2},
                                                                      {s(0), s(0)}}));
}

TEST_F(ElementDrawingTest, OutlinesByTypeOpenClosedOrNone) {
    for (int i = 0; i < 4; ++i)
        addNode(i, 0.5 * i);
    // Node k + 1 sits at (k, 0.5k), so node 3 is (2, 1) and node 4 is (3, 1.5).
    addElement(model::kRodType, {1, 2});
    addElement(model::kBeam2Type, {2, 3});
    addElement(9, {1, 3});
    addElement(14, {1, 2});
    addElement(model::kTri3Type, {1, 2, 4});
    addElement(model::kTri3Type, {1, 2, 11}); // node 11 does not exist
    double xm, ym;
    // Rod and 2-node beam outlines are open lines between their two nodes, with no return to the
    // first.
    EXPECT_EQ(record([&] { drawOutline(1, 1.0, 0.0, xm, ym); }), polyline({{0, 0}, {1, 0.5}}));
    EXPECT_EQ(record([&] { drawOutline(2, 1.0, 0.0, xm, ym); }), polyline({{1, 0.5}, {2, 1.0}}));
    // Type 9 reports an outline and type 14 reports none; their logs are not checked.
    EXPECT_TRUE(drawOutline(3, 1.0, 0.0, xm, ym));
    EXPECT_FALSE(drawOutline(4, 1.0, 0.0, xm, ym));
    // A 3-node triangle closes back on its first node.
    EXPECT_EQ(record([&] { drawOutline(5, 1.0, 0.0, xm, ym); }),
              polyline({{0, 0}, {1, 0.5}, {3, 1.5}, {0, 0}}));
    // A single missing node makes drawOutline report no outline.
    EXPECT_FALSE(drawOutline(6, 1.0, 0.0, xm, ym));
}

TEST_F(ElementDrawingTest, DeformedOutlineAddsScaledDisplacements) {
    quad8();
    results();
    model::ANALYSIS.DEF_SCALE = 10.0;
    double xm, ym;
    const auto log = record([&] { drawOutline(1, 1.0, 10.0, xm, ym); });
    const double p[8][2] = {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {2, 4}, {0, 4}, {0, 2}};
    std::vector<std::pair<double, double>> q;
    for (int n = 1; n <= 8; ++n)
        q.emplace_back(p[n - 1][0] + 0.1 * n, p[n - 1][1] - 0.2 * n);
    EXPECT_EQ(log, record([&] {
                  // k runs to 8 so that q[8 % 8] closes the outline at node 1; unlike polyline, no
                  // colour change is expected before the first point.
                  for (int k = 0; k <= 8; ++k)
                      graphics::VECTO2(static_cast<float>(q[k % 8].first),
                                       static_cast<float>(q[k % 8].second), k == 0 ? 0 : 1);
              }));
    // The mean comes from the undeformed nodes: the deformed mean would be (2 + 0.45, 2 - 0.9).
    EXPECT_DOUBLE_EQ(xm, 2.0);
    EXPECT_DOUBLE_EQ(ym, 2.0);
}

TEST_F(ElementDrawingTest, ErasingAnElementWithResultsErasesBothOutlinesAndItsNumber) {
    quad8();
    results();
    const auto drawn = record([] { DRAW_SINGLE_ELEMENT(1, 1, 4); });
    // Erasing passes colour 15 for both colours, so every record drawn in colour 1 or 4 must come
    // back in 15; equal sizes show nothing is left out.
    const auto erased = record([] { DRAW_SINGLE_ELEMENT(1, 15, 15); });
    ASSERT_EQ(drawn.size(), erased.size());
    EXPECT_TRUE(hasColour(drawn, 4));
    for (const auto& l : erased)
        EXPECT_TRUE(l.ends_with("colour 15")) << l;
    // Without results only the undeformed outline and the number are drawn.
    model::ANALYSIS.IVALID = 0;
    // Without results the drawing is shorter and colour 4 drops out, so colour 4 belongs only to
    // what is drawn with valid results.
    const auto undeformed = record([] { DRAW_SINGLE_ELEMENT(1, 1, 4); });
    EXPECT_LT(undeformed.size(), drawn.size());
    EXPECT_FALSE(hasColour(undeformed, 4));
}

TEST_F(ElementDrawingTest, WithoutValidResultsOnePassWhateverTheOptions) {
    quad8();
    results();
    model::ANALYSIS.IVALID = 0;
    model::CONTOUR_PLOT.ICONTOUR = 0;
    model::ANALYSIS.IDRAW_DG = 0;
    const auto plain = record([] { DRAW_ELEMENTS(); });
    model::CONTOUR_PLOT.ICONTOUR = 1;
    model::ANALYSIS.IDRAW_DG = 1;
    // With IVALID = 0, switching contours and the deformed shape on changes nothing in the log.
    EXPECT_EQ(record([] { DRAW_ELEMENTS(); }), plain);
    EXPECT_FALSE(hasColour(plain, 4));
}

TEST_F(ElementDrawingTest, ContoursWithoutTheDeformedShapeSpanTheNodalValues) {
    quad8();
    results();
    model::CONTOUR_PLOT.ICONTOUR = 1;
    model::CONTOUR_PLOT.NLEVELS = 5;
    model::ANALYSIS.IDRAW_DG = 0;
    model::ANALYSIS.IDRAW_EN = 0;
    graphics::COLOUR(1);
    // NLEVELS = 5 over 0 to 12 gives steps of 12 / 4 = 3, hence the levels 0, 3, 6, 9 and 12.
    const auto log = record([] { DRAW_ELEMENTS(); });
    // Levels from the smallest nodal value (0) to the largest (12).
    for (int i = 1; i <= 5; ++i)
        EXPECT_FLOAT_EQ(ALEVELS(i), 3.0f * static_cast<float>(i - 1));
    // Pass 1: the outline in colour 1; pass 2: contours and legend in colour 4 only.
    double xm, ym;
    // Colour 1 is set again so that the outline is recorded from the same current colour as at the
    // start of the drawing's log.
    graphics::COLOUR(1);
    const auto outline = record([&] { drawOutline(1, 1.0, 0.0, xm, ym); });
    ASSERT_GT(log.size(), outline.size());
    // The drawing's log must begin with exactly the outline's records.
    EXPECT_TRUE(std::equal(outline.begin(), outline.end(), log.begin()));
    for (auto it = log.begin() + static_cast<long>(outline.size()); it != log.end(); ++it)
        EXPECT_TRUE(it->ends_with("colour 4")) << *it;
}

TEST_F(ElementDrawingTest, EqualNodalValuesGiveNoContourLines) {
    quad8();
    results();
    for (int n = 1; n <= 8; ++n)
        analysis::AVERAGE.AVE_STRESS(1, n) = 0.5f;
    model::CONTOUR_PLOT.ICONTOUR = 1;
    model::TEXT_FREQ.IFREQ = 25;
    // Every nodal value is 0.5, so there is no range to divide into levels.
    DRAW_ELEMENTS();
    EXPECT_FLOAT_EQ(ALEVELS(1), 0.5f);
    // With no spread the levels still step, by 1e-6, so no two levels are equal.
    EXPECT_NEAR(ALEVELS(2) - ALEVELS(1), 1.0e-6f, 1.0e-7f);
    // The label counter stays at 0 because no contour segment is drawn.
    EXPECT_EQ(model::TEXT_FREQ.ICURRENT_FREQ, 0) << "no level crosses an element";
}

// Each continuum type is contoured over its own triangles, on the undeformed positions: the
// contour part of the drawing equals TRIGPLOT over these triangles in this order.
TEST_F(ElementDrawingTest, ElementsAreContouredAsTheirTriangles) {
    struct Case {
        int type;
        std::vector<int> nodes;
        std::vector<std::array<int, 3>> triangles;
    };
    // Triangle corners are positions in the element's node list, which are also the PLOT_COORD
    // columns: the 4-node quadrilateral {1, 3, 5, 7} splits along its local 2-4 diagonal (nodes 3
    // and 7), and the 6-node triangle has corners 1, 3 and 7 with midsides 2, 9 and 8.
    const std::vector<Case> cases = {
        {model::kTri3Type, {1, 3, 7}, {{1, 2, 3}}},
        {model::kQuad4Type, {1, 3, 5, 7}, {{1, 2, 4}, {2, 3, 4}}},
        {model::kQuad8Type,
         {1, 2, 3, 4, 5, 6, 7, 8},
         {{1, 2, 8}, {2, 3, 4}, {4, 5, 6}, {6, 7, 8}, {2, 6, 8}, {2, 4, 6}}},
        {model::kTri6Type, {1, 2, 3, 9, 7, 8}, {{1, 2, 6}, {2, 3, 4}, {4, 5, 6}, {2, 4, 6}}},
    };
    quad8();
    addNode(2, 2); // node 9, the centre, for the 6-node triangle's hypotenuse
    // The centre (2, 2) gets x + 2y = 6, like the other nodes.
    analysis::AVERAGE.AVE_STRESS(1, 9) = 6.0f;
    results();
    model::CONTOUR_PLOT.ICONTOUR = 1;
    model::CONTOUR_PLOT.NLEVELS = 7;
    model::ANALYSIS.IDRAW_DG = 0;
    model::ANALYSIS.IDRAW_EN = 0;
    model::TEXT_FREQ.IFREQ = 4;
    for (const Case& c : cases) {
        model::DATA2.NCONT(model::TOTELS) = 0;
        // Node columns 4 to 12 of element 1 are cleared so that a shorter node list keeps none of
        // the previous case's nodes.
        for (int k = 4; k <= 12; ++k)
            model::DATA1.ELDAT(1, k) = 0;
        model::DATA2.NCONT(model::TOTELS) = 1;
        // Column 1 holds the type; the nodes start at column 4.
        model::DATA1.ELDAT(1, 1) = c.type;
        for (std::size_t k = 0; k < c.nodes.size(); ++k)
            model::DATA1.ELDAT(1, 4 + static_cast<int>(k)) = c.nodes[k];
        const auto log = record([] {
            graphics::COLOUR(1);
            DRAW_ELEMENTS();
        });

        double xm, ym;
        const auto expected = record([&] {
            graphics::COLOUR(1);
            drawOutline(1, 1.0, 0.0, xm, ym);
            graphics::COLOUR(4);
            // The label counter restarts at 0 so that the expected labels are counted the same way
            // as in the drawing.
            model::TEXT_FREQ.ICURRENT_FREQ = 0;
            for (std::size_t k = 0; k < c.nodes.size(); ++k) {
                const int n = c.nodes[k];
                const int j = static_cast<int>(k) + 1;
                // Rows 1 and 2 hold the undeformed coordinates and row 3 the nodal value; columns
                // follow the element's node order.
                PC.PLOT_COORD(1, j) = model::DATA1.COORD(n, 1);
                PC.PLOT_COORD(2, j) = model::DATA1.COORD(n, 2);
                PC.PLOT_COORD(3, j) = analysis::AVERAGE.AVE_STRESS(1, n);
            }
            for (const auto& t : c.triangles)
                TRIGPLOT(PC.PLOT_COORD, t[0], t[1], t[2], ALEVELS, nullptr, 7);
        });
        ASSERT_GT(log.size(), expected.size()) << "type " << c.type;
        // Only the head is compared, because the drawing goes on past the contours with at least
        // one more record.
        const std::vector<std::string> head(log.begin(),
                                            log.begin() + static_cast<long>(expected.size()));
        EXPECT_EQ(head, expected) << "type " << c.type;
    }
}

TEST_F(ElementDrawingTest, ValueContouredForEachComponent) {
    addNode(0, 0);
    addNode(1, 0);
    addNode(0, 1);
    addNode(5, 5); // in no element
    // The last argument is the element's material, whose MATE(m, 2) the comment below calls
    // Poisson's ratio.
    addElement(model::kTri3Type, {1, 2, 3}, 1);
    addElement(model::kTri3Type, {2, 3, 1}, 2);
    addElement(model::kRodType, {1, 4}, 3);
    model::DATA1.MATE(1, 2) = 0.2;
    model::DATA1.MATE(2, 2) = 0.4;
    model::DATA1.MATE(3, 2) = 0.45; // a rod's material takes no part
    auto& s = analysis::AVERAGE.AVE_STRESS;
    // Row r at node n holds 10r + n, so each expected value shows the row it came from: 31 is row
    // 3 at node 1.
    for (int n = 1; n <= 4; ++n)
        for (int r = 1; r <= 9; ++r)
            s(r, n) = static_cast<float>(10 * r + n);

    struct Case {
        int problem, icomp, node;
        double value;
    };
    // Node 1: rows 11, 21, 31, 41, ...; its elements' mean Poisson's ratio is 0.3. Node 4 has
    // no continuum element and takes material 1's.
    for (const Case c :
         {Case{1, 1, 1, 11}, Case{1, 2, 1, 21}, Case{1, 3, 1, 0}, Case{1, 4, 1, 31},
          Case{1, 9, 1, 91}, Case{2, 3, 1, 0.3 * (11 + 21)}, Case{2, 3, 4, 0.2 * (14 + 24)},
          Case{2, 4, 2, 32}, Case{3, 3, 1, 31}, Case{3, 4, 1, 41}, Case{3, 6, 3, 63}}) {
        // The problem type is set first, and prepareNodeStress runs for each component before
        // nodeStress reads it.
        model::DATA1.IPROB_TYPE = c.problem;
        prepareNodeStress(c.icomp);
        // For problem 2, component 3 at node 1 is (0.2 + 0.4) / 2 = 0.3 times rows 1 and 2, 0.3 *
        // 32 = 9.6; node 4, only in the rod, gives 0.2 * (14 + 24) = 7.6.
        EXPECT_NEAR(nodeStress(c.node, c.icomp), c.value, 1e-9)
            << "problem " << c.problem << " component " << c.icomp << " node " << c.node;
    }
}

TEST(LegendLine, FixedLayoutAndExponentWhenTooWide) {
    // Each line is 10 characters: the level number in 2, then the value in 8 with one decimal.
    EXPECT_EQ(legendLine(1, 12.5f), " 1    12.5");
    EXPECT_EQ(legendLine(12, -4.0f), "12    -4.0");
    // 2.6e8 does not fit the 8 places, so it is written as 0.3E+09.
    EXPECT_EQ(legendLine(3, 2.6e8f), " 3 0.3E+09");
    // Even a value too wide for fixed form keeps the line at 10 characters.
    EXPECT_EQ(legendLine(25, -123456.0f).size(), 10u);
}

} // namespace
} // namespace strakel::display
