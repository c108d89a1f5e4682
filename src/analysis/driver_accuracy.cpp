/*
 * Judges the assembled stiffness and the skyline solution held in DATA1. StiffnessReach gathers
 * per-equation flags element by element, and reportZeroStiffness and noteHeldFreedoms read those
 * flags together with FIX and RHS to refuse a mechanism or to note freedoms held by the unit
 * spring. refineSkylineSolution multiplies by the upper triangle saved before factorisation,
 * solves for corrections with the already factored SYSK, and writes the refined displacements back
 * into RHS. writeAccuracy lists the resulting figures. stiffnessContrast and contrastExplanation
 * name the stiffest and softest elements when their ratio accounts for the lost digits.
 */
#include "analysis/driver_accuracy.h"

#include "analysis/linear_system.h"
#include "analysis/output.h"
#include "analysis/skyline.h"
#include "common/format.h"
#include "model/store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace strakel::analysis {
namespace {

using model::DATA1;
using model::DATA2;
using model::DATA3;

// The held-freedom note names at most this many places and shows the rest as ", ...".
constexpr int kNamedFreedoms = 5;
// Digits a stiffness contrast of C costs are about log10(C): when the contrast reaches this,
// no numbering keeps a useful answer and the contrast is named whatever the pivots did.
constexpr double kContrastBeyondDigits = 1e14;
// The contrast explains a loss when it reaches this share of the lost ratio.
constexpr double kContrastShare = 1e-2;

// Gives scientific notation with DIGITS digits after the point: for example, sci(12345.0) gives
// "1.2e+04".
std::string sci(double v, int digits = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*e", digits, v);
    return text;
}

// What an element's material gives it per unit strain: E times its area (rods) or thickness
// (plane stress); the other problem types have unit thickness.
double stiffnessMeasure(int e) {
    // Column 1 of ELDAT is the type, column 2 the material row and column 3 the property row.
    const int type = DATA1.ELDAT(e, 1);
    const double E = DATA1.MATE(DATA1.ELDAT(e, 2), 1);
    const double first = DATA1.SIZE(DATA1.ELDAT(e, 3), 1);
    if (type == model::kRodType) {
        // A negative first size marks a tube: its magnitude is the outer diameter and the second
        // size is the inner one. For example, outer 2 and inner 0 give E·π·4/4 = E·π.
        if (first >= 0.0) return E * first;
        const double outer = -first, inner = DATA1.SIZE(DATA1.ELDAT(e, 3), 2);
        return E * std::numbers::pi * (outer * outer - inner * inner) / 4.0;
    }
    // Plane stress scales E by the thickness. Every other problem type takes E alone.
    return DATA1.IPROB_TYPE == model::kPlaneStress ? E * first : E;
}

std::string materialName(int m) {
    std::string name = "material " + std::to_string(m);
    const std::string text = DATA3.MAT_NAME(m).trimmed();
    if (!text.empty()) name += " (" + text + ")";
    return name;
}

std::string propertyName(int p) {
    std::string name = "property " + std::to_string(p);
    const std::string text = DATA3.PHY_NAME(p).trimmed();
    if (!text.empty()) name += " (" + text + ")";
    return name;
}

} // namespace

// The flags are indexed by the global equation numbers from ELDF. A stiffened flag, once set, is
// never cleared by a later element, so an equation counts as stiffened if any element puts a
// non-zero entry in its row of ELK.
void StiffnessReach::add(const ElementWork& W, int type) {
    for (int a = 1; a <= W.NODEF; ++a) {
        const auto g = static_cast<std::size_t>(W.ELDF(a));
        listed[g] = 1;
        if (type != model::kRodType) inContinuum[g] = 1;
        if (!stiffened[g]) stiffened[g] = stiffensRow(W.ELK, a, W.NODEF);
    }
}

