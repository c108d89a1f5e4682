#pragma once
// The values of the point loads written at the tails of their arrows, for pictures that are
// read on paper (the report's model). A label that would leave the view or meet one already
// written is left out, so that crowded loads stay readable; the classic view draws none.
namespace strakel::display {

// Writes the value each loaded freedom carries (of several rows on one freedom the later, as
// the analysis applies it) beside its arrow; returns how many were written.
int drawLoadValues();

} // namespace strakel::display
