/*
 * Writes the solved model in the store as a VTK unstructured-grid XML file or as a CSV table of
 * nodal values. Both writers first build a NodalResults, which fetches the stress field list, the
 * nodal mean Poisson's ratios and the freedom loads once for the file. writeVtu keeps only
 * elements whose type vtkCellOf knows and writes their nodal and element arrays through the
 * dataArray template. It then writes points and cells in VTK's node order, with store numbers from
 * 1 turned into VTK indices from 0.
 */
#include "exchange/results_export.h"

#include "analysis/average.h"
#include "analysis/error_estimate.h"
#include "analysis/freedoms.h"
#include "analysis/result_fields.h"
#include "analysis/stress_components.h"
#include "model/store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iomanip>

namespace strakel::exchange {

using model::DATA1;
using model::DATA2;

namespace {

// Store counts are held to the range 0 to the store's maxima.
int nodeCount() {
    return std::clamp(DATA2.NCONT(model::TOTNOD), 0, model::kMaxNodes);
}
int elementCount() {
    return std::clamp(DATA2.NCONT(model::TOTELS), 0, model::kMaxElements);
}

// Nine significant digits through snprintf, unaffected by any precision or flags set on OUT.
void writeNumber(std::ostream& out, double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    out << text;
}

// VALUE is called as value(i, c) for rows 1..COUNT and components 1..COMPONENTS. Integer results
// also go through writeNumber, and NumberOfComponents is written only when it is above one.
template <class Value>
void dataArray(std::ostream& out, const char* name, int components, int count, Value value,
               const char* type = "Float64") {
    out << "        <DataArray type=\"" << type << "\" Name=\"" << name << "\"";
    if (components > 1) out << " NumberOfComponents=\"" << components << "\"";
    out << " format=\"ascii\">\n";
    for (int i = 1; i <= count; ++i) {
        out << "          ";
        for (int c = 1; c <= components; ++c) {
            if (c > 1) out << ' ';
            writeNumber(out, value(i, c));
        }
        out << '\n';
    }
    out << "        </DataArray>\n";
}

// Only components 1 and 2 come from the freedoms; the third component of the VTK vector is written
// as 0.
double displacement(int n, int c) {
    return c <= 2 ? DATA1.DISP(analysis::freedomIndex(n, c)) : 0.0;
}
double reaction(int n, int c) {
    return c <= 2 ? analysis::freedomReaction(analysis::freedomIndex(n, c)) : 0.0;
}

} // namespace

// Returns one field per component in kFileOrder, with its file name for PROBLEMTYPE and its row in
// the averaged stresses.
std::vector<StressField> stressFields(int problemType) {
    std::vector<StressField> fields;
    for (int c : analysis::kFileOrder)
        fields.push_back({std::string(analysis::componentFileName(c, problemType)),
                          analysis::componentRow(c, problemType)});
    return fields;
}

namespace {

// The nodal values every file writes, worked out once per file.
struct NodalResults {
    // These are filled in declaration order when the object is built, once per file written.
    std::vector<StressField> fields = stressFields(DATA1.IPROB_TYPE);
    std::vector<double> meanNu = analysis::nodeMeanPoisson();
    std::vector<double> loads = analysis::freedomLoads();

