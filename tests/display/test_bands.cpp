// Filled bands: their scale and colours, one colour for a uniform field, band limits where the
// levels fall on a linear field, the colour bar's limits, the strip the fit keeps free, and the
// quadratic elements filled through their shape functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/error_estimate.h"
#include "display/bands.h"
#include "display/model_view.h"
#include "display_fixture.h"
#include "graphics/text.h"
#include "graphics/transform.h"
#include "platform/raster_surface.h"

namespace strakel::display {
namespace {

using testing::DisplayTest;

class BandsTest : public DisplayTest {
  protected:
    // An nx x ny grid of 4-node quadrilaterals on (0, 0)-(nx, ny) whose nodes carry the value
    // f(x, y) in every component.
    template <class F> void grid(int nx, int ny, F f) {
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                addNode(i, j);
                const int n = model::DATA2.NCONT(model::TOTNOD);
                for (int k = 1; k <= 9; ++k)
                    analysis::AVERAGE.AVE_STRESS(k, n) = static_cast<float>(f(i, j));
                analysis::AVERAGE.NCOUNT(n) = 1;
            }
        auto node = [nx](int i, int j) { return j * (nx + 1) + i + 1; };
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                addElement(model::kQuad4Type,
                           {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)});
        model::ANALYSIS.IVALID = 1;
        model::CONTOUR_PLOT.filledBands = 1;
        model::CONTOUR_PLOT.ICOMP = 9;
    }
    // The colours of the band polygons in a primitive log.
    static std::set<std::string> fillColours(const std::vector<std::string>& log) {
        std::set<std::string> colours;
        for (const std::string& l : log)
            if (l.rfind("polygon rgb ", 0) == 0) colours.insert(l.substr(12, 6));
        return colours;
    }
};

TEST_F(BandsTest, ScaleSplitsTheRangeIntoEqualBandsAndChoosesTheMapBySign) {
    const BandScale s = makeBandScale(10.0, 50.0, 4);
    EXPECT_DOUBLE_EQ(s.edge(0), 10.0);
    EXPECT_DOUBLE_EQ(s.edge(1), 20.0);
    EXPECT_DOUBLE_EQ(s.edge(4), 50.0);
    EXPECT_EQ(s.band(10.0), 1);
    EXPECT_EQ(s.band(20.0), 1); // a limit belongs to the band below it
    EXPECT_EQ(s.band(20.001), 2);
    EXPECT_EQ(s.band(50.0), 4);
    EXPECT_EQ(s.band(99.0), 4);
    EXPECT_EQ(s.band(-5.0), 1);
    EXPECT_FALSE(s.diverging);
    // Sequential bands get lighter upwards, so their order survives printing in grey.
    auto grey = [](std::uint32_t c) {
        return 0.299 * (c >> 16) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF);
    };
    for (int k = 2; k <= 4; ++k)
        EXPECT_GT(grey(s.colour(k)), grey(s.colour(k - 1)) + 20.0) << k;

    // A field that changes sign: the band holding zero is the map's neutral middle.
    const BandScale d = makeBandScale(-30.0, 30.0, 6);
    EXPECT_TRUE(d.diverging);
    EXPECT_EQ(d.colour(1), divergingColour(0.5 + 0.5 * (-25.0 / 30.0)));
    EXPECT_NE(d.colour(3), d.colour(4));
    EXPECT_EQ(divergingColour(0.5), 0xdddddDu);

    // No spread: one band whose limits are the value itself.
    const BandScale u = makeBandScale(7.0, 7.0, 12);
    EXPECT_EQ(u.bands, 1);
    EXPECT_EQ(limitTexts(u), (std::vector<std::string>{"7", "7"}));
}

TEST_F(BandsTest, LimitTextsUseSignificantDigitsAndKeepNeighboursApart) {
    EXPECT_EQ(significantText(82.5678, 4), "82.57");
    EXPECT_EQ(significantText(0.000123456, 3), "0.000123");
    EXPECT_EQ(significantText(-1234567.0, 4), "-1.235e+06");
    EXPECT_EQ(significantText(0.0, 4), "0");
    // Stresses as the listing prints them, unless F8.2 would hide the value.
    EXPECT_EQ(stressText(82.5678), "82.57");
    EXPECT_EQ(stressText(-1234.5), "-1234.50");
    EXPECT_EQ(stressText(0.0), "0.00");
    EXPECT_EQ(stressText(-0.004567), "-0.004567");
    EXPECT_EQ(stressText(123456789.0), "1.235e+08");
    EXPECT_EQ(limitTexts(makeBandScale(0.0, 0.03, 3)),
              (std::vector<std::string>{"0", "0.01", "0.02", "0.03"}));
    // Small stresses no longer all read 0.0: a narrow range gets the digits it needs.
    const std::vector<std::string> t = limitTexts(makeBandScale(100.0, 100.004, 4));
    EXPECT_EQ(t, (std::vector<std::string>{"100", "100.001", "100.002", "100.003", "100.004"}));
}

