/*
 * Turns a parsed study and its Gmsh mesh into a finite-element model with one load case per study
 * case. buildStudyModel runs a Builder, which first checks every group the study names through
 * Groups, then has buildMeshModel make the mesh model from the materials, thicknesses, rods and
 * rigid supports. Only after that does it add prescribed support values, elastic springs, and each
 * case's nodal loads, thermal strains and settlements. Curve loads and springs are integrated with
 * a four-point Gauss rule over linear or quadratic edges, times 2 pi r in axisymmetry. Any error
 * is thrown as a StudyFault and becomes the one message returned.
 */
#include "exchange/study_loads.h"

#include "analysis/big_cases.h"
#include "analysis/edge_loads.h"
#include "analysis/freedoms.h"
#include "model/store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <unordered_map>

namespace strakel::exchange {
namespace {

// Carries one finished error line; thrown by Groups::fail and Builder and caught only in
// buildStudyModel, so the first fault found ends the build.
struct StudyFault {
    std::string text;
};

// Any dimension past 2 reads as "volume".
const char* dimensionName(int dim) {
    return dim == 0 ? "point" : dim == 1 ? "curve" : dim == 2 ? "surface" : "volume";
}

// The mesh's groups by name: dimension and tag, a name being the file's or the group's number.
class Groups {
  public:
    // Named groups come from groupNames. A physical tag that some element uses but groupNames
    // lacks is filed under its number as text, tag 7 as "7", once per dimension however many
    // elements carry it. One name may hold groups of several dimensions.
    Groups(const Study& study, const GmshMesh& mesh) : study_(study), mesh_(mesh) {
        for (const auto& [key, name] : mesh.groupNames)
            byName_[name].push_back(key);
        for (const GmshElement& e : mesh.elements)
            for (int p : e.physical)
                if (!mesh.groupNames.count({e.dim, p})) {
                    auto& list = byName_[std::to_string(p)];
                    if (std::find(list.begin(), list.end(), std::pair{e.dim, p}) == list.end())
                        list.push_back({e.dim, p});
                }
    }

    // The message reads "file:line: what", with LINE the study line that named the group.
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw StudyFault{study_.file + ":" + std::to_string(line) + ": " + what};
    }

    // The elements of group NAME, which must have one of the dimensions in DIMS and elements.
    std::vector<const GmshElement*> elements(const std::string& name,
                                             std::initializer_list<int> dims, int line,
                                             const std::string& where) const {
        const auto found = byName_.find(name);
        if (found == byName_.end())
            fail(line, where + ": the mesh has no physical group \"" + name + "\"");
        // Among the name's groups, the last one listed whose dimension is in DIMS wins; -1 marks
        // none found.
        std::pair<int, int> key{-1, -1};
        for (const auto& k : found->second)
            if (std::find(dims.begin(), dims.end(), k.first) != dims.end()) key = k;
        // The wrong-dimension message reports the dimension of the name's first listed group.
        if (key.first < 0) {
            std::string wanted;
            for (int d : dims)
                wanted += std::string(wanted.empty() ? "" : " or ") + dimensionName(d);
            fail(line, where + ": \"" + name + "\" is a " +
                           dimensionName(found->second.front().first) + " group; it wants a " +
                           wanted + " group");
        }
        // Every element of that dimension listing the tag among its physical groups, in mesh
        // order; the pointers point into the mesh.
        std::vector<const GmshElement*> list;
        for (const GmshElement& e : mesh_.elements)
            if (e.dim == key.first &&
                std::find(e.physical.begin(), e.physical.end(), key.second) != e.physical.end())
                list.push_back(&e);
        if (list.empty())
            fail(line, where + ": the " + std::string(dimensionName(key.first)) + " group \"" +
                           name + "\" holds no elements");
        return list;
    }
    // Lists from elements() are never empty, so front() is always valid for them.
    int dimension(const std::vector<const GmshElement*>& list) const { return list.front()->dim; }

