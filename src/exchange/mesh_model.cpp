/*
 * Builds an analysis model from a parsed Gmsh mesh and the import options without writing to the
 * store. buildMeshModel first checks every group the options name and refuses unsupported element
 * types. It then gathers surface elements and rod lines as pending entries, numbers the nodes they
 * use densely by ascending tag and turns each surface element anticlockwise. Each surface group,
 * the ungrouped rest and each rod group gets one material and property row. Restraints, point and
 * line forces and edge pressures are placed on the dense node numbers; loads on restrained
 * freedoms are dropped and the rest merged to one value per freedom.
 */
#include "exchange/mesh_model.h"

#include "analysis/edge_loads.h"
#include "model/store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>

namespace strakel::exchange {
namespace {

std::string num(long n) {
    return std::to_string(n);
}

// Maps a Gmsh element onto this program's type: entry i of ORDER is the position in the Gmsh node
// list of the element's i-th node.
struct Conversion {
    int type = 0;
    std::vector<int> order;
};

bool conversionOf(int gmshType, Conversion& c) {
    switch (gmshType) {
    case kGmshTri3:
        c = {model::TRI3_TYPE, {0, 1, 2}};
        return true;
    case kGmshQuad4:
        c = {model::QUAD4_TYPE, {0, 1, 2, 3}};
        return true;
    // Gmsh lists the corners first and the mid-side nodes after them.
    case kGmshTri6:
        // Corner and mid-side nodes alternate in this program: Gmsh node 3, which lies between
        // corners 0 and 1, becomes the second node, so the list reads corner, side, corner, side,
        // corner, side.
        c = {model::TRI6_TYPE, {0, 3, 1, 4, 2, 5}};
        return true;
    case kGmshQuad8:
        c = {model::QUAD8_TYPE, {0, 4, 1, 5, 2, 6, 3, 7}};
        return true;
    case kGmshLine2:
        c = {model::ROD_TYPE, {0, 1}};
        return true;
    // Unknown types leave C as it was; callers read false as unsupported.
    default:
        return false;
    }
}

struct Group {
    int dim = 0, tag = 0;
    std::string name;
};

// Collects every group that the file names or that an element uses. The set orders them by
// dimension, then tag, so surface groups with lower tags come first and take the lower material
// rows. A group with no name is called "group" plus its tag, for example "group 7".
std::vector<Group> groupsOf(const GmshMesh& mesh) {
    std::set<std::pair<int, int>> seen;
    for (const auto& [key, name] : mesh.groupNames)
        seen.insert(key);
    for (const GmshElement& e : mesh.elements)
        for (int p : e.physical)
            seen.insert({e.dim, p});
    std::vector<Group> groups;
    for (const auto& [dim, tag] : seen) {
        const auto it = mesh.groupNames.find({dim, tag});
        groups.push_back({dim, tag, it != mesh.groupNames.end() ? it->second : "group " + num(tag)});
    }
    return groups;
}

// Names can repeat across dimensions; the first match in dimension-then-tag order is returned.
const Group* findGroup(const std::vector<Group>& groups, const std::string& name) {
    for (const Group& g : groups)
        if (g.name == name) return &g;
    return nullptr;
}

// Physical tags are counted per dimension, so an element matches only a group of its own
// dimension.
bool inGroup(const GmshElement& e, const Group& g) {
    return e.dim == g.dim &&
           std::find(e.physical.begin(), e.physical.end(), g.tag) != e.physical.end();
}

// Stores WHY and returns false, so a caller can refuse and return in one statement.
bool refuse(std::string& message, const std::string& why) {
    message = why;
    return false;
}

// Two passes make an entry that names GROUP win over one with an empty group, which is the default
// for every group; within a pass the last matching entry wins. SET, A and B keep the caller's
// values when nothing matches.
void valuesFor(const std::vector<GroupValues>& values, const std::string& group, bool& set,
               double& a, double& b) {
    for (int pass = 0; pass < 2; ++pass)
        for (const GroupValues& v : values)
            if ((pass == 0 && v.group.empty()) || (pass == 1 && v.group == group)) {
                set = true;
                a = v.a;
                b = v.b;
            }
}

// Gives an order-free key for the side between two nodes: edgeKey(5, 2) and edgeKey(2, 5) both put
// 2 in the high 32 bits and 5 in the low ones.
std::uint64_t edgeKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
           static_cast<std::uint32_t>(b);
}

} // namespace

