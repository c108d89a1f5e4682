// Point output on the terminals (10-bit and 16-bit addresses) and on the three plotter
// languages.
#include <vector>

#include "stream_fixture.h"

namespace strakel::graphics {
namespace {

using Bytes = std::vector<int>;
constexpr int GS = 29;

// A move to (x0, y0) and a draw to (x1, y1) in device coordinates.
void chain(int x0, int y0, int x1, int y1) {
    VECTOR(x0, y0, 0);
    VECTOR(x1, y1, 1);
}

TEST_F(StreamTest, HpglChainOnRow11StartsWithPenUpThenDraws) {
    GSLINI(74754, 0);
    chain(0, 0, 120, 45);
    EXPECT_EQ(records(), (std::vector<std::string>{"PU;PA0,0;", "PD;PA120,45;"}));
}

TEST_F(StreamTest, HpglRowsSubtractTheirOriginOffsets) {
    GSLINI(74752, 0); // row 13
    chain(0, 0, 22080, 15860);
    GSLINI(74751, 0); // row 14
    VECTOR(16116, 11039, 0);
    EXPECT_EQ(records(),
              (std::vector<std::string>{"PU;PA-11039,-7920;", "PD;PA11041,7940;", "PU;PA0,0;"}));
}

TEST_F(StreamTest, HpglEndParksThePenAtTheTopLeftCorner) {
    GSLINI(74754, 0);
    chain(10, 10, 20, 20);
    GSLEND(0);
    const auto r = records();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[2], "SP0;");
    EXPECT_EQ(r[3], "PU;PA0,7720;");
}

TEST_F(StreamTest, CentimetrePlotterMeasuresYDownFromTheTopEdge) {
    GSLINI(10000, 0);
    ASSERT_EQ(GSLDAT.IQMAXY, 2430);
    chain(0, 2430, 3357, 0);
    EXPECT_EQ(records(),
              (std::vector<std::string>{" MAP  0.000,  0.000;", " DAP 28.423, 20.574;"}));
}

TEST_F(StreamTest, IntegerPlotterMovesToTheFirstPointAndDrawsToTheRest) {
    GSLINI(10455, 0);
    VECTOR(5, 6, 0);
    VECTOR(700, 32767, 1);
    VECTOR(1, 2, 1);
    EXPECT_EQ(records(),
              (std::vector<std::string>{" MA          5         6;", " DA        700     32767;",
                                        " DA          1         2;"}));
}

struct TenBitCase {
    int x, y;
    Bytes address;
};

TEST_F(StreamTest, TenBitAddressesOfTheCornersAndBetween) {
    const TenBitCase cases[] = {
        {0, 0, {32, 96, 32, 64}},
        {1023, 783, {56, 111, 63, 95}},
        {33, 64, {34, 96, 33, 65}},
    };
    for (const auto& c : cases) {
        GSLINI(1015, 0);
        VECTOR(c.x, c.y, 0);
        Bytes want{GS};
        want.insert(want.end(), c.address.begin(), c.address.end());
        EXPECT_EQ(queued(), want) << c.x << "," << c.y;
    }
}

// A 16-bit device driven with 10-bit addresses: the point is scaled down and only its low
// 10 bits remain.
TEST_F(StreamTest, TenBitAddressesScaleLargerRastersAndKeepTenBits) {
    GSLINI(3, 0);
    OPTIM.IOPT = 0;
    VECTOR(32768, 24576, 0); // 512, 512 after scaling by 64 and 48
    VECTOR(65536, 49151, 1); // 1024 wraps to 0; 1023
    EXPECT_EQ(queued(), (Bytes{GS, 48, 96, 48, 64, 63, 127, 32, 64}));
}

// IOPT = 1 leaves out the unchanged leading bytes; a high x goes with the low y before it.
TEST_F(StreamTest, ShortAddressesLeaveOutUnchangedBytes) {
    GSLINI(1015, 1);
    VECTOR(100, 200, 0); // first address goes out whole
    clearQueue();
    VECTOR(101, 200, 1); // low x only
    EXPECT_EQ(queued(), (Bytes{64 + 5}));
    clearQueue();
    VECTOR(101, 201, 1); // low y changed
    EXPECT_EQ(queued(), (Bytes{96 + 9, 64 + 5}));
    clearQueue();
    VECTOR(200, 201, 1); // high x changed: low y must precede it
    EXPECT_EQ(queued(), (Bytes{96 + 9, 32 + 6, 64 + 8}));
    clearQueue();
    VECTOR(200, 233, 1); // high y changed, low y the same
    EXPECT_EQ(queued(), (Bytes{32 + 7, 64 + 8}));
}

TEST_F(StreamTest, FullAddressesAfterNewPageAndText) {
    GSLINI(1015, 1);
    VECTOR(100, 200, 0);
    VDUMOD(0);
    NEWPAG();
    clearQueue();
    VECTOR(100, 200, 0);
    EXPECT_EQ(queued(), (Bytes{GS, 38, 104, 35, 68}));
    ASCOUT("A", 1);
    clearQueue();
    VECTOR(100, 200, 1);
    EXPECT_EQ(queued(), (Bytes{38, 104, 35, 68}));
}

// Reads x and y back from a 16-bit address.
void decode(const Table<int, 7>& c, int& x, int& y) {
    x = (c(6) - 32) * 2048 + (c(7) - 64) * 64 + ((c(4) - 96) % 4) * 16 + ((c(3) - 96) % 4) * 4 +
        (c(2) - 96) % 4;
    y = (c(1) - 32) * 2048 + (c(5) - 96) * 64 + ((c(4) - 96) / 4) * 16 + ((c(3) - 96) / 4) * 4 +
        (c(2) - 96) / 4;
}

TEST_F(StreamTest, SixteenBitAddressesCarryTheUnscaledPointAndClampIt) {
    struct Case {
        int x, y, wantX, wantY;
    };
    const Case cases[] = {{0, 0, 0, 0},
                          {1, 2, 1, 2},
                          {12345, 54321, 12345, 54321},
                          {65535, 54615, 65535, 54615},
                          {70000, 60000, 65535, 54615},
                          {-5, -1, 0, 0}};
    for (const auto& c : cases) {
        Table<int, 7> chr;
        TEKPT(c.x, c.y, chr);
        int x = -1, y = -1;
        decode(chr, x, y);
        EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
    }
    Table<int, 7> top;
    TEKPT(65535, 54615, top);
    EXPECT_EQ((Bytes{top(1), top(2), top(3), top(4), top(5), top(6), top(7)}),
              (Bytes{58, 111, 103, 103, 117, 63, 95}));
}

TEST_F(StreamTest, SixteenBitTerminalsSendAllSevenBytes) {
    GSLINI(4662, 0);
    EXPECT_EQ(OPTIM.IOPT, 2);
    chain(64, 0, 64, 0);
    Table<int, 7> a;
    TEKPT(64, 0, a);
    const Bytes seven{a(1), a(2), a(3), a(4), a(5), a(6), a(7)};
    Bytes want{GS};
    want.insert(want.end(), seven.begin(), seven.end());
    want.insert(want.end(), seven.begin(), seven.end());
    EXPECT_EQ(queued(), want);
}

} // namespace
} // namespace strakel::graphics
