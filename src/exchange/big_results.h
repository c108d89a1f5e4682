#pragma once
// The results of a big model for other programs, with the arrays and names of the export of
// the classic results: a VTK unstructured grid (appended binary) and a CSV table of the nodes.
#include "analysis/big_model.h"
#include "exchange/mesh_import.h"
#include "exchange/vtu_appended.h"

#include <ostream>
#include <string>
#include <vector>

namespace strakel::exchange {

// The stress fields of a problem type in their file order, each with its row of the nodal
// stresses (analysis/big_model.h), negated rows giving magnitudes.
struct StressField {
    const char* name;
    int row;
};
const std::vector<StressField>& stressFieldsOf(int problemType);

VtuGrid bigResultsGrid(const MeshModel& mesh, const analysis::BigResults& results);
void writeBigCsv(std::ostream& out, const MeshModel& mesh, const analysis::BigResults& results);

} // namespace strakel::exchange
