/*
 * Builds the command bytes of a Tektronix-style byte-stream terminal and queues them through
 * BUFGSL, keeping the GSLDAT mode flags in step with what was sent. Commands are ESC followed by
 * one or more code bytes; numeric arguments travel as offset bytes, and TEKPT packs a 16-bit point
 * into seven address bytes. On a device of the DeviceLayer class, CURSOR and CHAIND return without
 * queuing, ASCOUT hands its text to PCTEXT instead, and ERAMOD and WRTHRO queue their bytes and
 * also call PCERASE or PCCOMPL. RASSIZ resizes the device rectangle and rescales the units per
 * millimetre from the paper size.
 */
#include "graphics/terminal_stream.h"

#include <algorithm>
#include <initializer_list>

#include "graphics/device_layer.h"
#include "graphics/device_table.h"
#include "graphics/gsl_state.h"

namespace strakel::graphics {

namespace {

// Control-character codes used as command bytes, mostly as the byte after ESC.
constexpr int SOH = 1, STX = 2, ETX = 3, ENQ = 5, BEL = 7, CR = 13, DLE = 16, NAK = 21, SYN = 22,
              SUB = 26, ESC = 27, US = 31;
// Byte that follows ESC in the hard-copy command.
constexpr int kHardCopy = 23;

// Passes each byte to BUFGSL in the order listed.
void queue(std::initializer_list<int> bytes) {
    for (int b : bytes)
        BUFGSL(b);
}

bool onDeviceLayer() {
    return deviceClass(GSLDAT.IQDEVC) == DeviceClass::DeviceLayer;
}

// A value no address byte can have, so that the next address goes out whole.
void forgetLastAddress() {
    // Entries 1 to 3 hold the address bytes sent last.
    for (int i = 1; i <= 3; ++i)
        GSLDAT.IQLBYT(i) = 9999;
}

} // namespace

void PADGSL(int IT) {
    // Integer arithmetic truncates, so IT = 50 with IQPADS = 30 gives 1500 / 100 = 15 SYN bytes. A
    // product under 100, or a negative one, queues none.
    const int n = IT * GSLDAT.IQPADS / 100;
    for (int i = 0; i < n; ++i)
        BUFGSL(SYN);
}

void GSLCHN(int LOUT, int LIN) {
    IOUNIT.LUNOUT = LOUT;
    IOUNIT.LUNIN = LIN;
}

void RASSIZ(int I) {
    GslDat& g = GSLDAT;
    OPTIM.IOPT = I;
    g.IQMINX = g.IQMINY = 0;
    g.IQMAXX = I > 1 ? 65535 : 1023;
    g.IQMAXY = I > 1 ? 54615 : 1023;
    // Device units per millimetre follow the new rectangle, so that the paper keeps its size.
    if (g.RQMAXX > 0) g.RQX = static_cast<float>(g.IQMAXX) / g.RQMAXX;
    // A non-positive paper size leaves RQX or RQY as they were and avoids a division by zero. With
    // RQMAXX = 250, RQX = 65535 / 250 ≈ 262.1.
    if (g.RQMAXY > 0) g.RQY = static_cast<float>(g.IQMAXY) / g.RQMAXY;
}

void TEKPT(int IX, int IY, Table<int, 7>& CHR) {
    // The clamp keeps every byte within its bit range; -5 becomes 0.
    const int x = std::clamp(IX, 0, 65535);
    const int y = std::clamp(IY, 0, 54615);
    // Traced for (5000, 3000): CHR(1) = 32 + 1 = 33 holds y bits 11-15, CHR(2) = 96 and CHR(3) =
    // 96 + 8 + 2 = 106 hold two-bit pairs of y and x, and CHR(4) = 96 + 12 + 0 = 108. CHR(5) = 96
    // + 14 = 110 holds y bits 6-10. CHR(6) = 32 + 2 = 34 and CHR(7) = 64 + 14 = 78 hold x bits
    // 11-15 and 6-10.
    CHR(1) = 32 + (y / 2048) % 32;
    CHR(2) = 96 + 4 * (y % 4) + x % 4;
    CHR(3) = 96 + 4 * ((y / 4) % 4) + (x / 4) % 4;
    CHR(4) = 96 + 4 * ((y / 16) % 4) + (x / 16) % 4;
    CHR(5) = 96 + (y / 64) % 32;
    CHR(6) = 32 + (x / 2048) % 32;
    CHR(7) = 64 + (x / 64) % 32;
}

void HDCOPY() {
    queue({ESC, kHardCopy});
}

void ENQURY() {
    queue({ESC, ENQ});
}

void CURSOR(int I) {
    // Nothing is queued on device-layer devices, and IQGINM is left unchanged.
    if (onDeviceLayer()) return;
    GslDat& g = GSLDAT;
    if (I == 1) {
        // ESC SUB goes out only on entry, so repeated calls with I = 1 queue nothing more.
        if (g.IQGINM != 1) queue({ESC, SUB});
        g.IQGINM = 1;
    } else {
        // CR is sent only when GIN mode was on.
        if (g.IQGINM == 1) BUFGSL(CR);
        g.IQGINM = 0;
    }
}

void GSLBEL() {
    BUFGSL(BEL);
    // The bell also ends GIN mode, so a later CURSOR(0) sends no CR.
    GSLDAT.IQGINM = 0;
}

void ASCOUT(std::string_view IADE, int I) {
    // Device-layer text goes to PCTEXT with the same arguments, and no bytes are queued.
    if (onDeviceLayer()) {
        PCTEXT(IADE, I);
        return;
    }
    // US enters alphanumeric mode before the characters.
    BUFGSL(US);
    const auto n = std::min(static_cast<std::size_t>(std::max(I, 0)), IADE.size());
    for (std::size_t k = 0; k < n; ++k)
        BUFGSL(static_cast<unsigned char>(IADE[k]));
    // The same call GRFMOD(1) makes.
    GSFGSL();
    // After text, no stored address byte matches any real one.
    forgetLastAddress();
}

void VDUMOD(int YESNO) {
    GslDat& g = GSLDAT;
    // YESNO = 1 queues ESC '2'; any other value queues ESC '1'. The flag is stored as 0 or 1 and
    // graphics mode is cleared.
    queue({ESC, YESNO == 1 ? '2' : '1'});
    g.IQVDUM = YESNO == 1 ? 1 : 0;
    g.IQGRAF = 0;
}

void GRFMOD(int YESNO) {
    if (YESNO == 1)
        GSFGSL();
    else
        BUFGSL(US);
    // YESNO is stored as given, not reduced to 0 or 1.
    GSLDAT.IQGRAF = YESNO;
}

void BLKMOD(int YESNO) {
    queue({ESC, YESNO == 1 ? STX : ETX});
    GSLDAT.IQBLOK = YESNO;
}

void ERAMOD(int YESNO) {
    // Bytes are queued even on device-layer devices, which then also get PCERASE.
    queue({ESC, YESNO == 1 ? DLE : SOH});
    GSLDAT.IQERSE = YESNO;
    if (onDeviceLayer()) PCERASE(YESNO);
}

void WRTHRO(int YESNO) {
    queue({ESC, YESNO == 1 ? NAK : SOH});
    // Only 1 counts as on; any other YESNO stores 0.
    GSLDAT.IQTHRO = YESNO == 1 ? 1 : 0;
    if (onDeviceLayer()) PCCOMPL(YESNO);
}

void CHRSIZ(int I) {
    GslDat& g = GSLDAT;
    const int dev = g.IQDEVC;
    // On any other device nothing is queued and IQCHSZ is kept.
    if (dev != 2000 && dev != 2015 && dev != 2019 && dev != 3) return;
    g.IQCHSZ = I >= 1 && I <= 6 ? I : 3;
    // The command byte is 55 plus the size: I = 2 sends 57, and an out-of-range I = 9 falls back
    // to 3 and sends 58.
    queue({ESC, 55 + g.IQCHSZ});
}

void LINTYP(int I) {
    GslDat& g = GSLDAT;
    // Out-of-range types become 0. LINTYP(3) sends ESC 99 and clears the dash pattern.
    g.IQLINE = I >= 0 && I <= 4 ? I : 0;
    g.IQLTYP = 0;
    g.IQLIN2 = 0;
    queue({ESC, 96 + g.IQLINE});
}

void DASHED(int IDRAW, int IGAP) {
    GslDat& g = GSLDAT;
    // ESC is queued in both branches.
    BUFGSL(ESC);
    if (IDRAW != 0) {
        g.IQLTYP = 1;
        g.IQLINE = IDRAW;
        g.IQLIN2 = IGAP;
        // Lengths are offset by 63: IDRAW = 5, IGAP = 3 sends 6, 68, 66 after ESC. IQLTYP = 1
        // marks a dashed pattern.
        queue({6, IDRAW + 63, IGAP + 63});
    } else {
        g.IQLTYP = g.IQLINE = g.IQLIN2 = 0;
        // IDRAW = 0 sends the same bytes as LINTYP(0) and clears all three fields.
        BUFGSL(96);
    }
}

void CHAIND(int IDRAW, int IGAP) {
    if (onDeviceLayer()) return;
    GslDat& g = GSLDAT;
    if (IDRAW != 0) {
        g.IQLTYP = 2;
        g.IQLINE = IDRAW;
        g.IQLIN2 = IGAP;
        // The draw length is offset by 95 rather than 63, which tells this command apart from
        // DASHED. IQLTYP = 2 marks a chained pattern.
        queue({ESC, 6, IDRAW + 95, IGAP + 63});
    } else {
        g.IQLTYP = g.IQLINE = g.IQLIN2 = 0;
        queue({ESC, 96});
    }
}

void WINDOV(int ISTROW, int ISTCOL, int LSTROW, int LSTCOL) {
    // Only in VDU mode and when IQABUF is 1; otherwise nothing is queued.
    if (GSLDAT.IQVDUM != 1 || GSLDAT.IQABUF != 1) return;
    // Rows and columns are offset by 31, so row 1 is sent as 32.
    queue({ESC, '~', ISTROW + 31, ISTCOL + 31, LSTROW + 31, LSTCOL + 31});
}

void WESGSL(int ICOM) {
    queue({ESC, 124, ICOM});
}

void COLGSL(int ICOM) {
    queue({ESC, ']', ICOM});
}

} // namespace strakel::graphics
