#pragma once
// The graphics library's shared records. Every routine reads and writes them directly;
// there is one current device, one current transformation and one current point.
// Reals are 4-byte as the library keeps them; 2-byte members stay 2-byte.
#include <cstdint>

#include "common/table.h"

namespace strakel::graphics {

// A 4x4 transformation stored column by column; points are row vectors (x, y, z, 1) x A.
using Mat4 = Table<float, 4, 4>;

inline Mat4 identityMat4() {
    Mat4 a;
    for (int i = 1; i <= 4; ++i)
        a(i, i) = 1.0f;
    return a;
}

// Degrees to radians as the library converts them.
inline constexpr float kDegreesToRadians = 1.5707964f / 90.0f;

struct GslDat {
    // ASCII control codes of the byte-stream devices, set by GSLINI.
    int IPQSOH = 0, IPQSTX = 0, IPQETX = 0, IPQEOT = 0, IPQENQ = 0, IPQBEL = 0, IPQQFF = 0,
        IPQQCR = 0, IPQDLE = 0, IPQNAK = 0, IPQSYN = 0, IPQCAN = 0, IPQSUB = 0, IPQESC = 0,
        IPQQGS = 0, IPQQUS = 0, IPQQFS = 0;
    Table<int, 80> IQBUFF; // output bytes of a byte-stream device
    Table<int, 2> IQVRNO;  // library version characters
    int IQDEVC = 0;        // code of the current device
    int IQBAUD = 0;
    int IQPADS = 0;
    int IQBLOK = 0; // block-fill mode; never switched on by the program
    int IQERSE = 0, IQGRAF = 0, IQVDUM = 0, IQGINM = 0, IQTHRO = 0;
    int IQUNIT = 0;
    Table<int, 4> IQCBYT;
    Table<int, 4> IQLBYT;
    int IQCURX = 0, IQCURY = 0; // current device point
    int IQNWRD = 0;             // bytes queued in IQBUFF
    int IQVSBL = 0;             // 1 = the next vector is drawn, 0 = it only moves
    int IQMINX = 0, IQMAXX = 0, IQMINY = 0, IQMAXY = 0; // device rectangle
    int IQWIND = 0;                                     // 1 = user clip window active
    int IQLTYP = 0, IQLINE = 0, IQLIN2 = 0, IQCHSZ = 0;
    int IQABSL = 1; // 1 absolute, 0 relative vectors
    int IQXOFF = 0;
    int IQUSER = 0; // 1 while the output device point came from world coordinates
    int IQABUF = 0;
    int IQCOLO = 0, IQCMOD = 0, IQCSEL = 0; // colour enabled, mode, selected colour
    // Extended terminal state (byte-stream devices).
    int IQAGRA = 0;
    Table<int, 4> IQDISM;
    int IQFLAS = 0;
    Table<int, 4> IQWRIP;
    int IQMARK = 0, IQPATS = 0;

