#pragma once
// The results of a big model for other programs, with the arrays and names of the export of
// the classic results: a VTK unstructured grid (appended binary) and a CSV table of the nodes.
#include "analysis/big_model.h"
#include "exchange/mesh_import.h"
#include "exchange/results_export.h"
#include "exchange/vtu_appended.h"

#include <ostream>
#include <string>
#include <vector>

namespace strakel::exchange {

VtuGrid bigResultsGrid(const MeshModel& mesh, const analysis::BigResults& results);
void writeBigCsv(std::ostream& out, const MeshModel& mesh, const analysis::BigResults& results);

} // namespace strakel::exchange