bool buildMeshModel(const GmshMesh& mesh, const ImportOptions& options, MeshModel& result,
                    ImportReport& report, std::string& message) {
    // Both outputs are reset so values from an earlier call never mix in; a refusal part way
    // through can leave them partly filled.
    report = ImportReport{};
    result = MeshModel{};
    auto& m = result.model;
    m.problemType = options.problemType;
    const std::vector<Group> groups = groupsOf(mesh);
    // Dimension 2 groups are listed as surfaces, dimension 1 as curves, and every other dimension
    // as points.
    for (const Group& g : groups)
        (g.dim == 2   ? report.surfaceGroups
         : g.dim == 1 ? report.curveGroups
                      : report.pointGroups)
            .push_back(g.name);

    // Every group an option names must be in the file and hold elements of the dimension the
    // option needs.
    auto holds = [&](const Group& g, int dim) {
        return std::any_of(mesh.elements.begin(), mesh.elements.end(),
                           [&](const GmshElement& e) { return e.dim == dim && inGroup(e, g); });
    };
    // Returns the group NAME only if it exists, has one of DIMS and holds elements of that
    // dimension; otherwise it sets MESSAGE and returns null.
    auto need = [&](const std::string& name, std::initializer_list<int> dims, const char* option,
                    const char* what) -> const Group* {
        const Group* g = findGroup(groups, name);
        if (!g) {
            refuse(message, std::string(option) + ": the mesh has no physical group \"" + name + "\"");
            return nullptr;
        }
        if (std::find(dims.begin(), dims.end(), g->dim) == dims.end()) {
            refuse(message, std::string(option) + ": \"" + name + "\" is not " + what);
            return nullptr;
        }
        if (!holds(*g, g->dim)) {
            refuse(message, std::string(option) + ": \"" + name + "\" holds no elements");
            return nullptr;
        }
        return g;
    };
    auto isRodGroup = [&](const std::string& name) {
        return std::find(options.rods.begin(), options.rods.end(), name) != options.rods.end();
    };
    // Materials and thicknesses may name a surface group or a curve group that --rods turns into
    // rods; an empty group is the default and needs no check. The else branch can dereference
    // findGroup because need has just found the group.
    for (const auto* list : {&options.materials, &options.thickness})
        for (const GroupValues& v : *list)
            if (!v.group.empty() &&
                !need(v.group, {2, 1}, list == &options.materials ? "--material" : "--thickness",
                      "a surface group"))
                return false;
            else if (!v.group.empty() && findGroup(groups, v.group)->dim == 1 && !isRodGroup(v.group))
                return refuse(message, std::string(list == &options.materials ? "--material"
                                                                               : "--thickness") +
                                           ": \"" + v.group +
                                           "\" is a curve group; give it with --rods to make its "
                                           "lines rods");
    // Restraints and forces act on curves or points, pressures and rods only on curves; every
    // later lookup of these names relies on this check having found the group.
    for (const GroupFix& f : options.fixes)
        if (!need(f.group, {0, 1}, "--fix", "a curve or point group")) return false;
    for (const GroupValues& v : options.forces)
        if (!need(v.group, {0, 1}, "--force", "a curve or point group")) return false;
    for (const GroupValues& v : options.pressures)
        if (!need(v.group, {1}, "--pressure", "a curve group")) return false;
    for (const std::string& r : options.rods)
        if (!need(r, {1}, "--rods", "a curve group")) return false;

    long volumes = 0;
    // The 9-node quadrilaterals and unknown surface types are refused inside the loop, so their
    // message comes before the count of 3-D elements is judged.
    for (const GmshElement& e : mesh.elements) {
        if (e.dim == 3) ++volumes;
        if (e.type == kGmshQuad9)
            return refuse(message, "the mesh has 9-node quadrilaterals, which this program does "
                                   "not have; set Mesh.SecondOrderIncomplete = 1 in Gmsh to "
                                   "mesh with 8-node quadrilaterals");
        Conversion known;
        if (e.dim == 2 && !conversionOf(e.type, known))
            return refuse(message, "the mesh has surface elements of Gmsh type " + num(e.type) +
                                       "; this program takes 3- and 6-node triangles and 4- "
                                       "and 8-node quadrilaterals");
    }
    if (volumes > 0)
        return refuse(message, "the mesh has " + num(volumes) +
                                   " 3-D elements; this program analyses plane models only");

    // Dense node numbers in the order of the tags of the nodes that elements use.
    std::unordered_map<long, int> dense;
    // Finds a tag's dense number and returns false for tags that no model element uses. The map
    // stays empty until the node numbering below fills it.
    auto nodeOf = [&](long tag, int& n) {
        const auto it = dense.find(tag);
        if (it != dense.end()) {
            n = it->second;
            return true;
        }
        return false;
    };

    // Each surface group gets one material and property row, in group order; the ungrouped row (if
    // needed) and the rod rows follow.
    std::vector<Group> surfaces;
    for (const Group& g : groups)
        if (g.dim == 2) surfaces.push_back(g);
    for (const Group& g : surfaces)
        result.rowNames.push_back(g.name);
    const int ungroupedRow = static_cast<int>(surfaces.size());
    bool ungrouped = false;
    // Holds an element that is waiting for its dense node numbers. ELEMENT points into MESH and
    // ORDER points into the static table below, so both stay valid for the rest of this call.
    struct Pending {
        int type = 0, row = 0;
        const GmshElement* element = nullptr;
        const std::vector<int>* order = nullptr;
    };
    std::vector<Pending> pending;
    // Looks up the conversion in a table that is built once. Returning a pointer into that static
    // table lets Pending keep the order without a copy of its own.
    auto conversion = [](int gmshType) {
        static const std::vector<std::pair<int, Conversion>> table = [] {
            std::vector<std::pair<int, Conversion>> list;
            for (int t : {kGmshTri3, kGmshQuad4, kGmshTri6, kGmshQuad8, kGmshLine2}) {
                Conversion c;
                conversionOf(t, c);
                list.push_back({t, c});
            }
            return list;
        }();
        for (const auto& [t, c] : table)
            if (t == gmshType) return &c;
        return static_cast<const Conversion*>(nullptr);
    };
    for (const GmshElement& e : mesh.elements) {
        if (e.dim != 2) continue;
        // This cannot be null here, because the scan above refused every surface type that
        // conversionOf does not know.
        const Conversion* c = conversion(e.type);
        if (e.nodes.size() < c->order.size())
            return refuse(message, "a surface element of Gmsh type " + num(e.type) + " has too few nodes");
        int row = -1;
        // An element that belongs to several surface groups takes the row of the first one.
        for (std::size_t s = 0; s < surfaces.size() && row < 0; ++s)
            if (inGroup(e, surfaces[s])) row = static_cast<int>(s);
        if (row < 0) {
            row = ungroupedRow;
            ungrouped = true;
        }
        pending.push_back({c->type, row, &e, &c->order});
    }
    // This name lands at index ungroupedRow because it is pushed straight after the surface names.
    if (ungrouped) result.rowNames.push_back("mesh");
    // Each rod group gets its own row after the others. inGroup matches only curve elements, so
    // any element here that is not a 2-node line is a curved 3-node one.
    for (const std::string& r : options.rods) {
        const Group* g = findGroup(groups, r);
        result.rowNames.push_back(r);
        const int row = static_cast<int>(result.rowNames.size()) - 1;
        for (const GmshElement& e : mesh.elements) {
            if (!inGroup(e, *g)) continue;
            if (e.type != kGmshLine2)
                return refuse(message, "--rods: \"" + r +
                                           "\" has curved (3-node) lines; rods are straight "
                                           "2-node lines");
            pending.push_back({model::ROD_TYPE, row, &e, &conversion(kGmshLine2)->order});
        }
    }
    if (pending.empty()) return refuse(message, "the mesh has no surface elements");

    // Only nodes that some element uses get numbers. Sorting and removing repeats numbers them by
    // ascending tag: tags 3, 12, 7, 3 give 3 the number 0, 7 the number 1 and 12 the number 2.
    std::vector<long> used;
    for (const Pending& p : pending)
        for (int k : *p.order) {
            const long tag = p.element->nodes[static_cast<std::size_t>(k)];
            if (!mesh.nodes.count(tag))
                return refuse(message, "an element refers to node " + num(tag) +
                                           ", which the mesh file does not define");
            used.push_back(tag);
        }
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    dense.reserve(used.size());
    for (std::size_t i = 0; i < used.size(); ++i)
        dense.emplace(used[i], static_cast<int>(i));
    result.nodeTags = used;
    m.x.resize(used.size());
    m.y.resize(used.size());
    // The bounding box covers the used nodes only; the first node sets it, so no sentinel values
    // are needed.
    double low[3] = {}, high[3] = {};
    for (std::size_t i = 0; i < used.size(); ++i) {
        const auto& c = mesh.nodes.at(used[i]);
        m.x[i] = c[0];
        m.y[i] = c[1];
        for (std::size_t d = 0; d < 3; ++d) {
            low[d] = i == 0 ? c[d] : std::min(low[d], c[d]);
            high[d] = i == 0 ? c[d] : std::max(high[d], c[d]);
        }
    }
    // Only the spread in z is tested, relative to the largest extent. A flat mesh at any constant
    // z passes, and so does a mesh whose size is 0.
    const double size = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    if (high[2] - low[2] > 1e-9 * size)
        return refuse(message, "the mesh does not lie in the xy plane (z runs from " +
                                   std::to_string(low[2]) + " to " + std::to_string(high[2]) +
                                   "); this program analyses plane models in x and y");

    // The elements, anticlockwise.
    std::vector<int> nodes;
    for (const Pending& p : pending) {
        nodes.clear();
        for (int k : *p.order) {
            int n = 0;
            // This cannot fail, because every tag of a pending element was numbered above.
            nodeOf(p.element->nodes[static_cast<std::size_t>(k)], n);
            nodes.push_back(n);
        }
        if (p.type != model::ROD_TYPE) {
            // Twice the signed area comes from the shoelace sum over the corners only; corners of
            // quadratic elements sit at even positions, hence step 2. For corners (0,0), (1,0),
            // (0,1) the sum is 1, which is positive, so the element keeps its order.
            const std::size_t step = p.type == model::TRI6_TYPE || p.type == model::QUAD8_TYPE ? 2 : 1;
            double twice = 0.0;
            for (std::size_t k = 0; k < nodes.size(); k += step) {
                const auto a = static_cast<std::size_t>(nodes[k]);
                const auto b = static_cast<std::size_t>(nodes[(k + step) % nodes.size()]);
                twice += m.x[a] * m.y[b] - m.x[b] * m.y[a];
            }
            if (twice < 0.0) {
                // Reversing all but the first node flips the turning. [c0, m0, c1, m1, c2, m2]
                // becomes [c0, m2, c2, m1, c1, m0], so corners stay at even positions and each
                // mid-side node stays between its own corners.
                std::reverse(nodes.begin() + 1, nodes.end());
                ++report.turned;
            }
        }
        m.elementNodes.add(nodes.data(), static_cast<int>(nodes.size()));
        m.elementType.push_back(p.type);
        // Material and property share the same row index, one per row name.
        m.elementMaterial.push_back(p.row);
        m.elementProperty.push_back(p.row);
    }

    // Materials and properties, one row a group.
    const bool axisymmetric = options.problemType == model::kAxisymmetric;
    // Values missing for a row stay at zero and are flagged in materialSet and thicknessSet. No
    // thickness note is written for axisymmetric problems.
    for (const std::string& name : result.rowNames) {
        bool hasMaterial = false, hasThickness = false;
        double E = 0, nu = 0, t = 0, unused = 0;
        valuesFor(options.materials, name, hasMaterial, E, nu);
        valuesFor(options.thickness, name, hasThickness, t, unused);
        m.materials.push_back({E, nu});
        m.properties.push_back({t});
        result.materialSet.push_back(hasMaterial);
        result.thicknessSet.push_back(hasThickness);
        if (!hasMaterial) report.notes.push_back("material \"" + name + "\" has no values yet");
        if (!hasThickness && !axisymmetric)
            report.notes.push_back("physical property \"" + name + "\" has no thickness yet");
    }

    // Restraints and loads on the nodes of the groups.
    auto groupElements = [&](const std::string& name) {
        // Every name passed here was checked by need above, so findGroup finds it.
        const Group* g = findGroup(groups, name);
        std::vector<const GmshElement*> list;
        for (const GmshElement& e : mesh.elements)
            if (inGroup(e, *g)) list.push_back(&e);
        return list;
    };
    // Adds the dense number of each node of the group's elements to SET, once each. It fails when
    // a node belongs to no surface element or rod, since such a node has no dense number.
    auto groupNodes = [&](const std::string& name, std::set<int>& set) {
        for (const GmshElement* e : groupElements(name))
            for (long tag : e->nodes) {
                int n = 0;
                if (!nodeOf(tag, n))
                    return refuse(message, "\"" + name + "\" has nodes that belong to no element of the model");
                set.insert(n);
            }
        return true;
    };
    // The set of (node, direction) pairs gives overlapping restraint groups one restraint per
    // freedom, pushed in node then direction order; direction 0 is x and 1 is y.
    std::set<std::pair<int, int>> restrained;
    for (const GroupFix& f : options.fixes) {
        std::set<int> set;
        if (!groupNodes(f.group, set)) return false;
        for (int n : set) {
            if (f.x) restrained.insert({n, 0});
            if (f.y) restrained.insert({n, 1});
        }
    }
    for (const auto& [n, d] : restrained)
        m.restraints.push_back({n, d, 0.0});

    // An edge of a line element: its nodes in travel order (end, middle, end).
    auto edgeOf = [&](const GmshElement& e, std::array<int, 3>& ends, analysis::EdgeGeometry& g) {
        // Gmsh keeps the middle of a 3-node line in nodes[2]; a 2-node line reads only the first
        // two entries.
        int count = e.type == kGmshLine3 ? 3 : 2;
        const long tags[3] = {e.nodes[0], count == 3 ? e.nodes[2] : e.nodes[1], e.nodes[1]};
        for (int i = 0; i < count; ++i) {
            int n = 0;
            if (!nodeOf(tags[i], n)) return false;
            ends[static_cast<std::size_t>(i)] = n;
            g.x[static_cast<std::size_t>(i)] = m.x[static_cast<std::size_t>(n)];
            g.y[static_cast<std::size_t>(i)] = m.y[static_cast<std::size_t>(n)];
        }
        g.nodeCount = count;
        return true;
    };
    auto addForces = [&](const std::array<int, 3>& ends, int count, const std::array<double, 3>& fx,
                         const std::array<double, 3>& fy) {
        for (int i = 0; i < count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // Zero components are not stored.
            if (fx[k] != 0.0) m.loads.push_back({ends[k], 0, fx[k]});
            if (fy[k] != 0.0) m.loads.push_back({ends[k], 1, fy[k]});
        }
    };
    for (const GroupValues& v : options.forces) {
        const Group* g = findGroup(groups, v.group);
        // A point group shares the total force equally among its distinct nodes: 10 in x on 4
        // nodes puts 2.5 in x on each.
        if (g->dim == 0) {
            std::set<int> set;
            if (!groupNodes(v.group, set)) return false;
            const double share = 1.0 / static_cast<double>(set.size());
            for (int n : set) {
                if (v.a != 0.0) m.loads.push_back({n, 0, v.a * share});
                if (v.b != 0.0) m.loads.push_back({n, 1, v.b * share});
            }
            continue;
        }
        // A total force spread as a uniform traction: per unit length in plane problems, per
        // unit area of the surface of revolution in axisymmetry.
        analysis::EdgeLoad unit;
        unit.normal = false;
        unit.tx = 1.0;
        unit.axisymmetric = axisymmetric;
        // With a unit x traction, the x nodal forces of each line add up to its measure, so
        // MEASURE ends as the measure of the whole group.
        double measure = 0.0;
        const auto lines = groupElements(v.group);
        for (const GmshElement* e : lines) {
            std::array<int, 3> ends{};
            analysis::EdgeGeometry geometry;
            if (!edgeOf(*e, ends, geometry))
                return refuse(message, "\"" + v.group + "\" has nodes that belong to no element of the model");
            std::array<double, 3> fx{}, fy{};
            analysis::edgeForcesAt(geometry, unit, fx, fy);
            for (int i = 0; i < geometry.nodeCount; ++i)
                measure += fx[static_cast<std::size_t>(i)];
        }
        // The negated test also refuses a NaN measure.
        if (!(measure > 0.0)) return refuse(message, "--force: \"" + v.group + "\" has no length");
        analysis::EdgeLoad load = unit;
        // Dividing the total by the measure makes the nodal forces add up to the total: 100 over a
        // length of 4 gives a traction of 25.
        load.tx = v.a / measure;
        load.ty = v.b / measure;
        for (const GmshElement* e : lines) {
            std::array<int, 3> ends{};
            analysis::EdgeGeometry geometry;
            // This cannot fail, because the same lines passed edgeOf in the loop above.
            edgeOf(*e, ends, geometry);
            std::array<double, 3> fx{}, fy{};
            analysis::edgeForcesAt(geometry, load, fx, fy);
            addForces(ends, geometry.nodeCount, fx, fy);
        }
    }
    if (!options.pressures.empty()) {
        // The sides of the surface elements that the pressure lines lie on.
        std::unordered_map<std::uint64_t, std::pair<int, int>> sides; // -> element, side
        std::vector<std::pair<const GmshElement*, double>> lines;
        for (const GroupValues& v : options.pressures)
            for (const GmshElement* e : groupElements(v.group)) {
                std::array<int, 3> ends{};
                analysis::EdgeGeometry geometry;
                if (!edgeOf(*e, ends, geometry))
                    return refuse(message, "\"" + v.group + "\" has nodes that belong to no element of the model");
                // The key uses the end nodes only, so a line matches a side whichever way it runs;
                // the pair (-1, 0) marks a side not yet found.
                sides.emplace(edgeKey(ends[0], ends[static_cast<std::size_t>(geometry.nodeCount - 1)]),
                              std::pair<int, int>{-1, 0});
                lines.push_back({e, v.a});
            }
        // The first non-rod element in model order with a matching side claims it, so a side
        // shared by two elements goes to the lower-numbered one.
        for (int e = 0; e < m.elements(); ++e) {
            const int type = m.elementType[static_cast<std::size_t>(e)];
            if (type == model::ROD_TYPE) continue;
            const bool quadratic = type == model::TRI6_TYPE || type == model::QUAD8_TYPE;
            const int corners = type == model::TRI3_TYPE || type == model::TRI6_TYPE ? 3 : 4;
            const int* n = &m.elementNodes.nodes[static_cast<std::size_t>(m.elementNodes.offsets[static_cast<std::size_t>(e)])];
            for (int k = 0; k < corners; ++k) {
                const int a = n[quadratic ? 2 * k : k];
                // The modulus closes the loop: side 3 of an 8-node quadrilateral runs from
                // position 6 back to position 0.
                const int b = n[quadratic ? (2 * k + 2) % (2 * corners) : (k + 1) % corners];
                const auto it = sides.find(edgeKey(a, b));
                if (it != sides.end() && it->second.first < 0) it->second = {e, k};
            }
        }
        for (const auto& [line, pressure] : lines) {
            std::array<int, 3> ends{};
            analysis::EdgeGeometry geometry;
            edgeOf(*line, ends, geometry);
            const int count = geometry.nodeCount;
            // at cannot throw here, because every line put its key into the map above.
            const auto [e, k] = sides.at(edgeKey(ends[0], ends[static_cast<std::size_t>(count - 1)]));
            if (e < 0)
                return refuse(message, "--pressure: the line from node " + num(ends[0] + 1) + " to " +
                                           num(ends[static_cast<std::size_t>(count - 1)] + 1) +
                                           " is not an edge of any surface element");
            const int type = m.elementType[static_cast<std::size_t>(e)];
            const bool quadratic = type == model::TRI6_TYPE || type == model::QUAD8_TYPE;
            const int corners = type == model::TRI3_TYPE || type == model::TRI6_TYPE ? 3 : 4;
            const int* n = &m.elementNodes.nodes[static_cast<std::size_t>(m.elementNodes.offsets[static_cast<std::size_t>(e)])];
            // The element's own side, in its anticlockwise order: the body lies on the left.
            std::array<int, 3> side{};
            analysis::EdgeGeometry g;
            g.nodeCount = quadratic ? 3 : 2;
            side[0] = n[quadratic ? 2 * k : k];
            if (quadratic) {
                side[1] = n[2 * k + 1];
                side[2] = n[(2 * k + 2) % (2 * corners)];
            } else {
                side[1] = n[(k + 1) % corners];
            }
            for (int i = 0; i < g.nodeCount; ++i) {
                g.x[static_cast<std::size_t>(i)] = m.x[static_cast<std::size_t>(side[static_cast<std::size_t>(i)])];
                g.y[static_cast<std::size_t>(i)] = m.y[static_cast<std::size_t>(side[static_cast<std::size_t>(i)])];
            }
            analysis::EdgeLoad load;
            load.pressure = pressure;
            load.axisymmetric = axisymmetric;
            // The thickness comes from the element's own property row.
            load.thickness = m.properties[static_cast<std::size_t>(m.elementProperty[static_cast<std::size_t>(e)])][0];
            std::array<double, 3> fx{}, fy{};
            analysis::edgeForcesAt(g, load, fx, fy);
            addForces(side, g.nodeCount, fx, fy);
        }
    }
    // A load on a restrained freedom would only change the reaction there: it is left out, as
    // the window's pressure command leaves it out.
    const auto kept = std::remove_if(m.loads.begin(), m.loads.end(), [&](const auto& l) {
        return restrained.count({l.node, l.direction}) > 0;
    });
    // remove_if leaves the dropped entries after KEPT, so end minus kept is how many were left
    // out.
    if (kept != m.loads.end()) {
        report.notes.push_back(num(static_cast<long>(m.loads.end() - kept)) +
                               " load components on restrained freedoms are left out; the "
                               "supports carry them");
        m.loads.erase(kept, m.loads.end());
    }
    // One load a freedom.
    std::sort(m.loads.begin(), m.loads.end(), [](const auto& a, const auto& b) {
        return a.node != b.node ? a.node < b.node : a.direction < b.direction;
    });
    // After the sort, loads on the same freedom are adjacent, so one pass sums them: 1.5 and 2.5
    // in x on node 4 become a single load of 4.
    std::vector<analysis::BigModel::Value> merged;
    for (const auto& l : m.loads)
        if (!merged.empty() && merged.back().node == l.node && merged.back().direction == l.direction)
            merged.back().value += l.value;
        else
            merged.push_back(l);
    m.loads = std::move(merged);
    // The report counts are taken from the finished model, after loads were dropped and merged.
    report.nodes = m.nodes();
    report.elements = m.elements();
    report.restraints = static_cast<int>(m.restraints.size());
    report.loads = static_cast<int>(m.loads.size());
    return true;
}

} // namespace strakel::exchange