    Mat4 RQMAT2 = identityMat4();                         // world to paper
    float RQMAXX = 0, RQMINX = 0, RQMAXY = 0, RQMINY = 0; // paper extent, millimetres
    float RQCURX = 0, RQCURY = 0;                         // current point, world
    float RQX = 0, RQY = 0;                               // device units per millimetre
    float RQTRAX = 0, RQTRAY = 0;                         // current point, paper
    float RQLCLX = 0, RQMCLX = 0, RQLCLY = 0, RQMCLY = 0; // effective clip limits, paper
    float RQCLPX = 0, RQCLPY = 0;                         // paper end of the last visible vector
    float RQWMNX = 0, RQWMXX = 0, RQWMNY = 0, RQWMXY = 0; // user clip window, paper
};
inline GslDat GSLDAT;

struct VectorMode {
    Mat4 USER_SAVE = identityMat4(); // user transformation kept by PAPER_MODE
    Mat4 PAPER = identityMat4();
};
inline VectorMode VECTOR_MODE;

struct MsWindows {
    int IWHICH_WINDOW = 0; // current graphics window 1-4
    int IGRAPH_HANDLE1 = 0, IGRAPH_HANDLE2 = 0, IGRAPH_HANDLE3 = 0, IGRAPH_HANDLE4 = 0;
    int IWINDOW_CONTROL1 = 0, IWINDOW_CONTROL2 = 0, IWINDOW_CONTROL3 = 0, IWINDOW_CONTROL4 = 0;
    int NL_REQ = 0;               // line break before a new region: 0 none, +-1
    Table<float, 16, 4> TR_ARRAY; // each window's saved transformation
    MsWindows();
};
inline MsWindows MS_WINDOWS;

struct WindowsSize {
    int NDEVIC_SAVE = 0;
    int ICREATE = 0; // 1 = the region exists and must not be created again
    int ITEST = 0;   // 1 = the printer was opened
};
inline WindowsSize WINDOWS_SIZE;

struct IoUnit {
    int LUNOUT = 6;
    int LUNIN = 5;
};
inline IoUnit IOUNIT;

struct Optim {
    int IOPT = 0;
};
inline Optim OPTIM;

struct HpAndCil {
    int IDRAW = 0; // 0 = the next point is a move, 1 = a draw
};
inline HpAndCil HPANDCIL;

struct PrinterInit {
    std::int16_t NHORZ = 0, NVERT = 0;
    bool PRINTER_ENGAGED = false;
    bool PRINTER_SELECTED = false;
};
inline PrinterInit PRINTER_INIT;

inline constexpr int kMaxPoly = 100; // vertices of the polygon buffer

struct PolygonDef {
    std::int16_t JCOUNT = 0;
    Table<std::int16_t, kMaxPoly> IXA; // window pixels
    Table<std::int16_t, kMaxPoly> IYA;
    std::int16_t IPAPER_DIR = 0; // 0 screen, 1 portrait (x,y exchanged), 2 unflipped, 3 x mirrored
    bool START_DEFINITION = false;
};
inline PolygonDef POLYGONDEF;

struct LastVertex {
    float XLAST = 0, YLAST = 0;
    int TEST = 0;
};
inline LastVertex LAST_VERTEX;

struct SymScale {
    float SSCALE = 1.0f;
};
inline SymScale SYM_SCALE;

struct PenMap {
    Table<int, 16> IPM;   // pen per colour 0..15 (element c + 1)
    Table<int, 16> IPMPC; // palette index per colour while mapping is on
    PenMap();
    // Colour c in 0..15.
    int pen(int c) const { return IPM(c + 1); }
    int palette(int c) const { return IPMPC(c + 1); }
};
inline PenMap PENMAP;

struct PenMap1 {
    int IPENMAP = 0; // 0 = map colours through IPMPC, 1 = pass them unchanged
};
inline PenMap1 PENMAP1;

struct GraphicLineWidth {
    int LINE_CURRENT = 1;
    int LINE_DEFAULT = 1; // negative = locked
};
inline GraphicLineWidth GRAPHIC_LINE_WIDTH;

// The device layer's record (the node table of the model shares only its name).
struct PcCoord {
    std::int16_t IXCUR = 0, IYCUR = 0;
    std::int16_t ICOL = 15;
    std::int16_t JXPIX = 0, JYPIX = 0; // largest device x and y, for mirroring
};
inline PcCoord COORD;

struct Complement {
    int ICOMPLEMENT = 128;
};
inline Complement COMPLEMENT;

struct PcState {
    int ISTATE_ERASE = 0;
    int ISTATE_WRTHRO = 0;
};
inline PcState PCSTATE;

struct MouseSize {
    std::int16_t IHSIZE = 0, IVSIZE = 0;
    std::int16_t ITY = 0; // 0 platform mouse, 1 drawn cross-hair, 2 graphics-window events
    std::int16_t LINE_POS = 0;
};
inline MouseSize MOUSE_SIZE;

struct KeyStat {
    int ISHIFT_KEY = 0;
    int ICTRL_KEY = 0;
};
inline KeyStat KEY_STAT;

struct CurStyle {
    std::int16_t ICSTYLE = 0; // 0 cross-hair, 1 box
};
inline CurStyle CURSTYLE;

// The last world rectangle fitted from the identity (CENTR2 right after CANCEL) and the
// transformation that fit gave. While the transformation is still that one, a view set up
// again on a region of another size fits the same rectangle afresh.
struct ViewFit {
    bool valid = false;
    float XMIN = 0, XMAX = 0, YMIN = 0, YMAX = 0;
    int IDIF = 0;
    Mat4 result;
};
inline ViewFit viewFit;

// Puts every record of the library back to its state at program start.
void resetGraphicsRecords();

} // namespace strakel::graphics
