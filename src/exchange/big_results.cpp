/*
 * Turns a big model's mesh and results into a VTK unstructured grid and a CSV table of its nodes.
 * Points get x, y and a zero z; cells list their nodes in the order vtkCellOf gives.
 * Displacements, reactions and loads are read through freedomOffset, and stresses from blocks of
 * kStressRows values per node or element through fieldValue, so both outputs name and scale
 * stresses alike. Model numbers are written from 1, and the mesh file's tags are added only when
 * there is one for every node or element.
 */
#include "exchange/big_results.h"

#include "analysis/freedoms.h"
#include "analysis/stress_components.h"
#include "model/store.h"

#include <cmath>
#include <cstdio>

namespace strakel::exchange {
namespace {

// A stress field of the files from a row block of the big results, whose row 4 holds sigma z
// in plane problems; maximum shear, kept never positive, is written as its magnitude.
double fieldValue(const double* rows, const StressField& f) {
    constexpr int kPlaneSigmaZRow = 4;
    // Rows other than 0 are 1-based: row 2 reads rows[1].
    const int row = f.row == 0 ? kPlaneSigmaZRow : f.row;
    const double v = rows[row - 1];
    return row == analysis::kMaxShearRow ? std::fabs(v) : v;
}

// Nine significant digits in the shortest form: 0.5 is written 0.5, 123456789012 as
// 1.23456789e+11.
void number(std::ostream& out, double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    out << text;
}

} // namespace

VtuGrid bigResultsGrid(const MeshModel& mesh, const analysis::BigResults& r) {
    const auto& m = mesh.model;
    // Every array below is sized from these counts, so the model's coordinate, type, material and
    // property arrays must hold at least that many entries.
    const auto nodes = static_cast<std::size_t>(m.nodes());
    const auto elements = static_cast<std::size_t>(m.elements());
    VtuGrid g;
    // Three coordinates a point; resize fills with zeros, so z stays 0.
    g.points.resize(3 * nodes);
    for (std::size_t n = 0; n < nodes; ++n) {
        g.points[3 * n] = m.x[n];
        g.points[3 * n + 1] = m.y[n];
    }
    g.types.reserve(elements);
    g.offsets.reserve(elements);
    g.connectivity.reserve(m.elementNodes.nodes.size());
    for (std::size_t e = 0; e < elements; ++e) {
        const VtkCell cell = vtkCellOf(m.elementType[e]);
        // offsets[e] is where element e's nodes begin in the flat list; cell.order holds 1-based
        // local numbers, so a triangle at offset 6 with order 1, 2, 3 takes nodes[6..8].
        const auto first = static_cast<std::size_t>(m.elementNodes.offsets[e]);
        for (int p : cell.order)
            g.connectivity.push_back(m.elementNodes.nodes[first + static_cast<std::size_t>(p - 1)]);
        // VTK offsets mark where each cell ends: after a triangle and a quadrilateral they are 3
        // and 7.
        g.offsets.push_back(static_cast<std::int64_t>(g.connectivity.size()));
        g.types.push_back(static_cast<std::uint8_t>(cell.type));
    }
    // A three-component point array from a vector of two freedoms a node, z left at zero.
    auto vector3 = [&](const char* name, const std::vector<double>& two) {
        VtuArray a{name, 3, std::vector<double>(3 * nodes, 0.0), {}};
        for (std::size_t n = 0; n < nodes; ++n) {
            a.real[3 * n] = two[analysis::freedomOffset(static_cast<int>(n), 0)];
            a.real[3 * n + 1] = two[analysis::freedomOffset(static_cast<int>(n), 1)];
        }
        return a;
    };
    const std::vector<StressField> fields = stressFields(m.problemType);
    // The displacement array is named as the grid's active vectors.
    g.vectors = "displacement";
    g.pointData.push_back(vector3("displacement", r.displacement));
    g.pointData.push_back(vector3("reaction", r.reaction));
    for (const StressField& f : fields) {
        VtuArray point{f.name, 1, std::vector<double>(nodes), {}};
        for (std::size_t n = 0; n < nodes; ++n)
            point.real[n] = fieldValue(&r.nodalStress[n * analysis::kStressRows], f);
        g.pointData.push_back(std::move(point));
    }
    g.pointData.push_back(vector3("load", r.load));
    // The zero-based index n is written as the model's number n+1.
    VtuArray node{"node", 1, {}, std::vector<std::int32_t>(nodes)};
    for (std::size_t n = 0; n < nodes; ++n)
        node.whole[n] = static_cast<std::int32_t>(n + 1);
    g.pointData.push_back(std::move(node));
    // The mesh file's own numbers, which its messages name, beside the model's.
    if (mesh.nodeTags.size() == nodes) {
        VtuArray tag{"tag", 1, {}, std::vector<std::int32_t>(nodes)};
        for (std::size_t n = 0; n < nodes; ++n)
            tag.whole[n] = static_cast<std::int32_t>(mesh.nodeTags[n]);
        g.pointData.push_back(std::move(tag));
    }
    // Adds an integer cell array whose value for element e comes from VALUE; the generic parameter
    // lets each call pass its own lambda.
    auto wholeCells = [&](const char* name, auto value) {
        VtuArray a{name, 1, {}, std::vector<std::int32_t>(elements)};
        for (std::size_t e = 0; e < elements; ++e)
            a.whole[e] = static_cast<std::int32_t>(value(e));
        g.cellData.push_back(std::move(a));
    };
    wholeCells("element", [](std::size_t e) { return e + 1; });
    if (mesh.elementTags.size() == elements)
        wholeCells("tag", [&](std::size_t e) { return mesh.elementTags[e]; });
    // Material and property indices are held from 0 and written from 1.
    wholeCells("material", [&](std::size_t e) { return m.elementMaterial[e] + 1; });
    wholeCells("property", [&](std::size_t e) { return m.elementProperty[e] + 1; });
    for (const StressField& f : fields) {
        VtuArray cell{f.name, 1, std::vector<double>(elements), {}};
        for (std::size_t e = 0; e < elements; ++e)
            cell.real[e] = m.elementType[e] == model::kRodType
                               ? 0.0
                               : fieldValue(&r.elementStress[e * analysis::kStressRows], f);
        g.cellData.push_back(std::move(cell));
    }
    VtuArray stress{"axial_stress", 1, std::vector<double>(elements, 0.0), {}};
    VtuArray force{"axial_force", 1, std::vector<double>(elements, 0.0), {}};
    VtuArray error{"error", 1, std::vector<double>(elements, 0.0), {}};
    VtuArray relative{"error_relative", 1, std::vector<double>(elements, 0.0), {}};
    // Other elements keep zero in the axial arrays, and both error arrays stay zero when
    // elementError is empty, as when no estimate was made.
    for (std::size_t e = 0; e < elements; ++e) {
        if (m.elementType[e] == model::kRodType) {
            force.real[e] = r.rodForce[e];
            // A rod's axial stress is the first value of its row block.
            stress.real[e] = r.elementStress[e * analysis::kStressRows];
        }
        if (!r.error.elementError.empty()) {
            error.real[e] = r.error.elementError[e];
            relative.real[e] = r.error.relative(e);
        }
    }
    g.cellData.push_back(std::move(stress));
    g.cellData.push_back(std::move(force));
    g.cellData.push_back(std::move(error));
    g.cellData.push_back(std::move(relative));
    return g;
}

// One header line, then a line per node with its columns in the header's order.
void writeBigCsv(std::ostream& out, const MeshModel& mesh, const analysis::BigResults& r) {
    const auto& m = mesh.model;
    const std::vector<StressField> fields = stressFields(m.problemType);
    out << "node,x,y,ux,uy,rx,ry";
    for (const StressField& f : fields)
        out << ',' << f.name;
    out << ",fx,fy";
    const bool tags = mesh.nodeTags.size() == static_cast<std::size_t>(m.nodes());
    if (tags) out << ",tag";
    out << '\n';
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.nodes()); ++n) {
        out << n + 1;
        // The same two freedom offsets index displacement, reaction and load.
        const std::size_t fx = analysis::freedomOffset(static_cast<int>(n), 0),
                          fy = analysis::freedomOffset(static_cast<int>(n), 1);
        for (double v : {m.x[n], m.y[n], r.displacement[fx], r.displacement[fy], r.reaction[fx],
                         r.reaction[fy]}) {
            out << ',';
            number(out, v);
        }
        for (const StressField& f : fields) {
            out << ',';
            number(out, fieldValue(&r.nodalStress[n * analysis::kStressRows], f));
        }
        for (double v : {r.load[fx], r.load[fy]}) {
            out << ',';
            number(out, v);
        }
        if (tags) out << ',' << mesh.nodeTags[n];
        out << '\n';
    }
}

} // namespace strakel::exchange
