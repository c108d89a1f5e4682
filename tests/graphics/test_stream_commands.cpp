// The terminal commands: the bytes each queues and the state it sets, on a terminal, on a
// plotter (the bytes vanish) and on the device layer.
#include <functional>
#include <sstream>
#include <vector>

#include "graphics_fixture.h"
#include "stream_fixture.h"

namespace strakel::graphics {
namespace {

using Bytes = std::vector<int>;
// The ASCII escape, group separator and unit separator, used to spell the expected queues.
constexpr int ESC = 27, GS = 29, US = 31;

// A command's name for failure messages, the call to run, and the bytes it must leave in the
// queue.
struct Command {
    const char* name;
    std::function<void()> run;
    Bytes bytes;
};

// On device 2000 (VDU buffer, hardware character sizes) fresh from GSLINI: VDU mode on.
TEST_F(StreamTest, EachTerminalCommandQueuesItsBytes) {
    // CURSOR(0) outside cursor mode queues nothing. ASCOUT wraps the first n characters in US and
    // GS and stops at the end of a shorter text. CHRSIZ and LINTYP still queue a code when out of
    // range. DASHED or CHAIND with a zero length queue ESC 96, the same bytes as an out-of-range
    // LINTYP.
    const Command commands[] = {
        {"HDCOPY", [] { HDCOPY(); }, {ESC, 23}},
        {"ENQURY", [] { ENQURY(); }, {ESC, 5}},
        {"CURSOR on", [] { CURSOR(1); }, {ESC, 26}},
        {"CURSOR off outside cursor mode", [] { CURSOR(0); }, {}},
        {"GSLBEL", [] { GSLBEL(); }, {7}},
        {"ASCOUT", [] { ASCOUT("HELLO", 3); }, {US, 'H', 'E', 'L', GS}},
        {"ASCOUT longer than its text", [] { ASCOUT("AB", 9); }, {US, 'A', 'B', GS}},
        {"VDUMOD on", [] { VDUMOD(1); }, {ESC, '2'}},
        {"VDUMOD off", [] { VDUMOD(0); }, {ESC, '1'}},
        {"GRFMOD on", [] { GRFMOD(1); }, {GS}},
        {"GRFMOD off", [] { GRFMOD(0); }, {US}},
        {"BLKMOD on", [] { BLKMOD(1); }, {ESC, 2}},
        {"BLKMOD off", [] { BLKMOD(0); }, {ESC, 3}},
        {"ERAMOD on", [] { ERAMOD(1); }, {ESC, 16}},
        {"ERAMOD off", [] { ERAMOD(0); }, {ESC, 1}},
        {"WRTHRO on", [] { WRTHRO(1); }, {ESC, 21}},
        {"WRTHRO off", [] { WRTHRO(0); }, {ESC, 1}},
        {"NEWPAG in VDU mode", [] { NEWPAG(); }, {ESC, 'H', ESC, 'J'}},
        {"CHRSIZ", [] { CHRSIZ(5); }, {ESC, 60}},
        {"CHRSIZ out of range", [] { CHRSIZ(9); }, {ESC, 58}},
        {"LINTYP", [] { LINTYP(2); }, {ESC, 98}},
        {"LINTYP out of range", [] { LINTYP(7); }, {ESC, 96}},
        {"DASHED", [] { DASHED(4, 2); }, {ESC, 6, 67, 65}},
        {"DASHED off", [] { DASHED(0, 2); }, {ESC, 96}},
        {"CHAIND", [] { CHAIND(4, 2); }, {ESC, 6, 99, 65}},
        {"CHAIND off", [] { CHAIND(0, 0); }, {ESC, 96}},
        {"WINDOV", [] { WINDOV(1, 2, 24, 80); }, {ESC, '~', 32, 33, 55, 111}},
        {"WESGSL", [] { WESGSL('M'); }, {ESC, 124, 'M'}},
        {"COLGSL", [] { COLGSL('L'); }, {ESC, ']', 'L'}},
        {"PADGSL at 9600 baud", [] { PADGSL(50); }, Bytes(48, 22)},
    };
    // Each command starts from a fresh GSLINI with 9600 baud set first, so the queue holds only
    // that command's bytes, and PADGSL is measured at that rate.
    for (const auto& c : commands) {
        GSLDAT.IQBAUD = 9600;
        GSLINI(2000, 0);
        c.run();
        EXPECT_EQ(queued(), c.bytes) << c.name;
    }
}

// A second CURSOR(1) queues nothing, and CURSOR(0) ends with a carriage return and clears IQGINM.
// VDUMOD(1) clears the graph mode that GRFMOD set. DASHED sets line type 1 with both lengths,
// CHAIND sets type 2, and LINTYP returns to type 0 with its own length and no second one.
TEST_F(StreamTest, CommandsSetTheirState) {
    GSLINI(2000, 0);
    CURSOR(1);
    CURSOR(1); // already in cursor mode: nothing more
    EXPECT_EQ(queued(), (Bytes{ESC, 26}));
    EXPECT_EQ(GSLDAT.IQGINM, 1);
    CURSOR(0);
    EXPECT_EQ(queued().back(), 13);
    EXPECT_EQ(GSLDAT.IQGINM, 0);

    VDUMOD(0);
    EXPECT_EQ(GSLDAT.IQVDUM, 0);
    GRFMOD(1);
    EXPECT_EQ(GSLDAT.IQGRAF, 1);
    VDUMOD(1);
    EXPECT_EQ(GSLDAT.IQGRAF, 0);

    DASHED(4, 2);
    EXPECT_EQ(GSLDAT.IQLTYP, 1);
    EXPECT_EQ(GSLDAT.IQLINE, 4);
    EXPECT_EQ(GSLDAT.IQLIN2, 2);
    CHAIND(5, 3);
    EXPECT_EQ(GSLDAT.IQLTYP, 2);
    LINTYP(3);
    EXPECT_EQ(GSLDAT.IQLINE, 3);
    EXPECT_EQ(GSLDAT.IQLTYP, 0);
    EXPECT_EQ(GSLDAT.IQLIN2, 0);
}

// With block fill and erase on, every dark vector re-sends both modes after its GS.
TEST_F(StreamTest, DarkVectorsRepeatBlockAndEraseModes) {
    // Clearing after the mode commands leaves only the dark vector: GS, both mode pairs, then the
    // four address bytes of (0,0).
    GSLINI(1015, 0);
    BLKMOD(1);
    ERAMOD(1);
    clearQueue();
    VECTOR(0, 0, 0);
    EXPECT_EQ(queued(), (Bytes{GS, ESC, 2, ESC, 16, 32, 96, 32, 64}));
}

// Outside VDU mode, GSLEND(1) writes ESC 12 as its own record and leaves the queue empty. It also
// clears erase and graph mode and sets IQLBYT(1) to 9999.
TEST_F(StreamTest, NewPageOutsideVduModeErasesAndForgetsTheLastAddress) {
    GSLINI(1015, 1);
    VDUMOD(0);
    ERAMOD(1);
    GRFMOD(1);
    clearQueue();
    GSLEND(1);
    EXPECT_TRUE(queued().empty());
    const std::string page{ESC, 12};
    EXPECT_EQ(out.str(), page + "\n");
    EXPECT_EQ(GSLDAT.IQERSE, 0);
    EXPECT_EQ(GSLDAT.IQGRAF, 0);
    EXPECT_EQ(GSLDAT.IQLBYT(1), 9999);
}

// On 1015 CHRSIZ and WINDOV queue nothing. On 2000 WINDOV queues only in VDU mode, so after
// VDUMOD(0) and a cleared queue nothing appears.
TEST_F(StreamTest, CommandsOnlyForSomeDevicesOrModesQueueNothingElsewhere) {
    GSLINI(1015, 0);
    CHRSIZ(2); // no hardware character sizes on 1015
    WINDOV(1, 1, 10, 10);
    EXPECT_TRUE(queued().empty());
    GSLINI(2000, 0);
    VDUMOD(0);
    clearQueue();
    WINDOV(1, 1, 10, 10); // outside VDU mode
    EXPECT_TRUE(queued().empty());
}

// The 80th byte sends the buffer as one 80-byte record and leaves 5 bytes queued. Bytes 81 to 85
// are 'a' + 80 % 26 = 'c' through 'g'. A second WRTGSL on the empty buffer adds no record.
TEST_F(StreamTest, TheBufferGoesOutAtEightyBytesAndAtTheEnd) {
    GSLINI(1015, 0);
    for (int i = 0; i < 85; ++i)
        BUFGSL('a' + i % 26);
    EXPECT_EQ(GSLDAT.IQNWRD, 5);
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].size(), 80u);
    WRTGSL();
    WRTGSL(); // an empty buffer writes nothing
    ASSERT_EQ(records().size(), 2u);
    EXPECT_EQ(records()[1], "cdefg");
}

