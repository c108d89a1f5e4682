/*
 * Turns a parsed Gmsh mesh into this program's plane model and, through importMesh, into the
 * global store. buildMeshModel does the work in stages: it checks each group the options name,
 * refuses element types it cannot convert, and makes pending elements with one material and
 * property row per surface group or rod group. It then maps node tags to table positions, numbers
 * the used nodes densely and, for the classic tables, renumbers them for a small profile if that
 * does not widen the spread. Last, it derives restraints and nodal loads from the fix, force and
 * pressure options. importMesh touches the store only after buildMeshModel succeeds.
 * parseGroupValues and problemTypeNamed read option text.
 */
#include "exchange/mesh_import.h"

#include "analysis/driver.h"
#include "analysis/edge_loads.h"
#include "analysis/material_rules.h"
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
    // order[k] is the index in Gmsh's node list of the k-th node in this program's order.
    std::vector<int> order;
};

// Only Gmsh's 3- and 6-node triangles, 4- and 8-node quadrilaterals and 2-node lines convert; for
// any other type it returns false and leaves C as it was, so 3-node lines serve only as restraint
// and load curves.
bool conversionOf(int gmshType, Conversion& c) {
    switch (gmshType) {
    case kGmshTri3:
        c = {model::kTri3Type, {0, 1, 2}};
        return true;
    case kGmshQuad4:
        c = {model::kQuad4Type, {0, 1, 2, 3}};
        return true;
    // Gmsh lists the corners first and the mid-side nodes after them.
    case kGmshTri6:
        // Traced for a 6-node triangle: Gmsh's corners 0, 1, 2 and mid-sides 3 (0-1), 4 (1-2), 5
        // (2-0) become corner, mid-side, corner, and so on around the element, so corners sit at
        // even positions.
        c = {model::kTri6Type, {0, 3, 1, 4, 2, 5}};
        return true;
    case kGmshQuad8:
        c = {model::kQuad8Type, {0, 4, 1, 5, 2, 6, 3, 7}};
        return true;
    case kGmshLine2:
        c = {model::kRodType, {0, 1}};
        return true;
    default:
        return false;
    }
}

// A physical group as the import names it: its dimension, its tag within that dimension, and the
// name from the file or the fallback.
struct Group {
    int dim = 0, tag = 0;
    std::string name;
};

// The name of a physical group, or its number when the file gives none.
std::string groupName(const GmshMesh& mesh, int dim, int tag) {
    const auto it = mesh.groupNames.find({dim, tag});
    // A group tagged 7 with no name in the file is called "group 7".
    return it != mesh.groupNames.end() ? it->second : "group " + num(tag);
}

