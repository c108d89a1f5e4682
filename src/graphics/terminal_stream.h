#pragma once
// Byte-stream terminals of the Tektronix 4010 family: units, addresses and the terminal
// commands. Every command queues its bytes through BUFGSL, so on any other device the bytes
// vanish and only its state changes (and the device-layer calls it names) remain.
#include <string_view>

#include "common/table.h"

namespace strakel::graphics {

// Queues trunc(IT x IQPADS / 100) SYN bytes: delay fill for slow serial lines.
void PADGSL(int IT);
// LUNOUT := LOUT, LUNIN := LIN.
void GSLCHN(int LOUT, int LIN);
// IOPT := I; device rectangle 0..1023 x 0..1023, or 0..65535 x 0..54615 when I > 1.
void RASSIZ(int I);
// The seven bytes of the 16-bit address of (IX, IY), clamped to 0..65535 x 0..54615, in the
// order they are sent: high y, three extra bytes, low y, high x, low x.
void TEKPT(int IX, int IY, Table<int, 7>& CHR);

void HDCOPY();
void ENQURY();
// I = 1 enters cursor (GIN) mode, anything else leaves it.
void CURSOR(int I);
void GSLBEL();
// Alphanumeric text at the current point: the first I characters of IADE.
void ASCOUT(std::string_view IADE, int I);
void VDUMOD(int YESNO);
void GRFMOD(int YESNO);
void BLKMOD(int YESNO);
void ERAMOD(int YESNO);
void WRTHRO(int YESNO);
// Hardware character size 1..6 (3 otherwise), on devices 2000, 2015, 2019 and 3.
void CHRSIZ(int I);
// Hardware line type 0..4 (0 otherwise).
void LINTYP(int I);
void DASHED(int IDRAW, int IGAP);
void CHAIND(int IDRAW, int IGAP);
// Text window in VDU mode on the devices with a VDU buffer.
void WINDOV(int ISTROW, int ISTCOL, int LSTROW, int LSTCOL);
// Prefixes of the extended graphics commands and of the colour commands.
void WESGSL(int ICOM);
void COLGSL(int ICOM);

} // namespace strakel::graphics
