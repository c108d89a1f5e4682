/*
 * Builds the mesh view that the error estimate asks for from the model store, then runs the
 * estimate on it. Counts, types, materials and coordinates are read through lambdas that turn the
 * estimate's numbers from 0 into the store's numbers from 1. The node lists are first copied into
 * a local table.
 */
#include "analysis/driver.h"
#include "analysis/error_estimate.h"
#include "model/store.h"

namespace strakel::analysis {

ErrorEstimate estimateErrorOfStore() {
    const auto& D = model::DATA1;
    EstimateMesh mesh;
    mesh.nodes = model::DATA2.NCONT(model::TOTNOD);
    mesh.elements = model::DATA2.NCONT(model::TOTELS);
    mesh.problemType = D.IPROB_TYPE;
    // Node numbers from 0, element by element as the estimate asks for them.
    std::vector<int> nodes(static_cast<std::size_t>(mesh.elements) * 8, 0);
    // Columns 4 to 11 of ELDAT hold the eight node numbers of element e.
    for (int e = 1; e <= mesh.elements; ++e)
        for (int p = 1; p <= 8; ++p)
            nodes[static_cast<std::size_t>(e - 1) * 8 + static_cast<std::size_t>(p - 1)] =
                D.ELDAT(e, 3 + p) - 1;
    mesh.type = [](int e) { return model::DATA1.ELDAT(e + 1, 1); };
    mesh.material = [](int e) { return model::DATA1.ELDAT(e + 1, 2); };
    // Captures the local table by reference, so mesh is only valid while this call runs.
    mesh.nodesOf = [&](int e) { return &nodes[static_cast<std::size_t>(e) * 8]; };
    mesh.x = [](int n) { return model::DATA1.COORD(n + 1, 1); };
    mesh.y = [](int n) { return model::DATA1.COORD(n + 1, 2); };
    mesh.gather = [](int e, ElementWork& W) { gatherElement(W, e + 1, true); };
    return estimateError(mesh);
}

} // namespace strakel::analysis
