#pragma once
// Calls the element routine of a type code (model/store.h): 1 ROD (in two directions),
// 2 ELTRI3, 3 EL2L4, 4 EL2S8, 5 EL2T6, 11 BEAM2, 12 BEAM3, 13 GRILL. Plane elements receive
// IPROB_TYPE as their problem type. Other codes return UnknownType and leave W alone.
#include "analysis/element_work.h"

namespace strakel::analysis {

[[nodiscard]] ElementStatus elementRoutine(int ITYPE, ElementWork& W, int IPROB_TYPE);

} // namespace strakel::analysis
