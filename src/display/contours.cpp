/*
 * Contour lines over one triangle of plotted points, with the starting levels, the band lookup and
 * the component names offered for choice. TRIGPLOT uses ILEVEL to skip triangles that lie inside
 * one band, then, level by level, joins the points where that level meets the triangle's edges.
 * Every ifreq-th point is labelled, counted through the shared TEXT_FREQ state, which carries over
 * between triangles and calls.
 */
#include "display/contours.h"

#include <algorithm>
#include <cmath>

#include "display/labels.h"
#include "graphics/primitives.h"
#include "model/store.h"

namespace strakel::display {

// Levels 1..kMaxLevels start at i - 13, so level 13 is 0.
Levels initialLevels() {
    Levels a;
    for (int i = 1; i <= kMaxLevels; ++i)
        a(i) = static_cast<float>(i - 13);
    return a;
}

// Counts the levels at or below PHI, assuming ALEVELS ascends. With levels -1, 0, 1: PHI 0.5 gives
// 2, PHI -2 gives 0, PHI 3 gives 4.
int ILEVEL(double PHI, const Levels& ALEVELS, int NLEVELS) {
    if (PHI > ALEVELS(NLEVELS)) return NLEVELS + 1;
    int band = 0;
    for (int i = 1; i <= NLEVELS; ++i) {
        if (ALEVELS(i) > PHI) break;
        band = i;
    }
    return band;
}

void LINE_POINT(double X1, double Y1, double X2, double Y2, double T, double& XP, double& YP) {
    XP = X1 + T * (X2 - X1);
    YP = Y1 + T * (Y2 - Y1);
}

void TRIGPLOT(const PlotCoord& XYPHI, int I1, int I2, int I3, const Levels& ALEVELS,
              const int* /*ICOLS*/, int NLEVELS) {
    auto phi = [&](int i) { return XYPHI(3, i); };
    const int L1 = ILEVEL(phi(I1), ALEVELS, NLEVELS);
    const int L2 = ILEVEL(phi(I2), ALEVELS, NLEVELS);
    const int L3 = ILEVEL(phi(I3), ALEVELS, NLEVELS);
    // All three vertices in one band: no level crosses the triangle.
    if (std::min({L1, L2, L3}) == std::max({L1, L2, L3})) return;

    // S1 the vertex strictly below both others (I3 when the two smallest are equal), S3 the
    // larger of the rest (the earlier one in I1, I2, I3 when they are equal).
    int S1, A, B;
    if (phi(I1) < phi(I2) && phi(I1) < phi(I3))
        S1 = I1, A = I2, B = I3;
    else if (phi(I2) < phi(I1) && phi(I2) < phi(I3))
        S1 = I2, A = I1, B = I3;
    else
        S1 = I3, A = I1, B = I2;
    const int S3 = phi(B) > phi(A) ? B : A;
    const int S2 = S3 == A ? B : A;

    struct Edge {
        int from, to;
        double d;
    };
    // D is the rise along each edge, so t is the fraction of the edge where the level is met.
    const Edge edges[3] = {
        {S1, S2, phi(S2) - phi(S1)}, {S2, S3, phi(S3) - phi(S2)}, {S3, S1, phi(S1) - phi(S3)}};
    auto& freq = model::TEXT_FREQ;
    // A frequency from elsewhere than the dialog below 1 labels every point.
    const int ifreq = std::max(freq.IFREQ, 1);
    for (int i = 1; i <= NLEVELS; ++i) {
        int pen = 0;
        for (const Edge& e : edges) {
            // Ends with (nearly) equal values are skipped rather than divided by.
            if (std::abs(e.d) <= 1.0e-8) continue;
            const double t = (ALEVELS(i) - phi(e.from)) / e.d;
            if (t < 0.0 || t > 1.0) continue;
            double xp, yp;
            LINE_POINT(XYPHI(1, e.from), XYPHI(2, e.from), XYPHI(1, e.to), XYPHI(2, e.to), t, xp,
                       yp);
            const auto x = static_cast<float>(xp), y = static_cast<float>(yp);
            // Pen 0 moves to a level's first crossing; its later crossings draw.
            graphics::VECTO2(x, y, pen);
            freq.ICURRENT_FREQ = (freq.ICURRENT_FREQ + 1) % ifreq;
            if (freq.ICURRENT_FREQ == 0) {
                drawNumber(x, y, i, PRINT_SIZE.XWID, PRINT_SIZE.YHGT, true);
                // Returns to the crossing after the label, so the line goes on from there.
                graphics::MOVTO2(x, y);
            }
            pen = 1;
        }
    }
}

// The error caption is the last choice, after the component names.
std::vector<std::string> componentChoices() {
    std::vector<std::string> names(kComponentNames.begin(), kComponentNames.end());
    names.emplace_back(analysis::kErrorCaption);
    return names;
}

std::string_view componentName(int ICOMP, int problemType) {
    return analysis::componentCaption(ICOMP, problemType);
}

} // namespace strakel::display
