/*
 * Copies the classic store tables into a big model, turning every 1-based node, element, material
 * and property number into a 0-based one. Repeated restraints or loads on one freedom collapse so
 * that the last value read wins. They are returned in node then direction order.
 */
#include "analysis/big_model.h"

#include "model/store.h"

#include <map>

namespace strakel::analysis {

BigModel bigModelOfStore() {
    const auto& D = model::DATA1;
    const auto& N = model::DATA2.NCONT;
    BigModel m;
    // Axisymmetry takes precedence over plane strain, and both take precedence over plane stress.
    m.problemType = D.IAXISYMMETRIC == 1   ? model::kAxisymmetric
                    : D.IPLANE_STRAIN == 1 ? model::kPlaneStrain
                                           : model::kPlaneStress;
    for (int n = 1; n <= N(model::TOTNOD); ++n) {
        m.x.push_back(D.COORD(n, 1));
        m.y.push_back(D.COORD(n, 2));
    }
    // Holds one element's nodes, so no type may have more than 20.
    int nodes[20];
    for (int e = 1; e <= N(model::TOTELS); ++e) {
        const int type = D.ELDAT(e, 1);
        // An element of an unknown type is still added, with no nodes, so element numbering stays
        // aligned with the store.
        const int count = type >= 1 && type <= model::kMaxTypes ? model::nodpelOf(type) : 0;
        for (int p = 1; p <= count; ++p)
            nodes[p - 1] = D.ELDAT(e, 3 + p) - 1;
        m.elementNodes.add(nodes, count);
        m.elementType.push_back(type);
        m.elementMaterial.push_back(D.ELDAT(e, 2) - 1);
        m.elementProperty.push_back(D.ELDAT(e, 3) - 1);
    }
    for (int r = 1; r <= N(model::TOTMAT); ++r) {
        std::array<double, 10> row{};
        for (int j = 1; j <= 10; ++j)
            row[static_cast<std::size_t>(j - 1)] = D.MATE(r, j);
        m.materials.push_back(row);
    }
    for (int r = 1; r <= N(model::TOTSIZ); ++r) {
        std::array<double, 10> row{};
        for (int j = 1; j <= 10; ++j)
            row[static_cast<std::size_t>(j - 1)] = D.SIZE(r, j);
        m.properties.push_back(row);
    }
    // Keyed by (node, direction): assigning again overwrites the earlier value, and iteration is
    // sorted.
    std::map<std::pair<int, int>, double> restraints, loads;
    for (int i = 1; i <= N(model::TOTCON); ++i)
        restraints[{D.NDCN(i, 1) - 1, D.NDCN(i, 2) - 1}] = D.CNVL(i);
    for (int i = 1; i <= N(model::TOTLOD); ++i)
        loads[{D.NDLD(i, 1) - 1, D.NDLD(i, 2) - 1}] = D.PTLD(i);
    for (const auto& [at, value] : restraints)
        m.restraints.push_back({at.first, at.second, value});
    for (const auto& [at, value] : loads)
        m.loads.push_back({at.first, at.second, value});
    return m;
}

} // namespace strakel::analysis
