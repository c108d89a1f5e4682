/*
 * Gives the shared records their non-trivial start values and resets every record by assigning a
 * freshly constructed one.
 */
#include "graphics/gsl_state.h"

#include "graphics/device_table.h"
#include "graphics/fullscreen_cursor.h"

namespace strakel::graphics {

MsWindows::MsWindows() {
    // Element i + 4(i - 1) is 1, 6, 11 and 16 for i = 1 to 4, the diagonal of a column-stored 4x4,
    // so every window starts with the identity.
    for (int w = 1; w <= 4; ++w)
        for (int i = 1; i <= 4; ++i)
            TR_ARRAY(i + 4 * (i - 1), w) = 1.0f;
}

PenMap::PenMap() {
    const int pens[16] = {1, 3, 4, 3, 2, 2, 4, 6, 6, 3, 4, 3, 2, 2, 5, 1};
    const int palette[16] = {0, 10, 12, 9, 14, 11, 13, 15, 8, 2, 4, 1, 3, 6, 5, 7};
    for (int c = 0; c < 16; ++c) {
        IPM(c + 1) = pens[c];
        IPMPC(c + 1) = palette[c];
    }
}

void resetGraphicsRecords() {
    GSLDAT = GslDat{};
    VECTOR_MODE = VectorMode{};
    MS_WINDOWS = MsWindows{};
    WINDOWS_SIZE = WindowsSize{};
    IOUNIT = IoUnit{};
    OPTIM = Optim{};
    HPANDCIL = HpAndCil{};
    PRINTER_INIT = PrinterInit{};
    POLYGONDEF = PolygonDef{};
    LAST_VERTEX = LastVertex{};
    SYM_SCALE = SymScale{};
    PENMAP = PenMap{};
    PENMAP1 = PenMap1{};
    GRAPHIC_LINE_WIDTH = GraphicLineWidth{};
    COORD = PcCoord{};
    COMPLEMENT = Complement{};
    PCSTATE = PcState{};
    MOUSE_SIZE = MouseSize{};
    KEY_STAT = KeyStat{};
    CURSTYLE = CurStyle{};
    viewFit = ViewFit{};
    cursorDefaults = CursorDefaults{};
    mouseStart = MouseStart{};
    // Rebuilding PLODEV discards the window and printer sizes set by SET_WINDOWS_SIZE.
    PLODEV = PloDev{};
}

} // namespace strakel::graphics
