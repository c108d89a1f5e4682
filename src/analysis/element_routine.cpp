/*
 * Maps an element type code to its element routine and gives a short text for each ElementStatus.
 * The driver fills W for one element, then calls elementRoutine with the element's type code and
 * problem type. When the result is not Ok, it words its message with elementStatusText.
 */
#include "analysis/element_routine.h"

#include "analysis/line_elements.h"
#include "analysis/plane_elements.h"
#include "model/store.h"

namespace strakel::analysis {

const char* elementStatusText(ElementStatus status) {
    switch (status) {
    case ElementStatus::Ok:
        return "no fault";
    case ElementStatus::SingularMaterial:
        return "Poisson's ratio makes the elasticity matrix singular";
    case ElementStatus::ZeroLength:
        return "the two nodes of the member coincide";
    case ElementStatus::ZeroShearModulus:
        return "zero shear modulus with a positive shear area";
    case ElementStatus::UnknownType:
        return "no element routine for this type code";
    case ElementStatus::Folded:
        return "its nodes are out of order or it folds over itself (the Jacobian determinant "
               "changes sign inside it)";
    }
    // Reached only for a value outside the enumerators, since each enumerator returns inside the
    // switch; the empty string still gives the caller something to print.
    return "";
}

ElementStatus elementRoutine(int ITYPE, ElementWork& W, int IPROB_TYPE) {
    // The driver numbers two freedoms per node, so the rod works in the plane.
    constexpr int kRodDimensions = 2;
    switch (ITYPE) {
    case model::kRodType:
        return ROD(W, kRodDimensions);
    case model::kTri3Type:
        return ELTRI3(W, IPROB_TYPE);
    case model::kQuad4Type:
        return EL2L4(W, IPROB_TYPE);
    case model::kQuad8Type:
        return EL2S8(W, IPROB_TYPE);
    case model::kTri6Type:
        return EL2T6(W, IPROB_TYPE);
    case model::kBeam2Type:
        return BEAM2(W);
    case model::kBeam3Type:
        return BEAM3(W);
    case model::kGrillType:
        return GRILL(W);
    // W is left exactly as the previous element left it, so the caller must not read ELK, STRES or
    // the counts after this status.
    default:
        return ElementStatus::UnknownType;
    }
}

} // namespace strakel::analysis