// Every group named in the file or used by an element.
std::vector<Group> groupsOf(const GmshMesh& mesh) {
    // A set of (dim, tag) lists each group once, sorted by dimension and then tag, so points come
    // before curves and curves before surfaces.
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

// The group of that name, one of dimension DIM when there is one.
const Group* findGroup(const std::vector<Group>& groups, const std::string& name, int dim = -1) {
    const Group* found = nullptr;
    for (const Group& g : groups)
        if (g.name == name && (!found || g.dim == dim)) found = &g;
    return found;
}

bool inGroup(const GmshElement& e, const Group& g) {
    // Physical tags are numbered per dimension, so the element's dimension must match as well as
    // the tag.
    return e.dim == g.dim &&
           std::find(e.physical.begin(), e.physical.end(), g.tag) != e.physical.end();
}

// The mesh's nodes in flat arrays, in the order of their tags, found by tag through a direct
// table when the tags are dense (as Gmsh writes them) and by a search otherwise.
class NodeTable {
  public:
    // mesh.nodes is a std::map, so the tags come out in ascending order, which the binary search
    // in find relies on.
    explicit NodeTable(const GmshMesh& mesh) {
        tags_.reserve(mesh.nodes.size());
        xyz_.reserve(mesh.nodes.size());
        for (const auto& [tag, xyz] : mesh.nodes) {
            tags_.push_back(tag);
            xyz_.push_back(xyz);
        }
        // The direct table is built only when the smallest tag is not negative and the largest is
        // below twice the node count plus 1024. With 1000 nodes, tags up to 3023 qualify and give
        // a table of at most 3024 entries. A largest tag of 5000 falls back to the search.
        if (!tags_.empty() && tags_.front() >= 0 &&
            tags_.back() < 2 * static_cast<long>(tags_.size()) + 1024) {
            // Slots for tags the mesh does not define stay -1, so find reports them as undefined.
            direct_.assign(static_cast<std::size_t>(tags_.back()) + 1, -1);
            for (std::size_t k = 0; k < tags_.size(); ++k)
                direct_[static_cast<std::size_t>(tags_[k])] = static_cast<long>(k);
        }
    }
    // The position of node TAG, or -1 when the mesh does not define it.
    long find(long tag) const {
        // An empty direct table means the tags were too sparse, or there are no nodes; the search
        // then handles every lookup.
        if (!direct_.empty())
            return tag >= 0 && tag < static_cast<long>(direct_.size())
                       ? direct_[static_cast<std::size_t>(tag)]
                       : -1;
        const auto it = std::lower_bound(tags_.begin(), tags_.end(), tag);
        return it != tags_.end() && *it == tag ? static_cast<long>(it - tags_.begin()) : -1;
    }
    std::size_t size() const { return tags_.size(); }
    long tag(std::size_t position) const { return tags_[position]; }
    const std::array<double, 3>& xyz(std::size_t position) const { return xyz_[position]; }
    // An overload for the long positions that PendingElement holds once tags have been replaced.
    const std::array<double, 3>& xyz(long position) const {
        return xyz_[static_cast<std::size_t>(position)];
    }

  private:
    std::vector<long> tags_;
    std::vector<std::array<double, 3>> xyz_;
    std::vector<long> direct_;
};

// An element of the model before numbering: type, material row, its nodes in order (Gmsh's
// tags, then positions in the node table once every tag is found).
struct PendingElement {
    int type = 0;
    int row = 0; // material and property row
    // Gmsh tags until buildMeshModel resolves them, table positions afterwards; continuum elements
    // list corners and mid-sides alternating, in the order Conversion gives.
    std::vector<long> nodes;
    long tag = 0; // Gmsh's element tag
};

// Twice the signed area of the corners (every other node of a quadratic element), from the
// corners' places relative to the first, so that where the element stands changes nothing.
double signedArea(const NodeTable& table, const PendingElement& e) {
    // Only x and y enter, so the sign says whether the corners run anticlockwise in the xy plane.
    const bool quadratic = e.type == model::kTri6Type || e.type == model::kQuad8Type;
    const std::size_t step = quadratic ? 2 : 1;
    const auto& origin = table.xyz(e.nodes[0]);
    double twice = 0.0;
    // Sums the cross products of (corner k − first corner) with (corner k+1 − first corner), a fan
    // of triangles from the first corner. For a 3-node triangle at (0,0), (1,0), (0,1), only k = 1
    // runs and gives 1·1 − 0·0 = 1, which is positive, so it is anticlockwise. For a 6-node
    // triangle only k = 2 runs, using nodes 2 and 4.
    for (std::size_t k = step; k + step < e.nodes.size(); k += step) {
        const auto& a = table.xyz(e.nodes[k]);
        const auto& b = table.xyz(e.nodes[k + step]);
        twice += (a[0] - origin[0]) * (b[1] - origin[1]) - (b[0] - origin[0]) * (a[1] - origin[1]);
    }
    return twice;
}

// Reverses the direction of travel around the element, keeping its first corner.
void turn(PendingElement& e) {
    // A 6-node triangle [c0, m01, c1, m12, c2, m20] becomes [c0, m20, c2, m12, c1, m01], so every
    // mid-side still lies between its two corners.
    std::reverse(e.nodes.begin() + 1, e.nodes.end());
}

// Lets each check end in a single return refuse(...).
bool refuse(std::string& message, const std::string& why) {
    message = why;
    return false;
}

// The rows of table VALUES that apply to a group: the general ones first, then its own.
void valuesFor(const std::vector<GroupValues>& values, const std::string& group, bool& set,
               double& a, double& b) {
    // The first pass applies entries with no group and the second the entries for this group, so a
    // group's own values override the general ones whatever the order of the options. Within a
    // pass, a later entry overrides an earlier one. With "200e9,0.3" and "web=70e9,0.33", row
    // "web" gets 70e9 and the other rows get 200e9. SET is only ever set true, so the caller must
    // start it false.
    for (int pass = 0; pass < 2; ++pass)
        for (const GroupValues& v : values)
            if ((pass == 0 && v.group.empty()) || (pass == 1 && v.group == group)) {
                set = true;
                a = v.a;
                b = v.b;
            }
}

const char* dimensionName(int dim) {
    switch (dim) {
    case 0:
        return "point";
    case 1:
        return "curve";
    case 2:
        return "surface";
    default:
        // Any dimension other than 0, 1 and 2 is reported as a volume.
        return "volume";
    }
}

// A material and property row's values as the options give them.
struct RowValues {
    bool hasMaterial = false, hasThickness = false;
    // t is a surface row's thickness; for a rod row it is checked by rodAreaFault rather than
    // thicknessFault.
    double E = 0.0, nu = 0.0, t = 0.0;
};

// A plane model lies in a plane z = constant: a mesh whose nodes leave the first node's plane
// by more than a billionth of its size would be analysed as its projection.
// USED marks the positions in TABLE that the model's elements use.
bool inOnePlane(const NodeTable& table, const std::vector<int>& used, std::string& message) {
    // USED is the dense vector before numbering, where any nonzero entry marks a node of an
    // imported element.
    const auto first = static_cast<std::size_t>(
        std::find_if(used.begin(), used.end(), [](int u) { return u != 0; }) - used.begin());
    if (first == used.size()) return true;
    // The size is the largest extent of the used nodes' bounding box over all three axes. A plate
    // 2 units wide tolerates z differences up to 2e-9. If all used nodes coincide, the size is 0
    // and any difference in z fails.
    std::array<double, 3> low = table.xyz(first), high = low;
    for (std::size_t n = first; n < used.size(); ++n)
        if (used[n])
            for (std::size_t k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], table.xyz(n)[k]);
                high[k] = std::max(high[k], table.xyz(n)[k]);
            }
    const double size = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    const double z0 = table.xyz(first)[2];
    for (std::size_t n = first; n < used.size(); ++n) {
        if (!used[n]) continue;
        const double z = table.xyz(n)[2];
        // The isfinite test is needed because a NaN z makes the comparison false and would
        // otherwise pass.
        if (!std::isfinite(z) || std::abs(z - z0) > 1e-9 * size) {
            std::ostringstream text;
            text << "the mesh does not lie in the xy plane: node " << table.tag(n)
                 << " has z = " << z << " where node " << table.tag(first) << " has z = " << z0
                 << "; this program analyses plane models drawn in the xy plane";
            return refuse(message, text.str());
        }
    }
    return true;
}