// A field whose spread is round-off is one band; a limit that is zero but for the round-off
// of an uneven sign change reads 0.
TEST_F(BandsTest, NearlyConstantFieldsAreOneBandAndRoundOffLimitsReadZero) {
    struct Case {
        double low, high;
        int bands;
    };
    for (const Case& c : {Case{19.79, 19.79 + 1e-7 * 19.79, 1}, Case{-1e-9, 1e-9 + 1e-20, 12},
                          Case{100.0, 100.004, 4}, Case{-5.0, -5.0 * (1 - 1e-8), 1}}) {
        const BandScale s = makeBandScale(c.low, c.high, c.bands == 1 ? 12 : c.bands);
        EXPECT_EQ(s.bands, c.bands) << c.low << " " << c.high;
        EXPECT_EQ(s.diverging, s.bands > 1 && c.low < 0 && c.high > 0) << c.low;
    }
    const std::vector<std::string> t = limitTexts(makeBandScale(-2.798e-6, 2.798e-6 + 3e-18, 12));
    EXPECT_EQ(t[6], "0");
    EXPECT_EQ(t[0], "-2.8e-06");
    EXPECT_EQ(t[12], "2.8e-06");
}

TEST_F(BandsTest, UniformStressGivesOneColour) {
    grid(3, 2, [](int, int) { return 82.5; });
    fit(-1.0f, 4.0f, -1.0f, 3.0f);
    const std::vector<std::string> log = record([] { drawFilledBands(); });
    EXPECT_EQ(fillColours(log).size(), 1u);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("polygon rgb", 0) == 0; }),
              12); // two triangles for each of the six quadrilaterals, none cut
}

TEST_F(BandsTest, ALinearFieldGivesEveryBandOnce) {
    grid(4, 1, [](int x, int) { return 10.0 * x; });
    model::CONTOUR_PLOT.NLEVELS = 8;
    fit(-1.0f, 5.0f, -1.0f, 2.0f);
    EXPECT_EQ(fillColours(record([] { drawFilledBands(); })).size(), 8u);
}

TEST_F(BandsTest, ColourBarLimitsAreTheExtremeAveragedValuesOfContinuumNodes) {
    grid(2, 1, [](int x, int y) { return 5.0 + 3.0 * x - 2.0 * y; });
    // A rod's end node carries no averaged stress and must not stretch the bar.
    addNode(5.0, 0.0);
    analysis::AVERAGE.AVE_STRESS(9, model::DATA2.NCONT(model::TOTNOD)) = 1000.0f;
    addElement(model::kRodType, {3, 7});
    const BandValues v = bandValues(9);
    EXPECT_DOUBLE_EQ(v.low, 3.0);
    EXPECT_EQ(v.lowNode, 4); // (0, 1)
    EXPECT_DOUBLE_EQ(v.high, 11.0);
    EXPECT_EQ(v.highNode, 3); // (2, 0)
    const std::vector<std::string> limits = limitTexts(makeBandScale(v.low, v.high, 12));
    EXPECT_EQ(limits.front(), "3");
    EXPECT_EQ(limits.back(), "11");
}

TEST_F(BandsTest, NothingIsFilledWithoutValidResultsOrWithTheOptionOff) {
    grid(2, 1, [](int x, int) { return x; });
    fit(-1.0f, 3.0f, -1.0f, 2.0f);
    model::CONTOUR_PLOT.filledBands = 0;
    EXPECT_TRUE(fillColours(record([] { IDRAW(); })).empty());
    model::CONTOUR_PLOT.filledBands = 1;
    model::ANALYSIS.IVALID = 0;
    EXPECT_TRUE(fillColours(record([] { IDRAW(); })).empty());
    model::ANALYSIS.IVALID = 1;
    EXPECT_FALSE(fillColours(record([] { IDRAW(); })).empty());
}

