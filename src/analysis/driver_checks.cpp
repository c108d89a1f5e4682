// The model checks that run before assembly, so that no row of the model makes the analysis
// index past a table or divide by zero.
#include "analysis/constitutive.h"
#include "analysis/driver.h"
#include "analysis/output.h"
#include "common/format.h"
#include "model/store.h"

#include <cmath>
#include <string>

namespace strakel::analysis {
namespace {

constexpr int kMaxAnalysisNodes = model::MAXDOF / 2;
constexpr int kListedFaults = 20;

// Collects the faults: the first becomes the caller's message, the first few are listed.
struct Faults {
    std::string first;
    int count = 0;

    void add(const std::string& text) {
        if (count == 0) {
            first = text;
            WRITE_LINE("");
            WRITE_LINE(" Model refused; it was not assembled or solved:");
        }
        if (count < kListedFaults) WRITE_LINE(" " + text);
        ++count;
    }
};

std::string num(int v) {
    return std::to_string(v);
}

std::string real(double v) {
    std::string s = fmt::G(v, 12, 5);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool inRange(int v, int count) {
    return v >= 1 && v <= count;
}

// Whether a material's Poisson's ratio makes the elasticity matrix of the problem singular,
// judged by the same routine the elements use.
bool singularMaterial(int material, int IPROB_TYPE) {
    Table<double, 6, 6> D;
    const double E = model::DATA1.MATE(material, 1);
    const double ANU = model::DATA1.MATE(material, 2);
    ElementStatus status = ElementStatus::OK;
    switch (IPROB_TYPE) {
    case 2:
        status = GETDPSTRAIN(D, ANU, E);
        break;
    case 3:
        status = GETDAX(D, ANU, E);
        break;
    default:
        status = GETDPSTRESS(D, ANU, E);
        break;
    }
    return status != ElementStatus::OK;
}

void checkElement(Faults& faults, int e, int TOTNOD, int TOTMAT, int TOTSIZ, int IPROB_TYPE) {
    const auto& D1 = model::DATA1;
    const int type = D1.ELDAT(e, 1);
    const std::string name = "Element " + num(e);
    if (type == model::BEAM2_TYPE || type == model::BEAM3_TYPE || type == model::GRILL_TYPE) {
        faults.add(name + " is of type " + num(type) +
                   ", a beam or grillage member with 3 or 6 freedoms per node, which this "
                   "analysis of two freedoms per node cannot take.");
        return;
    }
    const int nodes = type >= 1 && type <= model::MAXTYP ? model::DATA2.NODPEL(type) : 0;
    if (nodes == 0) {
        faults.add(name + " has the unknown type code " + num(type) + ".");
        return;
    }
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
    else if (type != model::ROD_TYPE && singularMaterial(material, IPROB_TYPE))
        faults.add(name + " uses material " + num(material) + ", whose Poisson's ratio " +
                   real(D1.MATE(material, 2)) +
                   " makes the elasticity matrix of this problem type singular.");
    if (!inRange(property, TOTSIZ))
        faults.add(name + " refers to physical property " + num(property) +
                   "; the model has properties 1 to " + num(TOTSIZ) + ".");
    // In axisymmetry x is the radius; a negative one gives negative volumes.
    if (IPROB_TYPE == model::kAxisymmetric && type != model::ROD_TYPE && nodesOk)
        for (int p = 1; p <= nodes; ++p) {
            const int n = D1.ELDAT(e, 3 + p);
            if (D1.COORD(n, 1) < 0.0)
                faults.add(name + " has node " + num(n) + " at the negative radius x = " +
                           real(D1.COORD(n, 1)) + "; in an axisymmetric analysis x is the radius.");
        }
    if (type == model::ROD_TYPE && nodesOk) {
        const int a = D1.ELDAT(e, 4), b = D1.ELDAT(e, 5);
        const double dx = D1.COORD(b, 1) - D1.COORD(a, 1);
        const double dy = D1.COORD(b, 2) - D1.COORD(a, 2);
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
    if (direction != 1 && direction != 2)
        faults.add(name + " has direction " + num(direction) + "; directions are 1 (x) and 2 (y).");
}

} // namespace

std::string CHECK_MODEL() {
    const auto& N = model::DATA2.NCONT;
    const auto& D1 = model::DATA1;
    const int TOTNOD = N(model::TOTNOD), TOTELS = N(model::TOTELS), TOTCON = N(model::TOTCON);
    const int TOTLOD = N(model::TOTLOD), TOTMAT = N(model::TOTMAT), TOTSIZ = N(model::TOTSIZ);
    Faults faults;

    if (TOTNOD > kMaxAnalysisNodes) {
        faults.add("The model has " + num(TOTNOD) + " nodes; an analysis takes at most " +
                   num(kMaxAnalysisNodes) + " nodes (" + num(model::MAXDOF) + " equations).");
        return faults.first;
    }
    if (TOTELS < 0 || TOTELS > model::MAXELS || TOTCON < 0 || TOTCON > model::MAXCON ||
        TOTLOD < 0 || TOTLOD > model::MAXLOD || TOTMAT < 0 || TOTMAT > model::MAXMAT ||
        TOTSIZ < 0 || TOTSIZ > model::MAXSIZ || TOTNOD < 0 || TOTNOD > model::MAXNOD) {
        faults.add("The model's counters exceed the capacities of its tables.");
        return faults.first;
    }
    const int nodes = TOTNOD;
    for (int e = 1; e <= TOTELS; ++e)
        checkElement(faults, e, nodes, TOTMAT, TOTSIZ, D1.IPROB_TYPE);
    for (int i = 1; i <= TOTCON; ++i)
        checkFreedomRow(faults, "Restraint", i, D1.NDCN(i, 1), D1.NDCN(i, 2), nodes);
    for (int i = 1; i <= TOTLOD; ++i)
        checkFreedomRow(faults, "Load", i, D1.NDLD(i, 1), D1.NDLD(i, 2), nodes);
    // Elements without any restraint move as a rigid body; rounding hides the zero pivots of
    // a rotated model from the solver, which would list huge displacements as a solution.
    if (TOTELS > 0 && TOTCON == 0)
        faults.add("The model has no restraints: it is free to move as a rigid body (a "
                   "mechanism).");
    if (faults.count > kListedFaults)
        WRITE_LINE(" ... and " + num(faults.count - kListedFaults) + " more.");
    return faults.first;
}

} // namespace strakel::analysis
