#pragma once
// The listing file's blocks: page header, model echo, totals, displacement and force tables
// and the element-stress listing. Every line goes through writeLine (output.h).
#include "analysis/element_work.h"
#include "common/table.h"

#include <string>

namespace strakel::analysis {

// Date as 11 characters (" 5-Jan-2025") and time of day as 8 ("13:04:59").
void CALNDR(std::string& ETAD, std::string& EMIT);
// Form feed, "Strakel ", date and time / the first 80 characters of STORE_FILE / blank line.
void OUTHED();

// The model echo: takes section words from the line buffer (PUTSTR/SETPOS by the caller) and
// lists the rows of each section, with a page header before the first row and after every 60
// counted lines.
void ECHOIN();

// The totals block and the storage line.
void writeTotals(int TOTCON, int TOTDOF, int TOTELS, int TOTLOD, int TOTNOD);
void writeStorage(int TOTSYS);
// The storage error block of a profile that does not fit the store.
void writeStorageError();

// One row per node n = 1..TOTNOD with the vector's entries of its freedoms.
void PRTRES(MatD A, int TOTNOD, int DOFNOD);
// "  Displacement Solution" and "  Forces and Reactions " blocks with their headings.
void writeDisplacements(MatD DISP, int TOTNOD, int DOFNOD);
void writeForces(MatD REAC, int TOTNOD, int DOFNOD);

// Element stresses of elements of every type, grouped by type code in ascending order; nothing
// when N1 > N2. Uses the displacements in DISP.
void GETSTS(ElementWork& W, int N1, int N2, int IPROB_TYPE);
// One element's stress rows, after the type's heading when IFLAG = 0 (then set to 1).
void PRTSTS(int ELTYP, int IELEM, int NSTPT, int NSTSS, MatD SIG, int& IFLAG, int IPROB_TYPE);

} // namespace strakel::analysis
