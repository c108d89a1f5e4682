#pragma once
// Node numbering: the spread of node numbers inside the elements (the bandwidth that sets the
// skyline's size), renumbering by ascending x or y, and the removal of nodes nothing refers to.
#include "common/table.h"

namespace strakel::ui {

// The last ELDAT column holding a node of an element of type code ITY (4 to 5 for 1 and 6 to
// 13, 6 for 2, 7 for 3, 11 for 4, 9 for 5), or 0 for a code outside 1 to 13: such an element
// has no node columns and counts in neither the bandwidth nor the usage of a node.
int lastNodeColumn(int ITY);

// Maximum, average (truncated) and RMS spread of node numbers over the elements; the RMS is
// NINT(sqrt(mean square) + 0.5), so an empty model gives 0, 0 and 1.
void GET_BANDWIDTH(int& IBMAX, int& IBAVE, int& IBRMS);

// Sorts the first L1 rows of the integer table IX (N1 rows, M1 columns) and the first L2 rows
// of the real table RX (N2 rows, M2 columns) together by one key column by exchange: rows with
// equal keys keep their order unless a smaller key lies between them. ISORT >= 1 keys on
// IX(., ISORT), ISORT <= -1 on RX(., -ISORT); ITY 1 ascending, -1 descending, 2 and -2 the
// same on absolute values. ISTAT is the sum of: 1 M1 or M2 < 1; 2 ISORT = 0; 4 ISORT outside
// the tables; 8 |ITY| not 1 or 2 (ITY := 1, sorted on); 16 L1 > N1 or L2 > N2 (cut to N1, N2,
// sorted on). With 1, 2 or 4 nothing is sorted.
void SORTI(int* IX, int M1, int N1, int& L1, double* RX, int M2, int N2, int& L2, int ISORT,
           int& ITY, int& ISTAT);

// Renumbers the nodes by ascending x (ICOLUMN = -1) or y (-2) and every element, restraint and
// load reference with them; marks the results invalid and redraws.
void SORT_NODES(int ICOLUMN);

// Menu commands. DISPLAY_BAND shows the "Problem bandwidth" dialog and returns 1;
// REMOVE_UNUSED drops the nodes no element, restraint or load refers to, closes the gaps and
// returns 1; XSORT and YSORT renumber by x and by y and return 2.
int DISPLAY_BAND();
int REMOVE_UNUSED();
int XSORT();
int YSORT();

} // namespace strakel::ui
