/*
 * Queues extended graphics commands and colour commands for the byte-stream terminals. WESGSL or
 * COLGSL starts each command with its letter, and each parameter then follows as one byte through
 * BUFGSL. Several commands also record their setting in GSLDAT: the marker, pattern, overlay masks
 * and colour layer. LOACOL sends only while IQCOLO is 1 and GRACUR only while IQAGRA is 1; INICOL
 * sets both.
 */
#include "graphics/terminal_extended.h"

#include <algorithm>

#include "graphics/device_layer.h"
#include "graphics/gsl_state.h"
#include "graphics/terminal_stream.h"

namespace strakel::graphics {

namespace {

// One parameter byte: 64 + the value kept within 0..63.
void parameter(int value) {
    // Out-of-range values are clamped, not rejected: 70 goes as 63 (byte 127) and −1 as 0 (byte
    // 64).
    BUFGSL(64 + std::clamp(value, 0, 63));
}

void flag(int value) {
    parameter(value != 0 ? 1 : 0);
}

// A mask of four overlays (and the flash flag) as bits of one parameter.
int mask(int b0, int b1, int b2, int b3, int b4 = 0) {
    // Any nonzero argument counts as set, so (1, 0, 5, 0, 1) gives 1 + 4 + 16 = 21.
    return (b0 != 0) + 2 * (b1 != 0) + 4 * (b2 != 0) + 8 * (b3 != 0) + 16 * (b4 != 0);
}

} // namespace

void DEFPAT(int IPAT, std::span<const int> IROWS) {
    WESGSL('P');
    parameter(IPAT);
    for (int row : IROWS)
        parameter(row);
}

void FIRARC(int IRAD, int ISTART, int IEND) {
    // The radius is clamped to 0..4095 so that both halves fit in a parameter: 1000 goes as 15 and
    // 40.
    const int r = std::clamp(IRAD, 0, 64 * 64 - 1);
    WESGSL('A');
    parameter(r / 64);
    parameter(r % 64);
    parameter(ISTART);
    parameter(IEND);
}

void MARKER(int ITYPE) {
    GSLDAT.IQMARK = ITYPE;
    WESGSL('M');
    parameter(ITYPE);
}

void RUBAND(int IFLAG) {
    WESGSL('R');
    // Only IFLAG 1 sends 1; any other value, including 2, turns rubber banding off.
    flag(IFLAG == 1);
}

void SELPAT(int IPAT) {
    GSLDAT.IQPATS = IPAT;
    WESGSL('P');
    parameter(IPAT);
}

void SHAFIL(int IPAT) {
    WESGSL('F');
    parameter(IPAT);
}

void GRACUR(int IFLAG) {
    if (GSLDAT.IQAGRA != 1) return;
    // IFLAG 1 sends byte 64 after the prefix; any other value sends the letter A.
    WESGSL(IFLAG == 1 ? 64 : 'A');
}

void INAGRA() {
    GSLDAT.IQAGRA = 1;
}

void LOADIS(int IOVER0, int IOVER1, int IOVER2, int IOVER3, int IFLASH) {
    GslDat& g = GSLDAT;
    g.IQDISM(1) = IOVER0;
    g.IQDISM(2) = IOVER1;
    g.IQDISM(3) = IOVER2;
    g.IQDISM(4) = IOVER3;
    g.IQFLAS = IFLASH;
    COLGSL('D');
    parameter(mask(IOVER0, IOVER1, IOVER2, IOVER3, IFLASH));
}

void LOAWRP(int IOVER0, int IOVER1, int IOVER2, int IOVER3) {
    GslDat& g = GSLDAT;
    g.IQWRIP(1) = IOVER0;
    g.IQWRIP(2) = IOVER1;
    g.IQWRIP(3) = IOVER2;
    g.IQWRIP(4) = IOVER3;
    COLGSL('W');
    parameter(mask(IOVER0, IOVER1, IOVER2, IOVER3));
}

void LOACOL(int IRED, int IGREEN, int IBLUE, int IPALET) {
    auto inRange = [](int c) { return c >= 0 && c <= 15; };
    // LOACOL sends nothing at all if any colour is outside 0..15 or the palette is outside 0..2.
    // Palettes 0, 1 and 2 use the letters L, F and M.
    if (GSLDAT.IQCOLO != 1 || !inRange(IRED) || !inRange(IGREEN) || !inRange(IBLUE)) return;
    static constexpr int kPaletteLetters[3] = {'L', 'F', 'M'};
    if (IPALET < 0 || IPALET > 2) return;
    COLGSL(kPaletteLetters[IPALET]);
    parameter(IRED);
    parameter(IGREEN);
    parameter(IBLUE);
}

void INICOL() {
    GslDat& g = GSLDAT;
    COLGSL('D');
    // Byte 64 is a zero parameter, so both masks go out empty. The 'A' after C is byte 65, a
    // parameter of 1.
    BUFGSL(64);
    COLGSL('W');
    BUFGSL(64);
    COLGSL('C');
    BUFGSL('A');
    g.IQCMOD = 0;
    g.IQCSEL = 1;
    g.IQCOLO = 1;
    g.IQAGRA = 1;
}

void SELLAY(int ILAYER, int IPRIOR) {
    GslDat& g = GSLDAT;
    // IPRIOR 1 sends P and any other value sends O. The layer is stored in IQCSEL and IQCMOD is
    // cleared, as INICOL also does.
    COLGSL(IPRIOR == 1 ? 'P' : 'O');
    parameter(ILAYER);
    g.IQCSEL = ILAYER;
    g.IQCMOD = 0;
}

} // namespace strakel::graphics
