// strakel-cli plot: the view of a model through a terminal or plotter of the device table,
// written between the device's start and end records; failures leave no file behind.
#include "cli_harness.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The built binary; SetUp stops every PlotTest when it is missing.
const std::string kCli = strakel::testsupport::binaryDir() + "/strakel-cli";
const std::string MODEL = std::string(STRAKEL_SOURCE_DIR) + "/examples/cantilever.fei";
// One escape character, used to build the HP-GL device-control records that the test expects byte
// for byte.
const std::string ESC(1, '\x1b');

// One plotted point: draw is true when the pen is down or the vector to it is visible, false for a
// move.
struct Point {
    int x, y;
    bool draw;
};

// The points of a plot, in device units, with the largest x and y seen.
struct Points {
    std::vector<Point> all;
    int draws() const {
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [](auto p) { return p.draw; }));
    }
    // Spread of the points strictly inside the device rectangle (the frame lies on its edge).
    void innerSpread(int maxX, int maxY, int& width, int& height) const {
        // The bounds start inverted so that the first inner point sets them; when no point lies
        // inside the 5-unit margin, width comes out as -maxX and height as -maxY, so any fill
        // check fails.
        int x0 = maxX, x1 = 0, y0 = maxY, y1 = 0;
        for (const Point& p : all)
            if (p.x > 5 && p.x < maxX - 5 && p.y > 5 && p.y < maxY - 5) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
        width = x1 - x0;
        height = y1 - y0;
    }
};

using strakel::clitest::slurp;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> r;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        r.push_back(line);
    return r;
}

// A Tektronix stream with whole 10-bit addresses: GS begins a dark vector, an address is
// high y, low y, high x, low x.
Points readTek(const std::string& stream) {
    // Points are dark until the first complete address after a GS, then drawn until the next GS.
    Points pts;
    bool dark = true;
    // The high bytes persist between addresses, so a stream may omit an unchanged high x or high
    // y.
    int hy = 0, ly = 0, hx = 0;
    bool sawLowY = false;
    for (unsigned char c : stream) {
        if (c == 29) {
            // A high byte before a low y is high y, and one after it is high x; sawLowY is reset
            // after each address.
            dark = true;
        } else if (c >= 0x20 && c < 0x40) {
            (sawLowY ? hx : hy) = c - 0x20;
        } else if (c >= 0x60 && c < 0x80) {
            ly = c - 0x60;
            sawLowY = true;
        } else if (c >= 0x40 && c < 0x60) {
            // The low x completes the address, for example high y 1, low y 5, high x 2 and low x 3
            // give (2*32+3, 1*32+5) = (67, 37).
            pts.all.push_back({hx * 32 + (c - 0x40), hy * 32 + ly, !dark});
            dark = false;
            sawLowY = false;
        }
    }
    return pts;
}

// Only records of exactly the form PU;PAx,y; or PD;PAx,y; become points; the setup records, such
// as the one beginning with a space, match neither pattern and are ignored.
Points readHpgl(const std::vector<std::string>& records) {
    Points pts;
    for (const std::string& r : records) {
        int x = 0, y = 0;
        if (std::sscanf(r.c_str(), "PU;PA%d,%d;", &x, &y) == 2)
            pts.all.push_back({x, y, false});
        else if (std::sscanf(r.c_str(), "PD;PA%d,%d;", &x, &y) == 2)
            pts.all.push_back({x, y, true});
    }
    return pts;
}

class PlotTest : public ::testing::Test {
  protected:
    // The folder is declared before dir, so the reference binds to an already constructed folder.
    strakel::clitest::CliFolder folder{"plot"};
    const fs::path& dir = folder.dir;
    void SetUp() override { ASSERT_TRUE(fs::exists(kCli)) << "build strakel-cli first"; }

    // Gives only the exit status; the messages are read back from stderr.txt in the folder.
    int plot(const std::string& args) { return folder.run("plot " + args).status; }
    std::string stderrText() { return slurp(dir / "stderr.txt"); }
};

TEST_F(PlotTest, HpglPlotOfAnExampleStaysOnThePlotterAndShowsTheModel) {
    ASSERT_EQ(plot("'" + MODEL + "' --device 74754 view.hpgl"), 0) << stderrText();
    const auto r = lines(slurp(dir / "view.hpgl"));
    ASSERT_GT(r.size(), 4u);
    EXPECT_EQ(r[0], " " + ESC + ".(" + ESC + ".I512;;17:" + ESC + ".N10;19:");
    EXPECT_EQ(r[1], " IN;IP;SC;SP1;PU;PA;");
    EXPECT_EQ(r.back(), " NR;" + ESC + ".)");
    // The pen put away in the third record from the end, just before the closing records.
    EXPECT_EQ(r[r.size() - 3], "SP0;") << "the pen is put away at the end";

    const Points p = readHpgl(r);
    EXPECT_GT(p.draws(), 200);
    for (const Point& q : p.all) {
        ASSERT_GE(q.x, 0);
        ASSERT_LE(q.x, 11039);
        ASSERT_GE(q.y, 0);
        ASSERT_LE(q.y, 7720);
    }
    int w = 0, h = 0;
    // The frame is drawn on the edge of the 11039 by 7720 sheet, so only inner points measure how
    // much of it the model fills.
    p.innerSpread(11039, 7720, w, h);
    EXPECT_GT(std::max(w / 11039.0, h / 7720.0), 0.75) << "the model fills the frame";
    // A successful plot leaves no .part file beside its output.
    EXPECT_FALSE(fs::exists(dir / "view.hpgl.part"));
}