// A side of an imported continuum element, in the element's anticlockwise order.
struct ElementSide {
    int row = 0;   // the element's material and property row
    // With 3 nodes the mid-side is at index 1 and the far corner at index 2; with 2 nodes the far
    // corner is at index 1.
    int count = 0; // 2 or 3 nodes
    // Model node numbers from 1 after any renumbering, not table positions.
    std::array<int, 3> nodes{};
};
using EdgeMap = std::map<std::pair<int, int>, ElementSide>; // (lower, higher corner) -> side

// The sides of the continuum elements by their corners, of those WANTED; the first element with
// a side keeps it.
EdgeMap edgesOf(const std::vector<PendingElement>& pending,
                const std::vector<std::vector<int>>& connectivity,
                const std::set<std::pair<int, int>>& wanted) {
    EdgeMap edges;
    for (std::size_t e = 0; e < pending.size(); ++e) {
        const int type = pending[e].type;
        if (type == model::kRodType) continue;
        const std::vector<int>& n = connectivity[e];
        const bool quadratic = type == model::kTri6Type || type == model::kQuad8Type;
        const std::size_t step = quadratic ? 2 : 1;
        // For a 6-node triangle with connectivity [1, 7, 2, 8, 3, 9], the sides are 1-7-2, 2-8-3
        // and 3-9-1, the last wrapping round through the modulo.
        for (std::size_t k = 0; k < n.size(); k += step) {
            ElementSide side;
            side.row = pending[e].row;
            side.count = quadratic ? 3 : 2;
            side.nodes[0] = n[k];
            if (quadratic) side.nodes[1] = n[k + 1];
            side.nodes[static_cast<std::size_t>(side.count - 1)] = n[(k + step) % n.size()];
            const int a = side.nodes[0], b = side.nodes[static_cast<std::size_t>(side.count - 1)];
            // Keyed by the end corners in ascending order, so a line finds its side whichever way
            // it runs.
            const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
            // Only the sides a pressure asks for are stored. For an interior side shared by two
            // elements, try_emplace keeps the earlier element's side.
            if (wanted.count(key)) edges.try_emplace(key, side);
        }
    }
    return edges;
}

// The note on a pressure whose part on restrained freedoms is left to the supports.
std::string supportedNote(const std::string& group, const std::set<std::pair<int, int>>& at) {
    constexpr std::size_t kNamed = 6;
    std::string named;
    std::size_t k = 0;
    for (const auto& [node, direction] : at) {
        // Names at most six freedoms: the seventh entry triggers ", ..." and stops the list, while
        // the count in the text still covers them all. Direction 1 is shown as X and any other as
        // Y.
        if (k++ == kNamed) {
            named += ", ...";
            break;
        }
        named += (named.empty() ? "" : ", ") + num(node) + (direction == 1 ? " in X" : " in Y");
    }
    return "pressure on \"" + group + "\": no load is set where a node is restrained (" +
           num(static_cast<long>(at.size())) + " freedoms: " + named +
           "); that part is carried by the support";
}

} // namespace

int problemTypeNamed(const std::string& name) {
    if (name == "stress") return model::kPlaneStress;
    if (name == "strain") return model::kPlaneStrain;
    if (name == "axisymmetric") return model::kAxisymmetric;
    // 0 means the name is none of the three.
    return 0;
}

// Accepts "group=a" or "group=a,b", or the same without the group to apply to every row. Splitting
// at the last '=' lets a group name contain '='. "web=70e9,0.33" with COUNT 2 gives group "web", a
// = 70e9, b = 0.33. "=5" fails for its empty name, and "web=1,2,3" fails on the leftover "3".
bool parseGroupValues(const std::string& text, int count, GroupValues& values) {
    values = GroupValues{};
    std::string numbers = text;
    if (const auto eq = text.rfind('='); eq != std::string::npos) {
        values.group = text.substr(0, eq);
        numbers = text.substr(eq + 1);
        if (values.group.empty()) return false;
    }
    // Commas become spaces so "1,2" and "1 2" read alike.
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream s(numbers);
    if (!(s >> values.a)) return false;
    if (count == 2 && !(s >> values.b)) return false;
    std::string rest;
    // Fails on any leftover token or on a non-finite value; with COUNT 1, b keeps the value
    // GroupValues{} gave it.
    return !(s >> rest) && std::isfinite(values.a) && std::isfinite(values.b);
}

