#include "exchange/results_export.h"

#include "analysis/average.h"
#include "model/store.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iomanip>

namespace strakel::exchange {

using model::DATA1;
using model::DATA2;

namespace {

int nodeCount() {
    return std::clamp(DATA2.NCONT(model::TOTNOD), 0, model::MAXNOD);
}
int elementCount() {
    return std::clamp(DATA2.NCONT(model::TOTELS), 0, model::MAXELS);
}

// VTK's cell type and the positions of this program's nodes in VTK's order (corners first,
// then the mid-side nodes); type 0 for elements VTK is not given.
struct VtkCell {
    int type = 0;
    std::vector<int> order;
};

VtkCell vtkCellOf(int type) {
    switch (type) {
    case model::ROD_TYPE:
        return {3, {1, 2}};
    case model::TRI3_TYPE:
        return {5, {1, 2, 3}};
    case model::QUAD4_TYPE:
        return {9, {1, 2, 3, 4}};
    case model::TRI6_TYPE:
        return {22, {1, 3, 5, 2, 4, 6}};
    case model::QUAD8_TYPE:
        return {23, {1, 3, 5, 7, 2, 4, 6, 8}};
    default:
        return {};
    }
}

// The rows of AVE_STRESS behind each named field; 0 for sigma z, worked out per node.
std::array<int, 8> stressRows() {
    if (DATA1.IPROB_TYPE == model::kAxisymmetric) return {1, 2, 4, 3, 5, 6, 8, 9};
    return {1, 2, 3, 0, 5, 6, 8, 9};
}

std::vector<double> meanNu;

void prepareMeanNu() {
    const int nodes = nodeCount();
    std::vector<double> sum(static_cast<std::size_t>(nodes) + 1, 0.0);
    std::vector<int> count(static_cast<std::size_t>(nodes) + 1, 0);
    for (int e = 1; e <= elementCount(); ++e) {
        const int type = DATA1.ELDAT(e, 1);
        const int m = DATA1.ELDAT(e, 2);
        if (type < model::TRI3_TYPE || type > model::TRI6_TYPE || m < 1 || m > model::MAXMAT)
            continue;
        for (int k = 1; k <= model::NODPEL_OF(type); ++k) {
            const int n = DATA1.ELDAT(e, 3 + k);
            if (n < 1 || n > nodes) continue;
            sum[static_cast<std::size_t>(n)] += DATA1.MATE(m, 2);
            ++count[static_cast<std::size_t>(n)];
        }
    }
    meanNu.assign(static_cast<std::size_t>(nodes) + 1, 0.0);
    for (int n = 1; n <= nodes; ++n)
        if (count[static_cast<std::size_t>(n)] > 0)
            meanNu[static_cast<std::size_t>(n)] =
                sum[static_cast<std::size_t>(n)] / count[static_cast<std::size_t>(n)];
}

void writeNumber(std::ostream& out, double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    out << text;
}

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

double displacement(int n, int c) {
    return c <= 2 ? DATA1.DISP(2 * (n - 1) + c) : 0.0;
}
double reaction(int n, int c) {
    return c <= 2 ? DATA1.REAC(2 * (n - 1) + c) : 0.0;
}

} // namespace

const std::vector<std::string>& stressFieldNames() {
    static const std::vector<std::string> names = {"sigma_x", "sigma_y", "tau_xy",  "sigma_z",
                                                   "sigma_1", "sigma_2", "tau_max", "von_mises"};
    return names;
}

namespace {

// Averaged stress FIELD at node N: sigma z is the hoop stress in axisymmetry, nu (sigma x +
// sigma y) in plane strain with the mean Poisson's ratio of the node's continuum elements (as
// the contours show it), and 0 in plane stress.
double nodalStressField(int n, std::size_t field) {
    const auto& s = analysis::AVERAGE.AVE_STRESS;
    const int row = stressRows()[field];
    if (row > 0) return s(row, n);
    if (DATA1.IPROB_TYPE != model::kPlaneStrain) return 0.0;
    return meanNu[static_cast<std::size_t>(n)] * (static_cast<double>(s(1, n)) + s(2, n));
}

} // namespace

void writeVtu(std::ostream& out) {
    prepareMeanNu();
    const int nodes = nodeCount();
    std::vector<int> cells;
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
    const auto& names = stressFieldNames();
    for (std::size_t f = 0; f < names.size(); ++f)
        dataArray(out, names[f].c_str(), 1, nodes,
                  [&](int n, int) { return nodalStressField(n, f); });
    out << "      </PointData>\n      <CellData Scalars=\"material\">\n";
    dataArray(
        out, "element", 1, cellCount, [&](int i, int) { return cellRow(i); }, "Int32");
    dataArray(
        out, "material", 1, cellCount, [&](int i, int) { return DATA1.ELDAT(cellRow(i), 2); },
        "Int32");
    dataArray(
        out, "property", 1, cellCount, [&](int i, int) { return DATA1.ELDAT(cellRow(i), 3); },
        "Int32");
    out << "      </CellData>\n      <Points>\n";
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
    prepareMeanNu();
    out << "node,x,y,ux,uy,rx,ry";
    for (const std::string& name : stressFieldNames())
        out << ',' << name;
    out << '\n';
    for (int n = 1; n <= nodeCount(); ++n) {
        out << n;
        for (double v : {DATA1.COORD(n, 1), DATA1.COORD(n, 2), displacement(n, 1),
                         displacement(n, 2), reaction(n, 1), reaction(n, 2)}) {
            out << ',';
            writeNumber(out, v);
        }
        for (std::size_t f = 0; f < stressFieldNames().size(); ++f) {
            out << ',';
            writeNumber(out, nodalStressField(n, f));
        }
        out << '\n';
    }
}

} // namespace strakel::exchange
