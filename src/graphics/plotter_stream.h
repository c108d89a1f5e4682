#pragma once
// Start and end records of the plotters and of the terminals that switch into and out of
// graphics on their own, written to LUNOUT. The records of the points between them come
// from BITGSL.
namespace strakel::graphics {

void PLOTINI();
// Ends the plot; on the terminals among these devices it also ends the library (GSLEND(0)),
// so that their queued bytes go out before the closing record.
void PLOTEND();

} // namespace strakel::graphics
