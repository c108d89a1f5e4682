#pragma once
// The results of the last analysis for other programs: a VTK XML unstructured grid (.vtu) for
// ParaView and a CSV table of the nodal values. Both read the store and AVERAGE as the listing
// leaves them, so they expect valid results. Reactions are written at restrained freedoms only
// and the applied loads apart from them; the grid also carries each element's own stresses
// (and a rod's axial force and stress) as cell data, where the averages hide jumps.
#include <ostream>
#include <string>
#include <vector>

namespace strakel::exchange {

// A stress as the files name it (analysis/stress_components.h) and the row of AVERAGE it comes
// from (0: sigma z of plane strain or stress).
struct StressField {
    std::string name;
    int row = 0;
};

// The stresses of problem type PROBLEM_TYPE in the files' column order (kFileOrder). tau_max
// is written as a magnitude, never negative.
std::vector<StressField> stressFields(int problemType);

// VTK's cell type of an element type and the positions (from 1) of this program's nodes in
// VTK's order, corners first and then the mid-side nodes; type 0 for elements VTK is not given.
struct VtkCell {
    int type = 0;
    std::vector<int> order;
};
VtkCell vtkCellOf(int type);

void writeVtu(std::ostream& out);
void writeCsv(std::ostream& out);

} // namespace strakel::exchange