TEST_F(PlotTest, TektronixStreamDrawsTheSameViewAsTheHpglPlot) {
    ASSERT_EQ(plot("'" + MODEL + "' --device 1015 view.tek"), 0) << stderrText();
    ASSERT_EQ(plot("'" + MODEL + "' --device 74754 view.hpgl"), 0) << stderrText();
    const std::string stream = slurp(dir / "view.tek");
    // Line ends would not be part of the stream's addresses.
    EXPECT_EQ(stream.find_first_of("\r\n"), std::string::npos) << "no line ends in the stream";
    const Points tek = readTek(stream);
    const Points hpgl = readHpgl(lines(slurp(dir / "view.hpgl")));
    ASSERT_GT(tek.draws(), 200);
    for (const Point& q : tek.all) {
        ASSERT_LE(q.x, 1023);
        ASSERT_LE(q.y, 783);
    }
    // The same drawing calls reach both devices; only their rounding and clipping differ.
    EXPECT_NEAR(tek.draws(), hpgl.draws(), hpgl.draws() / 20);
    int w = 0, h = 0;
    tek.innerSpread(1023, 783, w, h);
    EXPECT_GT(std::max(w / 1023.0, h / 783.0), 0.75);
}

TEST_F(PlotTest, CentimetrePlotterKeepsTheDrawingOnItsSheet) {
    ASSERT_EQ(plot("'" + MODEL + "' --device 10000 view.plt"), 0) << stderrText();
    const auto r = lines(slurp(dir / "view.plt"));
    ASSERT_GT(r.size(), 5u);
    EXPECT_EQ(r[0], " (O]");
    // The last record carries the sheet's margins; the bounds below sit just above its 28.4226 and
    // 20.574.
    EXPECT_EQ(r.back(), " STM 0; SLM 0; SBM 28.4226; SRM 20.574;EXIT ;");
    int n = 0;
    for (const std::string& rec : r) {
        double x = -1, y = -1;
        char c[4] = {};
        // %3c reads three characters without a terminator, so the zeroed fourth byte ends the
        // string; records of any other shape are skipped.
        if (std::sscanf(rec.c_str(), " %3c %lf, %lf;", c, &x, &y) != 3) continue;
        if (std::string(c) != "MAP" && std::string(c) != "DAP") continue;
        ++n;
        ASSERT_GE(x, 0.0) << rec;
        ASSERT_LE(x, 28.43) << rec;
        ASSERT_GE(y, 0.0) << rec;
        ASSERT_LE(y, 20.58) << rec;
    }
    EXPECT_GT(n, 200);
}

TEST_F(PlotTest, AnalysedPlotAddsTheDeformedShape) {
    fs::copy_file(MODEL, dir / "beam.fei");
    ASSERT_EQ(plot("beam.fei --device 74754 open.hpgl"), 0) << stderrText();
    ASSERT_EQ(plot("beam.fei --device 74754 results.hpgl --analyse"), 0) << stderrText();
    const int open = readHpgl(lines(slurp(dir / "open.hpgl"))).draws();
    const int results = readHpgl(lines(slurp(dir / "results.hpgl"))).draws();
    // The deformed shape must add more than 20 drawn points to the undeformed view.
    EXPECT_GT(results, open + 20);
    EXPECT_FALSE(fs::exists(dir / "beam.lis")) << "plot writes only its output";
}

TEST_F(PlotTest, WrongCommandLinesAndFailuresLeaveNoFile) {
    struct Case {
        std::string args;
        int status;
    };
    const Case cases[] = {
        {"'" + MODEL + "' --device 900000 out.txt", 2}, // a graphics window, not a stream
        {"'" + MODEL + "' --device 12500 out.txt", 2},  // discards its points
        {"'" + MODEL + "' --device 1234 out.txt", 2},   // not in the table
        {"'" + MODEL + "' --device x out.txt", 2},
        {"'" + MODEL + "' out.txt", 2},
        {"'" + MODEL + "' --device 74754", 2},
        {"'" + MODEL + "' --device 74754 out.txt --colour", 2},
        {"missing.fei --device 74754 out.txt", 1},
        {"'" + MODEL + "' --device 74754 no/such/folder/out.txt", 1},
    };
    // Every case must print a message and leave neither the output nor its .part file.
    for (const auto& c : cases) {
        EXPECT_EQ(plot(c.args), c.status) << c.args;
        EXPECT_FALSE(stderrText().empty()) << c.args;
        EXPECT_FALSE(fs::exists(dir / "out.txt")) << c.args;
        EXPECT_FALSE(fs::exists(dir / "out.txt.part")) << c.args;
    }
}

} // namespace
