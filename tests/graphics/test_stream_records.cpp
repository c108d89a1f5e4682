// Start and end records of the plotters and of the terminals that switch modes themselves.
#include <string>
#include <vector>

#include "stream_fixture.h"

namespace strakel::graphics {
namespace {

using Records = std::vector<std::string>;
const std::string ESC(1, '\x1b');

struct Case {
    int code;
    Records start, end;
};

TEST_F(StreamTest, EachDeviceWritesItsStartAndEndRecords) {
    const Case cases[] = {
        {74754,
         {" " + ESC + ".(" + ESC + ".I512;;17:" + ESC + ".N10;19:", " IN;IP;SC;SP1;PU;PA;"},
         {" NR;" + ESC + ".)"}},
        {74751,
         {" " + ESC + ".(" + ESC + ".I512;;17:" + ESC + ".N10;19:", " IN;IP;SC;SP1;PU;PA;"},
         {" NR;" + ESC + ".)"}},
        {3, {" " + ESC + "[?38h"}, {" " + ESC + "[?38l"}},
        {4662, {" " + ESC + "AE"}, {" " + ESC + "AF"}},
        {4663, {" " + ESC + "AE"}, {" " + ESC + "AF"}},
        {10000,
         {" (O]", " SPD 0.008; UNIT C; SPO L;", " STM 0; SLM 0; SBM 11.19; SRM 8.1;"},
         {" SPO P;UNIT I;SPD 0.01;", " STM 0; SLM 0; SBM 28.4226; SRM 20.574;EXIT ;"}},
        {10455, {" SP 1 ;"}, {" PK ;"}},
        {1015, {}, {}},
    };
    for (const auto& c : cases) {
        out.str("");
        GSLINI(c.code, 0);
        PLOTINI();
        EXPECT_EQ(records(), c.start) << c.code;
        out.str("");
        PLOTEND();
        EXPECT_EQ(records(), c.end) << c.code;
    }
}

// The terminal's queued bytes go out before its closing record, not after it.
TEST_F(StreamTest, TerminalEndFlushesTheQueueBeforeItsRecord) {
    GSLINI(3, 0);
    PLOTINI();
    VECTOR(0, 0, 0);
    PLOTEND();
    const Records r = records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1], (std::string{29, 32, 96, 96, 96, 96, 32, 64}));
    EXPECT_EQ(r[2], " " + ESC + "[?38l");
}

// A plot as the batch tool makes it: start, a chain, the end of the library, end.
TEST_F(StreamTest, HpglPlotFromStartToEnd) {
    GSLINI(74754, 0);
    PLOTINI();
    COLOUR(1);
    VECTOR(100, 200, 0);
    VECTOR(300, 200, 1);
    GSLEND(0);
    PLOTEND();
    const Records r = records();
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[2], "SP3;"); // colour 1 draws with pen 3
    EXPECT_EQ(r[3], "PU;PA100,200;");
    EXPECT_EQ(r[4], "PD;PA300,200;");
    EXPECT_EQ(r[5], "SP0;");
    EXPECT_EQ(r[6], "PU;PA0,7720;");
    EXPECT_EQ(r[7], " NR;" + ESC + ".)");
}

} // namespace
} // namespace strakel::graphics