  private:
    const Study& study_;
    const GmshMesh& mesh_;
    std::map<std::string, std::vector<std::pair<int, int>>> byName_;
};

// The nodes of a curve element as an edge: end, (middle,) end; model numbers from 0.
struct Line {
    // 2 for a straight edge, 3 with a middle node.
    int count = 0;
    // Model node indices, -1 for a tag the model lacks; the third slot goes unused when count is
    // 2.
    std::array<int, 3> nodes{};
};

// A side of a continuum element in its anticlockwise order: first corner, (middle,) second.
struct Side {
    // Index in the model of the continuum element that owns this side.
    int element = -1;
    Line line;
};

// Four Gauss points integrate a pressure varying linearly in x and y exactly over a quadratic
// edge, times 2 pi r in axisymmetry.
constexpr std::array<double, 4> kEdgePoints = {-0.8611363115940526, -0.3399810435848563,
                                               0.3399810435848563, 0.8611363115940526};
constexpr std::array<double, 4> kEdgeWeights = {0.3478548451374538, 0.6521451548625461,
                                                0.6521451548625461, 0.3478548451374538};

// Fills the shape functions N and their derivatives dn with respect to the edge coordinate s in
// [-1, 1], nodes ordered end, middle, end as in Line; at s = 0 the quadratic N is {0, 1, 0}. For
// two nodes the third entries are zero.
void edgeShape(int count, double s, std::array<double, 3>& n, std::array<double, 3>& dn) {
    if (count == 2) {
        n = {0.5 * (1.0 - s), 0.5 * (1.0 + s), 0.0};
        dn = {-0.5, 0.5, 0.0};
        return;
    }
    n = {0.5 * s * (s - 1.0), 1.0 - s * s, 0.5 * s * (s + 1.0)};
    dn = {s - 0.5, -2.0 * s, s + 0.5};
}

// Fills OUT from the study and mesh in one build() call; the node map, restraints and densities it
// records there are read by every later step.
class Builder {
  public:
    Builder(const Study& s, const GmshMesh& mesh, StudyModel& out)
        : study_(s), mesh_(mesh), groups_(s, mesh), out_(out) {}

    void build() {
        // Checking first means a misnamed or wrong-dimension group is reported with its study line
        // rather than as a mesh import error.
        checkGroups();
        ImportOptions options;
        options.problemType = study_.problemType;
        for (const StudyMaterial& m : study_.materials)
            for (const std::string& g : m.groups) {
                options.materials.push_back({g, m.E, m.nu});
                if (m.hasThickness) options.thickness.push_back({g, m.thickness, 0.0});
                if (m.rods) options.rods.push_back(g);
            }
        // Supports with a spring are not fixes; they become springs below.
        for (const StudySupport& sup : study_.supports)
            if (!sup.hasSpring) options.fixes.push_back({sup.group, sup.x, sup.y});
        ImportReport report;
        std::string message;
        if (!buildMeshModel(mesh_, options, out_.mesh, report, message))
            throw StudyFault{study_.file + ": " + message};
        out_.notes = report.notes;
        const auto& model = out_.mesh.model;
        // The mesh model's rows are its material groups; density_ is filled in the same row order
        // for bodyForceLoads. Only a plane problem needs a thickness.
        for (std::size_t r = 0; r < out_.mesh.rowNames.size(); ++r) {
            const StudyMaterial* m = materialOf(out_.mesh.rowNames[r]);
            if (!m)
                throw StudyFault{
                    study_.file + ": the surface group \"" + out_.mesh.rowNames[r] +
                    "\" has no material: name it in the groups of a [materials.NAME] table"};
            if (!m->hasThickness && study_.problemType != model::kAxisymmetric)
                groups_.fail(m->line, "[materials." + m->name + "] lacks \"thickness\"" +
                                          (m->rods ? " (the rods' area)" : ""));
            density_.push_back(m->density);
        }
        // Gmsh node tags to model indices from 0; tags the model lacks stay unmapped.
        for (std::size_t n = 0; n < out_.mesh.nodeTags.size(); ++n)
            nodeOf_[out_.mesh.nodeTags[n]] = static_cast<int>(n);
        // Each (node, direction) that buildMeshModel fixed; only these can be settled.
        for (const auto& v : model.restraints)
            restrained_.insert({v.node, v.direction});
        // Prescribed values common to every case.
        std::map<std::pair<int, int>, double> values;
        // A later support overwrites an earlier one's value at a shared node and direction, and
        // values are written only into existing restraints.
        for (const StudySupport& sup : study_.supports) {
            if (sup.hasSpring) {
                springs(sup);
                continue;
            }
            for (int n : nodesOf(sup.group, {0, 1}, sup.line, "[[supports]]")) {
                if (sup.x) values[{n, 0}] = sup.valueX;
                if (sup.y) values[{n, 1}] = sup.valueY;
            }
        }
        for (auto& v : out_.mesh.model.restraints)
            if (const auto it = values.find({v.node, v.direction}); it != values.end())
                v.value = it->second;
        for (const StudyCase& c : study_.cases)
            out_.cases.push_back(loadCase(c));
    }

