// strakel-cli: the batch tool. Runs the program's commands without a window.
#include "cli_commands.h"
#include "common/version.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

namespace {

void usage(std::FILE* to) {
    std::fputs("usage: strakel-cli COMMAND [ARGS]   (strakel-cli help COMMAND explains one)\n"
               "commands:\n",
               to);
    for (const auto& c : strakel::cli::commands())
        std::fprintf(to, "  %-36s %s\n", c.usage, c.summary);
}

} // namespace

int main(int argc, char** argv) {
    // --version anywhere, with a command or without, says which program this is.
    for (int k = 1; k < argc; ++k)
        if (!std::strcmp(argv[k], "--version")) {
            std::printf("strakel-cli %s\n", strakel::programVersion());
            return 0;
        }
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        usage(stdout);
        return argc < 2 ? 2 : 0;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    // `help` alone lists the commands; `help COMMAND` and `COMMAND --help` explain one.
    const bool help = !std::strcmp(argv[1], "help");
    if (help && args.empty()) {
        usage(stdout);
        return 0;
    }
    const std::string name = help ? args[0] : argv[1];
    for (const auto& c : strakel::cli::commands())
        if (c.name == name) {
            if (help || std::find_if(args.begin(), args.end(), [](const std::string& a) {
                            return a == "--help" || a == "-h";
                        }) != args.end()) {
                strakel::cli::printCommandHelp(c);
                return 0;
            }
            if (const std::string fault = strakel::cli::normaliseArguments(c, args);
                !fault.empty()) {
                std::fprintf(stderr, "strakel-cli %s: %s\nusage: strakel-cli %s\n", c.name,
                             fault.c_str(), c.usage);
                return 2;
            }
            // Whatever a command did not foresee ends it with a message, never an abort.
            try {
                return c.run(args);
            } catch (const std::bad_alloc&) {
                std::fprintf(stderr, "strakel-cli %s: out of memory\n", c.name);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "strakel-cli %s: %s\n", c.name, e.what());
            }
            return 1;
        }
    std::fprintf(stderr, "strakel-cli: unknown command '%s'\n", name.c_str());
    usage(stderr);
    return 2;
}
