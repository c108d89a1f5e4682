// strakel-cli export MODEL.fei OUT.vtu|OUT.csv: analyses the model as Calculate does and writes
// its nodal results for other programs: a VTK unstructured grid for ParaView or a CSV table.
#include "analysis/driver.h"
#include "cli_commands.h"
#include "common/errors.h"
#include "exchange/results_export.h"
#include "model/model_file.h"
#include "model/store.h"
#include "model_session.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace strakel::cli {

namespace {

// Prints the message with the command's prefix and returns exit status 1, so each caller can write
// "return fail(...)".
int fail(const std::string& message) {
    std::fprintf(stderr, "strakel-cli export: %s\n", message.c_str());
    return 1;
}

} // namespace

int runExport(const std::vector<std::string>& args) {
    constexpr const char* kUsage = "usage: strakel-cli export MODEL.fei OUT.vtu|OUT.csv\n";
    if (args.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The extension is matched without regard to case and is checked before any file is touched. A
    // wrong one is a command-line error with status 2, not 1.
    if (!hasExtension(args[1], ".vtu") && !hasExtension(args[1], ".csv")) {
        std::fprintf(stderr, "strakel-cli export: %s: the output must end in .vtu or .csv\n%s",
                     args[1].c_str(), kUsage);
        return 2;
    }
    // All three checks are evaluated when the list is built, and the first non-empty refusal, in
    // this order, is the one reported.
    for (const std::string& fault : {pathLengthFault(args[0], "model file"),
                                     sameFileFault(args[0], args[1]), writeFault(args[1])})
        if (!fault.empty()) return fail(fault);
    std::string message;
    model::FILES.STORE_FILE = args[0];
    if (model::READ_FILE(&message) != 1) return fail(message);
    if (!model::readProblems.empty()) {
        printReadProblems("export", args[0]);
        return fail("the model file has problems (see pmain.log); nothing was exported");
    }
    // The listing is the analyse command's business; here only the results are wanted.
    std::ostringstream listing;
    try {
        // The listing goes to a string stream that is dropped afterwards. A WARNING status passes
        // on like VALID; only FAILED stops the export.
        const analysis::AnalysisOutcome outcome = analysis::CALCULATE(listing);
        if (outcome.status == analysis::AnalysisStatus::FAILED) return fail(outcome.message);
        printAnalysisWarnings("export", outcome);
    } catch (const CommandStop& stop) {
        return fail(stop.what());
    }
    const bool vtu = hasExtension(args[1], ".vtu");
    // The lambda writes only into the part path it is handed and returns false with why set when
    // that fails. writeThroughPartFile fills message when it returns false.
    const bool written = writeThroughPartFile(
        args[1],
        [&](const std::string& part, std::string& why) {
            // errno is reset so that cannotWrite reports the cause of this open, not an older one.
            errno = 0;
            std::ofstream out(part, std::ios::binary);
            if (!out) return why = cannotWrite(args[1]), false;
            if (vtu)
                exchange::writeVtu(out);
            else
                exchange::writeCsv(out);
            out.close();
            // The stream is checked again after close, so a failure while flushing the written
            // data is also reported as "cannot write".
            return out ? true : (why = cannotWrite(args[1]), false);
        },
        message);
    if (!written) return fail(message);
    reportWritten(args[1]);
    return 0;
}

} // namespace strakel::cli
