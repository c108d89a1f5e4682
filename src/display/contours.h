#pragma once
// Contour lines of a nodal value over triangles: the band of a value among the levels, the
// crossing points of each level with a triangle's edges, and the level labels.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/stress_components.h"
#include "common/table.h"

namespace strakel::display {

inline constexpr int kMaxLevels = 25;
inline constexpr int kMaxPlotNodes = 60;

// Contour level values, recomputed before every contour drawing.
using Levels = Table<float, kMaxLevels>;
Levels initialLevels(); // -12, -11, ..., 12
inline Levels ALEVELS = initialLevels();

// x, y and the value of each node of the element being drawn.
using PlotCoord = Table<double, 3, kMaxPlotNodes>;
struct Pc {
    PlotCoord PLOT_COORD;
};
inline Pc PC;

// Label character width and height in world units.
struct PrintSize {
    float XWID = 0, YHGT = 0;
};
inline PrintSize PRINT_SIZE;

// Legend headings by component 1..9; index 0 is blank.
inline constexpr std::array<std::string_view, 10> STRESS_TYPE = [] {
    std::array<std::string_view, 10> headings{"          "};
    for (const analysis::StressComponent& c : analysis::kStressComponents)
        headings[static_cast<std::size_t>(c.number)] = c.legend;
    return headings;
}();

// Names of the components 1..9 as the user chooses them.
inline constexpr std::array<std::string_view, 9> kComponentNames = [] {
    std::array<std::string_view, 9> names{};
    for (const analysis::StressComponent& c : analysis::kStressComponents)
        names[static_cast<std::size_t>(c.number - 1)] = c.caption;
    return names;
}();

// The component after the stresses, shown as filled bands.
inline constexpr int kErrorComponent = analysis::kErrorComponent;

// The components as the display options list them: the stresses, then the error.
std::vector<std::string> componentChoices();

// The name of component ICOMP (1..10) for problem type PROBLEM_TYPE: in axisymmetry the first
// four are sigma r, sigma z (axial), sigma theta (hoop) and tau rz.
std::string_view componentName(int ICOMP, int problemType);

// Band of PHI: 0 below the first level, NLEVELS + 1 above the last, otherwise the largest i
// with ALEVELS(i) <= PHI.
int ILEVEL(double PHI, const Levels& ALEVELS, int NLEVELS);
// (XP, YP) = (X1, Y1) + T (X2 - X1, Y2 - Y1).
void LINE_POINT(double X1, double Y1, double X2, double Y2, double T, double& XP, double& YP);
// The contour segments of levels 1..NLEVELS inside the triangle of nodes I1, I2, I3 of XYPHI,
// with every IFREQ-th crossing point labelled with its level number. ICOLS is not read.
void TRIGPLOT(const PlotCoord& XYPHI, int I1, int I2, int I3, const Levels& ALEVELS,
              const int* ICOLS, int NLEVELS);

} // namespace strakel::display