    double load(int n, int c) const {
        const auto g = static_cast<std::size_t>(analysis::freedomIndex(n, c));
        // The third component, and freedoms beyond the end of the load vector, give 0.
        return c <= 2 && g < loads.size() ? loads[g] : 0.0;
    }
    // Averaged stress FIELD at node N: sigma z of plane strain from the node's mean Poisson's
    // ratio (as the contours show it), 0 in plane stress.
    double stress(int n, const StressField& f) const {
        // Row 0 stands for sigma z, which has no averaged row of its own.
        if (f.row == 0)
            return DATA1.IPROB_TYPE == model::kPlaneStrain ? analysis::planeStrainSigmaZ(meanNu, n)
                                                           : 0.0;
        const double v = analysis::AVERAGE.AVE_STRESS(f.row, n);
        // Maximum shear is written as its magnitude.
        return f.row == analysis::kMaxShearRow ? std::abs(v) : v;
    }
};

// The element's own value of FIELD (rods and elements without stresses give 0).
double elementStress(const std::array<double, 9>& s, const StressField& f) {
    // Row 0 (sigma z) reads slot 3 of the element's array; every other row reads slot row − 1.
    const double v = s[static_cast<std::size_t>(f.row == 0 ? 3 : f.row - 1)];
    return f.row == analysis::kMaxShearRow ? std::abs(v) : v;
}

} // namespace

// Returns VTK's line, triangle, quad, quadratic triangle and quadratic quad cell types. ORDER
// gives, in VTK's node order, the 1-based position of each node in the element's own list; VTK
// wants corners before mid-edge nodes, so 1, 3, 5, 2, 4, 6 takes the corners first. Unknown types
// give type 0, which writeVtu skips.
VtkCell vtkCellOf(int type) {
    switch (type) {
    case model::kRodType:
        return {3, {1, 2}};
    case model::kTri3Type:
        return {5, {1, 2, 3}};
    case model::kQuad4Type:
        return {9, {1, 2, 3, 4}};
    case model::kTri6Type:
        return {22, {1, 3, 5, 2, 4, 6}};
    case model::kQuad8Type:
        return {23, {1, 3, 5, 7, 2, 4, 6, 8}};
    default:
        return {};
    }
}

void writeVtu(std::ostream& out) {
    const NodalResults results;
    const int nodes = nodeCount();
    std::vector<int> cells;
    // Cells are numbered 1..cellCount in the file, and cellRow maps cell i back to its element
    // number, so skipped elements leave no gaps.
    for (int e = 1; e <= elementCount(); ++e)
        if (vtkCellOf(DATA1.ELDAT(e, 1)).type != 0) cells.push_back(e);
    const int cellCount = static_cast<int>(cells.size());
    auto cellRow = [&](int i) { return cells[static_cast<std::size_t>(i - 1)]; };

    out << "<?xml version=\"1.0\"?>\n"
           "<VTKFile type=\"UnstructuredGrid\" version=\"1.0\" byte_order=\"LittleEndian\" "
           "header_type=\"UInt64\">\n"
           "  <UnstructuredGrid>\n"
        << "    <Piece NumberOfPoints=\"" << nodes << "\" NumberOfCells=\"" << cellCount << "\">\n";
    out << "      <PointData Vectors=\"displacement\">\n";
    dataArray(out, "displacement", 3, nodes, displacement);
    dataArray(out, "reaction", 3, nodes, reaction);
    for (const StressField& f : results.fields)
        dataArray(out, f.name.c_str(), 1, nodes, [&](int n, int) { return results.stress(n, f); });
    dataArray(out, "load", 3, nodes, [&](int n, int c) { return results.load(n, c); });
    dataArray(
        out, "node", 1, nodes, [](int n, int) { return n; }, "Int32");
    out << "      </PointData>\n      <CellData Scalars=\"material\">\n";
    dataArray(
        out, "element", 1, cellCount, [&](int i, int) { return cellRow(i); }, "Int32");
    dataArray(
        out, "material", 1, cellCount, [&](int i, int) { return DATA1.ELDAT(cellRow(i), 2); },
        "Int32");
    dataArray(
        out, "property", 1, cellCount, [&](int i, int) { return DATA1.ELDAT(cellRow(i), 3); },
        "Int32");
    // Element stresses and rod forces are worked out once per cell here, because each field below
    // walks all the cells.
    std::vector<std::array<double, 9>> own(cells.size());
    std::vector<std::array<double, 2>> axial(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        analysis::elementStresses(cells[i], own[i]);
        analysis::rodForces(cells[i], axial[i][0], axial[i][1]);
    }
    for (const StressField& f : results.fields)
        dataArray(out, f.name.c_str(), 1, cellCount, [&](int i, int) {
            return elementStress(own[static_cast<std::size_t>(i - 1)], f);
        });
    dataArray(out, "axial_stress", 1, cellCount,
              [&](int i, int) { return axial[static_cast<std::size_t>(i - 1)][0]; });
    dataArray(out, "axial_force", 1, cellCount,
              [&](int i, int) { return axial[static_cast<std::size_t>(i - 1)][1]; });
    // The estimated discretisation error of each element in the energy norm, and over the
    // mean an element would have if the error were spread evenly.
    const analysis::ErrorEstimate& estimate = analysis::lastErrorEstimate;
    // Element numbers beyond the estimate's list give 0.
    auto errorOf = [&](int i, bool relative) {
        const auto e = static_cast<std::size_t>(cellRow(i) - 1);
        if (e >= estimate.elementError.size()) return 0.0;
        return relative ? estimate.relative(e) : estimate.elementError[e];
    };
    dataArray(out, "error", 1, cellCount, [&](int i, int) { return errorOf(i, false); });
    dataArray(out, "error_relative", 1, cellCount, [&](int i, int) { return errorOf(i, true); });
    out << "      </CellData>\n      <Points>\n";
    // Points take all three coordinates from the store.
    dataArray(out, "Points", 3, nodes, [](int n, int c) { return DATA1.COORD(n, c); });
    out << "      </Points>\n      <Cells>\n";
    out << "        <DataArray type=\"Int64\" Name=\"connectivity\" format=\"ascii\">\n";
    for (int e : cells) {
        out << "         ";
        for (int p : vtkCellOf(DATA1.ELDAT(e, 1)).order)
            out << ' ' << DATA1.ELDAT(e, 3 + p) - 1;
        out << '\n';
    }
    out << "        </DataArray>\n";
    out << "        <DataArray type=\"Int64\" Name=\"offsets\" format=\"ascii\">\n";
    // Offsets are the running end of each cell's list: a triangle followed by a quadrilateral
    // gives 3 and 7.
    long offset = 0;
    for (int e : cells) {
        offset += static_cast<long>(vtkCellOf(DATA1.ELDAT(e, 1)).order.size());
        out << "          " << offset << '\n';
    }
    out << "        </DataArray>\n";
    out << "        <DataArray type=\"UInt8\" Name=\"types\" format=\"ascii\">\n";
    for (int e : cells)
        out << "          " << vtkCellOf(DATA1.ELDAT(e, 1)).type << '\n';
    out << "        </DataArray>\n      </Cells>\n    </Piece>\n  </UnstructuredGrid>\n"
           "</VTKFile>\n";
}

void writeCsv(std::ostream& out) {
    const NodalResults results;
    // The columns after ry follow the field list, so the header and each row stay in step.
    out << "node,x,y,ux,uy,rx,ry";
    for (const StressField& f : results.fields)
        out << ',' << f.name;
    out << ",fx,fy\n";
    // Each row writes the node number, then every value through writeNumber.
    for (int n = 1; n <= nodeCount(); ++n) {
        out << n;
        std::vector<double> row = {DATA1.COORD(n, 1),  DATA1.COORD(n, 2), displacement(n, 1),
                                   displacement(n, 2), reaction(n, 1),    reaction(n, 2)};
        for (const StressField& f : results.fields)
            row.push_back(results.stress(n, f));
        row.push_back(results.load(n, 1));
        row.push_back(results.load(n, 2));
        for (double v : row) {
            out << ',';
            writeNumber(out, v);
        }
        out << '\n';
    }
}

} // namespace strakel::exchange
