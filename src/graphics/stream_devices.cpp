/*
 * Connects the library's numbered I/O units to C++ streams and produces the output for each point
 * on byte-stream terminals and plotters. Units live in three function-local registries: output
 * streams, input streams, and the output units written without line ends. terminalPoint queues
 * encoded address bytes through BUFGSL. plotterPoint formats one text record per point and writes
 * it to LUNOUT through writeRecord. NEWPAG and CINGSL handle page erase and text input on the same
 * units.
 */
#include "graphics/stream_devices.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "graphics/device_layer.h"
#include "graphics/device_table.h"
#include "graphics/gsl_state.h"
#include "graphics/terminal_stream.h"

namespace strakel::graphics {

namespace {

std::map<int, std::ostream*>& outputUnits() {
    // As a function-local static, the map is built on its first use, so binding does not depend on
    // the order in which statics in different files are initialised.
    static std::map<int, std::ostream*> units;
    return units;
}

// Output units that take their records back to back.
std::set<int>& byteStreamUnits() {
    static std::set<int> units;
    return units;
}

std::map<int, std::istream*>& inputUnits() {
    static std::map<int, std::istream*> units;
    return units;
}

std::ostream* outputUnit(int lun) {
    auto& u = outputUnits();
    if (auto it = u.find(lun); it != u.end()) return it->second;
    // An unbound unit other than 6 has no stream, so records written to it are discarded.
    return lun == 6 ? &std::cout : nullptr;
}

std::istream* inputUnit(int lun) {
    auto& u = inputUnits();
    if (auto it = u.find(lun); it != u.end()) return it->second;
    return lun == 5 ? &std::cin : nullptr;
}

constexpr int ESC = 27, FF = 12;

void queue(std::initializer_list<int> bytes) {
    for (int b : bytes)
        BUFGSL(b);
}

// A record with every blank removed, as the plotter records are written.
std::string withoutBlanks(std::string s) {
    // For example, " PU;PA         12,        34;" becomes "PU;PA12,34;".
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

std::string intField(long v, int w) {
    std::array<char, 32> b{};
    // The value is right-justified in w columns, and a longer number widens the field rather than
    // being cut: intField(7, 3) gives two blanks and then 7.
    std::snprintf(b.data(), b.size(), "%*ld", w, v);
    return b.data();
}

std::string fixedField(double v, int w, int d) {
    std::array<char, 48> b{};
    // fixedField(2.5, 7, 3) gives two blanks followed by 2.500.
    std::snprintf(b.data(), b.size(), "%*.*f", w, d, v);
    return b.data();
}

void tenBitAddress() {
    GslDat& g = GSLDAT;
    // The factor scales the device down to 1024 addresses. IQMAXX 4095 gives 4096/1024 = 4, so
    // pixel 2000 becomes address 500. Smaller devices use a factor of 1.
    const int rfx = std::max((g.IQMAXX + 1) / 1024, 1);
    const int rfy = std::max((g.IQMAXY + 1) / 1024, 1);
    const int x = g.IQCURX / rfx;
    const int y = g.IQCURY / rfy;
    // Each coordinate splits into a high and a low 5-bit part, each with its own offset. Address
    // 500 is 15·32 + 20, so x goes out as the bytes 47 and 84.
    g.IQCBYT(1) = 32 + (y / 32) % 32;
    g.IQCBYT(2) = 96 + y % 32;
    g.IQCBYT(3) = 32 + (x / 32) % 32;
    g.IQCBYT(4) = 64 + x % 32;
    // Short addresses: unchanged leading bytes may be left out, but a changed high x
    // needs the low y before it.
    const bool shortForm = OPTIM.IOPT == 1;
    const bool hyChanged = g.IQCBYT(1) != g.IQLBYT(1);
    const bool lyChanged = g.IQCBYT(2) != g.IQLBYT(2);
    const bool hxChanged = g.IQCBYT(3) != g.IQLBYT(3);
    // The comparisons are made with IQLBYT, which NEWPAG sets to 9999 so that every byte counts as
    // changed. When IOPT is 1, high y is sent only if it changed, low y if it or high x changed,
    // and high x if it changed. Low x is always sent and ends the address.
    if (!shortForm || hyChanged) BUFGSL(g.IQCBYT(1));
    if (!shortForm || lyChanged || hxChanged) BUFGSL(g.IQCBYT(2));
    if (!shortForm || hxChanged) BUFGSL(g.IQCBYT(3));
    BUFGSL(g.IQCBYT(4));
}

void sixteenBitAddress() {
    Table<int, 7> bytes;
    // TEKPT fills seven bytes, and all seven are queued.
    TEKPT(GSLDAT.IQCURX, GSLDAT.IQCURY, bytes);
    for (int i = 1; i <= 7; ++i)
        BUFGSL(bytes(i));
}

} // namespace

void bindOutputUnit(int lun, std::ostream* out) {
    // Rebinding clears the byte-stream flag, so a unit writes line ends unless bindByteStreamUnit
    // marks it again.
    byteStreamUnits().erase(lun);
    if (out)
        outputUnits()[lun] = out;
    else
        outputUnits().erase(lun);
}

void bindByteStreamUnit(int lun, std::ostream* out) {
    bindOutputUnit(lun, out);
    // The flag is set only for a non-null stream; unbinding with null leaves the unit with no
    // flag.
    if (out) byteStreamUnits().insert(lun);
}

void bindInputUnit(int lun, std::istream* in) {
    if (in)
        inputUnits()[lun] = in;
    else
        inputUnits().erase(lun);
}

void writeRecord(int lun, std::string_view record) {
    if (std::ostream* out = outputUnit(lun)) {
        *out << record;
        if (!byteStreamUnits().contains(lun)) *out << '\n';
        out->flush();
    }
}

std::string readRecord(int lun) {
    std::string line;
    if (std::istream* in = inputUnit(lun)) std::getline(*in, line);
    return line;
}

void terminalPoint() {
    // IOPT above 1 selects TEKPT's seven-byte address; any other value selects the four-byte form,
    // which is shortened only when IOPT is 1.
    if (OPTIM.IOPT > 1)
        sixteenBitAddress();
    else
        tenBitAddress();
}

void plotterPoint() {
    GslDat& g = GSLDAT;
    const int row = PLODEV.NDEVIC;
    // IDRAW 0 makes this point a move. IDRAW is set to 1 below, so the following points draw until
    // IDRAW is reset to 0.
    const bool move = HPANDCIL.IDRAW == 0;
    std::string rec;
    if (isPenPlotter(g.IQDEVC)) {
        // Pen plotters take the point minus the IXOFF and IYOFF offsets of row PLODEV.NDEVIC.
        rec = std::string(move ? " PU;PA" : " PD;PA") + intField(g.IQCURX - PLODEV.IXOFF(row), 10) +
              "," + intField(g.IQCURY - PLODEV.IYOFF(row), 10) + ";";
        rec = withoutBlanks(rec);
    } else if (g.IQDEVC == 10000) {
        // Code 10000 writes paper units divided by 10, with y measured down from IQMAXY. With RQY
        // 40 and IQMAXY 1000, IQCURY 200 gives 800/40/10 = 2.000. A zero scale writes 0.
        const double x = g.RQX != 0 ? g.IQCURX / g.RQX / 10.0 : 0.0;
        const double y = g.RQY != 0 ? (g.IQMAXY - g.IQCURY) / g.RQY / 10.0 : 0.0;
        rec = std::string(move ? " MAP" : " DAP") + fixedField(x, 7, 3) + "," +
              fixedField(y, 7, 3) + ";";
    } else {
        // A pen lift moves (MA) to the first point of a chain; the points after it draw (DA).
        rec = std::string(move ? " MA " : " DA ") + intField(g.IQCURX, 10) +
              intField(g.IQCURY, 10) + ";";
    }
    HPANDCIL.IDRAW = 1;
    writeRecord(IOUNIT.LUNOUT, rec);
}

void plotterPen(int IPEN) {
    if (isPenPlotter(GSLDAT.IQDEVC)) writeRecord(IOUNIT.LUNOUT, "SP" + std::to_string(IPEN) + ";");
}

void NEWPAG() {
    GslDat& g = GSLDAT;
    // ESC FF erases the screen. Because 9999 matches no address byte, the next address is then
    // sent in full.
    if (g.IQVDUM != 1) {
        queue({ESC, FF});
        g.IQERSE = 0;
        g.IQGRAF = 0;
        for (int i = 1; i <= 3; ++i)
            g.IQLBYT(i) = 9999;
    } else if (g.IQDEVC == 500) {
        // Device 500 takes a bare form feed; the other VDUs clear with ESC H followed by ESC J.
        queue({FF});
    } else {
        queue({ESC, 'H', ESC, 'J'});
    }
}

void CINGSL(std::string& ICH, int N) {
    std::string rec = readRecord(IOUNIT.LUNIN);
    // The record is cut to 80 characters and then cut or blank-padded to N: N 5 with "AB" gives
    // "AB" and three blanks, and a negative N gives an empty string.
    if (rec.size() > 80) rec.resize(80);
    rec.resize(static_cast<std::size_t>(std::max(N, 0)), ' ');
    ICH = rec;
}

} // namespace strakel::graphics