bool buildMeshModel(const GmshMesh& mesh, const ImportOptions& options, MeshModel& result,
                    ImportReport& report, std::string& message, bool classicTables) {
    // Both outputs are reset first, so earlier contents never mix with this import.
    report = ImportReport{};
    result = MeshModel{};
    const std::vector<Group> groups = groupsOf(mesh);
    // Groups of dimension 2 go to surfaceGroups and 1 to curveGroups; any other dimension goes to
    // pointGroups.
    for (const Group& g : groups)
        (g.dim == 2   ? report.surfaceGroups
         : g.dim == 1 ? report.curveGroups
                      : report.pointGroups)
            .push_back(g.name);
    const bool axisymmetric = options.problemType == model::kAxisymmetric;
    auto isRodGroup = [&](const std::string& name) {
        return std::find(options.rods.begin(), options.rods.end(), name) != options.rods.end();
    };

    // Every group an option names must be in the file with the option's dimension and hold
    // elements of it.
    enum class Kind { Surface, Curve, CurveOrPoint };
    // A surface option prefers a dimension-2 group and the others a dimension-1 group of the name;
    // a name used only at other dimensions still resolves, and then fails the dimension test with
    // a message naming what it is.
    auto need = [&](const std::string& name, Kind kind, const char* option) {
        const int preferred = kind == Kind::Surface ? 2 : 1;
        const Group* g = findGroup(groups, name, preferred);
        if (!g)
            return refuse(message, std::string(option) + ": the mesh has no physical group \"" +
                                       name + "\"");
        const bool fits = kind == Kind::Surface ? g->dim == 2
                          : kind == Kind::Curve ? g->dim == 1
                                                : g->dim == 0 || g->dim == 1;
        if (!fits)
            return refuse(message, std::string(option) + ": \"" + name + "\" is a " +
                                       dimensionName(g->dim) + " group; " +
                                       (kind == Kind::Surface ? "it wants a surface group"
                                        : kind == Kind::Curve ? "it wants a curve group"
                                                              : "it wants a curve or point group"));
        if (std::none_of(mesh.elements.begin(), mesh.elements.end(),
                         [&](const GmshElement& e) { return inGroup(e, *g); }))
            return refuse(message, std::string(option) + ": the " + dimensionName(g->dim) +
                                       " group \"" + name +
                                       "\" holds no elements (Gmsh's format 2.2 with "
                                       "Mesh.SaveAll = 1 keeps no groups; write format 4.1)");
        return true;
    };
    // A group listed in --rods becomes a rod row, so its material or thickness must name a curve
    // group.
    auto rowKind = [&](const std::string& name) {
        return isRodGroup(name) ? Kind::Curve : Kind::Surface;
    };
    // Entries with an empty group apply to every row and name no group to check.
    for (const GroupValues& v : options.materials)
        if (!v.group.empty() && !need(v.group, rowKind(v.group), "--material")) return false;
    for (const GroupValues& v : options.thickness)
        if (!v.group.empty() && !need(v.group, rowKind(v.group), "--thickness")) return false;
    for (const GroupFix& f : options.fixes)
        if (!need(f.group, Kind::CurveOrPoint, "--fix")) return false;
    for (const GroupValues& v : options.forces)
        if (!need(v.group, Kind::CurveOrPoint, "--force")) return false;
    for (const GroupValues& v : options.pressures)
        if (!need(v.group, Kind::Curve, "--pressure")) return false;
    for (const std::string& r : options.rods)
        if (!need(r, Kind::Curve, "--rods")) return false;

    // The elements: surfaces always, lines of the rod groups when asked.
    long volumes = 0;
    // All elements are checked before any conversion. Volumes are only counted here, so the
    // refusal after the loop can state how many there are.
    for (const GmshElement& e : mesh.elements) {
        if (e.dim == 3) ++volumes;
        if (e.type == kGmshQuad9)
            return refuse(message, "the mesh has 9-node quadrilaterals, which this program does "
                                   "not have; set Mesh.SecondOrderIncomplete = 1 in Gmsh to "
                                   "mesh with 8-node quadrilaterals");
        // Lines bear restraints, loads and rods, which know straight and 3-node lines only.
        if (e.dim == 1 && e.type != kGmshLine2 && e.type != kGmshLine3)
            return refuse(message, "the mesh has lines of Gmsh type " + num(e.type) +
                                       "; this program takes 2- and 3-node lines");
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
    // Surface groups in group order (ascending tag); surfaces[s] becomes row s + 1.
    for (const Group& g : groups)
        if (g.dim == 2) surfaces.push_back(g);
    std::vector<std::string> rowNames;
    for (const Group& g : surfaces)
        rowNames.push_back(g.name);
    std::vector<PendingElement> pending;
    pending.reserve(mesh.elements.size());
    bool ungrouped = false;
    for (const GmshElement& e : mesh.elements) {
        if (e.dim != 2) continue;
        PendingElement p;
        Conversion c;
        // The result is not tested because the loop above refused every surface type that has no
        // conversion.
        conversionOf(e.type, c);
        p.type = c.type;
        if (e.nodes.size() < c.order.size())
            return refuse(message,
                          "a surface element of Gmsh type " + num(e.type) + " has too few nodes");
        for (int k : c.order)
            p.nodes.push_back(e.nodes[static_cast<std::size_t>(k)]);
        p.row = 0;
        // An element in several surface groups takes the row of the first in group order: in
        // groups 3 and 5, it takes group 3's row.
        for (std::size_t s = 0; s < surfaces.size() && p.row == 0; ++s)
            if (inGroup(e, surfaces[s])) p.row = static_cast<int>(s) + 1;
        if (p.row == 0) ungrouped = true;
        p.tag = e.tag;
        pending.push_back(std::move(p));
    }
    // Surfaces outside every group share one row of their own.
    const int ungroupedRow = static_cast<int>(rowNames.size()) + 1;
    if (ungrouped) rowNames.push_back("mesh");
    for (PendingElement& p : pending)
        if (p.row == 0) p.row = ungroupedRow;
    // Rows at this index and beyond are rod rows, which the value checks treat differently.
    const std::size_t surfaceRows = rowNames.size();
    for (const std::string& r : options.rods) {
        // need() has already shown this is a curve group holding elements, so g is not null. Each
        // rod group gets its own row after the surface rows.
        const Group* g = findGroup(groups, r, 1);
        rowNames.push_back(r);
        const int row = static_cast<int>(rowNames.size());
        for (const GmshElement& e : mesh.elements) {
            if (!inGroup(e, *g)) continue;
            if (e.type != kGmshLine2)
                return refuse(message, "--rods: \"" + r +
                                           "\" has curved (3-node) lines; rods "
                                           "are straight 2-node lines");
            pending.push_back({model::kRodType, row, {e.nodes[0], e.nodes[1]}, e.tag});
        }
    }
    // Reached only when the mesh has no surface elements and no --rods are given, since need()
    // made each rod group hold lines.
    if (pending.empty()) return refuse(message, "the mesh has no surface elements");
    // classicTables holds the model to the fixed sizes of the store's tables; importMesh always
    // passes true.
    if (classicTables && static_cast<int>(rowNames.size()) > model::kMaxMaterials)
        return refuse(message, "the mesh has " + num(static_cast<long>(rowNames.size())) +
                                   " surface and rod groups; a model holds at most " +
                                   num(model::kMaxMaterials) + " materials");
    const NodeTable table(mesh);
    for (PendingElement& p : pending)
        for (long& n : p.nodes) {
            // Every element node tag becomes a table position here; a tag the file never defines
            // stops the import.
            const long position = table.find(n);
            if (position < 0)
                return refuse(message, "an element refers to node " + num(n) +
                                           ", which the mesh file does not define");
            n = position;
        }

    // Dense numbers in the order of the file's tags (by position in the table, from 1; 0 for
    // a node of no imported element); then numbers for a small profile.
    std::vector<int> dense(table.size(), 0);
    long usedNodes = 0;
    for (const PendingElement& p : pending)
        for (long n : p.nodes)
            if (!dense[static_cast<std::size_t>(n)]) {
                // -1 marks a used node and counts it once; real numbers come later, once every
                // check has passed.
                dense[static_cast<std::size_t>(n)] = -1;
                ++usedNodes;
            }
    if (classicTables && usedNodes > model::kMaxNodes)
        return refuse(message, "the mesh has " + num(usedNodes) + " nodes; a model holds at most " +
                                   num(model::kMaxNodes) +
                                   " (strakel-cli solve analyses meshes of any size)");
    if (classicTables && static_cast<long>(pending.size()) > model::kMaxElements)
        return refuse(message, "the mesh has " + num(static_cast<long>(pending.size())) +
                                   " elements; a model holds at most " + num(model::kMaxElements) +
                                   " (strakel-cli solve analyses meshes of any size)");
    // Nodes that no imported element uses, such as those of curves not taken as rods, are left out
    // of the plane test.
    if (!inOnePlane(table, dense, message)) return false;

    // The rows' values, judged by the rules the analysis applies.
    std::vector<RowValues> rows(rowNames.size());
    for (std::size_t r = 0; r < rowNames.size(); ++r) {
        RowValues& v = rows[r];
        // Poisson's ratio is checked only for surface rows, and a rod row's t only through
        // rodAreaFault.
        const bool rod = r >= surfaceRows;
        // Receives a thickness entry's second value, which no row uses.
        double unused = 0;
        valuesFor(options.materials, rowNames[r], v.hasMaterial, v.E, v.nu);
        valuesFor(options.thickness, rowNames[r], v.hasThickness, v.t, unused);
        std::string fault;
        if (v.hasMaterial) {
            fault = analysis::modulusFault(v.E);
            if (fault.empty() && !rod) fault = analysis::poissonFault(options.problemType, v.nu);
            if (!fault.empty())
                return refuse(message, "--material: \"" + rowNames[r] + "\": " + fault);
        }
        if (v.hasThickness) {
            fault = rod ? analysis::rodAreaFault(v.t, 0.0)
                        : analysis::thicknessFault(options.problemType, v.t);
            if (!fault.empty())
                return refuse(message, "--thickness: \"" + rowNames[r] + "\": " + fault);
        }
    }

    int next = 0;
    // Numbers follow table order, that is, ascending tag: if used tags are 4, 9 and 12, they
    // become 1, 2 and 3.
    for (int& number : dense)
        if (number) number = ++next;
    std::vector<std::vector<int>> connectivity;
    connectivity.reserve(pending.size());
    for (PendingElement& p : pending) {
        // Clockwise continuum elements are reversed so that all run anticlockwise; the pressure
        // direction below relies on this.
        if (p.type != model::kRodType && signedArea(table, p) < 0.0) {
            turn(p);
            ++report.turned;
        }
        std::vector<int> nodes;
        for (long n : p.nodes)
            nodes.push_back(dense[static_cast<std::size_t>(n)]);
        connectivity.push_back(std::move(nodes));
    }
    const int nodeCount = next;
    // The skyline wants a small profile; the sparse solver orders the nodes itself.
    std::vector<int> renumbered;
    bool better = false;
    // Only the classic tables renumber. The renumbering is kept when its largest spread is no
    // worse: 40 before and 12 after keeps it, while 40 against 45 keeps the file order.
    // bandwidthAfter reports whichever was kept.
    if (classicTables) {
        report.bandwidthBefore = largestSpread(connectivity);
        renumbered = profileNumbering(connectivity, nodeCount);
        std::vector<std::vector<int>> candidate = connectivity;
        for (auto& nodes : candidate)
            for (int& n : nodes)
                n = renumbered[static_cast<std::size_t>(n)];
        better = largestSpread(candidate) <= report.bandwidthBefore;
        if (better) connectivity = std::move(candidate);
        report.bandwidthAfter = largestSpread(connectivity);
    }
    // The model's number of the node at a position in the table, or of a node tag; 0 for a
    // node of no imported element.
    auto numberAt = [&](std::size_t position) {
        const int d = dense[position];
        return better && d ? renumbered[static_cast<std::size_t>(d)] : d;
    };
    // Returns 0 for a tag the file does not define as well as for a node of no imported element.
    auto numberOf = [&](long tag) {
        const long position = table.find(tag);
        return position < 0 ? 0 : numberAt(static_cast<std::size_t>(position));
    };
    // Indexed by model number from 1; entry 0 is unused.
    std::vector<std::array<double, 3>> xyz(static_cast<std::size_t>(nodeCount) + 1);
    for (std::size_t n = 0; n < dense.size(); ++n)
        if (dense[n]) xyz[static_cast<std::size_t>(numberAt(n))] = table.xyz(n);

    // Group nodes for restraints and loads must belong to the model's elements.
    auto groupElements = [&](const std::string& name) {
        // For a name used at both dimensions 0 and 1 this takes the curve, as need() did for that
        // option.
        const Group* g = findGroup(groups, name, 1);
        std::vector<const GmshElement*> list;
        for (const GmshElement& e : mesh.elements)
            if (inGroup(e, *g)) list.push_back(&e);
        return list;
    };
    // Every node of the group's elements must be a model node, such as a curve on a meshed
    // surface's boundary; otherwise the option is refused. A 3-node line's middle node is
    // included. The set gives each node once.
    auto groupNodes = [&](const std::string& name, const char* option, std::set<int>& nodes) {
        for (const GmshElement* e : groupElements(name))
            for (long n : e->nodes) {
                if (numberOf(n) == 0)
                    return refuse(message, std::string(option) + ": \"" + name + "\" has node " +
                                               num(n) +
                                               ", which belongs to no element of the "
                                               "model");
                nodes.insert(numberOf(n));
            }
        return true;
    };
    // Pairs of (model node, direction), with 1 for X and 2 for Y.
    std::vector<std::pair<int, int>> restraints;
    for (const GroupFix& f : options.fixes) {
        std::set<int> nodes;
        if (!groupNodes(f.group, "--fix", nodes)) return false;
        for (int n : nodes) {
            if (f.x) restraints.push_back({n, 1});
            if (f.y) restraints.push_back({n, 2});
        }
    }
    // Sorting and removing duplicates gives one row per freedom when fix groups share nodes.
    std::sort(restraints.begin(), restraints.end());
    restraints.erase(std::unique(restraints.begin(), restraints.end()), restraints.end());
    if (classicTables && static_cast<long>(restraints.size()) > model::kMaxRestraints)
        return refuse(message, "the restraints need " + num(static_cast<long>(restraints.size())) +
                                   " rows; the restraint table holds " +
                                   num(model::kMaxRestraints));

    // Loads, worked out on the mesh before the store is touched.
    std::vector<analysis::NodalForce> forces;
    auto pointsOf = [&](const std::array<int, 3>& nodes, int count) {
        analysis::EdgePoints p;
        p.nodeCount = count;
        for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
            p.x[k] = xyz[static_cast<std::size_t>(nodes[k])][0];
            p.y[k] = xyz[static_cast<std::size_t>(nodes[k])][1];
        }
        return p;
    };
    auto addForces = [&](analysis::EdgeForces f, const std::array<int, 3>& nodes,
                         std::vector<analysis::NodalForce>& to) {
        f.nodes = nodes;
        for (const auto& n : analysis::nodalForcesOf(f))
            to.push_back(n);
    };
    // Gmsh lists a line's ends first and its middle node last.
    auto lineOf = [&](const GmshElement& e, std::array<int, 3>& nodes) {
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
        std::set<int> nodes;
        if (!groupNodes(v.group, "--force", nodes)) return false;
        // A dimension-0 result means there is no curve of that name, so the group is a point
        // group.
        if (findGroup(groups, v.group, 1)->dim == 0) {
            // The total is split equally among the group's nodes: a force of (100, 0) on four
            // nodes puts 25 in X on each. Zero components add no entry.
            const double share = 1.0 / static_cast<double>(nodes.size());
            for (int n : nodes) {
                if (v.a != 0.0) forces.push_back({n, 1, v.a * share});
                if (v.b != 0.0) forces.push_back({n, 2, v.b * share});
            }
            continue;
        }
        // A unit traction's nodal forces add up to the curve's length, or in axisymmetry to
        // the area of the surface it sweeps about the axis.
        double measure = 0.0;
        for (const GmshElement* e : groupElements(v.group)) {
            std::array<int, 3> line{};
            const int count = lineOf(*e, line);
            const auto unit = analysis::edgeTraction(pointsOf(line, count), 1.0, 0.0, axisymmetric);
            for (int i = 0; i < count; ++i)
                measure += unit.fx[static_cast<std::size_t>(i)];
        }
        // Written as !(measure > 0) so that a NaN measure is refused too.
        if (!(measure > 0.0))
            return refuse(message, "--force: \"" + v.group + "\" has no " +
                                       (axisymmetric ? "area about the axis" : "length"));
        for (const GmshElement* e : groupElements(v.group)) {
            std::array<int, 3> line{};
            const int count = lineOf(*e, line);
            addForces(analysis::edgeTraction(pointsOf(line, count), v.a / measure, v.b / measure,
                                             axisymmetric),
                      line, forces);
        }
    }
    if (!options.pressures.empty()) {
        // First pass: collect each pressure line's end corners, so edgesOf stores only the sides
        // that will be asked for.
        std::set<std::pair<int, int>> wanted;
        for (const GroupValues& v : options.pressures)
            for (const GmshElement* e : groupElements(v.group)) {
                std::array<int, 3> line{};
                const int count = lineOf(*e, line);
                const int a = line[0], b = line[static_cast<std::size_t>(count - 1)];
                wanted.insert({std::min(a, b), std::max(a, b)});
            }
        const EdgeMap edges = edgesOf(pending, connectivity, wanted);
        // A freedom is either restrained or loaded: the part of a pressure on a restrained
        // freedom goes straight into its reaction, as in the window's pressure command.
        const std::set<std::pair<int, int>> fixed(restraints.begin(), restraints.end());
        for (const GroupValues& v : options.pressures) {
            std::set<int> nodes;
            // Used only to refuse lines whose nodes are outside the model; the set is not used
            // afterwards.
            if (!groupNodes(v.group, "--pressure", nodes)) return false;
            std::vector<analysis::NodalForce> onGroup;
            for (const GmshElement* e : groupElements(v.group)) {
                std::array<int, 3> line{};
                const int count = lineOf(*e, line);
                const int a = line[0], b = line[static_cast<std::size_t>(count - 1)];
                const auto side = edges.find({std::min(a, b), std::max(a, b)});
                // The message gives Gmsh tags; for a 3-node line, e->nodes[1] is its other end.
                if (a == 0 || b == 0 || side == edges.end())
                    return refuse(message, "--pressure: the line from node " + num(e->nodes[0]) +
                                               " to node " + num(e->nodes[1]) + " of \"" + v.group +
                                               "\" is not an edge of any element");
                const ElementSide& s = side->second;
                // Travelling along a side in the order of an anticlockwise element, the body
                // lies on the left.
                const double inward = s.nodes[0] == a ? 1.0 : -1.0;
                std::array<int, 3> nodes = s.nodes;
                if (inward < 0.0) std::swap(nodes[0], nodes[static_cast<std::size_t>(s.count - 1)]);
                // The thickness comes from the row of the element that owns the side.
                const double t = rows[static_cast<std::size_t>(s.row - 1)].t;
                addForces(
                    analysis::edgePressure(pointsOf(nodes, s.count), v.a, inward, t, axisymmetric),
                    nodes, onGroup);
            }
            std::set<std::pair<int, int>> supported;
            // Parts on restrained freedoms are dropped from the loads and only recorded for the
            // note.
            for (const analysis::NodalForce& f : onGroup)
                if (fixed.count({f.node, f.direction}))
                    supported.insert({f.node, f.direction});
                else
                    forces.push_back(f);
            if (!supported.empty()) report.notes.push_back(supportedNote(v.group, supported));
        }
    }
    // Counts distinct loaded freedoms, since several groups may load the same one.
    std::set<std::pair<int, int>> loaded;
    for (const analysis::NodalForce& f : forces)
        loaded.insert({f.node, f.direction});
    if (classicTables && static_cast<long>(loaded.size()) > model::kMaxLoads)
        return refuse(message, "the loads need " + num(static_cast<long>(loaded.size())) +
                                   " rows; the load table holds " + num(model::kMaxLoads) +
                                   " (strakel-cli solve takes loads on any number of nodes)");

    // The model, numbered from 0.
    analysis::BigModel& m = result.model;
    m.problemType = options.problemType;
    // The model numbers nodes from 0, so model number n is stored at index n − 1.
    m.x.resize(static_cast<std::size_t>(nodeCount));
    m.y.resize(static_cast<std::size_t>(nodeCount));
    result.z.resize(static_cast<std::size_t>(nodeCount));
    result.nodeTags.resize(static_cast<std::size_t>(nodeCount));
    for (std::size_t n = 0; n < dense.size(); ++n)
        if (dense[n]) result.nodeTags[static_cast<std::size_t>(numberAt(n) - 1)] = table.tag(n);
    for (int n = 1; n <= nodeCount; ++n) {
        const auto& c = xyz[static_cast<std::size_t>(n)];
        m.x[static_cast<std::size_t>(n - 1)] = c[0];
        m.y[static_cast<std::size_t>(n - 1)] = c[1];
        result.z[static_cast<std::size_t>(n - 1)] = c[2];
    }
    std::vector<int> zeroBased;
    // Elements keep the pending order: surfaces in file order, then each rod group's lines.
    for (std::size_t e = 0; e < pending.size(); ++e) {
        zeroBased.clear();
        for (int n : connectivity[e])
            zeroBased.push_back(n - 1);
        m.elementNodes.add(zeroBased.data(), static_cast<int>(zeroBased.size()));
        m.elementType.push_back(pending[e].type);
        result.elementTags.push_back(pending[e].tag);
        // Each group's row serves as both its material and its property, so both indices are the
        // same.
        m.elementMaterial.push_back(pending[e].row - 1);
        m.elementProperty.push_back(pending[e].row - 1);
    }
    for (std::size_t r = 0; r < rowNames.size(); ++r) {
        const std::string& name = rowNames[r];
        result.rowNames.push_back(name);
        m.materials.push_back({rows[r].E, rows[r].nu});
        m.properties.push_back({rows[r].t});
        result.materialSet.push_back(rows[r].hasMaterial);
        // In axisymmetry thickness is treated as set and no thickness note is added, so it never
        // counts as a value still missing.
        result.thicknessSet.push_back(rows[r].hasThickness || axisymmetric);
        if (!rows[r].hasMaterial)
            report.notes.push_back("material \"" + name + "\" has no values yet");
        if (!rows[r].hasThickness && !axisymmetric)
            report.notes.push_back("physical property \"" + name + "\" has no thickness yet");
        // Becomes true once any row lacks a material or, outside axisymmetry, a thickness.
        report.valuesLeft =
            report.valuesLeft || !rows[r].hasMaterial || (!rows[r].hasThickness && !axisymmetric);
    }
    for (const auto& [n, d] : restraints)
        m.restraints.push_back({n - 1, d - 1, 0.0});
    // One load a freedom, in node order, as the load table adds them up.
    std::map<std::pair<int, int>, double> summed;
    for (const analysis::NodalForce& f : forces)
        summed[{f.node - 1, f.direction - 1}] += f.value;
    for (const auto& [at, value] : summed)
        m.loads.push_back({at.first, at.second, value});
    // Keeps the unsummed forces, which importMesh hands to addPointLoads.
    result.forces = std::move(forces);

    // Only a note: the model is still built when it exceeds this limit.
    if (classicTables && nodeCount > analysis::kMaxAnalysisNodes)
        report.notes.push_back("the model has " + num(nodeCount) +
                               " nodes; Calculate and "
                               "strakel-cli analyse take at most " +
                               num(analysis::kMaxAnalysisNodes) +
                               ": strakel-cli solve analyses the mesh at any size");
    report.nodes = nodeCount;
    report.elements = static_cast<int>(pending.size());
    report.restraints = static_cast<int>(restraints.size());
    // Counts distinct loaded freedoms, so it matches the number of summed loads.
    report.loads = static_cast<int>(loaded.size());
    return true;
}

