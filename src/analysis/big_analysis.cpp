// The analysis of a big model: the same element routines as the classic driver, on growable
// arrays, with the sparse Cholesky in place of the skyline.
#include "analysis/big_model.h"

#include "analysis/element_routine.h"
#include "analysis/freedoms.h"
#include "analysis/material_rules.h"
#include "analysis/matrix.h"
#include "analysis/output.h"
#include "analysis/phase_clock.h"
#include "analysis/plane_elements.h"
#include "analysis/stress_recovery.h"
#include "common/errors.h"
#include "model/store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

namespace strakel::analysis {
namespace {

// Collects what the element routines report as the run's warnings: one warning a fault, as
// the routines note it, and any listing text they write without a note as one warning a
// paragraph (lines joined, blank lines between paragraphs).
class WarningScope {
  public:
    // Redirects listing text into text_ and sets aside the warnings noted so far, so that only
    // those raised inside the scope are collected; both are restored on destruction, so scopes can
    // nest.
    explicit WarningScope(std::vector<std::string>& into)
        : into_(into), previous_(listingOut), noted_(std::move(listingWarnings)) {
        listingOut = &text_;
        listingWarnings.clear();
    }
    // Restores the previous listing stream, then splits the captured text into paragraphs: blank
    // lines close a paragraph, and other lines are trimmed of surrounding spaces and joined with
    // one space.
    ~WarningScope() {
        listingOut = previous_;
        std::vector<std::string> paragraphs(1);
        std::string line;
        while (std::getline(text_, line)) {
            const auto first = line.find_first_not_of(' ');
            if (first == std::string::npos) {
                // Several blank lines in a row open only one new paragraph, and blank lines before
                // any text open none.
                if (!paragraphs.back().empty()) paragraphs.emplace_back();
                continue;
            }
            const auto last = line.find_last_not_of(' ');
            std::string& p = paragraphs.back();
            p += (p.empty() ? "" : " ") + line.substr(first, last - first + 1);
        }
        // Noted warnings take precedence: when any were noted, the free listing text is dropped
        // rather than added beside them.
        if (!listingWarnings.empty()) {
            into_.insert(into_.end(), listingWarnings.begin(), listingWarnings.end());
        } else {
            for (std::string& p : paragraphs)
                if (!p.empty()) into_.push_back(std::move(p));
        }
        // The warnings noted before the scope replace those noted inside it.
        listingWarnings = std::move(noted_);
    }
    WarningScope(const WarningScope&) = delete;
    WarningScope& operator=(const WarningScope&) = delete;