  private:
    // The first material listing the group wins; null when none does.
    const StudyMaterial* materialOf(const std::string& group) const {
        for (const StudyMaterial& m : study_.materials)
            if (std::find(m.groups.begin(), m.groups.end(), group) != m.groups.end()) return &m;
        return nullptr;
    }

    // Material groups must be surfaces, or curves for rods; supports, forces and settlements
    // points or curves; pressures curves; temperatures surfaces. A temperature needs its
    // material's expansion, and gravity or rotation needs the density of every material, loaded or
    // not.
    void checkGroups() const {
        for (const StudyMaterial& m : study_.materials)
            for (const std::string& g : m.groups)
                if (m.rods)
                    (void)groups_.elements(g, {1}, m.line, "[materials." + m.name + "] (rods)");
                else
                    (void)groups_.elements(g, {2}, m.line, "[materials." + m.name + "]");
        for (const StudySupport& s : study_.supports)
            (void)groups_.elements(s.group, {0, 1}, s.line, "[[supports]]");
        for (const StudyCase& c : study_.cases) {
            const std::string where = "[cases." + c.name + "]";
            for (const StudyForce& f : c.forces)
                (void)groups_.elements(f.group, {0, 1}, f.line, where + " forces");
            for (const StudyPressure& p : c.pressures)
                (void)groups_.elements(p.group, {1}, p.line, where + " pressures");
            for (const StudySettlement& d : c.settlements)
                (void)groups_.elements(d.group, {0, 1}, d.line, where + " displacements");
            for (const auto& [group, value] : c.temperatures) {
                (void)groups_.elements(group, {2}, c.temperatureLine, where + " temperature");
                const StudyMaterial* m = materialOf(group);
                if (m && !m->hasExpansion)
                    groups_.fail(c.temperatureLine, where + ": the temperature of \"" + group +
                                                        "\" needs the expansion of [materials." +
                                                        m->name + "], which has none");
            }
            if (c.hasGravity || c.hasRotation)
                for (const StudyMaterial& m : study_.materials)
                    if (!m.hasDensity)
                        groups_.fail(c.hasGravity ? c.gravityLine : c.rotationLine,
                                     where + ": " + (c.hasGravity ? "gravity" : "rotation") +
                                         " needs the density of every material; [materials." +
                                         m.name + "] has none");
        }
    }

    // -1 when the model has no node with this tag.
    int node(long tag) const {
        const auto it = nodeOf_.find(tag);
        return it == nodeOf_.end() ? -1 : it->second;
    }

    // Gmsh lists a three-node line as end, end, middle; this reorders it to end, middle, end to
    // match edgeShape. Every other type is read as a two-node line.
    Line lineOf(const GmshElement& e) const {
        Line l;
        l.nodes[0] = node(e.nodes[0]);
        if (e.type == kGmshLine3) {
            l.count = 3;
            l.nodes[1] = node(e.nodes[2]);
            l.nodes[2] = node(e.nodes[1]);
        } else {
            l.count = 2;
            l.nodes[1] = node(e.nodes[1]);
        }
        return l;
    }

    // A sorted set, so a node shared by neighbouring elements counts once; fails on a node the
    // model lacks.
    std::set<int> nodesOf(const std::string& group, std::initializer_list<int> dims, int line,
                          const std::string& where) const {
        std::set<int> nodes;
        for (const GmshElement* e : groups_.elements(group, dims, line, where))
            for (long tag : e->nodes) {
                const int n = node(tag);
                if (n < 0)
                    groups_.fail(line, where + ": \"" + group + "\" has node " +
                                           std::to_string(tag) +
                                           ", which belongs to no element of the model");
                nodes.insert(n);
            }
        return nodes;
    }

    // Expects valid indices; a -1 left by lineOf would index out of the coordinate arrays.
    analysis::EdgePoints pointsOf(const Line& l) const {
        analysis::EdgePoints p;
        p.nodeCount = l.count;
        for (std::size_t k = 0; k < static_cast<std::size_t>(l.count); ++k) {
            p.x[k] = out_.mesh.model.x[static_cast<std::size_t>(l.nodes[k])];
            p.y[k] = out_.mesh.model.y[static_cast<std::size_t>(l.nodes[k])];
        }
        return p;
    }

