#pragma once
// Point output by device class and the device layer on the platform's drawing operations.
#include <string_view>

namespace strakel::graphics {

// Outputs the current device point (IQCURX, IQCURY) as a move or a draw.
void BITGSL();
// Begins a dark vector: the next point is a move.
void GSFGSL();
// Queues one control byte on a terminal; elsewhere only GS has an effect (IDRAW := 0).
void BUFGSL(int IBYTE);
// Writes the queued terminal bytes as one record to LUNOUT.
void WRTGSL();

void PCPEN(int JCOL);
void PCMOVABS(int IX, int IY);
void PCDRWABS(int IX, int IY);
void PCPDRWABS(int IX, int IY);
void PCFILLRECT(int IX, int IY);
void PCPFILLRECT(int IX, int IY);
void PCTEXT(std::string_view IADE, int I);
void PCERASE(int I);
void PCCOMPL(int I);
int ICOLOUR_COUNT();

// Effective colours: of a line (erase first, then the complement) and of a filled area
// (the complement, but 0 while erasing).
int lineColour();
int fillColour(int colour);

} // namespace strakel::graphics