TEST_F(BandsTest, TheFitKeepsTheColourBarStripFree) {
    for (const auto& [nx, ny] : std::map<int, int>{{8, 1}, {1, 6}, {3, 3}}) {
        SetUp();
        grid(nx, ny, [](int x, int y) { return x + y; });
        fitAndDraw();
        int right = 0, dummy = 0;
        graphics::POSGSL(static_cast<float>(nx), 0.0f, right, dummy);
        EXPECT_LT(right, static_cast<int>(0.85 * kWidth) - 4) << nx << "x" << ny;
        model::CONTOUR_PLOT.filledBands = 0;
        fitAndDraw();
        int classic = 0;
        graphics::POSGSL(static_cast<float>(nx), 0.0f, classic, dummy);
        EXPECT_GT(classic, right) << nx << "x" << ny;
    }
}

// Over bands the nodes lose their markers and the deformed mesh is drawn in its own colour
// (black), apart from the bands' reds; without bands both keep the classic colour 4.
TEST_F(BandsTest, OverBandsNodesHaveNoMarkersAndTheDeformedMeshItsOwnColour) {
    grid(2, 1, [](int x, int y) { return x + y; });
    for (int n = 1; n <= model::DATA2.NCONT(model::TOTNOD); ++n)
        model::DATA1.DISP(2 * n) = 0.1 * n;
    model::ANALYSIS.IDRAW_NM = 1;
    model::ANALYSIS.IDRAW_NN = model::ANALYSIS.IDRAW_EN = 0; // numbers share the nodes' colour
    model::ANALYSIS.IDRAW_DG = 1;
    model::ANALYSIS.DEF_SCALE = 1.0;
    deformedOverBands = true;
    auto lines = [&](const std::string& colour) {
        int n = 0;
        for (const std::string& l : record([] { fitAndDraw(); }))
            n += l.rfind("line ", 0) == 0 && l.find(" colour " + colour) != std::string::npos;
        return n;
    };
    EXPECT_EQ(lines(std::to_string(kNodeColour)), 0);
    EXPECT_GE(lines(std::to_string(kDeformedOnBandsColour)), 2 * 4);
    model::CONTOUR_PLOT.filledBands = 0;
    EXPECT_EQ(lines(std::to_string(kNodeColour)), 2 * 4 + 6 * 4); // outline and markers
    deformedOverBands = false;
}

TEST_F(BandsTest, TheErrorIsFilledElementByElementWithoutTheBandsOption) {
    grid(4, 1, [](int x, int) { return x; });
    model::CONTOUR_PLOT.filledBands = 0;
    model::CONTOUR_PLOT.ICOMP = kErrorComponent;
    // Each element's own error: one colour per element, whatever the nodal stresses are.
    auto& estimate = analysis::lastErrorEstimate;
    estimate = {};
    estimate.elementError2 = {1.0, 4.0, 9.0, 16.0};
    estimate.elementEnergy2 = {1.0, 1.0, 1.0, 1.0};
    estimate.finish();
    EXPECT_TRUE(bandsShown());
    fit(-1.0f, 5.0f, -1.0f, 2.0f);
    const std::vector<std::string> log = record([] { drawFilledBands(); });
    EXPECT_EQ(fillColours(log).size(), 4u);
    const BandValues v = bandValues(kErrorComponent);
    EXPECT_DOUBLE_EQ(v.high / v.low, 4.0);
    EXPECT_EQ(v.highNode, 4); // the first node of the last element
    int element = 0;
    double value = 0.0;
    ASSERT_TRUE(fieldValueAt(2.5, 0.5, kErrorComponent, element, value));
    EXPECT_EQ(element, 3);
    EXPECT_DOUBLE_EQ(value, estimate.relative(2));
    // The colour bar and the marks are drawn, headed by the component's name.
    EXPECT_FALSE(record([] { drawBandAnnotation(); }).empty());
    EXPECT_EQ(componentName(kErrorComponent, model::kPlaneStress), "Error");
    estimate = {};
}

// Quadratic elements are filled through their shape functions: small pieces that carry the
// quadratic field exactly at their corners and follow a curved side.
struct Point {
    double x, y;
};

