/*
 * Writes the records that put a plotter, or a terminal that switches modes, into and out of
 * graphics. The device code GSLDAT.IQDEVC selects the records, which are written one per record to
 * IOUNIT.LUNOUT. A device code that matches none of the branches gets no records at all.
 */
#include "graphics/plotter_stream.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "graphics/device_layer.h"
#include "graphics/device_table.h"
#include "graphics/devices.h"
#include "graphics/gsl_state.h"
#include "graphics/stream_devices.h"

namespace strakel::graphics {

namespace {

// The escape is a one-character string so that it can be concatenated into the records, each of
// which starts with a blank.
const std::string ESC(1, '\x1b');

// Each string becomes its own record through writeRecord, so a line end follows it unless LUNOUT
// is bound as a byte stream.
void records(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines)
        writeRecord(IOUNIT.LUNOUT, line);
}

bool switchesModes(int code) {
    // These are the terminals that need an escape to enter and to leave graphics.
    return code == 3 || code == 4662 || code == 4663;
}

} // namespace

void PLOTINI() {
    const int code = GSLDAT.IQDEVC;
    // Bytes already queued for a terminal go out before the start record.
    WRTGSL();
    if (isPenPlotter(code)) {
        records({" " + ESC + ".(" + ESC + ".I512;;17:" + ESC + ".N10;19:", " IN;IP;SC;SP1;PU;PA;"});
    } else if (code == 3) {
        records({" " + ESC + "[?38h"});
    } else if (code == 4662 || code == 4663) {
        records({" " + ESC + "AE"});
    } else if (code == 10000) {
        records({" (O]", " SPD 0.008; UNIT C; SPO L;", " STM 0; SLM 0; SBM 11.19; SRM 8.1;"});
    } else if (code == 10455) {
        records({" SP 1 ;"});
    }
}

void PLOTEND() {
    const int code = GSLDAT.IQDEVC;
    if (isPenPlotter(code)) {
        records({" NR;" + ESC + ".)"});
    } else if (switchesModes(code)) {
        GSLEND(0);
        // Code 3 leaves graphics with ESC [?38l, pairing the ESC [?38h written by PLOTINI. Codes
        // 4662 and 4663 pair ESC AF with ESC AE.
        records({" " + ESC + (code == 3 ? "[?38l" : "AF")});
    } else if (code == 10000) {
        records({" SPO P;UNIT I;SPD 0.01;", " STM 0; SLM 0; SBM 28.4226; SRM 20.574;EXIT ;"});
    } else if (code == 10455) {
        records({" PK ;"});
    }
}

} // namespace strakel::graphics
