// strakel-cli bandwidth MODEL.fei: reads the model as the window's Open does and prints the
// maximum, average and RMS spread of node numbers inside its elements, as the Bandwidth dialog
// shows them.
#include <cstdio>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "common/errors.h"
#include "model/model_file.h"
#include "model/store.h"
#include "ui/renumber.h"

namespace strakel::cli {

int runBandwidth(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fputs("usage: strakel-cli bandwidth MODEL.fei\n", stderr);
        return 2;
    }
    if (const std::string fault = pathLengthFault(args[0], "model file"); !fault.empty()) {
        std::fprintf(stderr, "strakel-cli bandwidth: %s\n", fault.c_str());
        return 1;
    }
    std::string message;
    model::FILES.STORE_FILE = args[0];
    try {
        if (model::READ_FILE(&message) != 1) {
            std::fprintf(stderr, "strakel-cli bandwidth: %s\n", message.c_str());
            return 1;
        }
    } catch (const CommandStop& stop) {
        std::fprintf(stderr, "strakel-cli bandwidth: %s\n", stop.what());
        return 1;
    }
    int IBMAX = 0, IBAVE = 0, IBRMS = 0;
    ui::GET_BANDWIDTH(IBMAX, IBAVE, IBRMS);
    std::printf("Maximum %d\nAverage %d\nRMS %d\n", IBMAX, IBAVE, IBRMS);
    return 0;
}

} // namespace strakel::cli
