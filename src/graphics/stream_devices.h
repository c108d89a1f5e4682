#pragma once
// Output units and the point output of the byte-stream terminals and the plotters.
#include <iosfwd>
#include <string>
#include <string_view>

namespace strakel::graphics {

// Units are numbered as the library's LUNOUT and LUNIN: 6 is standard output and 5
// standard input until another stream is bound to them. A null stream unbinds a unit.
void bindOutputUnit(int lun, std::ostream* out);
void bindInputUnit(int lun, std::istream* in);
// Binds an output unit whose records follow one another without line ends: a terminal reads
// a line end inside its byte stream as part of an address or as a switch to text.
void bindByteStreamUnit(int lun, std::ostream* out);
// One record (a line) written to or read from a unit; reading an unbound or exhausted unit
// gives an empty record.
void writeRecord(int lun, std::string_view record);
std::string readRecord(int lun);

// Queues the address bytes of the current device point on a terminal.
void terminalPoint();
// Writes the record of the current device point on a plotter.
void plotterPoint();
// Selects a pen on a plotter; 0 puts the pen away.
void plotterPen(int IPEN);
// Starts a new page (erases the screen) on a terminal.
void NEWPAG();
// Reads one record of up to 80 characters from LUNIN; its first N characters, blank-padded.
void CINGSL(std::string& ICH, int N);

} // namespace strakel::graphics
