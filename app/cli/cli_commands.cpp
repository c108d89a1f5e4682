#include "cli_commands.h"

namespace strakel::cli {

const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
    };
    return table;
}

} // namespace strakel::cli
