#include "analysis/error_estimate.h"

#include "analysis/element_setup.h"
#include "analysis/integration.h"
#include "analysis/output.h"
#include "analysis/shape_functions.h"
#include "model/store.h"

#include <cmath>

namespace strakel::analysis {
namespace {

// The compliance: the inverse of the leading N x N block of D, by Gauss-Jordan elimination
// with partial pivoting (D is small and symmetric positive definite).
void invert(const ElementWork& W, int n, double inverse[4][4]) {
    double a[4][8] = {};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            a[i][j] = W.D(i + 1, j + 1);
        a[i][n + i] = 1.0;
    }
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        if (p != c)
            for (int j = 0; j < 2 * n; ++j)
                std::swap(a[p][j], a[c][j]);
        const double pivot = a[c][c];
        for (int j = 0; j < 2 * n; ++j)
            a[c][j] /= pivot;
        for (int r = 0; r < n; ++r) {
            if (r == c) continue;
            const double f = a[r][c];
            for (int j = 0; j < 2 * n; ++j)
                a[r][j] -= f * a[c][j];
        }
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            inverse[i][j] = a[i][n + j];
}

double quadratic(const double inverse[4][4], const double* s, int n) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            sum += s[i] * inverse[i][j] * s[j];
    return sum;
}

// The listing stays as the analysis left it: the Jacobian warnings were written then.
class Silence {
  public:
    Silence() : previous_(LISTING_OUT) { LISTING_OUT = nullptr; }
    ~Silence() { LISTING_OUT = previous_; }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

  private:
    std::ostream* previous_;
};

} // namespace

ElementEnergy elementErrorEnergy(ElementWork& W, int type, int problemType,
                                 const double* recovered) {
    ElementEnergy result;
    Silence silence;
    const bool triangle = type == model::TRI3_TYPE || type == model::TRI6_TYPE;
    const int nodes = model::NODPEL_OF(type);
    // Rules one order above the stiffness's, since the recovered field is one order higher.
    const int n = type == model::QUAD4_TYPE ? 3 : type == model::QUAD8_TYPE ? 4 : type == model::TRI3_TYPE ? 3 : 7;
    const int points = triangle ? n : n * n;
    if (beginPlaneElement(W, problemType, nodes, n, points) != ElementStatus::OK) return result;
    const int nstss = W.NSTSS;
    double compliance[4][4];
    invert(W, nstss, compliance);
    if (triangle)
        GTRIPT(n, W.XG, W.YG, W.WG);
    else
        GLEGE2(n, W.XG, W.WG);
    for (int p = 1; p <= points; ++p) {
        double weight = 0.0;
        if (triangle) {
            weight = W.WG(p);
            if (type == model::TRI3_TYPE) {
                W.LC(1) = W.XG(p);
                W.LC(2) = W.YG(p);
                int count = 0;
                SFTRI3(W.LC, W.SF, W.SFDL, count);
            } else {
                SF2T6(W.XG(p), W.YG(p), W.SF, W.SFDL);
            }
        } else {
            const int i = (p - 1) / n + 1, j = (p - 1) % n + 1;
            weight = W.WG(i) * W.WG(j);
            if (type == model::QUAD4_TYPE)
                SF2L4(W.XG(i), W.XG(j), W.SF, W.SFDL);
            else
                SF2S8(W.XG(i), W.XG(j), W.SF, W.SFDL);
        }
        const double factor = planePointRows(W, problemType, 0) * weight;
        double own[4] = {}, difference[4] = {};
        for (int k = 1; k <= nstss; ++k) {
            double s = 0.0, r = 0.0;
            for (int f = 1; f <= W.NODEF; ++f)
                s += W.DB(k, f) * W.ELDIS(f);
            for (int a = 1; a <= nodes; ++a)
                r += W.SF(a) * recovered[(a - 1) * nstss + (k - 1)];
            own[k - 1] = s;
            difference[k - 1] = r - s;
        }
        result.energy2 += quadratic(compliance, own, nstss) * factor;
        result.error2 += quadratic(compliance, difference, nstss) * factor;
    }
    return result;
}

double ErrorEstimate::relative(std::size_t e) const {
    if (elementError.empty() || error <= 0.0) return 0.0;
    return elementError[e] / (error / std::sqrt(static_cast<double>(elementError.size())));
}

void ErrorEstimate::finish() {
    double e2 = 0.0, u2 = 0.0, worst = -1.0;
    largest = -1;
    elementError.assign(elementError2.size(), 0.0);
    for (std::size_t e = 0; e < elementError2.size(); ++e) {
        e2 += elementError2[e];
        u2 += elementEnergy2[e];
        elementError[e] = std::sqrt(std::max(0.0, elementError2[e]));
        if (elementEnergy2[e] > 0.0 && elementError[e] > worst) {
            worst = elementError[e];
            largest = static_cast<int>(e);
        }
    }
    error = std::sqrt(std::max(0.0, e2));
    energy = std::sqrt(std::max(0.0, u2));
    percent = e2 + u2 > 0.0 ? 100.0 * error / std::sqrt(e2 + u2) : 0.0;
}

} // namespace strakel::analysis
