// strakel-cli convert IN.fei OUT.fei: reads IN as the window's Open does and saves it to OUT
// as Save does; OUT gets the extension fei.
#include <cstdio>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "common/text.h"
#include "model/model_file.h"
#include "model/store.h"

namespace strakel::cli {

int runConvert(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fputs("usage: strakel-cli convert IN.fei OUT.fei\n", stderr);
        return 2;
    }
    // The saved name is the output name with the model extension, as Save gives it.
    std::string saved = args[1];
    DEFAULT_EXTENSION(saved, "fei", 0);
    for (const std::string& fault :
         {pathLengthFault(args[0], "model file"), pathLengthFault(saved, "output file")})
        if (!fault.empty()) {
            std::fprintf(stderr, "strakel-cli convert: %s\n", fault.c_str());
            return 1;
        }
    std::string message;
    model::FILES.STORE_FILE = args[0];
    if (model::READ_FILE(&message) != 1) {
        std::fprintf(stderr, "strakel-cli convert: %s\n", message.c_str());
        return 1;
    }
    model::FILES.STORE_FILE = args[1];
    if (model::SAVE_FILE(&message) != 1) {
        std::fprintf(stderr, "strakel-cli convert: %s\n", message.c_str());
        return 1;
    }
    return 0;
}

} // namespace strakel::cli
