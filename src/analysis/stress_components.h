#pragma once
// The stress components of the results, written once: the number the user chooses a component
// by (1..9, and 10 for the estimated error), its caption in the window, legend and report, its
// name in exported files, and the row of the averaged nodal stresses it is read from. Plane
// problems name x, y and xy (and z); axisymmetry r, z, theta and rz for the first four.
//
// Rows of the averaged stresses (AVERAGE and the big path's nodal rows): 1 and 2 the direct
// stresses, 3 tau xy (plane) or sigma theta (axisymmetry), 4 tau rz (axisymmetry), 5-7 the
// principal stresses, 8 the maximum shear (kept never positive), 9 von Mises. Sigma z of plane
// problems has no averaged row (row 0): zero in plane stress, nu (sigma x + sigma y) in plane
// strain; the big path keeps it in row 4.
#include "model/store.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace strakel::analysis {

struct StressComponent {
    int number = 0;
    std::string_view caption;             // plane problems
    std::string_view axisymmetricCaption; // axisymmetry
    std::string_view legend;              // the contour legend's heading
    std::string_view fileName;            // plane problems, in exported files
    std::string_view axisymmetricFileName;
    int planeRow = 0;
    int axisymmetricRow = 0;
};

inline constexpr std::array<StressComponent, 9> kStressComponents = {{
    {1, "Sigma X", "Sigma R", "  X stress", "sigma_x", "sigma_r", 1, 1},
    {2, "Sigma Y", "Sigma Z", "  Y stress", "sigma_y", "sigma_z", 2, 2},
    {3, "Sigma Z", "Sigma Theta", "  Z stress", "sigma_z", "sigma_theta", 0, 3},
    {4, "Tau XY", "Tau RZ", "  XY Shear", "tau_xy", "tau_rz", 3, 4},
    {5, "Sigma 1", "Sigma 1", "   Prin. 1", "sigma_1", "sigma_1", 5, 5},
    {6, "Sigma 2", "Sigma 2", "   Prin. 2", "sigma_2", "sigma_2", 6, 6},
    {7, "Sigma 3", "Sigma 3", "   Prin. 3", "sigma_3", "sigma_3", 7, 7},
    {8, "Max Shear", "Max Shear", " Max Shear", "tau_max", "tau_max", 8, 8},
    {9, "von Mises", "von Mises", " von Mises", "von_mises", "von_mises", 9, 9},
}};

// The maximum shear: exported files write it as a magnitude.
inline constexpr int kMaxShearComponent = 8;
inline constexpr int kMaxShearRow = 8;
// The component after the stresses: each element's estimated discretisation error, over the
// mean an element would have if the error were spread evenly.
inline constexpr int kErrorComponent = 10;
inline constexpr std::string_view kErrorCaption = "Error";

// The components in the column order of exported files: the classic eight, then sigma 3.
inline constexpr std::array<int, 9> kFileOrder = {1, 2, 4, 3, 5, 6, 8, 9, 7};

// Component NUMBER, held within 1..9.
constexpr const StressComponent& stressComponent(int number) {
    return kStressComponents[static_cast<std::size_t>(std::clamp(number, 1, 9) - 1)];
}

constexpr std::string_view componentCaption(int number, int problemType) {
    if (number == kErrorComponent) return kErrorCaption;
    const StressComponent& c = stressComponent(number);
    return problemType == model::kAxisymmetric ? c.axisymmetricCaption : c.caption;
}

constexpr std::string_view componentFileName(int number, int problemType) {
    const StressComponent& c = stressComponent(number);
    return problemType == model::kAxisymmetric ? c.axisymmetricFileName : c.fileName;
}

// The averaged row of component NUMBER, 0 for sigma z of plane problems.
constexpr int componentRow(int number, int problemType) {
    const StressComponent& c = stressComponent(number);
    return problemType == model::kAxisymmetric ? c.axisymmetricRow : c.planeRow;
}

} // namespace strakel::analysis
