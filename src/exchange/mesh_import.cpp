#include "exchange/mesh_import.h"

#include "analysis/edge_loads.h"
#include "exchange/profile.h"
#include "model/model_file.h"
#include "model/store.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace strakel::exchange {

using model::DATA1;
using model::DATA2;
using model::DATA3;

namespace {

std::string num(long n) {
    return std::to_string(n);
}

// This program's element type and the Gmsh node positions in its node order.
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
        c = {model::TRI6_TYPE, {0, 3, 1, 4, 2, 5}};
        return true;
    case kGmshQuad8:
        c = {model::QUAD8_TYPE, {0, 4, 1, 5, 2, 6, 3, 7}};
        return true;
    case kGmshLine2:
        c = {model::ROD_TYPE, {0, 1}};
        return true;
    default:
        return false;
    }
}

struct Group {
    int dim = 0, tag = 0;
    std::string name;
};

// The name of a physical group, or its number when the file gives none.
std::string groupName(const GmshMesh& mesh, int dim, int tag) {
    const auto it = mesh.groupNames.find({dim, tag});
    return it != mesh.groupNames.end() ? it->second : "group " + num(tag);
}

// Every group named in the file or used by an element.
std::vector<Group> groupsOf(const GmshMesh& mesh) {
    std::set<std::pair<int, int>> seen;
    for (const auto& [key, name] : mesh.groupNames)
        seen.insert(key);
    for (const GmshElement& e : mesh.elements)
        for (int p : e.physical)
            seen.insert({e.dim, p});
    std::vector<Group> groups;
    for (const auto& [dim, tag] : seen)
        groups.push_back({dim, tag, groupName(mesh, dim, tag)});
    return groups;
}

const Group* findGroup(const std::vector<Group>& groups, const std::string& name) {
    for (const Group& g : groups)
        if (g.name == name) return &g;
    return nullptr;
}

bool inGroup(const GmshElement& e, const Group& g) {
    return e.dim == g.dim &&
           std::find(e.physical.begin(), e.physical.end(), g.tag) != e.physical.end();
}

// An element of the model before numbering: type, material row, Gmsh node tags in order.
struct PendingElement {
    int type = 0;
    int row = 0; // material and property row
    std::vector<long> nodes;
};

// Twice the signed area of the corners (every other node of a quadratic element).
double signedArea(const GmshMesh& mesh, const PendingElement& e) {
    const bool quadratic = e.type == model::TRI6_TYPE || e.type == model::QUAD8_TYPE;
    const std::size_t step = quadratic ? 2 : 1;
    double twice = 0.0;
    for (std::size_t k = 0; k < e.nodes.size(); k += step) {
        const auto& a = mesh.nodes.at(e.nodes[k]);
        const auto& b = mesh.nodes.at(e.nodes[(k + step) % e.nodes.size()]);
        twice += a[0] * b[1] - b[0] * a[1];
    }
    return twice;
}

// Reverses the direction of travel around the element, keeping its first corner.
void turn(PendingElement& e) {
    std::reverse(e.nodes.begin() + 1, e.nodes.end());
}

bool refuse(std::string& message, const std::string& why) {
    message = why;
    return false;
}

// The rows of table VALUES that apply to a group: the general ones first, then its own.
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

} // namespace

bool parseGroupValues(const std::string& text, int count, GroupValues& values) {
    values = GroupValues{};
    std::string numbers = text;
    if (const auto eq = text.rfind('='); eq != std::string::npos) {
        values.group = text.substr(0, eq);
        numbers = text.substr(eq + 1);
        if (values.group.empty()) return false;
    }
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream s(numbers);
    if (!(s >> values.a)) return false;
    if (count == 2 && !(s >> values.b)) return false;
    std::string rest;
    return !(s >> rest) && std::isfinite(values.a) && std::isfinite(values.b);
}

