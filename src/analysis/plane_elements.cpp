#include "analysis/plane_elements.h"

#include "analysis/constitutive.h"
#include "analysis/integration.h"
#include "analysis/matrix.h"
#include "analysis/shape_functions.h"

#include <numbers>

namespace strakel::analysis {
namespace {

constexpr int kAxisymmetric = 3;

// The counts every plane element sets, and D for the problem type from ELMAT (1 E, 2 nu).
// With singular material data ELK and STRES are cleared and nothing is integrated.
ElementStatus begin(ElementWork& W, int ETYPE, int NODEL, int NGAUSS, int NSTPT) {
    W.NODDF = 2;
    W.NODEL = NODEL;
    W.NODEF = 2 * NODEL;
    W.NSTSS = ETYPE == kAxisymmetric ? 4 : 3;
    W.NSTPT = NSTPT;
    W.NSTTO = W.NSTSS * NSTPT;
    W.NGAUSS = NGAUSS;
    ZERMAT(W.ELK, W.NODEF, W.NODEF);
    ZERMAT(W.STRES, W.NSTTO, W.NODEF);

    const double E = W.ELMAT(1);
    const double ANU = W.ELMAT(2);
    switch (ETYPE) {
    case 2:
        return GETDPSTRAIN(W.D, ANU, E);
    case kAxisymmetric:
        return GETDAX(W.D, ANU, E);
    default:
        return GETDPSTRESS(W.D, ANU, E);
    }
}

// From SF and SFDL at one point: the Jacobian, B, and D * B into STRES at rows offset + 1 ...
// Returns the point's volume factor: 2 pi r det J in axisymmetry, else thickness * det J.
double pointMatrices(ElementWork& W, int ETYPE, int offset) {
    const int NODEL = W.NODEL;
    MATMUL(W.SFDL, W.ELCOR, W.JCB, 2, 2, NODEL);
    double DETJ = 0.0;
    JACOB2(W.JCB, W.JCBI, DETJ, W.IELEM, 1);
    MATMUL(W.JCBI, W.SFDL, W.SFDG, 2, NODEL, 2);

    double factor = 0.0;
    if (ETYPE == kAxisymmetric) {
        double RADIUS = 0.0;
        INPROD(W.SF, MatD(W.ELCOR.at(1, 1), W.ELCOR.rows, 1), NODEL, RADIUS);
        factor = 2.0 * std::numbers::pi * RADIUS * DETJ;
        GETBAX(W.B, W.NODEF, NODEL, W.NSTSS, RADIUS, W.SF, W.SFDG);
    } else {
        factor = W.ELSIZ(1) * DETJ;
        GETBPS(W.B, W.NODEF, NODEL, W.NSTSS, W.SFDG);
    }

    MATMUL(W.D, W.B, W.DB, W.NSTSS, W.NODEF, W.NSTSS);
    for (int i = 1; i <= W.NSTSS; ++i)
        for (int j = 1; j <= W.NODEF; ++j)
            W.STRES(offset + i, j) = W.DB(i, j);
    return factor;
}

// Adds B^T D B times the point's multiplier to ELK.
void addPointStiffness(ElementWork& W, double multiplier) {
    MATTRM(W.B, W.DB, W.BTDB, W.NODEF, W.NODEF, W.NSTSS);
    MATSCA(W.BTDB, W.NODEF, W.NODEF, multiplier);
    MATPLU(W.ELK, W.BTDB, W.NODEF, W.NODEF);
}

using QuadShape = void (*)(double, double, MatD, MatD);

// Quadrilaterals on an n x n Gauss rule: xi index outer, eta index inner.
ElementStatus quadrilateral(ElementWork& W, int ETYPE, int NODEL, int n, QuadShape shape) {
    const ElementStatus status = begin(W, ETYPE, NODEL, n, n * n);
    if (status != ElementStatus::OK) return status;
    GLEGE2(n, W.XG, W.WG);
    int offset = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            shape(W.XG(i), W.XG(j), W.SF, W.SFDL);
            const double factor = pointMatrices(W, ETYPE, offset);
            offset += W.NSTSS;
            addPointStiffness(W, W.WG(i) * W.WG(j) * factor);
        }
    return ElementStatus::OK;
}

} // namespace

ElementStatus ELTRI3(ElementWork& W, int ETYPE) {
    const ElementStatus status = begin(W, ETYPE, 3, 1, 1);
    if (status != ElementStatus::OK) return status;
    // The centroid as the nearest single-precision third, like the stored rule constants.
    W.LC(1) = static_cast<double>(1.0f / 3.0f);
    W.LC(2) = W.LC(1);
    SFTRI3(W.LC, W.SF, W.SFDL, W.NODEL);
    const double factor = pointMatrices(W, ETYPE, 0);
    MATTRM(W.B, W.DB, W.ELK, W.NODEF, W.NODEF, W.NSTSS);
    MATSCA(W.ELK, W.NODEF, W.NODEF, 0.5 * factor);
    return ElementStatus::OK;
}

ElementStatus EL2L4(ElementWork& W, int ETYPE) {
    return quadrilateral(W, ETYPE, 4, 3, SF2L4);
}

ElementStatus EL2S8(ElementWork& W, int ETYPE) {
    return quadrilateral(W, ETYPE, 8, 4, SF2S8);
}

ElementStatus EL2T6(ElementWork& W, int ETYPE) {
    const int n = 3;
    const ElementStatus status = begin(W, ETYPE, 6, n, n);
    if (status != ElementStatus::OK) return status;
    GTRIPT(n, W.XG, W.YG, W.WG);
    int offset = 0;
    for (int k = 1; k <= n; ++k) {
        SF2T6(W.XG(k), W.YG(k), W.SF, W.SFDL);
        const double factor = pointMatrices(W, ETYPE, offset);
        offset += W.NSTSS;
        addPointStiffness(W, W.WG(k) * factor);
    }
    return ElementStatus::OK;
}

} // namespace strakel::analysis
