// strakel-cli convert IN.fei OUT.fei: reads IN as the window's Open does and saves it as Save
// does, to exactly the file OUT.
#include <cstdio>
#include <string>
#include <vector>

#include "cli_commands.h"
#include "model/model_file.h"
#include "model/store.h"

namespace strakel::cli {

int runConvert(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fputs("usage: strakel-cli convert IN.fei OUT.fei\n", stderr);
        return 2;
    }
    // Both names are checked against the model file-name length before anything is read or
    // written. A refusal gives exit status 1, while a wrong argument count gives 2.
    for (const std::string& fault :
         {pathLengthFault(args[0], "model file"), pathLengthFault(args[1], "output file")})
        if (!fault.empty()) {
            std::fprintf(stderr, "strakel-cli convert: %s\n", fault.c_str());
            return 1;
        }
    // The write checks run before the model is read, so a refused output leaves no file made. The
    // probe in writeFault removes any part file it created.
    for (const std::string& fault : {sameFileFault(args[0], args[1]), writeFault(args[1])})
        if (!fault.empty()) {
            std::fprintf(stderr, "strakel-cli convert: %s\n", fault.c_str());
            return 1;
        }
    std::string message;
    // READ_FILE takes no path; it reads the file named in FILES.STORE_FILE, which is set just
    // before the call.
    model::FILES.STORE_FILE = args[0];
    if (model::READ_FILE(&message) != 1) {
        std::fprintf(stderr, "strakel-cli convert: %s\n", message.c_str());
        return 1;
    }
    if (model::saveModelAs(args[1], &message) != 1) {
        std::fprintf(stderr, "strakel-cli convert: %s\n", message.c_str());
        return 1;
    }
    reportWritten(args[1]);
    return 0;
}

} // namespace strakel::cli
