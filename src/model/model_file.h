#pragma once
// The .fei model data file: the reader READ_FILE with its keyword loop INPUT and one line
// reader per section, and the writer SAVE_FILE.
#include <iostream>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace strakel::model {

// Where the reader's element messages go; tests point it at a string stream.
inline std::ostream* consoleStream = &std::cerr;
// The log file that every read replaces, in the working directory.
inline std::string logFileName = "pmain.log";
// Fits the view to a model just read and draws it; the window installs it. It is called only
// when the file defined at least one node.
inline void (*drawReadModel)() = nullptr;

// The problems of the last read that the log or the console reports, one line each with the
// file's line number, for a caller that must not go on with a model other than the file meant
// (the batch tool). Empty when the file read cleanly.
inline std::vector<std::string> readProblems;

inline constexpr const char* kControlEofMessage = "End of file detected in CONTROL section";

// How a read ended, for callers that must tell a file that could not be opened (the store is
// untouched) from one that stopped part way (the store holds what was read).
enum class ReadStatus { Read, NotOpened, Stopped };

// Reads the file named in STORE_FILE into the store. Returns 1 on success. Returns 0 when the
// file cannot be opened (the model is then untouched) or ends inside its CONTROL section (the
// store keeps what was read); MESSAGE, when given, receives the reason and STATUS which it was.
int READ_FILE(std::string* MESSAGE = nullptr, ReadStatus* STATUS = nullptr);
// Writes the store to STORE_FILE after giving it the extension fei. The file is written beside
// the target and renamed over it, so a failed save leaves the previous file as it was.
// Returns 1 on success, 0 on failure with the reason in MESSAGE.
int SAVE_FILE(std::string* MESSAGE = nullptr);
// Writes the store to exactly the file TARGET, as SAVE_FILE writes it; the batch tool's
// commands write the name they are given. Returns 1 on success, 0 with the reason in MESSAGE.
int saveModelAs(const std::string& target, std::string* MESSAGE = nullptr);

// The keyword loop over an open model file; writes its messages to logFileName. Throws
// CommandStop when the file ends inside its CONTROL section.
void INPUT(std::istream& FILIN);

// Section readers: each parses the line in the line buffer (position at its start) and writes
// its messages to LOG. INPCON reads on from FILIN to the control numbers and counts the lines
// it reads in NLINE.
void INPCON(std::istream& FILIN, int& NLINE, std::ostream& LOG);
void INNODE(std::ostream& LOG);
void INELEM(int NLINE, std::ostream& LOG);
void INREST(std::ostream& LOG);
void INLOAD(std::ostream& LOG);
void INMATL(std::ostream& LOG);
void INEPRP(std::ostream& LOG);
// IKEY = 1 for the keyword line (empties the system table), 0 for a data line.
void INCOORS(int IKEY, std::ostream& LOG);

// The bounding box of nodes 1..NCONT(8) into EXTENT.
void computeExtent();

} // namespace strakel::model