    // An elastic support: per node on a point group; along a curve, the stiffness per unit
    // length integrated with the edge's shape functions (per unit area of the ring it sweeps in
    // axisymmetry), as a traction is.
    void springs(const StudySupport& sup) {
        auto& list = out_.mesh.model.springs;
        const auto elements = groups_.elements(sup.group, {0, 1}, sup.line, "[[supports]]");
        // A point group gives one spring per distinct node with weight 1 and no integration.
        if (groups_.dimension(elements) == 0) {
            for (int n : nodesOf(sup.group, {0}, sup.line, "[[supports]]")) {
                analysis::BigModel::Spring s;
                s.nodes[0] = n;
                s.weights[0] = 1.0;
                s.kx = sup.springX;
                s.ky = sup.springY;
                list.push_back(s);
            }
            return;
        }
        (void)nodesOf(sup.group, {1}, sup.line, "[[supports]]");
        const bool axisymmetric = study_.problemType == model::kAxisymmetric;
        for (const GmshElement* e : elements) {
            const Line l = lineOf(*e);
            const analysis::EdgePoints q = pointsOf(l);
            analysis::BigModel::Spring s;
            s.count = l.count;
            s.nodes = l.nodes;
            s.kx = sup.springX;
            s.ky = sup.springY;
            // weights is the count-by-count matrix, row by row, of the integral of N_i N_j along
            // the edge; hypot(dx, dy) is the length per unit s. For a straight two-node edge of
            // length L this gives L/3 on the diagonal and L/6 off it, summing to L.
            for (std::size_t g = 0; g < kEdgePoints.size(); ++g) {
                std::array<double, 3> n{}, dn{};
                edgeShape(l.count, kEdgePoints[g], n, dn);
                double x = 0.0, dx = 0.0, dy = 0.0;
                for (std::size_t k = 0; k < static_cast<std::size_t>(l.count); ++k) {
                    x += n[k] * q.x[k];
                    dx += dn[k] * q.x[k];
                    dy += dn[k] * q.y[k];
                }
                const double scale = kEdgeWeights[g] * std::hypot(dx, dy) *
                                     (axisymmetric ? 2.0 * std::numbers::pi * x : 1.0);
                for (std::size_t i = 0; i < static_cast<std::size_t>(l.count); ++i)
                    for (std::size_t j = 0; j < static_cast<std::size_t>(l.count); ++j)
                        s.weights[i * static_cast<std::size_t>(l.count) + j] += n[i] * n[j] * scale;
            }
            list.push_back(s);
        }
    }

    // Zeros are skipped so they create no entries; everything added at one (node, direction) is
    // summed.
    void addForce(std::map<std::pair<int, int>, double>& loads, int n, int d, double v) {
        if (v != 0.0) loads[{n, d}] += v;
    }

    void forces(const StudyCase& c, const StudyForce& f,
                std::map<std::pair<int, int>, double>& loads) {
        const std::string where = "[cases." + c.name + "] forces";
        const auto elements = groups_.elements(f.group, {0, 1}, f.line, where);
        const std::set<int> nodes = nodesOf(f.group, {0, 1}, f.line, where);
        const bool axisymmetric = study_.problemType == model::kAxisymmetric;
        // A point group shares the total force equally among its distinct nodes: fx = 10 on 4
        // nodes puts 2.5 on each.
        if (groups_.dimension(elements) == 0) {
            const double share = 1.0 / static_cast<double>(nodes.size());
            for (int n : nodes) {
                addForce(loads, n, 0, f.fx * share);
                addForce(loads, n, 1, f.fy * share);
            }
            return;
        }
        // A unit traction's nodal forces add up to the curve's length, or in axisymmetry to the
        // area of the surface it sweeps about the axis.
        double measure = 0.0;
        for (const GmshElement* e : elements) {
            const auto unit = analysis::edgeTraction(pointsOf(lineOf(*e)), 1.0, 0.0, axisymmetric);
            for (double v : unit.fx)
                measure += v;
        }
        // Fails when the measure is zero, negative or NaN.
        if (!(measure > 0.0))
            groups_.fail(f.line, where + ": \"" + f.group + "\" has no " +
                                     (axisymmetric ? "area about the axis" : "length"));
        // The traction is the total over the measure, so the nodal forces add up to the given
        // force: fx = 100 on a curve of length 2 is applied as 50 per unit length.
        for (const GmshElement* e : elements) {
            const Line l = lineOf(*e);
            const auto t =
                analysis::edgeTraction(pointsOf(l), f.fx / measure, f.fy / measure, axisymmetric);
            for (std::size_t k = 0; k < static_cast<std::size_t>(l.count); ++k) {
                addForce(loads, l.nodes[k], 0, t.fx[k]);
                addForce(loads, l.nodes[k], 1, t.fy[k]);
            }
        }
    }

