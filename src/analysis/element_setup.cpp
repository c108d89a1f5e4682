/*
 * Holds the set-up that every plane element, and the error estimator, share. beginPlaneElement is
 * called once per element: it fixes the counts, zeroes STRES and forms the elasticity matrix D.
 * After the shape functions SF and SFDL have been evaluated at a point, planePointRows builds B
 * there, writes D * B into DB and into a block of STRES, and returns that point's volume factor.
 */
#include "analysis/element_setup.h"

#include "analysis/constitutive.h"
#include "analysis/integration.h"
#include "analysis/matrix.h"
#include "model/store.h"

#include <numbers>

namespace strakel::analysis {

ElementStatus beginPlaneElement(ElementWork& W, int ETYPE, int NODEL, int NGAUSS, int NSTPT) {
    W.NODDF = 2;
    W.NODEL = NODEL;
    W.NODEF = 2 * NODEL;
    // E.g. four stress points give NSTTO 16 rows in axisymmetry and 12 otherwise.
    W.NSTSS = ETYPE == model::kAxisymmetric ? 4 : 3;
    W.NSTPT = NSTPT;
    W.NSTTO = W.NSTSS * NSTPT;
    W.NGAUSS = NGAUSS;
    // STRES is zeroed before D is formed, so it stays zero even when the material is singular.
    ZERMAT(W.STRES, W.NSTTO, W.NODEF);

    const double E = W.ELMAT(1);
    const double ANU = W.ELMAT(2);
    switch (ETYPE) {
    case model::kPlaneStrain:
        return GETDPSTRAIN(W.D, ANU, E);
    case model::kAxisymmetric:
        return GETDAX(W.D, ANU, E);
    default:
        return GETDPSTRESS(W.D, ANU, E);
    }
}

double planePointRows(ElementWork& W, int ETYPE, int offset) {
    const int NODEL = W.NODEL;
    // The Jacobian from the nodes' places relative to the first node: where the element stands
    // changes nothing, where absolute coordinates far from the origin would cancel digits.
    Table<double, 20, 3> relative;
    for (int i = 1; i <= NODEL; ++i)
        for (int d = 1; d <= 2; ++d)
            relative(i, d) = W.ELCOR(i, d) - W.ELCOR(1, d);
    // The local derivatives SFDL and the relative coordinates give the 2 x 2 Jacobian; its inverse
    // turns SFDL into the global derivatives SFDG that B is built from.
    MATMUL(W.SFDL, relative, W.JCB, 2, 2, NODEL);
    double DETJ = 0.0;
    JACOB2(W.JCB, W.JCBI, DETJ, W.IELEM, 1);
    MATMUL(W.JCBI, W.SFDL, W.SFDG, 2, NODEL, 2);

    double factor = 0.0;
    if (ETYPE == model::kAxisymmetric) {
        double RADIUS = 0.0;
        INPROD(W.SF, MatD(W.ELCOR.at(1, 1), W.ELCOR.rows, 1), NODEL, RADIUS);
        // E.g. a radius of 2 and det J of 0.5 give a factor of 2 pi.
        factor = 2.0 * std::numbers::pi * RADIUS * DETJ;
        GETBAX(W.B, W.NODEF, NODEL, W.NSTSS, RADIUS, W.SF, W.SFDG);
    } else {
        factor = W.ELSIZ(1) * DETJ;
        GETBPS(W.B, W.NODEF, NODEL, W.NSTSS, W.SFDG);
    }

    MATMUL(W.D, W.B, W.DB, W.NSTSS, W.NODEF, W.NSTSS);
    // Row offset lets a caller stack the rows of several stress points in STRES; offset 0
    // overwrites the first block.
    for (int i = 1; i <= W.NSTSS; ++i)
        for (int j = 1; j <= W.NODEF; ++j)
            W.STRES(offset + i, j) = W.DB(i, j);
    return factor;
}

} // namespace strakel::analysis