class QuadraticBandsTest : public BandsTest {
  protected:
    // One element of the type on nodes at the points, each carrying f there.
    template <class F> void element(int type, const std::vector<Point>& at, F f) {
        for (const Point& p : at) {
            addNode(p.x, p.y);
            const int n = model::DATA2.NCONT(model::TOTNOD);
            for (int k = 1; k <= 9; ++k)
                analysis::AVERAGE.AVE_STRESS(k, n) = static_cast<float>(f(p.x, p.y));
            analysis::AVERAGE.NCOUNT(n) = 1;
        }
        addElement(type, {});
        for (std::size_t k = 0; k < at.size(); ++k)
            model::DATA1.ELDAT(1, 4 + static_cast<int>(k)) = static_cast<int>(k) + 1;
        model::ANALYSIS.IVALID = 1;
        model::CONTOUR_PLOT.filledBands = 1;
        model::CONTOUR_PLOT.ICOMP = 9;
        fit(-1.0f, 4.0f, -1.0f, 3.0f);
    }
};

struct QuadraticCase {
    const char* name;
    int type;
    std::vector<Point> nodes; // straight sides, mid-side nodes halfway
    std::size_t pieces;       // sub-triangles filled in one colour
    Point probe;              // a corner of a sub-triangle
    // A curved side: this node moved outwards, a point inside the curve beyond the straight
    // side, and one beyond the curve.
    int bulgingNode;
    Point bulgedTo, insideCurve, beyondCurve;
};

const QuadraticCase kQuadraticCases[] = {
    // Corners first at (-1, -1), anticlockwise; the centre (xi, eta) = (0, 0) is a piece corner.
    {"8-node quadrilateral",
     model::kQuad8Type,
     {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}},
     32,
     {1.0, 1.0},
     4,
     {2.4, 1.0},
     {2.3, 1.0},
     {2.5, 1.0}},
    // Corners 1, 3, 5; (a, b) = (1/2, 1/4) is a piece corner, at (0.5, 0.5).
    {"6-node triangle",
     model::kTri6Type,
     {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {0, 2}, {0, 1}},
     16,
     {0.5, 0.5},
     4,
     {1.3, 1.3},
     {1.1, 1.1},
     {1.4, 1.4}},
};

TEST_F(QuadraticBandsTest, PiecesCarryTheQuadraticFieldAndFollowCurvedSides) {
    for (const QuadraticCase& c : kQuadraticCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        element(c.type, c.nodes, [](double, double) { return 82.5; });
        const std::vector<std::string> log = record([] { drawFilledBands(); });
        EXPECT_EQ(fillColours(log).size(), 1u);
        EXPECT_EQ(static_cast<std::size_t>(std::count_if(
                      log.begin(), log.end(),
                      [](const std::string& l) { return l.rfind("polygon rgb", 0) == 0; })),
                  c.pieces);

        // x^2 is in both elements' fields, and a piece corner has its value exactly.
        SetUp();
        element(c.type, c.nodes, [](double x, double) { return x * x; });
        int e = 0;
        double value = 0.0;
        ASSERT_TRUE(fieldValueAt(c.probe.x, c.probe.y, 9, e, value));
        EXPECT_EQ(e, 1);
        EXPECT_NEAR(value, c.probe.x * c.probe.x, 1e-6);
        model::CONTOUR_PLOT.NLEVELS = 6;
        EXPECT_EQ(fillColours(record([] { drawFilledBands(); })).size(), 6u);

        SetUp();
        std::vector<Point> bulged = c.nodes;
        bulged[static_cast<std::size_t>(c.bulgingNode - 1)] = c.bulgedTo;
        element(c.type, bulged, [](double x, double) { return x; });
        EXPECT_TRUE(fieldValueAt(c.insideCurve.x, c.insideCurve.y, 9, e, value));
        EXPECT_FALSE(fieldValueAt(c.beyondCurve.x, c.beyondCurve.y, 9, e, value));
    }
}

// On a raster, the colour changes along a row where the field x crosses each band limit.
class BandsRasterTest : public BandsTest {
  protected:
    void SetUp() override {
        BandsTest::SetUp();
        setUpViewRegion(raster, kWidth, kHeight);
    }
    platform::HeadlessHost raster{platform::SurfaceKind::Raster};
};