FreedomReport reportZeroStiffness(const StiffnessReach& reach, int TOTDOF) {
    std::vector<int> equations;
    for (int i = 1; i <= TOTDOF; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Only free equations that a continuum element reaches and none stiffens are reported
        // here. Equations reached only by rods go to noteHeldFreedoms instead.
        if (DATA1.FIX(i) == 0 && reach.inContinuum[k] && !reach.stiffened[k])
            equations.push_back(i);
    }
    return reportUnstiffenedFreedoms(equations);
}

std::string noteHeldFreedoms(const StiffnessReach& reach, int TOTDOF) {
    std::vector<int> held;
    for (int i = 1; i <= TOTDOF; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A freedom with a non-zero RHS entry is left out of the note, as is any freedom that a
        // continuum element lists.
        if (DATA1.FIX(i) == 0 && DATA1.RHS(i) == 0.0 && reach.listed[k] && !reach.stiffened[k] &&
            !reach.inContinuum[k])
            held.push_back(i);
    }
    if (held.empty()) return {};
    std::string places;
    // For example, 7 held freedoms give five "node N x/y" places followed by ", ...", and the text
    // "7 freedoms ... are held".
    for (std::size_t k = 0; k < held.size() && k < kNamedFreedoms; ++k)
        places += (k == 0 ? "" : ", ") + std::string("node ") +
                  std::to_string(freedomNode(held[k])) + " " + freedomDirection(held[k]);
    if (held.size() > kNamedFreedoms) places += ", ...";
    const std::string text =
        std::to_string(held.size()) +
        (held.size() == 1 ? " freedom that no rod stiffens across its axis is"
                          : " freedoms that no rod stiffens across its axis are") +
        " held by a unit spring (" + places + ")";
    writeLine(" Note: " + text + ".");
    return text;
}

SolutionAccuracy refineSkylineSolution(const std::vector<double>& assembled, int TOTDOF) {
    auto& D = DATA1;
    const auto n = static_cast<std::size_t>(TOTDOF);
    std::vector<double> u(n), load(n);
    std::vector<char> free(n);
    for (int i = 1; i <= TOTDOF; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        // At this point RHS holds the skyline solution and REAC the loads. Restrained freedoms are
        // marked so the refinement leaves them alone.
        u[k] = D.RHS(i);
        load[k] = D.REAC(i);
        free[k] = D.FIX(i) == 0;
    }
    // The assembled upper triangle, column by column as the store holds it, or the magnitudes
    // of its entries.
    auto product = [&](const std::vector<double>& x, std::vector<long double>& y, bool magnitude) {
        std::fill(y.begin(), y.end(), 0.0L);
        for (int j = 1; j <= TOTDOF; ++j) {
            // The column height is LD(j) − LD(j−1), with LD(0) taken as 0. For example, LD(2)=4
            // and LD(3)=6 give height 2, so top = 3−2+1 = 2 and column 3 holds rows 2 and 3.
            const int top = j - (D.LD(j) - (j == 1 ? 0 : D.LD(j - 1))) + 1;
            // col[i] = K(i, j), stored at position LD(j) - j + i counted from 1.
            const double* col = assembled.data() + (D.LD(j) - j - 1);
            const auto xj = static_cast<long double>(x[static_cast<std::size_t>(j - 1)]);
            // Each stored K(i,j) above the diagonal serves twice, once for row j through sum and
            // once for row i, because only the upper triangle is stored. Accumulating in long
            // double keeps the residual's digits.
            long double sum = static_cast<long double>(magnitude ? std::fabs(col[j]) : col[j]) * xj;
            for (int i = top; i < j; ++i) {
                const auto kij = static_cast<long double>(magnitude ? std::fabs(col[i]) : col[i]);
                sum += kij * static_cast<long double>(x[static_cast<std::size_t>(i - 1)]);
                y[static_cast<std::size_t>(i - 1)] += kij * xj;
            }
            y[static_cast<std::size_t>(j - 1)] += sum;
        }
    };
    const StiffnessProduct multiply = [&](const std::vector<double>& x,
                                          std::vector<long double>& y) { product(x, y, false); };
    const StiffnessProduct magnitudes = [&](const std::vector<double>& x,
                                            std::vector<long double>& y) { product(x, y, true); };
    // B wraps b, so the correction is returned in b. SMSPBA still runs when SMSPDI reports
    // anything other than Solved, and false is then returned.
    const FactorSolve solve = [&](std::vector<double>& b) {
        MatD B(b.data(), TOTDOF, 1);
        SMSPFO(D.SYSK, B, D.LD, D.FIX, TOTDOF);
        const bool ok = SMSPDI(D.SYSK, B, D.LD, D.FIX, TOTDOF) == SolveStatus::Solved;
        SMSPBA(D.SYSK, B, D.LD, D.FIX, TOTDOF);
        return ok;
    };
    SolutionAccuracy accuracy = refineSolution(multiply, solve, load, free, u);
    accuracy.roundingError = roundingSensitivity(magnitudes, solve, free, u);
    // The negated comparison also replaces a NaN estimate with the rounding error, so the estimate
    // never falls below the rounding floor.
    if (!(accuracy.estimatedError >= accuracy.roundingError))
        accuracy.estimatedError = accuracy.roundingError;
    if (accuracy.refined)
        for (int i = 1; i <= TOTDOF; ++i)
            if (D.FIX(i) == 0) D.RHS(i) = u[static_cast<std::size_t>(i - 1)];
    return accuracy;
}