bool importMesh(const GmshMesh& mesh, const ImportOptions& options, ImportReport& report,
                std::string& message) {
    MeshModel built;
    // If buildMeshModel fails, the function returns before NEW_SYSTEM, so the store keeps its
    // earlier model.
    if (!buildMeshModel(mesh, options, built, report, message, true)) return false;
    const analysis::BigModel& m = built.model;

    // The store: problem, nodes, elements, rows, restraints, loads.
    model::NEW_SYSTEM();
    model::SET_INVALID();
    DATA1.IPROB_TYPE = options.problemType;
    // Called only after IPROB_TYPE has been assigned.
    model::deriveProblemFlags();
    // Two freedoms per node in two dimensions, which gives TOTDOF below as twice the node count.
    DATA2.NCONT(model::DOFNOD) = 2;
    DATA2.NCONT(model::NDIM) = 2;
    // The store numbers nodes from 1 and the model from 0; z is stored as well.
    for (int n = 1; n <= m.nodes(); ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        DATA1.COORD(n, 1) = m.x[i];
        DATA1.COORD(n, 2) = m.y[i];
        DATA1.COORD(n, 3) = built.z[i];
    }
    DATA2.NCONT(model::TOTNOD) = m.nodes();
    DATA2.NCONT(model::TOTDOF) = 2 * m.nodes();
    for (int e = 1; e <= m.elements(); ++e) {
        const auto i = static_cast<std::size_t>(e - 1);
        // Clears all 12 columns first, so columns past the element's last node hold 0. Column 1
        // holds the type, 2 the material, 3 the property, and the nodes start at column 4, so an
        // 8-node quadrilateral fills columns 4 to 11.
        for (int c = 1; c <= 12; ++c)
            DATA1.ELDAT(e, c) = 0;
        DATA1.ELDAT(e, 1) = m.elementType[i];
        DATA1.ELDAT(e, 2) = m.elementMaterial[i] + 1;
        DATA1.ELDAT(e, 3) = m.elementProperty[i] + 1;
        for (auto k = m.elementNodes.offsets[i]; k < m.elementNodes.offsets[i + 1]; ++k)
            DATA1.ELDAT(e, 4 + static_cast<int>(k - m.elementNodes.offsets[i])) =
                m.elementNodes.nodes[static_cast<std::size_t>(k)] + 1;
    }
    DATA2.NCONT(model::TOTELS) = m.elements();
    // Row r + 1 takes the group's name both as material name and as property name, and copies
    // columns 1 to 10 of each row.
    for (std::size_t r = 0; r < built.rowNames.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        DATA3.MAT_NAME(row) = built.rowNames[r];
        DATA3.PHY_NAME(row) = built.rowNames[r];
        for (int c = 1; c <= 10; ++c) {
            DATA1.MATE(row, c) = m.materials[r][static_cast<std::size_t>(c - 1)];
            DATA1.SIZE(row, c) = m.properties[r][static_cast<std::size_t>(c - 1)];
        }
    }
    DATA2.NCONT(model::TOTMAT) = static_cast<int>(built.rowNames.size());
    DATA2.NCONT(model::TOTSIZ) = static_cast<int>(built.rowNames.size());
    // Each restraint row stores the node and direction from 1, with 0 in the third column and in
    // CNVL.
    for (std::size_t i = 0; i < m.restraints.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        DATA1.NDCN(row, 1) = m.restraints[i].node + 1;
        DATA1.NDCN(row, 2) = m.restraints[i].direction + 1;
        DATA1.NDCN(row, 3) = 0;
        DATA1.CNVL(row) = 0.0;
    }
    DATA2.NCONT(model::TOTCON) = static_cast<int>(m.restraints.size());
    int rowsNeeded = 0;
    // The unsummed forces go to addPointLoads. report.loads is then read back from TOTLOD, so it
    // gives the load rows the store now holds, not the count buildMeshModel found.
    analysis::addPointLoads(built.forces, rowsNeeded);
    model::computeExtent();
    report.loads = DATA2.NCONT(model::TOTLOD);
    return true;
}

} // namespace strakel::exchange