TEST_F(BandsRasterTest, BandLimitsFallWhereTheLevelsAreWithinAPixel) {
    grid(5, 2, [](int x, int) { return 4.0 * x; }); // 0..20 over x = 0..5
    model::CONTOUR_PLOT.NLEVELS = 7;
    fit(-0.5f, 5.5f, -1.0f, 3.0f);
    graphics::graphicsTarget.surface->clear(15);
    drawFilledBands();
    const auto& image =
        static_cast<platform::RasterSurface&>(*graphics::graphicsTarget.surface).image();
    int x0 = 0, x5 = 0, iy = 0, dummy = 0;
    graphics::POSGSL(0.0f, 1.3f, x0, iy); // a row away from the element edges
    graphics::POSGSL(5.0f, 1.3f, x5, dummy);
    const int y = graphics::GSLDAT.IQMAXY - iy; // device y grows upwards, the image's down
    std::vector<int> changes;
    for (int x = x0 + 2; x < x5 - 1; ++x)
        if (image.pixel(x, y) != image.pixel(x - 1, y)) changes.push_back(x);
    const BandScale s = makeBandScale(0.0, 20.0, 7);
    ASSERT_EQ(changes.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
        int expected = 0;
        graphics::POSGSL(static_cast<float>(s.edge(k) / 4.0), 1.3f, expected, dummy);
        EXPECT_LE(std::abs(changes[static_cast<std::size_t>(k - 1)] - expected), 1) << k;
    }
}

} // namespace
} // namespace strakel::display

namespace strakel::display {
namespace {

TEST(BandTicks, RoundValuesOneTwoOrFiveTimesAPowerOfTenApart) {
    struct Case {
        double low, high;
        int most;
        std::vector<double> ticks;
    } cases[] = {
        {3.757, 32.61, 7, {5, 10, 15, 20, 25, 30}},
        {-21.2132, 15.0, 7, {-20, -10, 0, 10}},
        {0.0, 1.0, 6, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},
        {0.0, 1.0, 5, {0, 0.5, 1.0}},
        {0.00412, 0.00533, 7, {0.0042, 0.0044, 0.0046, 0.0048, 0.005, 0.0052}},
        {-2e5, 1.5e5, 8, {-2e5, -1.5e5, -1e5, -5e4, 0, 5e4, 1e5, 1.5e5}},
        {0.98, 1.03, 7, {0.98, 0.99, 1.0, 1.01, 1.02, 1.03}},
        {1.0, 1.0, 7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " .. " + std::to_string(c.high));
        const std::vector<double> t = roundTicks(c.low, c.high, c.most);
        ASSERT_EQ(t.size(), c.ticks.size());
        for (std::size_t k = 0; k < t.size(); ++k)
            EXPECT_NEAR(t[k], c.ticks[k], 1e-12 * std::max(1.0, std::abs(c.ticks[k])));
        EXPECT_LE(static_cast<int>(t.size()), c.most);
    }
}

TEST(BandTicks, RoundedTextHasNoExponentInTheUsualRange) {
    const std::pair<double, const char*> cases[] = {
        {1614.2, "1610"}, {819.4, "819"},     {0.00520001, "0.0052"}, {-20.0, "-20"},
        {0.0, "0"},       {2.5e7, "2.5e+07"}, {3e-5, "3e-05"},        {-0.0000001, "-1e-07"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(roundedText(value, 3), text) << value;
}

// The zero of the added drawings has no slash: its strokes close an octagon and none crosses
// it, while the classic glyph's last stroke is the diagonal.
TEST_F(DisplayTest, LegibleTextDrawsZeroWithoutTheSlash) {
    fit(0.0f, 100.0f, 0.0f, 100.0f);
    auto lines = [&](const std::function<void()>& draw) {
        int n = 0;
        for (const std::string& l : record(draw))
            n += l.rfind("line ", 0) == 0;
        return n;
    };
    const int classic = lines([] { graphics::PLOT_TEXT("0", 10.0f, 10.0f, 20.0f, 20.0f, 0.0f); });
    const int legible = lines([] { plotLegibleText("0", 10.0f, 10.0f, 20.0f, 20.0f); });
    EXPECT_EQ(classic, 9);
    EXPECT_EQ(legible, 8);
    // Other characters are the font's, at the same places.
    EXPECT_EQ(record([] { plotLegibleText("5.2", 10.0f, 10.0f, 2.0f, 2.0f); }),
              record([] { graphics::PLOT_TEXT("5.2", 10.0f, 10.0f, 2.0f, 2.0f, 0.0f); }));
    EXPECT_EQ(lines([] { plotLegibleText("0.0052", 10.0f, 10.0f, 2.0f, 2.0f); }),
              lines([] { graphics::PLOT_TEXT("0.0052", 10.0f, 10.0f, 2.0f, 2.0f, 0.0f); }) - 3);
}

} // namespace
} // namespace strakel::display