    // The sides of the continuum elements by their corners, built at the first pressure.
    const std::map<std::pair<int, int>, Side>& sides() {
        // Built at the first call and reused after; in a model without continuum sides it stays
        // empty.
        if (!sides_.empty()) return sides_;
        const auto& m = out_.mesh.model;
        for (int e = 0; e < m.elements(); ++e) {
            const auto ue = static_cast<std::size_t>(e);
            const int type = m.elementType[ue];
            // Quadratic elements list corner, middle, corner, middle around the element, so corner
            // k is at 2k and the middle of side k at 2k + 1. Rods have no sides, and every type
            // other than the triangles and rods is taken as four-cornered.
            const bool quadratic = type == model::kTri6Type || type == model::kQuad8Type;
            const int corners = type == model::kTri3Type || type == model::kTri6Type ? 3
                                : type == model::kRodType                            ? 0
                                                                                     : 4;
            const int* nodes =
                &m.elementNodes.nodes[static_cast<std::size_t>(m.elementNodes.offsets[ue])];
            for (int k = 0; k < corners; ++k) {
                Side s;
                s.element = e;
                const int next = (k + 1) % corners;
                s.line.nodes[0] = nodes[quadratic ? 2 * k : k];
                if (quadratic) {
                    s.line.count = 3;
                    s.line.nodes[1] = nodes[2 * k + 1];
                    s.line.nodes[2] = nodes[2 * next];
                } else {
                    s.line.count = 2;
                    s.line.nodes[1] = nodes[next];
                }
                const int a = s.line.nodes[0],
                          b = s.line.nodes[static_cast<std::size_t>(s.line.count - 1)];
                // Keyed by the sorted end nodes so either direction of travel finds it; emplace
                // keeps the first element's side when two elements share one.
                sides_.emplace(std::pair{std::min(a, b), std::max(a, b)}, s);
            }
        }
        return sides_;
    }

    void pressure(const StudyCase& c, const StudyPressure& p,
                  std::map<std::pair<int, int>, double>& loads) {
        const std::string where = "[cases." + c.name + "] pressures";
        const auto& m = out_.mesh.model;
        const bool axisymmetric = study_.problemType == model::kAxisymmetric;
        for (const GmshElement* e : groups_.elements(p.group, {1}, p.line, where)) {
            const Line l = lineOf(*e);
            // The curve element is matched by its end nodes only; an unmapped end or ends that
            // bound no side is an error, whose message gives both ends' Gmsh tags.
            const int a = l.nodes[0], b = l.nodes[static_cast<std::size_t>(l.count - 1)];
            const auto found = sides().find({std::min(a, b), std::max(a, b)});
            if (a < 0 || b < 0 || found == sides().end())
                groups_.fail(p.line, where + ": the line from node " + std::to_string(e->nodes[0]) +
                                         " to node " + std::to_string(e->nodes[1]) + " of \"" +
                                         p.group + "\" is not an edge of any element");
            // Travelling along a side in its element's anticlockwise order, the body lies on the
            // left; the pressure pushes along the left normal.
            const Line& side = found->second.line;
            // The side's own order is used, not the curve's, so the push direction does not depend
            // on how the curve was drawn. Thickness is the owning element's first property;
            // axisymmetry uses 2 pi r instead.
            const double thickness =
                axisymmetric
                    ? 1.0
                    : m.properties[static_cast<std::size_t>(
                          m.elementProperty[static_cast<std::size_t>(found->second.element)])][0];
            const analysis::EdgePoints q = pointsOf(side);
            std::array<double, 3> fx{}, fy{};
            for (std::size_t g = 0; g < kEdgePoints.size(); ++g) {
                std::array<double, 3> n{}, dn{};
                edgeShape(side.count, kEdgePoints[g], n, dn);
                double x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
                for (std::size_t k = 0; k < static_cast<std::size_t>(side.count); ++k) {
                    x += n[k] * q.x[k];
                    y += n[k] * q.y[k];
                    dx += dn[k] * q.x[k];
                    dy += dn[k] * q.y[k];
                }
                const double value = p.value + p.gradientX * x + p.gradientY * y;
                const double scale = kEdgeWeights[g] * value *
                                     (axisymmetric ? 2.0 * std::numbers::pi * x : thickness);
                for (std::size_t k = 0; k < static_cast<std::size_t>(side.count); ++k) {
                    // (-dy, dx) is the tangent turned left, already scaled by length per unit s. A
                    // two-node side from (0,0) to (2,0) with p = 1 and thickness 1 has dx = 1, dy
                    // = 0 and puts 1.0 in y on each node, p times the length in all, toward +y
                    // where the body lies.
                    fx[k] += n[k] * -dy * scale;
                    fy[k] += n[k] * dx * scale;
                }
            }
            for (std::size_t k = 0; k < static_cast<std::size_t>(side.count); ++k) {
                addForce(loads, side.nodes[k], 0, fx[k]);
                addForce(loads, side.nodes[k], 1, fy[k]);
            }
        }
    }