// GSLCHN(7,5) sends output to unit 7, bound as a byte stream, so the 80-byte record and the last
// byte follow each other with no newline. Once unit 7 is bound again as a record unit, the next
// record ends in one.
TEST_F(StreamTest, AByteStreamUnitTakesItsRecordsBackToBack) {
    std::ostringstream line;
    bindByteStreamUnit(7, &line);
    GSLINI(1015, 0);
    GSLCHN(7, 5);
    for (int i = 0; i < 81; ++i)
        BUFGSL('x');
    GSLEND(0);
    EXPECT_EQ(line.str(), std::string(81, 'x'));
    bindOutputUnit(7, &line); // bound again as a record unit
    BUFGSL('y');
    WRTGSL();
    EXPECT_EQ(line.str(), std::string(81, 'x') + "y\n");
    bindOutputUnit(7, nullptr);
}

// On plotter 74754, ASCOUT still lifts the pen, and DASHED and ERAMOD still set the line type and
// the erase flag. IQNWRD stays 0, though, and WRTGSL writes nothing.
TEST_F(StreamTest, OnPlottersTheBytesVanishButTheStateChanges) {
    GSLINI(74754, 0);
    HPANDCIL.IDRAW = 1;
    ASCOUT("TEXT", 4); // its GS lifts the pen
    EXPECT_EQ(HPANDCIL.IDRAW, 0);
    DASHED(3, 1);
    ERAMOD(1);
    EXPECT_EQ(GSLDAT.IQLTYP, 1);
    EXPECT_EQ(GSLDAT.IQERSE, 1);
    EXPECT_EQ(GSLDAT.IQNWRD, 0);
    WRTGSL();
    EXPECT_TRUE(out.str().empty());
}

