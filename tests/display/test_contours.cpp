// Band index, triangle contouring order and labels, drawn against the same segments drawn
// directly: the recorded primitives of TRIGPLOT must equal those of the expected moves, lines
// and labels.
#include <gtest/gtest.h>

#include "display/contours.h"
#include "display/labels.h"
#include "display_fixture.h"
#include "graphics/primitives.h"

namespace strakel::display {
namespace {

using testing::DisplayTest;

Levels levels(std::initializer_list<float> values) {
    Levels a;
    int i = 1;
    for (float v : values)
        a(i++) = v;
    return a;
}

TEST(Ilevel, BandsOfValuesAroundAndOnTheLevels) {
    const Levels a = levels({0.0f, 1.0f, 2.0f, 3.0f});
    struct Case {
        double phi;
        int band;
    };
    for (const Case c : {Case{-0.5, 0}, Case{0.0, 1}, Case{0.5, 1}, Case{1.0, 2}, Case{2.999, 3},
                         Case{3.0, 4}, Case{3.0001, 5}, Case{1e9, 5}, Case{-1e9, 0}})
        EXPECT_EQ(ILEVEL(c.phi, a, 4), c.band) << "phi " << c.phi;
}

TEST(Ilevel, EqualLevelsGiveTheLastOfThem) {
    const Levels a = levels({5.0f, 5.0f, 5.0f});
    EXPECT_EQ(ILEVEL(5.0, a, 3), 3);
    EXPECT_EQ(ILEVEL(4.0, a, 3), 0);
    EXPECT_EQ(ILEVEL(6.0, a, 3), 4);
}

TEST(LinePoint, InterpolatesAlongTheSegment) {
    double x, y;
    LINE_POINT(1.0, 2.0, 5.0, -2.0, 0.25, x, y);
    EXPECT_DOUBLE_EQ(x, 2.0);
    EXPECT_DOUBLE_EQ(y, 1.0);
}

class TrigplotTest : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        fit(0.0f, 10.0f, 0.0f, 10.0f);
        PRINT_SIZE.XWID = 0.2f;
        PRINT_SIZE.YHGT = 0.3f;
        model::TEXT_FREQ.IFREQ = 25;
        model::TEXT_FREQ.ICURRENT_FREQ = 0;
        // Vertices 1 (0, 0), 2 (10, 0), 3 (0, 10).
        set(1, 0, 0);
        set(2, 10, 0);
        set(3, 0, 10);
    }
    void set(int i, double x, double y) {
        xy(1, i) = x;
        xy(2, i) = y;
    }
    void values(double a, double b, double c) {
        xy(3, 1) = a;
        xy(3, 2) = b;
        xy(3, 3) = c;
    }
    std::vector<std::string> trigplot(const Levels& a, int n) {
        return record([&] { TRIGPLOT(xy, 1, 2, 3, a, nullptr, n); });
    }
    // The primitives of a polyline through the points, each labelled with `label` when given.
    std::vector<std::string> expected(std::initializer_list<std::pair<float, float>> points,
                                      int label = 0) {
        return record([&] {
            int pen = 0;
            for (auto [x, y] : points) {
                graphics::VECTO2(x, y, pen);
                if (label) {
                    drawNumber(x, y, label, PRINT_SIZE.XWID, PRINT_SIZE.YHGT, true);
                    graphics::MOVTO2(x, y);
                }
                pen = 1;
            }
        });
    }
    PlotCoord xy;
};

TEST_F(TrigplotTest, NothingWhenTheTriangleLiesInOneBand) {
    values(1.2, 1.5, 1.9);
    EXPECT_TRUE(trigplot(levels({1.0f, 2.0f}), 2).empty());
    EXPECT_EQ(model::TEXT_FREQ.ICURRENT_FREQ, 0);
}

TEST_F(TrigplotTest, SegmentRunsFromTheMiddleEdgeToTheClosingEdge) {
    // S1 = 1 (0), S2 = 3 (5), S3 = 2 (10): level 7.5 crosses S2-S3 first, then S3-S1.
    values(0.0, 10.0, 5.0);
    const auto log = trigplot(levels({7.5f}), 1);
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log, expected({{5.0f, 5.0f}, {7.5f, 0.0f}}));
    EXPECT_EQ(model::TEXT_FREQ.ICURRENT_FREQ, 2);
}

TEST_F(TrigplotTest, EqualSmallestValuesPutTheThirdVertexFirst) {
    // Vertices 2 and 3 share the smallest value: S1 = 3, S3 = 1, S2 = 2. The level meets
    // S2-S3 (vertex 2 to vertex 1) first, then S3-S1 (vertex 1 to vertex 3).
    values(10.0, 0.0, 0.0);
    EXPECT_EQ(trigplot(levels({5.0f}), 1), expected({{5.0f, 0.0f}, {0.0f, 5.0f}}));
}

TEST_F(TrigplotTest, EqualLargestValuesMakeTheEarlierVertexTheTop) {
    // Vertices 2 and 3 share the largest value: S3 = 2, S2 = 3.
    values(0.0, 10.0, 10.0);
    EXPECT_EQ(trigplot(levels({5.0f}), 1), expected({{0.0f, 5.0f}, {5.0f, 0.0f}}));
}

TEST_F(TrigplotTest, LevelThroughAVertexMeetsItOnTwoEdges) {
    values(0.0, 5.0, 10.0);
    EXPECT_EQ(trigplot(levels({5.0f}), 1), expected({{10.0f, 0.0f}, {10.0f, 0.0f}, {0.0f, 5.0f}}));
    EXPECT_EQ(model::TEXT_FREQ.ICURRENT_FREQ, 3);
}

TEST_F(TrigplotTest, EveryCrossingPointIsLabelledAtFrequencyOne) {
    model::TEXT_FREQ.IFREQ = 1;
    values(0.0, 10.0, 5.0);
    EXPECT_EQ(trigplot(levels({2.5f, 7.5f}), 2), [&] {
        auto a = expected({{0.0f, 5.0f}, {2.5f, 0.0f}}, 1);
        auto b = expected({{5.0f, 5.0f}, {7.5f, 0.0f}}, 2);
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }());
}

TEST_F(TrigplotTest, LabelFrequencyCountsAcrossTriangles) {
    // Two crossing points per call: with IFREQ = 3 the third point overall, the first of the
    // second call, carries the label.
    model::TEXT_FREQ.IFREQ = 3;
    values(0.0, 10.0, 5.0);
    const Levels a = levels({7.5f});
    EXPECT_EQ(trigplot(a, 1), expected({{5.0f, 5.0f}, {7.5f, 0.0f}}));
    const auto second = trigplot(a, 1);
    auto labelled = record([&] {
        graphics::MOVTO2(5.0f, 5.0f);
        drawNumber(5.0f, 5.0f, 1, PRINT_SIZE.XWID, PRINT_SIZE.YHGT, true);
        graphics::MOVTO2(5.0f, 5.0f);
        graphics::LINTO2(7.5f, 0.0f);
    });
    EXPECT_EQ(second, labelled);
    EXPECT_EQ(model::TEXT_FREQ.ICURRENT_FREQ, 1);
}

TEST_F(TrigplotTest, FrequencyBelowOneLabelsEveryPoint) {
    model::TEXT_FREQ.IFREQ = 0;
    values(0.0, 10.0, 5.0);
    EXPECT_EQ(trigplot(levels({7.5f}), 1), expected({{5.0f, 5.0f}, {7.5f, 0.0f}}, 1));
}

} // namespace
} // namespace strakel::display