  private:
    std::vector<std::string>& into_;
    std::ostream* previous_;
    std::vector<std::string> noted_;
    std::stringstream text_;
};

bool continuum(int type) {
    return type == model::kTri3Type || type == model::kQuad4Type || type == model::kQuad8Type ||
           type == model::kTri6Type;
}

// Any direction other than 1 is named y.
std::string freedomName(int freedom) {
    return "node " + std::to_string(freedomNode(freedom)) + " in " +
           (freedomDirectionOf(freedom) == 1 ? "x" : "y");
}

// Every refusal ends the command by throwing CommandStop with the message.
[[noreturn]] void refuse(const std::string& message) {
    throw CommandStop(message);
}

// Checks the whole model before any numbering or assembly, and the first fault found stops the
// command. Nodes, materials and properties are zero-based here but are reported one-based.
void checkModel(const BigModel& m) {
    const int nodes = m.nodes();
    if (nodes == 0) refuse("The model has no nodes.");
    if (m.elements() == 0) refuse("The model has no elements.");
    std::vector<char> materialUsed(m.materials.size(), 0), propertyUsed(m.properties.size(), 0);
    for (int e = 0; e < m.elements(); ++e) {
        const auto ue = static_cast<std::size_t>(e);
        const int type = m.elementType[ue];
        const std::string name = "Element " + std::to_string(e + 1);
        if (type != model::kRodType && !continuum(type))
            refuse(name + " is of type " + std::to_string(type) +
                   ", which this analysis cannot take.");
        const auto first = m.elementNodes.offsets[ue], last = m.elementNodes.offsets[ue + 1];
        // The node count comes from consecutive offsets, so offsets needs one entry more than
        // there are elements.
        if (last - first != model::nodpelOf(type))
            refuse(name + " has " + std::to_string(last - first) + " nodes where its type has " +
                   std::to_string(model::nodpelOf(type)) + ".");
        for (auto k = first; k < last; ++k) {
            const int n = m.elementNodes.nodes[static_cast<std::size_t>(k)];
            if (n < 0 || n >= nodes)
                refuse(name + " refers to node " + std::to_string(n + 1) +
                       "; the model has nodes 1 to " + std::to_string(nodes) + ".");
            // Rods are exempt from the negative-radius check.
            if (m.problemType == model::kAxisymmetric && type != model::kRodType &&
                m.x[static_cast<std::size_t>(n)] < 0.0)
                refuse(name + " has node " + std::to_string(n + 1) +
                       " at a negative radius; in an axisymmetric analysis x is the radius.");
        }
        const int mat = m.elementMaterial[ue], prop = m.elementProperty[ue];
        if (mat < 0 || mat >= static_cast<int>(m.materials.size()))
            refuse(name + " refers to material " + std::to_string(mat + 1) +
                   ", which the model lacks.");
        if (prop < 0 || prop >= static_cast<int>(m.properties.size()))
            refuse(name + " refers to physical property " + std::to_string(prop + 1) +
                   ", which the model lacks.");
        const auto& material = m.materials[static_cast<std::size_t>(mat)];
        const auto& property = m.properties[static_cast<std::size_t>(prop)];
        // The modulus is checked first, and Poisson's ratio only for continuum elements and only
        // when the modulus passed, so each element gives at most one material message.
        std::string fault = modulusFault(material[0]);
        if (fault.empty() && type != model::kRodType)
            fault = poissonFault(m.problemType, material[1]);
        if (!fault.empty())
            refuse("Material " + std::to_string(mat + 1) + " (used by element " +
                   std::to_string(e + 1) + "): " + fault + ".");
        // Rods have their first two property values checked as area data; continuum elements have
        // the first value checked as the thickness.
        fault = type == model::kRodType ? rodAreaFault(property[0], property[1])
                                        : thicknessFault(m.problemType, property[0]);
        if (!fault.empty())
            refuse("Physical property " + std::to_string(prop + 1) + " (used by element " +
                   std::to_string(e + 1) + "): " + fault + ".");
    }
    // The negated comparisons also reject NaN stiffnesses, and the finite test on their sum
    // catches infinities.
    for (const auto& spring : m.springs)
        for (int i = 0; i < spring.count; ++i)
            if (const int n = spring.nodes[static_cast<std::size_t>(i)];
                n < 0 || n >= nodes || !(spring.kx >= 0.0) || !(spring.ky >= 0.0) ||
                !std::isfinite(spring.kx + spring.ky))
                refuse("An elastic support refers to node " + std::to_string(n + 1) +
                       " or has a stiffness that is negative or not a number.");
    // Directions are zero-based: 0 for x and 1 for y.
    for (const auto* list : {&m.restraints, &m.loads})
        for (const auto& v : *list)
            if (v.node < 0 || v.node >= nodes || v.direction < 0 || v.direction > 1 ||
                !std::isfinite(v.value))
                refuse("A restraint or load refers to node " + std::to_string(v.node + 1) +
                       ", direction " + std::to_string(v.direction + 1) +
                       ", or has a value that is not a number.");
}

// The element's nodes, coordinates, material and property, and its freedoms in ELDF.
void gather(const BigModel& m, int e, ElementWork& W) {
    const auto ue = static_cast<std::size_t>(e);
    const auto first = m.elementNodes.offsets[ue];
    W.IELEM = e + 1;
    W.NODEL = static_cast<int>(m.elementNodes.offsets[ue + 1] - first);
    // ELNDS and ELDF are one-based, with two freedoms per node in x, y order, so node p's freedoms
    // sit at 2p-1 and 2p. Ten material and ten property values are copied afterwards, so each
    // material and property row is read at ten positions.
    for (int p = 1; p <= W.NODEL; ++p) {
        const int n = m.elementNodes.nodes[static_cast<std::size_t>(first + p - 1)];
        W.ELNDS(p) = n + 1;
        W.ELCOR(p, 1) = m.x[static_cast<std::size_t>(n)];
        W.ELCOR(p, 2) = m.y[static_cast<std::size_t>(n)];
        // The third coordinate is zeroed because these models lie in a plane.
        W.ELCOR(p, 3) = 0.0;
        W.ELDF(2 * p - 1) = freedomIndex(n + 1, 1);
        W.ELDF(2 * p) = freedomIndex(n + 1, 2);
    }
    const auto& material = m.materials[static_cast<std::size_t>(m.elementMaterial[ue])];
    const auto& property = m.properties[static_cast<std::size_t>(m.elementProperty[ue])];
    for (int j = 1; j <= 10; ++j) {
        W.ELMAT(j) = material[static_cast<std::size_t>(j - 1)];
        W.ELSIZ(j) = property[static_cast<std::size_t>(j - 1)];
    }
}

// The displacement of local freedom I of the element gathered in W.
double elementDisplacement(const BigResults& r, const ElementWork& W, int i) {
    // ELDF is one-based; the displacement vector is zero-based.
    return r.displacement[static_cast<std::size_t>(W.ELDF(i) - 1)];
}

// Gathers the element and forms its matrices; any status other than Ok refuses the command and
// names the element.
void element(const BigModel& m, int e, ElementWork& W) {
    gather(m, e, W);
    const ElementStatus status =
        elementRoutine(m.elementType[static_cast<std::size_t>(e)], W, m.problemType);
    if (status != ElementStatus::Ok)
        refuse("Element " + std::to_string(e + 1) + ": " + elementStatusText(status) + ".");
}

// Recovers stresses from the solved displacements. Rods give one stress and an axial force;
// continuum elements give a row of kStressRows values per node, which is summed into the node and
// averaged into the element's cell. Once all elements are done, each nodal sum is divided by the
// number of elements that met the node.
void recover(const BigModel& m, BigResults& r, ElementWork& W,
             const std::vector<double>& thermalStrain) {
    const auto nodes = static_cast<std::size_t>(m.nodes());
    r.nodalStress.assign(nodes * kStressRows, 0.0);
    r.nodalCount.assign(nodes, 0);
    r.elementStress.assign(static_cast<std::size_t>(m.elements()) * kStressRows, 0.0);
    r.rodForce.assign(static_cast<std::size_t>(m.elements()), 0.0);
    for (int e = 0; e < m.elements(); ++e) {
        const int type = m.elementType[static_cast<std::size_t>(e)];
        double* cell = &r.elementStress[static_cast<std::size_t>(e) * kStressRows];
        // Rods go through the full element routine to obtain the stress matrix that MATVEC uses.
        if (type == model::kRodType) {
            element(m, e, W);
            for (int i = 1; i <= W.NODEF; ++i)
                W.ELDIS(i) = elementDisplacement(r, W, i);
            MATVEC(W.STRES, W.ELDIS, W.SIG, W.NSTTO, W.NODEF);
            cell[0] = W.SIG(1);
            r.rodForce[static_cast<std::size_t>(e)] = W.SIG(2);
            continue;
        }
        gather(m, e, W);
        // Other continuum elements need only the nodal-stress matrix, so their stiffness is not
        // formed.
        if (vanishingJacobianNode(W, type) != 0) {
            // A quarter-point or collapsed element has no stresses at the node where its
            // Jacobian vanishes: its nodes take those of their nearest integration points.
            element(m, e, W);
            nodalRowsFromIntegrationPoints(W, type);
        } else {
            (void)nodalStressRoutine(type, W, m.problemType);
        }
        for (int i = 1; i <= W.NODEF; ++i)
            W.ELDIS(i) = elementDisplacement(r, W, i);
        MATVEC(W.STRES, W.ELDIS, W.SIG, W.NSTTO, W.NODEF);
        const double nu = W.ELMAT(2);
        for (int p = 1; p <= W.NODEL; ++p) {
            const int k0 = (p - 1) * W.NSTSS;
            double row[kStressRows] = {};
            for (int k = 1; k <= W.NSTSS; ++k)
                row[k - 1] = W.SIG(k0 + k);
            double theta = 0.0;
            // Positions 4 to 8 receive the principal stresses, the maximum shear and von Mises;
            // theta is not kept.
            GET_STRESS(W.SIG(k0 + 1), W.SIG(k0 + 2), W.SIG(k0 + 3),
                       W.NSTSS >= 4 ? W.SIG(k0 + 4) : 0.0, m.problemType, nu, row[4], row[5],
                       row[6], theta, row[7], row[8]);
            // Plane strain keeps sigma z = nu (sigma x + sigma y) beside the plane components.
            if (m.problemType == model::kPlaneStrain) row[3] = nu * (row[0] + row[1]);
            // A thermal strain: the stresses are D (strain - thermal strain).
            if (const auto row0 =
                    static_cast<std::size_t>(m.elementMaterial[static_cast<std::size_t>(e)]);
                row0 < thermalStrain.size() && thermalStrain[row0] != 0.0) {
                const auto s0 =
                    thermalStress(m.problemType, m.materials[row0], thermalStrain[row0]);
                row[0] -= s0[0];
                row[1] -= s0[1];
                if (m.problemType == model::kAxisymmetric) {
                    row[2] -= s0[2];
                } else if (m.problemType == model::kPlaneStrain) {
                    row[3] = nu * (row[0] + row[1]) - s0[3];
                }
                // The principal values are recomputed from the corrected components. Plane strain
                // passes sigma z as the third component and tau xy as the fourth, and every
                // problem but plane stress is evaluated as axisymmetric.
                const double sz = m.problemType == model::kPlaneStrain ? row[3] : 0.0;
                GET_STRESS(row[0], row[1], m.problemType == model::kPlaneStrain ? sz : row[2],
                           m.problemType == model::kPlaneStrain ? row[2] : row[3],
                           m.problemType == model::kPlaneStress ? model::kPlaneStress
                                                                : model::kAxisymmetric,
                           nu, row[4], row[5], row[6], theta, row[7], row[8]);
            }
            const auto n = static_cast<std::size_t>(W.ELNDS(p) - 1);
            ++r.nodalCount[n];
            for (int k = 0; k < kStressRows; ++k) {
                r.nodalStress[n * kStressRows + static_cast<std::size_t>(k)] += row[k];
                // Each node adds row/NODEL, so the element's cell ends as the mean over its nodes.
                cell[k] += row[k] / W.NODEL;
            }
        }
    }
    // A count of one needs no division, and a count of zero leaves the zero row.
    for (std::size_t n = 0; n < nodes; ++n)
        if (r.nodalCount[n] > 1)
            for (int k = 0; k < kStressRows; ++k)
                r.nodalStress[n * kStressRows + static_cast<std::size_t>(k)] /= r.nodalCount[n];
}

// Wraps the model in callbacks for the estimator; its gather also loads the two displacements of
// each element node, so the estimator sees both geometry and solution.
void estimate(const BigModel& m, BigResults& r) {
    EstimateMesh mesh;
    mesh.nodes = m.nodes();
    mesh.elements = m.elements();
    mesh.problemType = m.problemType;
    mesh.type = [&](int e) { return m.elementType[static_cast<std::size_t>(e)]; };
    mesh.material = [&](int e) { return m.elementMaterial[static_cast<std::size_t>(e)]; };
    mesh.nodesOf = [&](int e) {
        return &m.elementNodes.nodes[static_cast<std::size_t>(
            m.elementNodes.offsets[static_cast<std::size_t>(e)])];
    };
    mesh.x = [&](int n) { return m.x[static_cast<std::size_t>(n)]; };
    mesh.y = [&](int n) { return m.y[static_cast<std::size_t>(n)]; };
    mesh.gather = [&](int e, ElementWork& W) {
        gather(m, e, W);
        for (int i = 1; i <= 2 * W.NODEL; ++i)
            W.ELDIS(i) = elementDisplacement(r, W, i);
    };
    r.error = estimateError(mesh);
}

// Materials near incompressibility whose linear elements lock, one warning a material.
void warnOfLocking(const BigModel& m, std::vector<std::string>& warnings) {
    // Counts linear triangles and quadrilaterals per material; lockingWarning decides from
    // Poisson's ratio and that count.
    std::vector<int> linear(m.materials.size(), 0);
    for (int e = 0; e < m.elements(); ++e) {
        const int type = m.elementType[static_cast<std::size_t>(e)];
        if (type == model::kTri3Type || type == model::kQuad4Type)
            ++linear[static_cast<std::size_t>(m.elementMaterial[static_cast<std::size_t>(e)])];
    }
    for (std::size_t k = 0; k < m.materials.size(); ++k)
        if (const std::string locks = lockingWarning(m.problemType, m.materials[k][1], linear[k]);
            !locks.empty())
            warnings.push_back("Material " + std::to_string(k + 1) + ": " + locks + ".");
}

} // namespace

// Runs the case form with the model's own loads and no settlements or thermal strain, then moves
// out the single result.
void analyseBig(const BigModel& m, BigResults& r, const PhaseReport& phaseDone) {
    std::vector<BigResults> results;
    analyseBigCases(m, {BigLoadCase{m.loads, {}, {}}}, results, phaseDone);
    r = std::move(results.front());
}

// Validates, orders the sparse system, assembles the elements and springs once and factorises
// once. Then, for each case, it adds the loads, solves, refines, removes the loads, checks the
// accuracy, computes the reactions, recovers the stresses and estimates the error. Each phase's
// time goes to phaseDone when one is given.
void analyseBigCases(const BigModel& m, const std::vector<BigLoadCase>& cases,
                     std::vector<BigResults>& results, const PhaseReport& phaseDone) {
    PhaseClock clock;
    auto phase = [&](const char* name) {
        const double s = clock.lap();
        if (phaseDone) phaseDone(name, s);
    };
    checkModel(m);
    for (const BigLoadCase& c : cases)
        for (const auto* list : {&c.loads, &c.settlements})
            for (const auto& v : *list)
                if (v.node < 0 || v.node >= m.nodes() || v.direction < 0 || v.direction > 1 ||
                    !std::isfinite(v.value))
                    refuse("A load or settlement refers to node " + std::to_string(v.node + 1) +
                           ", direction " + std::to_string(v.direction + 1) +
                           ", or has a value that is not a number.");
    // Results are reset to one empty entry per case before any is filled.
    results.assign(cases.size(), BigResults{});
    std::vector<std::string> common;
    warnOfLocking(m, common);
    const auto freedomCount = 2 * static_cast<std::size_t>(m.nodes());
    std::vector<char> fixed(freedomCount, 0);
    std::vector<double> prescribed(freedomCount, 0.0);
    // A later restraint on the same freedom overwrites the earlier prescribed value.
    for (const auto& v : m.restraints) {
        const auto f = freedomOffset(v.node, v.direction);
        fixed[f] = 1;
        prescribed[f] = v.value;
    }
    // A settlement only gives a restrained freedom a new value, so it may not act where there is
    // no support.
    for (const BigLoadCase& c : cases)
        for (const auto& v : c.settlements)
            if (!fixed[freedomOffset(v.node, v.direction)])
                refuse("A settlement moves " +
                       freedomName(freedomIndex(v.node + 1, v.direction + 1)) +
                       ", which no support holds.");
    // The sparse system is held through owned so that it can be freed before the last recovery;
    // system is the interface used for assembly and solving.
    auto owned = std::make_unique<SparseSystem>(m.nodes(), m.elementNodes, fixed, prescribed);
    LinearSystem& system = *owned;
    phase("order");

    auto work = std::make_unique<ElementWork>();
    ElementWork& W = *work;
    std::vector<char> inContinuum(freedomCount, 0);
    {
        // Warnings from assembling the elements go into common, which every case's results
        // receive.
        WarningScope warnings(common);
        for (int e = 0; e < m.elements(); ++e) {
            element(m, e, W);
            system.assemble(W.ELDF, W.ELK, W.NODEF);
            // Freedoms touched by continuum elements are marked for the mechanism check below.
            if (continuum(m.elementType[static_cast<std::size_t>(e)]))
                for (int i = 1; i <= W.NODEF; ++i)
                    inContinuum[static_cast<std::size_t>(W.ELDF(i) - 1)] = 1;
        }
    }
    // Each spring direction with a nonzero stiffness is assembled as a count × count matrix of
    // stiffness times weights, stored row by row, reusing W's freedom and stiffness arrays.
    for (const auto& spring : m.springs)
        for (int d = 0; d < 2; ++d) {
            const double k = d == 0 ? spring.kx : spring.ky;
            if (k == 0.0) continue;
            for (int i = 0; i < spring.count; ++i) {
                W.ELDF(i + 1) = freedomIndex(spring.nodes[static_cast<std::size_t>(i)] + 1, d + 1);
                for (int j = 0; j < spring.count; ++j)
                    W.ELK(i + 1, j + 1) =
                        k * spring.weights[static_cast<std::size_t>(i * spring.count + j)];
            }
            system.assemble(W.ELDF, W.ELK, spring.count);
        }
    // Each case's loads, one sum a freedom, and the part of them that falls on supports.
    std::vector<std::vector<double>> supportLoads(cases.size());
    for (std::size_t c = 0; c < cases.size(); ++c) {
        BigResults& r = results[c];
        r.load.assign(freedomCount, 0.0);
        supportLoads[c].assign(freedomCount, 0.0);
        // Loads on the same freedom add up; the part on a restrained freedom is kept separately so
        // that the reactions can exclude it.
        for (const auto& v : cases[c].loads) {
            const auto f = freedomOffset(v.node, v.direction);
            r.load[f] += v.value;
            if (fixed[f]) supportLoads[c][f] += v.value;
        }
    }
    phase("assemble");

    // A freedom that no element stiffens takes the unit spring, unless a continuum element
    // meets it (then it is a mechanism) or a load acts on it (its answer would be arbitrary).
    int held = 0;
    // held counts the untouched freedoms that pass both checks below; every case reports it.
    for (int f : owned->untouchedFreedoms()) {
        const auto uf = static_cast<std::size_t>(f - 1);
        for (const BigResults& r : results)
            if (r.load[uf] != 0.0)
                refuse("The load at " + freedomName(f) +
                       " acts where no element gives stiffness: the model is a mechanism there.");
        if (inContinuum[uf])
            refuse("No element gives stiffness at " + freedomName(f) +
                   ": the model is a mechanism there (a zero modulus or thickness).");
        ++held;
    }
    const FactorOutcome factor = system.factorise();
    // A pivot that is not positive is a mechanism at once; one that fell far below its diagonal
    // is judged by the accuracy of the solution it gives.
    const bool pivotFell =
        factor.kind == FactorOutcome::Kind::Failed && std::isfinite(factor.ratio);
    // A failure without a finite ratio is refused at once. A finite one passes here and is refused
    // after the solve only if the accuracy is too poor.
    if (factor.kind == FactorOutcome::Kind::Failed && !pivotFell)
        refuse("The stiffness matrix is not positive definite at " + freedomName(factor.freedom) +
               ": the model is a mechanism or lacks a restraint there.");
    phase("factorise");

    for (std::size_t c = 0; c < cases.size(); ++c) {
        BigResults& r = results[c];
        r.warnings = common;
        r.heldFreedoms = held;
        r.factor = factor;
        // The case's loads go in as one sum a free freedom and come out again exactly after
        // its solve (0 + a - a is 0), so every case starts from no load.
        for (std::size_t f = 0; f < freedomCount; ++f)
            if (!fixed[f] && r.load[f] != 0.0) system.addLoad(static_cast<int>(f) + 1, r.load[f]);
        // Settlements replace the restraint values for this case's solve and are set back to them
        // right after.
        for (const auto& v : cases[c].settlements)
            system.prescribe(freedomIndex(v.node + 1, v.direction + 1), v.value);
        system.solve();
        r.accuracy = system.refine();
        r.displacement = system.displacements();
        // Exactly the same sums are removed, on free freedoms only; loads on fixed freedoms never
        // enter the system and reach the reactions through supportLoads.
        for (std::size_t f = 0; f < freedomCount; ++f)
            if (!fixed[f] && r.load[f] != 0.0) system.addLoad(static_cast<int>(f) + 1, -r.load[f]);
        for (const auto& v : cases[c].settlements)
            system.prescribe(freedomIndex(v.node + 1, v.direction + 1),
                             prescribed[freedomOffset(v.node, v.direction)]);
        for (double u : r.displacement)
            if (!std::isfinite(u))
                refuse("The solution overflows the range of the reals: a material, property, load "
                       "or coordinate value is too large.");
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.1e", r.accuracy.estimatedError);
        // The location named is the freedom with the largest refinement correction, or the failing
        // pivot's freedom when largestCorrection is below 1.
        const std::string where = r.accuracy.largestCorrection >= 1
                                      ? freedomName(r.accuracy.largestCorrection)
                                      : freedomName(factor.freedom);
        // The negated test also refuses a NaN error estimate; when the pivot fell, the refusal is
        // worded as a mechanism at the pivot's freedom.
        if (!(r.accuracy.estimatedError <= kAccuracyRefusal))
            refuse(pivotFell ? "The stiffness matrix is not positive definite at " +
                                   freedomName(factor.freedom) +
                                   ": the model is a mechanism or lacks a restraint there."
                             : std::string("The solution cannot be trusted: its estimated "
                                           "relative error is ") +
                                   figure + ", largest at " + where + ".");
        if (r.accuracy.estimatedError > kAccuracyWarning)
            r.warnings.push_back(std::string("The estimated relative error of the displacements "
                                             "is ") +
                                 figure + ", largest at " + where + ".");
        // Reactions are the forces at the restrained freedoms less the loads applied there
        // directly; free freedoms keep zero.
        r.reaction.assign(freedomCount, 0.0);
        const std::vector<double> forces = system.restrainedForces(r.displacement);
        for (std::size_t f = 0; f < forces.size(); ++f)
            if (fixed[f]) r.reaction[f] = forces[f] - supportLoads[c][f];
        // The factor is the largest thing held: it goes before the last recovery's arrays come.
        if (c + 1 == cases.size()) owned.reset();
        phase("solve");

        // The recovery meets the elements again: of its warnings, those the assembly gave
        // already are not repeated.
        std::vector<std::string> recovered;
        {
            WarningScope warnings(recovered);
            recover(m, r, W, cases[c].thermalStrain);
        }
        // A recovery warning identical to an assembly warning is dropped; the rest follow the
        // common ones.
        for (std::string& w : recovered)
            if (std::find(common.begin(), common.end(), w) == common.end())
                r.warnings.push_back(std::move(w));
        phase("recover");
        estimate(m, r);
        phase("estimate");
    }
}

} // namespace strakel::analysis
