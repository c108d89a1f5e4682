// The model checks that run before assembly, so that no row of the model makes the analysis
// index past a table or divide by zero.
#include "analysis/driver.h"
#include "analysis/material_rules.h"
#include "analysis/output.h"
#include "analysis/plane_elements.h"
#include "common/format.h"
#include "model/store.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace strakel::analysis {
namespace {

// Only the first 20 faults get a listing line. The rest are counted and summed up at the end of
// checkClassicModel.
constexpr int kListedFaults = 20;

// Collects the faults: the first becomes the caller's message, the first few are listed.
struct Faults {
    std::string first;
    int count = 0;

    // The heading is written once, at the first fault. count keeps rising past the listed limit so
    // the final summary can say how many faults went unlisted.
    void add(const std::string& text) {
        if (count == 0) {
            first = text;
            writeLine("");
            writeLine(" Model refused; it was not assembled or solved:");
        }
        if (count < kListedFaults) writeLine(" " + text);
        ++count;
    }
};

std::string num(int v) {
    return std::to_string(v);
}

std::string real(double v) {
    // The surrounding blanks of the fixed-width field are stripped so the number reads inline
    // within a sentence.
    std::string s = fmt::G(v, 12, 5);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool inRange(int v, int count) {
    return v >= 1 && v <= count;
}

void checkElement(Faults& faults, int e, int TOTNOD, int TOTMAT, int TOTSIZ, int IPROB_TYPE) {
    const auto& D1 = model::DATA1;
    const int type = D1.ELDAT(e, 1);
    const std::string name = "Element " + num(e);
    // These types are refused before NODPEL is consulted, and none of their nodes, material or
    // property is checked.
    if (type == model::kBeam2Type || type == model::kBeam3Type || type == model::kGrillType) {
        faults.add(name + " is of type " + num(type) +
                   ", a beam or grillage member with 3 or 6 freedoms per node, which this "
                   "analysis of two freedoms per node cannot take.");
        return;
    }
    // A code outside 1..kMaxTypes never indexes NODPEL. A type with zero nodes per element is also
    // treated as unknown.
    const int nodes = type >= 1 && type <= model::kMaxTypes ? model::DATA2.NODPEL(type) : 0;
    if (nodes == 0) {
        faults.add(name + " has the unknown type code " + num(type) + ".");
        return;
    }
    // COORD is read only below when every node number is in range. One bad node skips both the
    // radius check and the length check.
    bool nodesOk = true;
    for (int p = 1; p <= nodes; ++p) {
        const int n = D1.ELDAT(e, 3 + p);
        if (!inRange(n, TOTNOD)) {
            faults.add(name + " refers to node " + num(n) + " at position " + num(p) +
                       "; the model has nodes 1 to " + num(TOTNOD) + ".");
            nodesOk = false;
        }
    }
    const int material = D1.ELDAT(e, 2);
    const int property = D1.ELDAT(e, 3);
    if (!inRange(material, TOTMAT))
        faults.add(name + " refers to material " + num(material) +
                   "; the model has materials 1 to " + num(TOTMAT) + ".");
    if (!inRange(property, TOTSIZ))
        faults.add(name + " refers to physical property " + num(property) +
                   "; the model has properties 1 to " + num(TOTSIZ) + ".");
    // In axisymmetry x is the radius; a negative one gives negative volumes.
    if (IPROB_TYPE == model::kAxisymmetric && type != model::kRodType && nodesOk)
        for (int p = 1; p <= nodes; ++p) {
            const int n = D1.ELDAT(e, 3 + p);
            if (D1.COORD(n, 1) < 0.0)
                faults.add(name + " has node " + num(n) + " at the negative radius x = " +
                           real(D1.COORD(n, 1)) + "; in an axisymmetric analysis x is the radius.");
        }
    if (type == model::kRodType && nodesOk) {
        const int a = D1.ELDAT(e, 4), b = D1.ELDAT(e, 5);
        const double dx = D1.COORD(b, 1) - D1.COORD(a, 1);
        const double dy = D1.COORD(b, 2) - D1.COORD(a, 2);
        // The test is an exact zero comparison, so only coincident nodes are refused, not very
        // short rods.
        if (dx == 0.0 && dy == 0.0)
            faults.add(name + " is a rod of zero length: its nodes " + num(a) + " and " + num(b) +
                       " coincide.");
    }
}

// Restraint and load rows: node within the model, direction 1 or 2.
void checkFreedomRow(Faults& faults, const char* what, int row, int node, int direction,
                     int TOTNOD) {
    const std::string name = std::string(what) + " row " + num(row);
    if (!inRange(node, TOTNOD))
        faults.add(name + " refers to node " + num(node) + "; the model has nodes 1 to " +
                   num(TOTNOD) + ".");
    // One row can add both a node fault and a direction fault.
    if (direction != 1 && direction != 2)
        faults.add(name + " has direction " + num(direction) + "; directions are 1 (x) and 2 (y).");
}

// "elements 3, 4 and 7", the first few of them.
std::string elementList(const std::vector<int>& elements) {
    // For example, {3,4,7} gives "elements 3, 4 and 7", and ten elements give "elements 1, 2, 3,
    // 4, 5, 6, 7, 8 and 2 more". The " and " separator is used only when nothing is cut off.
    constexpr std::size_t kNamed = 8;
    std::string text = elements.size() == 1 ? "element " : "elements ";
    const std::size_t shown = std::min(elements.size(), kNamed);
    for (std::size_t k = 0; k < shown; ++k) {
        if (k > 0) text += k + 1 == shown && shown == elements.size() ? " and " : ", ";
        text += num(elements[k]);
    }
    if (elements.size() > shown)
        text += " and " + num(static_cast<int>(elements.size() - shown)) + " more";
    return text;
}

// The users of each material or property row, split into rods and continuum elements.
struct RowUsers {
    std::vector<int> rods, continuum, all;
};

void addRowFault(Faults& faults, const std::string& row, const std::string& fault,
                 const std::vector<int>& users) {
    // A row that no element of the relevant kind uses is never refused, and an empty fault text
    // means the value is accepted.
    if (fault.empty() || users.empty()) return;
    faults.add(row + ": " + fault + "; it is used by " + elementList(users) + ".");
}

// Materials and properties whose values no solid can have, named with the elements using them.
void checkRows(Faults& faults, int TOTELS, int TOTMAT, int TOTSIZ, int IPROB_TYPE) {
    const auto& D1 = model::DATA1;
    std::vector<RowUsers> materials(static_cast<std::size_t>(TOTMAT) + 1);
    std::vector<RowUsers> properties(static_cast<std::size_t>(TOTSIZ) + 1);
    for (int e = 1; e <= TOTELS; ++e) {
        const int type = D1.ELDAT(e, 1), m = D1.ELDAT(e, 2), p = D1.ELDAT(e, 3);
        const bool known = type >= 1 && type <= model::kMaxTypes && model::DATA2.NODPEL(type) > 0;
        // Elements already refused for their type, material or property are skipped, which keeps m
        // and p within the vectors.
        if (!known || !inRange(m, TOTMAT) || !inRange(p, TOTSIZ)) continue;
        // Each element is recorded both under its material row and under its property row.
        for (RowUsers* row :
             {&materials[static_cast<std::size_t>(m)], &properties[static_cast<std::size_t>(p)]}) {
            (type == model::kRodType ? row->rods : row->continuum).push_back(e);
            row->all.push_back(e);
        }
    }
    for (int m = 1; m <= TOTMAT; ++m) {
        const RowUsers& users = materials[static_cast<std::size_t>(m)];
        const std::string row = "Material " + num(m);
        addRowFault(faults, row, modulusFault(D1.MATE(m, 1)), users.all);
        // Poisson's ratio is judged only against continuum users, while the modulus is judged
        // against every user.
        addRowFault(faults, row, poissonFault(IPROB_TYPE, D1.MATE(m, 2)), users.continuum);
        // Only linear triangles and quadrilaterals are counted for lockingWarning. A locking
        // message is noted as a warning and never refuses the model.
        const auto linear =
            std::count_if(users.continuum.begin(), users.continuum.end(), [&](int e) {
                return D1.ELDAT(e, 1) == model::kTri3Type || D1.ELDAT(e, 1) == model::kQuad4Type;
            });
        if (const std::string locks =
                lockingWarning(IPROB_TYPE, D1.MATE(m, 2), static_cast<int>(linear));
            !locks.empty())
            noteWarning(row + ": " + locks + ".");
    }
    for (int p = 1; p <= TOTSIZ; ++p) {
        const RowUsers& users = properties[static_cast<std::size_t>(p)];
        const std::string row = "Physical property " + num(p);
        // Thickness is judged for continuum users, and the rod size pair for rod users.
        addRowFault(faults, row, thicknessFault(IPROB_TYPE, D1.SIZE(p, 1)), users.continuum);
        addRowFault(faults, row, rodAreaFault(D1.SIZE(p, 1), D1.SIZE(p, 2)), users.rods);
    }
}

} // namespace

std::string checkClassicModel() {
    const auto& N = model::DATA2.NCONT;
    const auto& D1 = model::DATA1;
    const int TOTNOD = N(model::TOTNOD), TOTELS = N(model::TOTELS), TOTCON = N(model::TOTCON);
    const int TOTLOD = N(model::TOTLOD), TOTMAT = N(model::TOTMAT), TOTSIZ = N(model::TOTSIZ);
    Faults faults;

    // An oversized node count is reported alone and returns at once, before any other check.
    if (TOTNOD > kMaxAnalysisNodes) {
        faults.add("The model has " + num(TOTNOD) + " nodes; an analysis takes at most " +
                   num(kMaxAnalysisNodes) + " nodes (" + num(model::kMaxDof) + " equations).");
        return faults.first;
    }
    // Every counter is bounded before any loop below reads a table by it. A counter outside its
    // bounds also returns at once.
    if (TOTELS < 0 || TOTELS > model::kMaxElements || TOTCON < 0 ||
        TOTCON > model::kMaxRestraints || TOTLOD < 0 || TOTLOD > model::kMaxLoads || TOTMAT < 0 ||
        TOTMAT > model::kMaxMaterials || TOTSIZ < 0 || TOTSIZ > model::kMaxProperties ||
        TOTNOD < 0 || TOTNOD > model::kMaxNodes) {
        faults.add("The model's counters exceed the capacities of its tables.");
        return faults.first;
    }
    const int nodes = TOTNOD;
    for (int e = 1; e <= TOTELS; ++e)
        checkElement(faults, e, nodes, TOTMAT, TOTSIZ, D1.IPROB_TYPE);
    checkRows(faults, TOTELS, TOTMAT, TOTSIZ, D1.IPROB_TYPE);
    for (int i = 1; i <= TOTCON; ++i)
        checkFreedomRow(faults, "Restraint", i, D1.NDCN(i, 1), D1.NDCN(i, 2), nodes);
    for (int i = 1; i <= TOTLOD; ++i)
        checkFreedomRow(faults, "Load", i, D1.NDLD(i, 1), D1.NDLD(i, 2), nodes);
    // The classic recovery forms stresses at the nodes: an element whose Jacobian vanishes at
    // a node (a quarter-point or collapsed element) has none there, which is said before
    // anything is solved or listed.
    if (faults.count == 0) {
        auto work = std::make_unique<ElementWork>();
        for (int e = 1; e <= TOTELS; ++e) {
            gatherElement(*work, e, false);
            // A non-zero result is the element's local node position, turned into the model's node
            // number through ELDAT(e, 3 + node).
            if (const int node = vanishingJacobianNode(*work, D1.ELDAT(e, 1)); node != 0)
                faults.add("Element " + num(e) +
                           ": the Jacobian determinant vanishes at its node " +
                           num(D1.ELDAT(e, 3 + node)) +
                           " (a quarter-point or collapsed element), where this analysis "
                           "recovers its stresses; strakel-cli solve recovers them from the "
                           "integration points.");
        }
    }
    // Elements without any restraint move as a rigid body; rounding hides the zero pivots of
    // a rotated model from the solver, which would list huge displacements as a solution.
    if (TOTELS > 0 && TOTCON == 0)
        faults.add("The model has no restraints: it is free to move as a rigid body (a "
                   "mechanism).");
    // For example, 23 faults list 20 lines followed by " ... and 3 more.".
    if (faults.count > kListedFaults)
        writeLine(" ... and " + num(faults.count - kListedFaults) + " more.");
    // The result is empty when no fault was added.
    return faults.first;
}

} // namespace strakel::analysis