std::string writeAccuracy(const SolutionAccuracy& accuracy) {
    // For example, it reads "Equations refined once: estimated relative error of the displacements
    // 1.2e-10 (energy error ratio ...)".
    const std::string text =
        std::string(accuracy.refined ? "Equations refined once" : "Equations checked") +
        ": estimated relative error of the displacements " + sci(accuracy.estimatedError) +
        " (energy error ratio " + sci(accuracy.energyRatio) + ", first correction " +
        sci(accuracy.firstCorrection) + ", rounding of the stiffness " +
        sci(accuracy.roundingError) + ")";
    writeLine(" " + text);
    return text;
}

StiffnessContrast stiffnessContrast() {
    double high = 0.0, low = 0.0;
    int highElement = 0, lowElement = 0;
    for (int e = 1; e <= DATA2.NCONT(model::TOTELS); ++e) {
        const double s = std::fabs(stiffnessMeasure(e));
        // Measures are compared by magnitude. Zero, NaN and infinite measures are skipped, so a
        // model without any positive finite measure keeps a contrast of 1.0 and an empty pair.
        if (!(s > 0.0) || !std::isfinite(s)) continue;
        if (highElement == 0 || s > high) high = s, highElement = e;
        if (lowElement == 0 || s < low) low = s, lowElement = e;
    }
    StiffnessContrast result;
    if (highElement == 0) return result;
    result.contrast = high / low;
    const int highMaterial = DATA1.ELDAT(highElement, 2), lowMaterial = DATA1.ELDAT(lowElement, 2);
    // When both extremes share a material, their properties name the pair instead.
    result.pair = (highMaterial != lowMaterial
                       ? materialName(highMaterial) + " and " + materialName(lowMaterial)
                       : propertyName(DATA1.ELDAT(highElement, 3)) + " and " +
                             propertyName(DATA1.ELDAT(lowElement, 3))) +
                  " (elements " + std::to_string(highElement) + " and " +
                  std::to_string(lowElement) + ")";
    return result;
}

std::string contrastExplanation(const StiffnessContrast& contrast, double lostRatio) {
    const double c = contrast.contrast;
    // The contrast of 1e14 is named on its own. Below that, a finite lostRatio is needed: for
    // example, a lost ratio of 1e8 needs a contrast of at least 1e6. An infinite ratio, from a
    // zero or sign-changed pivot, relies on the 1e14 rule alone.
    if (!(c >= kContrastBeyondDigits || (std::isfinite(lostRatio) && c >= kContrastShare * lostRatio)))
        return {};
    return "the stiffness contrast of " + sci(c) + " between " + contrast.pair +
           " costs the digits of the solution; no restraint is missing: make the contrast "
           "smaller, or model the stiff part by restraints";
}

} // namespace strakel::analysis
