/*
 * Copies one element's data out of the model-wide tables, indexed from 1. GETTOP takes the
 * element's nodes, GETEDF turns them into freedoms and GETELG into coordinates, and GETELD then
 * reads the displacements by those freedoms, so it needs GETEDF to run first.
 */
#include "analysis/gather.h"

#include "analysis/freedoms.h"

namespace strakel::analysis {

void GETTOP(MatI ELDAT, MatI ELNDS, int IELEM, int NODEL) {
    for (int i = 1; i <= NODEL; ++i)
        ELNDS(i) = ELDAT(IELEM, 3 + i);
}

void GETEDF(int DOFNOD, MatI ELDF, MatI ELNDS, int /*IELEM*/, int& NODEF, int NODEL) {
    int k = 0;
    for (int i = 1; i <= NODEL; ++i)
        for (int j = 1; j <= DOFNOD; ++j)
            ELDF(++k) = freedomIndex(ELNDS(i), j, DOFNOD);
    NODEF = DOFNOD * NODEL;
}

void GETELG(MatD COORD, MatD ELCOR, MatI ELNDS, int NDIM, int NODEL) {
    for (int i = 1; i <= NODEL; ++i)
        for (int d = 1; d <= NDIM; ++d)
            ELCOR(i, d) = COORD(ELNDS(i), d);
}

void GETELD(MatD DISP, MatD ELDIS, MatI ELDF, int NODEF) {
    for (int i = 1; i <= NODEF; ++i)
        ELDIS(i) = DISP(ELDF(i));
}

} // namespace strakel::analysis
