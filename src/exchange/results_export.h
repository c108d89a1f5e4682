#pragma once
// The results of the last analysis for other programs: a VTK XML unstructured grid (.vtu) for
// ParaView and a CSV table of the nodal values. Both read the store and AVERAGE as the listing
// leaves them, so they expect valid results.
#include <ostream>
#include <string>
#include <vector>

namespace strakel::exchange {

// The averaged nodal stresses as the files name them, in their column order.
const std::vector<std::string>& stressFieldNames();

void writeVtu(std::ostream& out);
void writeCsv(std::ostream& out);

} // namespace strakel::exchange
