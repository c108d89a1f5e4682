#include "analysis/element_routine.h"

#include "analysis/line_elements.h"
#include "analysis/plane_elements.h"
#include "model/store.h"

namespace strakel::analysis {

const char* ELEMENT_STATUS_TEXT(ElementStatus status) {
    switch (status) {
    case ElementStatus::OK:
        return "no fault";
    case ElementStatus::SINGULAR_MATERIAL:
        return "Poisson's ratio makes the elasticity matrix singular";
    case ElementStatus::ZERO_LENGTH:
        return "the two nodes of the member coincide";
    case ElementStatus::ZERO_SHEAR_MODULUS:
        return "zero shear modulus with a positive shear area";
    case ElementStatus::UNKNOWN_TYPE:
        return "no element routine for this type code";
    case ElementStatus::FOLDED:
        return "its nodes are out of order or it folds over itself (the Jacobian determinant "
               "changes sign inside it)";
    }
    return "";
}

ElementStatus ELEMENT_ROUTINE(int ITYPE, ElementWork& W, int IPROB_TYPE) {
    // The driver numbers two freedoms per node, so the rod works in the plane.
    constexpr int kRodDimensions = 2;
    switch (ITYPE) {
    case model::ROD_TYPE:
        return ROD(W, kRodDimensions);
    case model::TRI3_TYPE:
        return ELTRI3(W, IPROB_TYPE);
    case model::QUAD4_TYPE:
        return EL2L4(W, IPROB_TYPE);
    case model::QUAD8_TYPE:
        return EL2S8(W, IPROB_TYPE);
    case model::TRI6_TYPE:
        return EL2T6(W, IPROB_TYPE);
    case model::BEAM2_TYPE:
        return BEAM2(W);
    case model::BEAM3_TYPE:
        return BEAM3(W);
    case model::GRILL_TYPE:
        return GRILL(W);
    default:
        return ElementStatus::UNKNOWN_TYPE;
    }
}

} // namespace strakel::analysis
