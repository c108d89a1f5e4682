/*
 * Writes the result part of the listing: the totals and storage lines, the per-node displacement
 * and force tables, and the element stresses, each line through writeLine. GETSTS drives the
 * stress listing. For each type code it scans the elements of that type, has the element routine
 * rebuild the end-force matrix STRES, multiplies it by the element's displacements into SIG and
 * hands SIG to PRTSTS. PRTSTS writes the type's heading once, guided by the IFLAG that GETSTS
 * resets per type. PRTRES and PRTSTS both build rows of up to six values field by field and pass
 * wider rows to fmt::layout with the same layout text.
 */
#include "analysis/listing.h"

#include "analysis/driver.h"
#include "analysis/element_routine.h"
#include "analysis/freedoms.h"
#include "analysis/matrix.h"
#include "analysis/output.h"
#include "common/format.h"
#include "model/store.h"

#include <string>
#include <string_view>
#include <vector>

namespace strakel::analysis {
namespace {

// Widened to long long so that fmt::layout gets an integer item beside the double values that fill
// the rest of a row.
fmt::Item integer(int v) {
    return fmt::Item{static_cast<long long>(v)};
}

// The label is followed by the value in a ten-character integer field, so the totals lines keep
// their values in one column.
void writeValue(std::string_view text, int value) {
    writeLine(std::string(text) + fmt::I(value, 10));
}

void writeResultBlock(std::string_view title, std::string_view columns, MatD A, int TOTNOD,
                      int DOFNOD) {
    writeLine("");
    writeLine("");
    writeLine(title);
    writeLine("");
    writeLine(columns);
    writeLine("");
    PRTRES(A, TOTNOD, DOFNOD);
}

// The heading lines of a type's block in the element-stress listing.
std::vector<std::string_view> stressHeading(int ELTYP, int IPROB_TYPE) {
    // The line-element headings end in a blank line and the default heading has none; axisymmetry
    // adds a Sigma Z column to the default heading.
    switch (ELTYP) {
    case model::kRodType:
        return {" Element Stress   Stress       Force", " number  Point", ""};
    case model::kBeam2Type:
        return {" Element Stress Axial force  Shear Force'  Bending Moment", " Number  Point", ""};
    case model::kBeam3Type:
        return {" Element Stress Direct Force   Shear Y      Shear Z      Torque       Moment Y"
                "    Moment Z ",
                " Number  Point", ""};
    case model::kGrillType:
        return {" Element Stress  Shear Force Axial Torque    Moment", " Number  Point", ""};
    default:
        if (IPROB_TYPE == model::kAxisymmetric)
            return {" Element Stress   Sigma X      Sigma Y      Sigma Z      Tau XY",
                    " Number  Point"};
        return {" Element Stress   Sigma X      Sigma Y      Tau XY", " Number  Point"};
    }
}

} // namespace

void writeTotals(int TOTCON, int TOTDOF, int TOTELS, int TOTLOD, int TOTNOD) {
    writeLine("");
    writeValue(" Total number of constraints,         TOTCON = ", TOTCON);
    writeValue(" Total number of degrees of freedom,  TOTDOF = ", TOTDOF);
    writeValue(" Total number of elements,            TOTELS = ", TOTELS);
    writeValue(" Total number of point loads,         TOTLOD = ", TOTLOD);
    writeValue(" Total number of nodes,               TOTNOD = ", TOTNOD);
}

void writeStorage(int TOTSYS) {
    writeValue(" Total number of storage locations,   TOTSYS = ", TOTSYS);
}

void writeStorageError() {
    writeLine("");
    writeLine("Error message in MAINP ");
    writeValue(" The array SYSK is only dimensioned to be ", model::kMaxStore);
    writeLine(" Increase ISYSK in parameter statement to at least TOTSYS ");
    writeLine(" execution terminated");
    writeLine("");
}

// A node's value for direction j is read at freedomIndex(n, j, DOFNOD), so each row follows the
// freedom numbering rather than any storage order.
void PRTRES(MatD A, int TOTNOD, int DOFNOD) {
    constexpr std::string_view kLayout = "(2X,I6,5X,6(E16.5,2X))";
    std::vector<fmt::Item> items;
    std::string line;
    for (int n = 1; n <= TOTNOD; ++n) {
        // A row of up to six values fits the layout's one group of six and is built by hand; a
        // wider row is handed to fmt::layout with the same layout text.
        if (DOFNOD <= 6) {
            // The layout's own fields, written directly: a field's trailing blanks appear
            // only before the next field.
            line.assign(2, ' ');
            line += fmt::I(n, 6);
            line.append(5, ' ');
            for (int j = 1; j <= DOFNOD; ++j) {
                if (j > 1) line.append(2, ' ');
                line += fmt::E(A(freedomIndex(n, j, DOFNOD)), 16, 5);
            }
            writeLine(line);
            continue;
        }
        items.assign({integer(n)});
        for (int j = 1; j <= DOFNOD; ++j)
            items.emplace_back(A(freedomIndex(n, j, DOFNOD)));
        writeLine(fmt::layout(kLayout, items));
    }
}

void writeDisplacements(MatD DISP, int TOTNOD, int DOFNOD) {
    writeResultBlock("  Displacement Solution",
                     fmt::layout("(4X,' Node',12X,'dx',14X,'dy',14X,'dz')", {}), DISP, TOTNOD,
                     DOFNOD);
}

void writeForces(MatD REAC, int TOTNOD, int DOFNOD) {
    writeResultBlock("  Forces and Reactions ",
                     fmt::layout("(4X,' Node',12X,'FX',14X,'FY',14X,'FZ')", {}), REAC, TOTNOD,
                     DOFNOD);
}

void PRTSTS(int ELTYP, int IELEM, int NSTPT, int NSTSS, MatD SIG, int& IFLAG, int IPROB_TYPE) {
    // IFLAG belongs to the caller and is reset for each type, so the heading appears only above
    // the first element of a type.
    if (IFLAG == 0)
        for (std::string_view line : stressHeading(ELTYP, IPROB_TYPE))
            writeLine(line);
    constexpr std::string_view kLayout = "(1X,I8,I6,6(1X,F12.6))";
    std::vector<fmt::Item> items;
    std::string line;
    // SIG holds the NSTSS components of each stress point one after another: with NSTSS = 3, point
    // 2's first component is SIG(4).
    for (int p = 1; p <= NSTPT; ++p) {
        if (NSTSS <= 6) {
            // The layout's own fields, written directly.
            line.assign(1, ' ');
            line += fmt::I(IELEM, 8);
            line += fmt::I(p, 6);
            for (int k = 1; k <= NSTSS; ++k) {
                line += ' ';
                line += fmt::F(SIG((p - 1) * NSTSS + k), 12, 6);
            }
            writeLine(line);
            continue;
        }
        items.assign({integer(IELEM), integer(p)});
        for (int k = 1; k <= NSTSS; ++k)
            items.emplace_back(SIG((p - 1) * NSTSS + k));
        writeLine(fmt::layout(kLayout, items));
    }
    // Set after the rows, so the next element of the same type skips the heading.
    IFLAG = 1;
}

void GETSTS(ElementWork& W, int N1, int N2, int IPROB_TYPE) {
    // N1 and N2 only decide whether anything is listed at all; otherwise every element of every
    // type from 1 to kMaxTypes is listed.
    if (N1 > N2) return;
    const auto& D1 = model::DATA1;
    const int TOTELS = model::DATA2.NCONT(model::TOTELS);
    // One full pass over the elements per type code gives the ascending grouping at the cost of
    // kMaxTypes scans. Because IFLAG restarts at 0, each type that has elements gets its own
    // "Element Type" line and heading, and a type with none writes nothing.
    for (int t = 1; t <= model::kMaxTypes; ++t) {
        int IFLAG = 0;
        for (int IELEM = 1; IELEM <= TOTELS; ++IELEM) {
            if (D1.ELDAT(IELEM, 1) != t) continue;
            if (IFLAG == 0) {
                writeLine("");
                writeLine(fmt::layout("('  Element Type   = ',I6)", {integer(t)}));
            }
            gatherElement(W, IELEM, true);
            // Refused before assembly otherwise; STRES is then cleared and lists zeros.
            (void)elementRoutine(t, W, IPROB_TYPE);
            // SIG = STRES * ELDIS gives NSTTO values, NSTSS per stress point, in the order PRTSTS
            // reads them back.
            MATVEC(W.STRES, W.ELDIS, W.SIG, W.NSTTO, W.NODEF);
            PRTSTS(t, IELEM, W.NSTPT, W.NSTSS, W.SIG, IFLAG, IPROB_TYPE);
        }
    }
}

} // namespace strakel::analysis
