/*
 * Read-only getters that return parts of GSLDAT through reference arguments or return values. No
 * routine here writes GSLDAT, so they may be called in any order and as often as needed.
 */
#include "graphics/enquiry.h"

#include "graphics/gsl_state.h"

namespace strakel::graphics {

void GETVER(int& IVERSN, int& IRELSE) {
    // IQVRNO element 1 gives the version and element 2 the release.
    IVERSN = GSLDAT.IQVRNO(1);
    IRELSE = GSLDAT.IQVRNO(2);
}

void GETTRM(int& ITERM, int& IBAUD) {
    ITERM = GSLDAT.IQDEVC;
    IBAUD = GSLDAT.IQBAUD;
}

void GETMOD(int& IVDU, int& IGRF, int& IBLK, int& IERS, int& IGIN, int& IWRT) {
    IVDU = GSLDAT.IQVDUM;
    IGRF = GSLDAT.IQGRAF;
    IBLK = GSLDAT.IQBLOK;
    IERS = GSLDAT.IQERSE;
    IGIN = GSLDAT.IQGINM;
    IWRT = GSLDAT.IQTHRO;
}

void GETWIN(int& IWIN, float& XMIN, float& XMAX, float& YMIN, float& YMAX) {
    IWIN = GSLDAT.IQWIND;
    XMIN = GSLDAT.RQLCLX;
    XMAX = GSLDAT.RQMCLX;
    YMIN = GSLDAT.RQLCLY;
    YMAX = GSLDAT.RQMCLY;
}

void GETUNI(int& IUN) {
    IUN = GSLDAT.IQUNIT;
}

void GETXYD(float& X, float& Y, float& TX, float& TY, float& CX, float& CY, int& IX, int& IY) {
    // One call reports the current point in world coordinates, its paper point, the paper end of
    // the last visible vector and the device point.
    X = GSLDAT.RQCURX;
    Y = GSLDAT.RQCURY;
    TX = GSLDAT.RQTRAX;
    TY = GSLDAT.RQTRAY;
    CX = GSLDAT.RQCLPX;
    CY = GSLDAT.RQCLPY;
    IX = GSLDAT.IQCURX;
    IY = GSLDAT.IQCURY;
}

void GETLIN(int& ITYPE, int& IDRAW, int& IGAP) {
    ITYPE = GSLDAT.IQLTYP;
    IDRAW = GSLDAT.IQLINE;
    IGAP = GSLDAT.IQLIN2;
}

void GETCSZ(int& ICSZ) {
    ICSZ = GSLDAT.IQCHSZ;
}

void GETPIX(float& RATIOX, int& IPIX, float& AWID) {
    // RQX is device units per millimetre, IQMAXX the largest device x and RQMAXX the paper extent
    // in millimetres.
    RATIOX = GSLDAT.RQX;
    IPIX = GSLDAT.IQMAXX;
    AWID = GSLDAT.RQMAXX;
}

void GETPIY(float& RATIOY, int& IPIY, float& AHGT) {
    RATIOY = GSLDAT.RQY;
    IPIY = GSLDAT.IQMAXY;
    AHGT = GSLDAT.RQMAXY;
}

void GET_RAST_SIZ(int& IX, int& IY) {
    IX = GSLDAT.IQMAXX;
    IY = GSLDAT.IQMAXY;
}

int IIXSIZ() {
    return GSLDAT.IQMAXX;
}
int IIYSIZ() {
    return GSLDAT.IQMAXY;
}

void GETCOL(int& IENABL, int& IMODE, int& ISEL) {
    IENABL = GSLDAT.IQCOLO;
    IMODE = GSLDAT.IQCMOD;
    ISEL = GSLDAT.IQCSEL;
}

void GETDIS(int& IOVER0, int& IOVER1, int& IOVER2, int& IOVER3, int& IFLASH) {
    // The outputs follow table order, IQDISM(1) to IQDISM(4), then IQFLAS.
    IOVER0 = GSLDAT.IQDISM(1);
    IOVER1 = GSLDAT.IQDISM(2);
    IOVER2 = GSLDAT.IQDISM(3);
    IOVER3 = GSLDAT.IQDISM(4);
    IFLASH = GSLDAT.IQFLAS;
}

void GETWRP(int& IOVER0, int& IOVER1, int& IOVER2, int& IOVER3) {
    IOVER0 = GSLDAT.IQWRIP(1);
    IOVER1 = GSLDAT.IQWRIP(2);
    IOVER2 = GSLDAT.IQWRIP(3);
    IOVER3 = GSLDAT.IQWRIP(4);
}

} // namespace strakel::graphics
