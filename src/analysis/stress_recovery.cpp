/*
 * Forms the stress matrices D*B at each continuum element's own nodes, and turns one point's
 * stress components into principal, maximum shear and von Mises stresses. Each type's routine
 * passes its table of node positions in parent coordinates and a shape-function lambda to one
 * template. The template sets the element up, stores the positions in XG and YG, and at each node
 * evaluates the shapes and writes that node's block of rows. nodalStressRoutine picks the routine
 * by the type code.
 */
#include "analysis/stress_recovery.h"

#include "analysis/element_nodes.h"
#include "analysis/element_setup.h"
#include "model/store.h"
#include "analysis/integration.h"
#include "analysis/matrix.h"
#include "analysis/shape_functions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace strakel::analysis {
namespace {

// D * B at the point whose SF and SFDL are set, into the rows of node p.
void nodeRows(ElementWork& W, int ETYPE, int p) { planePointRows(W, ETYPE, (p - 1) * W.NSTSS); }

// A status other than Ok from the element setup is returned before any rows are written.
template <std::size_t N, class Shape>
ElementStatus nodalStresses(ElementWork& W, int ETYPE, const std::array<ParentPoint, N>& nodes,
                            Shape shape) {
    const int NODEL = static_cast<int>(N);
    const ElementStatus status = beginPlaneElement(W, ETYPE, NODEL, NODEL, NODEL);
    if (status != ElementStatus::Ok) return status;
    for (int p = 1; p <= NODEL; ++p) {
        W.XG(p) = nodes[p - 1].a;
        W.YG(p) = nodes[p - 1].b;
    }
    // The shape lambda sets SF and SFDL at the node, and nodeRows writes from offset (p-1)*NSTSS.
    // For example, node 3 with NSTSS 3 starts at offset 6.
    for (int p = 1; p <= NODEL; ++p) {
        shape(W, W.XG(p), W.YG(p));
        nodeRows(W, ETYPE, p);
    }
    return ElementStatus::Ok;
}

} // namespace

ElementStatus SELTRI3(ElementWork& W, int ETYPE) {
    return nodalStresses(W, ETYPE, kTri3Nodes, [](ElementWork& w, double l1, double l2) {
        w.LC(1) = l1;
        w.LC(2) = l2;
        // SFTRI3 takes area coordinates in LC and a node count by reference; the count it writes
        // is not used here.
        int nodel = 0;
        SFTRI3(w.LC, w.SF, w.SFDL, nodel);
    });
}

ElementStatus SEL2T6(ElementWork& W, int ETYPE) {
    return nodalStresses(W, ETYPE, kTri6Nodes,
                         [](ElementWork& w, double l1, double l2) { SF2T6(l1, l2, w.SF, w.SFDL); });
}

ElementStatus SEL2L4(ElementWork& W, int ETYPE) {
    return nodalStresses(W, ETYPE, kQuad4Nodes,
                         [](ElementWork& w, double xi, double et) { SF2L4(xi, et, w.SF, w.SFDL); });
}

ElementStatus SEL2S8(ElementWork& W, int ETYPE) {
    return nodalStresses(W, ETYPE, kQuad8Nodes,
                         [](ElementWork& w, double xi, double et) { SF2S8(xi, et, w.SF, w.SFDL); });
}

ElementStatus nodalStressRoutine(int ITYPE, ElementWork& W, int ETYPE) {
    switch (ITYPE) {
    case 2:
        return SELTRI3(W, ETYPE);
    case 3:
        return SEL2L4(W, ETYPE);
    case 4:
        return SEL2S8(W, ETYPE);
    case 5:
        return SEL2T6(W, ETYPE);
    default:
        return ElementStatus::UnknownType;
    }
}

void GET_STRESS(double SA, double SB, double SC, double SD, int IMODE, double ANU, double& SIG1,
                double& SIG2, double& SIG3, double& /*THETA*/, double& TAUMAX, double& SIGVM) {
    const double sx = SA, sy = SB;
    double tau = 0.0, sz = 0.0;
    if (IMODE == model::kPlaneStress) {
        tau = SC;
    } else if (IMODE == model::kPlaneStrain) {
        tau = SC;
        sz = ANU * (sx + sy);
    } else {
        sz = SC;
        tau = SD;
    }
    // s is twice the Mohr circle radius, so p1 and p2 are the in-plane principal stresses. For
    // example, sx 100, sy 0 and tau 0 give s 100, p1 100 and p2 0.
    const double s = std::sqrt((sx - sy) * (sx - sy) + 4.0 * tau * tau);
    const double p1 = 0.5 * (sx + sy + s);
    const double p2 = 0.5 * (sx + sy - s);
    if (IMODE == model::kPlaneStress) {
        SIG1 = std::max(p1, p2);
        SIG2 = std::min(p1, p2);
        SIG3 = 0.0;
        // Plane stress keeps sigma 3 at zero and ranks only the in-plane pair. The von Mises sum
        // below equals the three-difference form with sigma 3 = 0.
        TAUMAX = (SIG2 - SIG1) / 2.0;
        SIGVM = std::sqrt(0.5 * ((SIG1 - SIG2) * (SIG1 - SIG2) + SIG1 * SIG1 + SIG2 * SIG2));
        return;
    }
    // Plane strain and axisymmetry rank sz with the in-plane pair, so sz can become sigma 1 or
    // sigma 3. The maximum shear is then half of sigma 3 minus sigma 1.
    std::array<double, 3> v{p1, p2, sz};
    std::sort(v.begin(), v.end());
    SIG1 = v[2];
    SIG2 = v[1];
    SIG3 = v[0];
    TAUMAX = (SIG3 - SIG1) / 2.0;
    SIGVM = std::sqrt(0.5 * ((SIG1 - SIG2) * (SIG1 - SIG2) + (SIG2 - SIG3) * (SIG2 - SIG3) +
                             (SIG3 - SIG1) * (SIG3 - SIG1)));
}

} // namespace strakel::analysis