// GSLCHN(9,8) sends output to unit 9 and reads reports from unit 8. CINGSL pads a record with
// blanks to the length asked for, so "AB" asked at 4 gives "AB  ". Only 80 characters of the
// 92-character second record count, padded by 5 to 85. Past the end it returns blanks.
TEST_F(StreamTest, UnitsCanBeRedirectedAndCursorReportsRead) {
    std::ostringstream other;
    bindOutputUnit(9, &other);
    std::istringstream report("AB\nxy" + std::string(90, 'z') + "\n");
    bindInputUnit(8, &report);
    GSLINI(1015, 0);
    GSLCHN(9, 8);
    BUFGSL('Q');
    GSLEND(0);
    EXPECT_EQ(other.str(), "Q\n");
    EXPECT_TRUE(out.str().empty());
    std::string ich;
    CINGSL(ich, 4);
    EXPECT_EQ(ich, "AB  ");
    CINGSL(ich, 85); // only the first 80 characters of a record count
    EXPECT_EQ(ich, "xy" + std::string(78, 'z') + std::string(5, ' '));
    CINGSL(ich, 2); // past the end: a blank record
    EXPECT_EQ(ich, "  ");
    bindOutputUnit(9, nullptr);
    bindInputUnit(8, nullptr);
}

// RASSIZ(2) sets IOPT to 2 and the wider 65535 by 54615 range, and the x scale follows as 65535
// over 265. RASSIZ(0) returns to 1023 by 1023.
TEST_F(StreamTest, RasterSizeChoosesTheAddressWidth) {
    GSLINI(1015, 0);
    RASSIZ(2);
    EXPECT_EQ(OPTIM.IOPT, 2);
    EXPECT_EQ(GSLDAT.IQMAXX, 65535);
    EXPECT_EQ(GSLDAT.IQMAXY, 54615);
    EXPECT_FLOAT_EQ(GSLDAT.RQX, 65535.0f / 265.0f);
    RASSIZ(0);
    EXPECT_EQ(GSLDAT.IQMAXX, 1023);
    EXPECT_EQ(GSLDAT.IQMAXY, 1023);
}

