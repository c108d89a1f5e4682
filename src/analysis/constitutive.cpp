/*
 * Builds the elasticity matrices D and the strain-displacement matrices B, indexed from 1. Each
 * routine clears its block with ZERMAT before filling it, so entries left from an earlier element
 * do not survive.
 */
#include "analysis/constitutive.h"

#include "analysis/matrix.h"

namespace strakel::analysis {

ElementStatus GETDPSTRESS(MatD D, double ANU, double E) {
    ZERMAT(D, 3, 3);
    const double denom = 1.0 - ANU * ANU;
    if (denom == 0.0) return ElementStatus::SingularMaterial;
    const double f = E / denom;
    D(1, 1) = f;
    D(2, 2) = f;
    D(1, 2) = ANU * f;
    D(2, 1) = ANU * f;
    // This equals E / (2(1 + nu)), the shear modulus; E = 200 and nu = 0.25 give 80.
    D(3, 3) = (1.0 - ANU) * f * 0.5;
    return ElementStatus::Ok;
}

ElementStatus GETDPSTRAIN(MatD D, double ANU, double E) {
    ZERMAT(D, 3, 3);
    // The denominator is zero at nu = 0.5 or nu = -1.
    const double denom = (1.0 + ANU) * (1.0 - 2.0 * ANU);
    if (denom == 0.0) return ElementStatus::SingularMaterial;
    const double f = E / denom;
    D(1, 1) = (1.0 - ANU) * f;
    D(2, 2) = (1.0 - ANU) * f;
    D(1, 2) = ANU * f;
    D(2, 1) = ANU * f;
    D(3, 3) = (1.0 - 2.0 * ANU) * f * 0.5;
    return ElementStatus::Ok;
}

ElementStatus GETDAX(MatD D, double ANU, double E) {
    ZERMAT(D, 4, 4);
    const double denom = (1.0 + ANU) * (1.0 - 2.0 * ANU);
    // nu = 1 leaves the first denominator finite but zeroes 1 - nu below.
    if (denom == 0.0 || ANU == 1.0) return ElementStatus::SingularMaterial;
    // The diagonal is E(1 - nu) / ((1 + nu)(1 - 2nu)); the off-diagonal terms reduce to E nu / ((1
    // + nu)(1 - 2nu)).
    const double f = E * (1.0 - ANU) / denom;
    const double off = f * ANU / (1.0 - ANU);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            D(i, j) = i == j ? f : off;
    // This reduces to the shear modulus E / (2(1 + nu)).
    D(4, 4) = f * (1.0 - 2.0 * ANU) / (2.0 * (1.0 - ANU));
    return ElementStatus::Ok;
}

void GETBPS(MatD B, int& NODEF, int NODEL, int& NSTSS, MatD SFDG) {
    NSTSS = 3;
    NODEF = 2 * NODEL;
    ZERMAT(B, NSTSS, NODEF);
    for (int i = 1; i <= NODEL; ++i) {
        // Columns a and b hold u_i and v_i of node i.
        const int a = 2 * i - 1;
        const int b = 2 * i;
        B(1, a) = SFDG(1, i);
        B(2, b) = SFDG(2, i);
        B(3, a) = SFDG(2, i);
        B(3, b) = SFDG(1, i);
    }
}

void GETBAX(MatD B, int& NODEF, int NODEL, int& NSTSS, double RADIUS, MatD SF, MatD SFDG) {
    NSTSS = 4;
    NODEF = 2 * NODEL;
    ZERMAT(B, NSTSS, NODEF);
    for (int i = 1; i <= NODEL; ++i) {
        const int a = 2 * i - 1;
        const int b = 2 * i;
        B(1, a) = SFDG(1, i);
        B(2, b) = SFDG(2, i);
        B(3, a) = RADIUS == 0.0 ? SFDG(1, i) : SF(i) / RADIUS;
        B(4, a) = SFDG(2, i);
        B(4, b) = SFDG(1, i);
    }
}

} // namespace strakel::analysis