    analysis::BigLoadCase loadCase(const StudyCase& c) {
        // Keyed by (node, direction), so result.loads comes out sorted by node, then direction.
        std::map<std::pair<int, int>, double> loads;
        for (const StudyForce& f : c.forces)
            forces(c, f, loads);
        for (const StudyPressure& p : c.pressures)
            pressure(c, p, loads);
        if (c.hasGravity || c.hasRotation) {
            analysis::BodyForce body;
            body.accelerationX = c.gravityX;
            body.accelerationY = c.gravityY;
            body.speed = c.speed;
            body.centreX = c.centreX;
            body.centreY = c.centreY;
            for (const auto& v : analysis::bodyForceLoads(out_.mesh.model, density_, body))
                loads[{v.node, v.direction}] += v.value;
        }
        analysis::BigLoadCase result;
        // One strain per row, 0 for rows the case gives no temperature: expansion 1.2e-5 at 70
        // with reference 20 gives 6e-4.
        if (!c.temperatures.empty()) {
            const auto& names = out_.mesh.rowNames;
            result.thermalStrain.assign(names.size(), 0.0);
            for (const auto& [group, value] : c.temperatures)
                for (std::size_t r = 0; r < names.size(); ++r)
                    if (names[r] == group)
                        result.thermalStrain[r] =
                            materialOf(group)->expansion * (value - c.referenceTemperature);
            for (const auto& v : analysis::thermalLoads(out_.mesh.model, result.thermalStrain))
                loads[{v.node, v.direction}] += v.value;
        }
        for (const auto& [at, value] : loads)
            result.loads.push_back({at.first, at.second, value});
        std::map<std::pair<int, int>, double> settled;
        // Both directions of every node are visited. Where unrestrained, a nonzero value is an
        // error and zero is skipped; where restrained, the value, zero included, is recorded, a
        // later settlement overriding an earlier one.
        for (const StudySettlement& d : c.settlements) {
            const std::string where = "[cases." + c.name + "] displacements";
            for (int n : nodesOf(d.group, {0, 1}, d.line, where))
                for (int dir = 0; dir < 2; ++dir) {
                    const double v = dir == 0 ? d.valueX : d.valueY;
                    if (!restrained_.count({n, dir})) {
                        if (v != 0.0)
                            groups_.fail(d.line,
                                         where + ": \"" + d.group + "\" is not held in " +
                                             (dir == 0 ? "x" : "y") +
                                             " by any support, so it cannot be moved there");
                        continue;
                    }
                    settled[{n, dir}] = v;
                }
        }
        for (const auto& [at, value] : settled)
            result.settlements.push_back({at.first, at.second, value});
        return result;
    }

    const Study& study_;
    const GmshMesh& mesh_;
    Groups groups_;
    StudyModel& out_;
    // Per mesh row in rowNames order; nodeOf_, restrained_ and sides_ below are lookups filled
    // during the build.
    std::vector<double> density_;
    std::unordered_map<long, int> nodeOf_;
    std::set<std::pair<int, int>> restrained_;
    std::map<std::pair<int, int>, Side> sides_;
};

} // namespace

bool buildStudyModel(const Study& study, const GmshMesh& mesh, StudyModel& result,
                     std::string& message) {
    // RESULT is reset first; after a fault it may hold a partly built model, and true comes back
    // only when every case was built.
    result = StudyModel{};
    try {
        Builder(study, mesh, result).build();
    } catch (const StudyFault& f) {
        message = f.text;
        return false;
    }
    return true;
}

} // namespace strakel::exchange
