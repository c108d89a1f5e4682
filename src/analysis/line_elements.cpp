#include "analysis/line_elements.h"

#include "analysis/matrix.h"

#include <array>
#include <cmath>
#include <numbers>

namespace strakel::analysis {
namespace {

using Local = Table<double, 12, 12>;
using Vector3 = std::array<double, 3>;
// Rows are the local axes in global components.
using Rotation = std::array<Vector3, 3>;

// Counts and cleared outputs of a line element.
void begin(ElementWork& W, int NODDF, int NSTPT, int NSTSS) {
    W.NODDF = NODDF;
    W.NODEL = 2;
    W.NODEF = 2 * NODDF;
    W.NSTPT = NSTPT;
    W.NSTSS = NSTSS;
    W.NSTTO = NSTPT * NSTSS;
    ZERMAT(W.ELK, W.NODEF, W.NODEF);
    ZERMAT(W.STRES, W.NSTTO, W.NODEF);
}

// Node 2 minus node 1 in the first ndim coordinates, and the length.
double memberVector(const ElementWork& W, int ndim, Vector3& delta) {
    double sum = 0.0;
    for (int d = 1; d <= ndim; ++d) {
        const double x = W.ELCOR(2, d) - W.ELCOR(1, d);
        delta[static_cast<std::size_t>(d - 1)] = x;
        sum += x * x;
    }
    return std::sqrt(sum);
}

struct Tube {
    double area, second_moment;
};

// A circular tube of outer diameter D and inner diameter d.
Tube tube(double D, double d) {
    const double D2 = D * D;
    const double d2 = d * d;
    return {std::numbers::pi * (D2 - d2) / 4.0, std::numbers::pi * (D2 * D2 - d2 * d2) / 64.0};
}

// A beam's section: the properties as given (the plane beam: area, second moment, shear area;
// the space beam: area, second moments about y and z, torsion constant, shear areas along y
// and z), or for a tube, whose first property is minus its outer diameter and second its inner
// one, worked out from the diameters, the shear properties then fractions of the area.
struct Section {
    double A, Iy, Iz, J, Asy, Asz;
    bool needsShearModulus() const { return Asy > 0.0 || Asz > 0.0; }
};

Section section(const ElementWork& W, bool space) {
    const double shear_y = W.ELSIZ(space ? 5 : 3);
    const double shear_z = space ? W.ELSIZ(6) : 0.0;
    if (W.ELSIZ(1) < 0.0) {
        const Tube t = tube(-W.ELSIZ(1), W.ELSIZ(2));
        const double I = t.second_moment;
        return {t.area, I, I, I + I, shear_y * t.area, shear_z * t.area};
    }
    if (!space) return {W.ELSIZ(1), W.ELSIZ(2), 0.0, 0.0, shear_y, 0.0};
    return {W.ELSIZ(1), W.ELSIZ(2), W.ELSIZ(3), W.ELSIZ(4), shear_y, shear_z};
}

void setSymmetric(Local& k, int i, int j, double v) {
    k(i, j) = v;
    k(j, i) = v;
}

// Shear-deformation factor; 0 without a positive shear area.
double shearFactor(double bendingStiffness, double G, double L, double shear_area) {
    return shear_area > 0.0 ? 12.0 * bendingStiffness / (G * L * L * shear_area) : 0.0;
}

// Bending in one plane: local freedoms of the transverse displacement and the rotation at
// each end; sign is the sign of the coupling between w1 and the rotations.
struct BendingFreedoms {
    int w1, r1, w2, r2;
};

void addBending(Local& k, BendingFreedoms f, double C, double phi, double L, double sign) {
    setSymmetric(k, f.w1, f.w1, 12 * C);
    setSymmetric(k, f.w2, f.w2, 12 * C);
    setSymmetric(k, f.w1, f.w2, -12 * C);
    setSymmetric(k, f.w1, f.r1, sign * 6 * L * C);
    setSymmetric(k, f.w1, f.r2, sign * 6 * L * C);
    setSymmetric(k, f.r1, f.w2, -sign * 6 * L * C);
    setSymmetric(k, f.w2, f.r2, -sign * 6 * L * C);
    setSymmetric(k, f.r1, f.r1, (4 + phi) * L * L * C);
    setSymmetric(k, f.r2, f.r2, (4 + phi) * L * L * C);
    setSymmetric(k, f.r1, f.r2, (2 - phi) * L * L * C);
}

void setAxial(Local& k, int i, int j, double stiffness) {
    setSymmetric(k, i, i, stiffness);
    setSymmetric(k, j, j, stiffness);
    setSymmetric(k, i, j, -stiffness);
}

// TRAN from the per-node rotation R repeated on the diagonal; then STRES = k * TRAN and
// ELK = TRAN^T * k * TRAN.
void rotate(ElementWork& W, Local& k, const Rotation& R) {
    const int n = W.NODEF;
    ZERMAT(W.TRAN, n, n);
    for (int block = 0; block < n / 3; ++block)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                W.TRAN(3 * block + i + 1, 3 * block + j + 1) =
                    R[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    MATMUL(k, W.TRAN, W.STRES, n, n, n);
    MATTRM(W.TRAN, W.STRES, W.ELK, n, n, n);
}

} // namespace

ElementStatus ROD(ElementWork& W, int NDIM) {
    begin(W, NDIM, 1, 2);
    Vector3 delta{};
    const double L = memberVector(W, NDIM, delta);
    if (L == 0.0) return ElementStatus::ZeroLength;

    const double E = W.ELMAT(1);
    const double A = section(W, false).A;
    // A positive spring stiffness replaces E*A/L; the listed force still uses E*A.
    const double EA = W.ELSIZ(3) > 0.0 ? W.ELSIZ(3) * L : E * A;
    const double L3 = L * L * L;
    for (int i = 1; i <= NDIM; ++i)
        for (int j = 1; j <= NDIM; ++j) {
            const double kij = delta[i - 1] * delta[j - 1] * EA / L3;
            W.ELK(i, j) = kij;
            W.ELK(i + NDIM, j + NDIM) = kij;
            W.ELK(i, j + NDIM) = -kij;
            W.ELK(i + NDIM, j) = -kij;
        }
    for (int d = 1; d <= NDIM; ++d) {
        const double s = E / (L * L) * delta[d - 1];
        W.STRES(1, d) = -s;
        W.STRES(1, d + NDIM) = s;
        W.STRES(2, d) = -A * s;
        W.STRES(2, d + NDIM) = A * s;
    }
    return ElementStatus::Ok;
}

ElementStatus BEAM2(ElementWork& W) {
    begin(W, 3, 2, 3);
    ZERMAT(W.TRAN, W.NODEF, W.NODEF);
    Vector3 delta{};
    const double L = memberVector(W, 2, delta);
    if (L == 0.0) return ElementStatus::ZeroLength;

    const double E = W.ELMAT(1);
    const double G = W.ELMAT(2);
    const Section S = section(W, false);
    if (S.needsShearModulus() && G == 0.0) return ElementStatus::ZeroShearModulus;
    const double A = S.A, I = S.Iy, As = S.Asy;

    const double phi = shearFactor(E * I, G, L, As);
    const double C = E * I / ((1 + phi) * L * L * L);
    Local k;
    setAxial(k, 1, 4, E * A / L);
    addBending(k, {2, 3, 5, 6}, C, phi, L, 1.0);

    const double c = delta[0] / L;
    const double s = delta[1] / L;
    const Rotation R = {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
    rotate(W, k, R);
    return ElementStatus::Ok;
}

ElementStatus GRILL(ElementWork& W) {
    begin(W, 3, 2, 3);
    ZERMAT(W.TRAN, W.NODEF, W.NODEF);
    Vector3 delta{};
    const double L = memberVector(W, 2, delta);
    if (L == 0.0) return ElementStatus::ZeroLength;

    const double E = W.ELMAT(1);
    const double G = W.ELMAT(2);
    const double I = W.ELSIZ(1);
    const double J = W.ELSIZ(2);
    const double As = W.ELSIZ(3);
    if (As > 0.0 && G == 0.0) return ElementStatus::ZeroShearModulus;

    const double phi = shearFactor(E * I, G, L, As);
    const double C = E * I / ((1 + phi) * L * L * L);
    Local k;
    // Local freedoms per node: w, twist about the member, bending rotation.
    addBending(k, {1, 3, 4, 6}, C, phi, L, -1.0);
    setAxial(k, 2, 5, G * J / L);

    const double c = delta[0] / L;
    const double s = delta[1] / L;
    const Rotation R = {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
    rotate(W, k, R);
    return ElementStatus::Ok;
}

ElementStatus BEAM3(ElementWork& W) {
    begin(W, 6, 2, 6);
    ZERMAT(W.TRAN, W.NODEF, W.NODEF);
    Vector3 delta{};
    const double L = memberVector(W, 3, delta);
    if (L == 0.0) return ElementStatus::ZeroLength;

    const double E = W.ELMAT(1);
    const double G = W.ELMAT(2);
    const Section S = section(W, true);
    if (S.needsShearModulus() && G == 0.0) return ElementStatus::ZeroShearModulus;
    const double A = S.A, Iy = S.Iy, Iz = S.Iz, J = S.J, Asy = S.Asy, Asz = S.Asz;

    const double phi_y = shearFactor(E * Iz, G, L, Asy);
    const double phi_z = shearFactor(E * Iy, G, L, Asz);
    const double Cy = E * Iz / ((1 + phi_y) * L * L * L);
    const double Cz = E * Iy / ((1 + phi_z) * L * L * L);
    Local k;
    setAxial(k, 1, 7, E * A / L);
    setAxial(k, 4, 10, G * J / L);
    addBending(k, {2, 6, 8, 12}, Cy, phi_y, L, 1.0);
    addBending(k, {3, 5, 9, 11}, Cz, phi_z, L, -1.0);

    const double cx = delta[0] / L;
    const double cy = delta[1] / L;
    const double cz = delta[2] / L;
    // A member along z has no horizontal projection to take local y from: local y is global x.
    Rotation R = {{{0, 0, cz}, {1, 0, 0}, {0, cz, 0}}};
    if (std::abs(std::abs(cz) - 1.0) > 1e-11) {
        const double Dz = std::sqrt(1.0 - cz * cz);
        R = {{{cx, cy, cz}, {-cy / Dz, cx / Dz, 0}, {-cx * cz / Dz, -cy * cz / Dz, Dz}}};
    }
    rotate(W, k, R);
    return ElementStatus::Ok;
}

} // namespace strakel::analysis