bool importMesh(const GmshMesh& mesh, const ImportOptions& options, ImportReport& report,
                std::string& message) {
    report = ImportReport{};
    const std::vector<Group> groups = groupsOf(mesh);
    for (const Group& g : groups)
        (g.dim == 2   ? report.surfaceGroups
         : g.dim == 1 ? report.curveGroups
                      : report.pointGroups)
            .push_back(g.name);

    // Every group an option names must be in the file, with the right dimension.
    auto need = [&](const std::string& name, bool curveOrPoint, const char* option) {
        const Group* g = findGroup(groups, name);
        if (!g)
            return refuse(message, std::string(option) + ": the mesh has no physical group \"" +
                                       name + "\"");
        if (curveOrPoint && g->dim != 0 && g->dim != 1)
            return refuse(message,
                          std::string(option) + ": \"" + name + "\" is not a curve or point group");
        return true;
    };
    for (const GroupValues& v : options.materials)
        if (!v.group.empty() && !need(v.group, false, "--material")) return false;
    for (const GroupValues& v : options.thickness)
        if (!v.group.empty() && !need(v.group, false, "--thickness")) return false;
    for (const GroupFix& f : options.fixes)
        if (!need(f.group, true, "--fix")) return false;
    for (const GroupValues& v : options.forces)
        if (!need(v.group, true, "--force")) return false;
    for (const GroupValues& v : options.pressures) {
        if (!need(v.group, true, "--pressure")) return false;
        if (findGroup(groups, v.group)->dim != 1)
            return refuse(message, "--pressure: \"" + v.group + "\" is not a curve group");
    }
    for (const std::string& r : options.rods) {
        if (!need(r, true, "--rods")) return false;
        if (findGroup(groups, r)->dim != 1)
            return refuse(message, "--rods: \"" + r + "\" is not a curve group");
    }

    // The elements: surfaces always, lines of the rod groups when asked.
    long volumes = 0;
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

    std::vector<Group> surfaces;
    for (const Group& g : groups)
        if (g.dim == 2) surfaces.push_back(g);
    std::vector<std::string> rowNames;
    for (const Group& g : surfaces)
        rowNames.push_back(g.name);
    std::vector<PendingElement> pending;
    bool ungrouped = false;
    for (const GmshElement& e : mesh.elements) {
        if (e.dim != 2) continue;
        PendingElement p;
        Conversion c;
        conversionOf(e.type, c);
        p.type = c.type;
        if (e.nodes.size() < c.order.size())
            return refuse(message,
                          "a surface element of Gmsh type " + num(e.type) + " has too few nodes");
        for (int k : c.order)
            p.nodes.push_back(e.nodes[static_cast<std::size_t>(k)]);
        p.row = 0;
        for (std::size_t s = 0; s < surfaces.size() && p.row == 0; ++s)
            if (inGroup(e, surfaces[s])) p.row = static_cast<int>(s) + 1;
        if (p.row == 0) ungrouped = true;
        pending.push_back(std::move(p));
    }
    // Surfaces outside every group share one row of their own.
    const int ungroupedRow = static_cast<int>(rowNames.size()) + 1;
    if (ungrouped) rowNames.push_back("mesh");
    for (PendingElement& p : pending)
        if (p.row == 0) p.row = ungroupedRow;
    for (const std::string& r : options.rods) {
        const Group* g = findGroup(groups, r);
        rowNames.push_back(r);
        const int row = static_cast<int>(rowNames.size());
        for (const GmshElement& e : mesh.elements) {
            if (!inGroup(e, *g)) continue;
            if (e.type != kGmshLine2)
                return refuse(message, "--rods: \"" + r +
                                           "\" has curved (3-node) lines; rods "
                                           "are straight 2-node lines");
            pending.push_back({model::ROD_TYPE, row, {e.nodes[0], e.nodes[1]}});
        }
    }
    if (pending.empty()) return refuse(message, "the mesh has no surface elements");
    if (static_cast<int>(rowNames.size()) > model::MAXMAT)
        return refuse(message, "the mesh has " + num(static_cast<long>(rowNames.size())) +
                                   " surface and rod groups; a model holds at most " +
                                   num(model::MAXMAT) + " materials");
    for (const PendingElement& p : pending)
        for (long n : p.nodes)
            if (!mesh.nodes.count(n))
                return refuse(message, "an element refers to node " + num(n) +
                                           ", which the mesh file does not define");

    // Dense numbers in the order of the file's tags; then numbers for a small profile.
    std::map<long, int> dense;
    for (const PendingElement& p : pending)
        for (long n : p.nodes)
            dense[n] = 0;
    if (static_cast<long>(dense.size()) > model::MAXNOD)
        return refuse(message, "the mesh has " + num(static_cast<long>(dense.size())) +
                                   " nodes; a model holds at most " + num(model::MAXNOD));
    if (static_cast<long>(pending.size()) > model::MAXELS)
        return refuse(message, "the mesh has " + num(static_cast<long>(pending.size())) +
                                   " elements; a model holds at most " + num(model::MAXELS));
    int next = 0;
    for (auto& [tag, number] : dense)
        number = ++next;
    std::vector<std::vector<int>> connectivity;
    for (PendingElement& p : pending) {
        if (p.type != model::ROD_TYPE && signedArea(mesh, p) < 0.0) {
            turn(p);
            ++report.turned;
        }
        std::vector<int> nodes;
        for (long n : p.nodes)
            nodes.push_back(dense.at(n));
        connectivity.push_back(std::move(nodes));
    }
    const int nodeCount = next;
    report.bandwidthBefore = largestSpread(connectivity);
    const std::vector<int> renumbered = profileNumbering(connectivity, nodeCount);
    std::vector<std::vector<int>> candidate = connectivity;
    for (auto& nodes : candidate)
        for (int& n : nodes)
            n = renumbered[static_cast<std::size_t>(n)];
    const bool better = largestSpread(candidate) <= report.bandwidthBefore;
    if (better) connectivity = std::move(candidate);
    report.bandwidthAfter = largestSpread(connectivity);
    auto numberOf = [&](long tag) {
        const int d = dense.at(tag);
        return better ? renumbered[static_cast<std::size_t>(d)] : d;
    };

    // Group nodes for restraints and loads must belong to the model's elements.
    auto groupElements = [&](const std::string& name) {
        const Group* g = findGroup(groups, name);
        std::vector<const GmshElement*> list;
        for (const GmshElement& e : mesh.elements)
            if (inGroup(e, *g)) list.push_back(&e);
        return list;
    };
    std::string stray;
    auto groupNodes = [&](const std::string& name) {
        std::set<int> nodes;
        for (const GmshElement* e : groupElements(name))
            for (long n : e->nodes) {
                if (!dense.count(n))
                    stray = name;
                else
                    nodes.insert(numberOf(n));
            }
        return nodes;
    };
    std::vector<std::pair<int, int>> restraints;
    for (const GroupFix& f : options.fixes)
        for (int n : groupNodes(f.group)) {
            if (f.x) restraints.push_back({n, 1});
            if (f.y) restraints.push_back({n, 2});
        }
    std::sort(restraints.begin(), restraints.end());
    restraints.erase(std::unique(restraints.begin(), restraints.end()), restraints.end());
    if (!stray.empty())
        return refuse(message, "\"" + stray +
                                   "\" has nodes that belong to no element of the "
                                   "model");
    if (static_cast<long>(restraints.size()) > model::MAXCON)
        return refuse(message, "the restraints need " + num(static_cast<long>(restraints.size())) +
                                   " rows; the restraint table holds " + num(model::MAXCON));

    // The store: problem, nodes, elements, rows, restraints.
    model::NEW_SYSTEM();
    model::SET_INVALID();
    DATA1.IPROB_TYPE = options.problemType;
    model::DERIVE_PROBLEM_FLAGS();
    DATA2.NCONT(model::DOFNOD) = 2;
    DATA2.NCONT(model::NDIM) = 2;
    for (const auto& [tag, d] : dense) {
        const int n = better ? renumbered[static_cast<std::size_t>(d)] : d;
        for (int k = 1; k <= 3; ++k)
            DATA1.COORD(n, k) = mesh.nodes.at(tag)[static_cast<std::size_t>(k - 1)];
    }
    DATA2.NCONT(model::TOTNOD) = nodeCount;
    DATA2.NCONT(model::TOTDOF) = 2 * nodeCount;
    for (std::size_t e = 0; e < pending.size(); ++e) {
        const int row = static_cast<int>(e) + 1;
        for (int c = 1; c <= 12; ++c)
            DATA1.ELDAT(row, c) = 0;
        DATA1.ELDAT(row, 1) = pending[e].type;
        DATA1.ELDAT(row, 2) = pending[e].row;
        DATA1.ELDAT(row, 3) = pending[e].row;
        for (std::size_t k = 0; k < connectivity[e].size(); ++k)
            DATA1.ELDAT(row, 4 + static_cast<int>(k)) = connectivity[e][k];
    }
    DATA2.NCONT(model::TOTELS) = static_cast<int>(pending.size());
    const bool axisymmetric = options.problemType == model::kAxisymmetric;
    for (std::size_t r = 0; r < rowNames.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        const std::string& name = rowNames[r];
        DATA3.MAT_NAME(row) = name;
        DATA3.PHY_NAME(row) = name;
        for (int c = 1; c <= 10; ++c) {
            DATA1.MATE(row, c) = 0.0;
            DATA1.SIZE(row, c) = 0.0;
        }
        bool hasMaterial = false, hasThickness = false;
        double E = 0, nu = 0, t = 0, unused = 0;
        valuesFor(options.materials, name, hasMaterial, E, nu);
        valuesFor(options.thickness, name, hasThickness, t, unused);
        DATA1.MATE(row, 1) = E;
        DATA1.MATE(row, 2) = nu;
        DATA1.SIZE(row, 1) = t;
        if (!hasMaterial) report.notes.push_back("material \"" + name + "\" has no values yet");
        if (!hasThickness && !axisymmetric)
            report.notes.push_back("physical property \"" + name + "\" has no thickness yet");
    }
    DATA2.NCONT(model::TOTMAT) = static_cast<int>(rowNames.size());
    DATA2.NCONT(model::TOTSIZ) = static_cast<int>(rowNames.size());
    for (std::size_t i = 0; i < restraints.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        DATA1.NDCN(row, 1) = restraints[i].first;
        DATA1.NDCN(row, 2) = restraints[i].second;
        DATA1.NDCN(row, 3) = 0;
        DATA1.CNVL(row) = 0.0;
    }
    DATA2.NCONT(model::TOTCON) = static_cast<int>(restraints.size());

    // Loads, through the same edge routines as the window's pressure command.
    std::vector<analysis::NodalForce> forces;
    auto edgeOf = [&](const GmshElement& e, std::array<int, 3>& nodes) {
        // Gmsh lists a line's ends first and its middle node last.
        nodes[0] = numberOf(e.nodes[0]);
        if (e.type == kGmshLine3) {
            nodes[1] = numberOf(e.nodes[2]);
            nodes[2] = numberOf(e.nodes[1]);
            return 3;
        }
        nodes[1] = numberOf(e.nodes[1]);
        return 2;
    };
    for (const GroupValues& v : options.forces) {
        const Group* g = findGroup(groups, v.group);
        const auto elements = groupElements(v.group);
        if (g->dim == 0) {
            const std::set<int> nodes = groupNodes(v.group);
            const double share = 1.0 / static_cast<double>(nodes.size());
            for (int n : nodes) {
                if (v.a != 0.0) forces.push_back({n, 1, v.a * share});
                if (v.b != 0.0) forces.push_back({n, 2, v.b * share});
            }
            continue;
        }
        double length = 0.0;
        for (const GmshElement* e : elements) {
            std::array<int, 3> nodes{};
            const int count = edgeOf(*e, nodes);
            // A unit traction's nodal forces add up to the line's length.
            const auto unit = analysis::lineTractionForces(nodes, count, 1.0, 0.0);
            for (int i = 0; i < count; ++i)
                length += unit.fx[static_cast<std::size_t>(i)];
        }
        if (length <= 0.0) return refuse(message, "--force: \"" + v.group + "\" has no length");
        for (const GmshElement* e : elements) {
            std::array<int, 3> nodes{};
            const int count = edgeOf(*e, nodes);
            const auto part =
                analysis::lineTractionForces(nodes, count, v.a / length, v.b / length);
            for (const auto& f : analysis::nodalForcesOf(part))
                forces.push_back(f);
        }
    }
    for (const GroupValues& v : options.pressures)
        for (const GmshElement* e : groupElements(v.group)) {
            std::array<int, 3> nodes{};
            const int count = edgeOf(*e, nodes);
            const int a = nodes[0], b = nodes[static_cast<std::size_t>(count - 1)];
            const int element = analysis::findEdgeElement(a, b);
            analysis::EdgeForces edge;
            if (element == 0 ||
                analysis::edgePressureForces(element, a, b, v.a, edge) != analysis::EdgeStatus::OK)
                return refuse(message, "--pressure: the line from node " + num(a) + " to " +
                                           num(b) + " of \"" + v.group +
                                           "\" is not an edge of any element");
            for (const auto& f : analysis::nodalForcesOf(edge))
                forces.push_back(f);
        }
    if (!stray.empty())
        return refuse(message, "\"" + stray +
                                   "\" has nodes that belong to no element of the "
                                   "model");
    int rowsNeeded = 0;
    if (!analysis::addPointLoads(forces, rowsNeeded))
        return refuse(message, "the loads need " + num(rowsNeeded) +
                                   " rows; the load table holds " + num(model::MAXLOD));
    model::COMPUTE_EXTENT();

    report.nodes = nodeCount;
    report.elements = static_cast<int>(pending.size());
    report.restraints = DATA2.NCONT(model::TOTCON);
    report.loads = DATA2.NCONT(model::TOTLOD);
    return true;
}

} // namespace strakel::exchange
