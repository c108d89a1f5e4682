// strakel-cli analyse MODEL.fei: reads MODEL as the window's Open does, analyses it as
// Calculate does and leaves the listing MODEL.lis next to it. Exit 0 when the results are
// valid; 1 with a message on stderr when the model cannot be read, is refused, the solve fails
// or a stop condition ends the analysis (the listing then holds what was written so far).
#include "analysis/driver.h"
#include "cli_commands.h"
#include "common/errors.h"
#include "model/model_file.h"
#include "model/store.h"

#include <cstdio>
#include <string>
#include <vector>

namespace strakel::cli {

int runAnalyse(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fputs("usage: strakel-cli analyse MODEL.fei\n", stderr);
        return 2;
    }
    if (const std::string fault = pathLengthFault(args[0], "model file"); !fault.empty()) {
        std::fprintf(stderr, "strakel-cli analyse: %s\n", fault.c_str());
        return 1;
    }
    // The listing goes beside the model under its name with the extension "lis": a model
    // named so would be overwritten by its own listing.
    const std::string listing = analysis::listingFileName(args[0]);
    for (const std::string& fault : {sameFileFault(args[0], listing), writeFault(listing)})
        if (!fault.empty()) {
            std::fprintf(stderr, "strakel-cli analyse: %s\n", fault.c_str());
            return 1;
        }
    std::string message;
    model::FILES.STORE_FILE = args[0];
    if (model::READ_FILE(&message) != 1) {
        std::fprintf(stderr, "strakel-cli analyse: %s\n", message.c_str());
        return 1;
    }
    // Lines the reader skipped or cut would leave a model other than the file describes.
    if (!model::readProblems.empty()) {
        printReadProblems("analyse", args[0]);
        std::fputs("strakel-cli analyse: the model file has problems (see pmain.log); nothing was "
                   "analysed\n",
                   stderr);
        return 1;
    }
    try {
        const analysis::AnalysisOutcome outcome = analysis::CALCULATE();
        // The listing is written whatever the outcome; it holds the reasons of a refusal.
        reportWritten(listing);
        switch (outcome.status) {
        case analysis::AnalysisStatus::VALID:
        case analysis::AnalysisStatus::WARNING:
            printAnalysisWarnings("analyse", outcome);
            return 0;
        case analysis::AnalysisStatus::FAILED:
            std::fprintf(stderr, "strakel-cli analyse: %s\n", outcome.message.c_str());
            return 1;
        }
    } catch (const CommandStop& stop) {
        reportWritten(listing);
        std::fprintf(stderr, "strakel-cli analyse: %s\n", stop.what());
    }
    return 1;
}

} // namespace strakel::cli