// On 4662, GRACUR and LOACOL queue nothing until INICOL has run. INICOL queues three commands and
// sets IQCOLO, IQCSEL, IQCMOD and IQAGRA.
TEST_F(StreamTest, ExtendedAndColourCommands) {
    GSLINI(4662, 0);
    GRACUR(1);          // extended graphics not yet available
    LOACOL(1, 2, 3, 0); // colour not yet on
    EXPECT_TRUE(queued().empty());

    INICOL();
    EXPECT_EQ(queued(), (Bytes{ESC, ']', 'D', 64, ESC, ']', 'W', 64, ESC, ']', 'C', 'A'}));
    EXPECT_EQ(GSLDAT.IQCOLO, 1);
    EXPECT_EQ(GSLDAT.IQCSEL, 1);
    EXPECT_EQ(GSLDAT.IQCMOD, 0);
    EXPECT_EQ(GSLDAT.IQAGRA, 1);

    // Numbers go out offset by 64. LOACOL(15,0,7) gives 79, 64 and 71. FIRARC's 200 goes out as 64
    // + 3 and 64 + 8 (3 * 64 + 8), its 0 as 64 and its 16 as 80. LOADIS and LOAWRP set one bit per
    // nonzero flag: 1 for the first flag, 2 for the second, and so on. LOACOL(16, ...) queues
    // nothing.
    const Command commands[] = {
        {"GRACUR 1", [] { GRACUR(1); }, {ESC, 124, 64}},
        {"GRACUR 0", [] { GRACUR(0); }, {ESC, 124, 'A'}},
        {"LOACOL", [] { LOACOL(15, 0, 7, 1); }, {ESC, ']', 'F', 79, 64, 71}},
        {"LOACOL out of range", [] { LOACOL(16, 0, 7, 1); }, {}},
        {"SELLAY priority", [] { SELLAY(3, 1); }, {ESC, ']', 'P', 67}},
        {"SELLAY", [] { SELLAY(2, 0); }, {ESC, ']', 'O', 66}},
        {"MARKER", [] { MARKER(4); }, {ESC, 124, 'M', 68}},
        {"SELPAT", [] { SELPAT(6); }, {ESC, 124, 'P', 70}},
        {"DEFPAT",
         [] {
             // The pattern number and each value are offset by 64, so 2, 1 and 63 give 66, 65 and
             // 127.
             DEFPAT(2, std::vector<int>{1, 63});
         },
         {ESC, 124, 'P', 66, 65, 127}},
        {"FIRARC", [] { FIRARC(200, 0, 16); }, {ESC, 124, 'A', 67, 72, 64, 80}},
        {"RUBAND", [] { RUBAND(1); }, {ESC, 124, 'R', 65}},
        {"SHAFIL", [] { SHAFIL(3); }, {ESC, 124, 'F', 67}},
        {"LOADIS", [] { LOADIS(1, 0, 1, 0, 1); }, {ESC, ']', 'D', 64 + 1 + 4 + 16}},
        {"LOAWRP", [] { LOAWRP(0, 1, 0, 1); }, {ESC, ']', 'W', 64 + 2 + 8}},
    };
    // The queue is cleared before each command so that every expectation sees only that command's
    // bytes.
    for (const auto& c : commands) {
        clearQueue();
        c.run();
        EXPECT_EQ(queued(), c.bytes) << c.name;
    }
    // These check the state the loop left: IQMARK and IQPATS from MARKER and SELPAT, IQDISM(3)
    // from LOADIS's third flag, and IQWRIP(4) from LOAWRP's fourth.
    EXPECT_EQ(GSLDAT.IQCSEL, 2);
    EXPECT_EQ(GSLDAT.IQMARK, 4);
    EXPECT_EQ(GSLDAT.IQPATS, 6);
    EXPECT_EQ(GSLDAT.IQDISM(3), 1);
    EXPECT_EQ(GSLDAT.IQFLAS, 1);
    EXPECT_EQ(GSLDAT.IQWRIP(4), 1);
}

// On the device layer the commands reach the platform: text, erase and write-through.
class DeviceLayerCommands : public GraphicsWindowTest {};

// On the device layer ASCOUT draws its first three characters as text, and ERAMOD and WRTHRO set
// the PCSTATE flags. CURSOR and CHAIND change no terminal state, and nothing is buffered.
TEST_F(DeviceLayerCommands, TextEraseAndWriteThroughGoToTheDeviceLayer) {
    startWindow(400, 300);
    PCMOVABS(10, 20);
    ASCOUT("NODES", 3);
    ERAMOD(1);
    WRTHRO(1);
    CURSOR(1);
    CHAIND(3, 3);
    EXPECT_EQ(PCSTATE.ISTATE_ERASE, 1);
    EXPECT_EQ(PCSTATE.ISTATE_WRTHRO, 1);
    EXPECT_EQ(GSLDAT.IQGINM, 0);
    EXPECT_EQ(GSLDAT.IQLTYP, 0);
    EXPECT_EQ(GSLDAT.IQNWRD, 0);
    ASSERT_FALSE(log().empty());
    EXPECT_NE(log().back().find("\"NOD\""), std::string::npos) << log().back();
}

} // namespace
} // namespace strakel::graphics
