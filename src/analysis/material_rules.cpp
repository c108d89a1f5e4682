/*
 * Checks material and section values against their physical limits, each check returning an empty
 * string when the value passes and otherwise a phrase that quotes the value through number(). The
 * checks keep no state and are independent of one another. Only the Poisson, thickness and locking
 * rules depend on the problem type, and the locking text is a warning rather than a refusal.
 */
#include "analysis/material_rules.h"

#include "common/format.h"
#include "model/store.h"

#include <cmath>

namespace strakel::analysis {
namespace {

// G format in twelve columns with five significant digits, with the padding trimmed so that the
// number sits inside a sentence.
std::string number(double v) {
    std::string s = fmt::G(v, 12, 5);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

} // namespace

std::string modulusFault(double E) {
    if (!std::isfinite(E)) return "Young's modulus is not a finite number";
    if (E <= 0.0) return "Young's modulus " + number(E) + " is not positive";
    return {};
}

std::string poissonFault(int problemType, double nu) {
    // Not-a-number is caught first, because every comparison with it is false and it would
    // otherwise pass the range test.
    if (!std::isfinite(nu)) return "Poisson's ratio is not a finite number";
    const bool planeStress =
        problemType != model::kPlaneStrain && problemType != model::kAxisymmetric;
    // 0.5 is refused only outside plane stress: nu = 0.5 in plane strain gets the "(-1, 0.5)"
    // message, while in plane stress it passes.
    if (nu <= -1.0 || nu > 0.5 || (nu == 0.5 && !planeStress))
        return "Poisson's ratio " + number(nu) + " lies outside " +
               (planeStress ? "(-1, 0.5]" : "(-1, 0.5)") + std::string(", the physical range") +
               (planeStress ? " in plane stress" : " in plane strain and axisymmetry");
    return {};
}

std::string thicknessFault(int problemType, double thickness) {
    if (problemType == model::kAxisymmetric) return {};
    if (!std::isfinite(thickness)) return "the thickness is not a finite number";
    if (thickness <= 0.0) return "the thickness " + number(thickness) + " is not positive";
    return {};
}

std::string rodAreaFault(double first, double second) {
    if (!std::isfinite(first) || !std::isfinite(second)) return "the area is not a finite number";
    if (first == 0.0) return "the area is zero";
    // Only a tube checks the second value. An inner diameter equal to the outer one, say -first =
    // 0.1 and second = 0.1, would leave zero area and is refused.
    if (first < 0.0) {
        const double outer = -first;
        if (!(second >= 0.0 && second < outer))
            return "the tube's inner diameter " + number(second) +
                   " is not between 0 and its outer diameter " + number(outer);
    }
    return {};
}

std::string lockingWarning(int problemType, double nu, int linear) {
    // The test is written negated so that a NaN ratio gives no warning. A count of zero linear
    // elements gives none either, and a count of one gives the singular "element".
    if (linear == 0 || !(nu > kLockingPoisson)) return {};
    if (problemType != model::kPlaneStrain && problemType != model::kAxisymmetric) return {};
    return "Poisson's ratio " + number(nu) + " in " +
           (problemType == model::kPlaneStrain ? "plane strain" : "axisymmetry") + " locks its " +
           std::to_string(linear) + " 3- and 4-node element" + (linear == 1 ? "" : "s") +
           ": their displacements come out too small and the error estimate cannot show it; "
           "mesh with 6- or 8-node elements";
}

} // namespace strakel::analysis
