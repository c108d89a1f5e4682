// The options that map a mesh's physical groups, shared by the commands that read meshes.
#include "cli_commands.h"
#include "model/store.h"

#include <algorithm>
#include <cstdio>

namespace strakel::cli {

// Arguments from index first are read in pairs, an option and then its value; names in flags stand
// alone and are collected in given. The first option that is unknown, has no value or cannot be
// read writes "strakel-cli COMMAND: ..." on stderr and returns false.
bool parseImportOptions(const char* command, const std::vector<std::string>& args,
                        std::size_t first, exchange::ImportOptions& options, const char* usage,
                        const std::vector<std::string>& flags, std::vector<std::string>* given) {
    auto fail = [&](const std::string& message) {
        std::fprintf(stderr, "strakel-cli %s: %s\n", command, message.c_str());
    };
    for (std::size_t i = first; i < args.size(); ++i) {
        // Flags are recognised only when given is non-null; without it a flag name is taken as an
        // option that needs a value.
        if (given && std::find(flags.begin(), flags.end(), args[i]) != flags.end()) {
            given->push_back(args[i]);
            continue;
        }
        const std::string& option = args[i];
        if (i + 1 >= args.size()) {
            fail(option + " needs a value");
            return false;
        }
        // The pre-increment consumes the value, so the loop does not read it again as an option.
        const std::string& value = args[++i];
        exchange::GroupValues v;
        bool ok = true;
        if (option == "--problem") {
            options.problemType = exchange::problemTypeNamed(value);
            // A problem name that maps to 0 is rejected.
            ok = options.problemType != 0;
        } else if (option == "--material") {
            ok = exchange::parseGroupValues(value, 2, v);
            options.materials.push_back(v);
        } else if (option == "--thickness") {
            ok = exchange::parseGroupValues(value, 1, v);
            options.thickness.push_back(v);
        } else if (option == "--force") {
            // Forces and pressures, unlike materials and thickness, also need a non-empty group.
            ok = exchange::parseGroupValues(value, 2, v) && !v.group.empty();
            options.forces.push_back(v);
        } else if (option == "--pressure") {
            ok = exchange::parseGroupValues(value, 1, v) && !v.group.empty();
            options.pressures.push_back(v);
        } else if (option == "--fix") {
            // The last '=' splits the value, so a group name may contain '='. For example,
            // "left=xy" fixes group "left" in both x and y. "=x" fails because eq is 0, and
            // "left=z" fails because it sets neither direction.
            const auto eq = value.rfind('=');
            exchange::GroupFix f;
            ok = eq != std::string::npos && eq > 0;
            if (ok) {
                f.group = value.substr(0, eq);
                const std::string d = value.substr(eq + 1);
                f.x = d == "x" || d == "xy";
                f.y = d == "y" || d == "xy";
                ok = f.x || f.y;
            }
            options.fixes.push_back(f);
        } else if (option == "--rods") {
            options.rods.push_back(value);
        } else {
            fail("unknown option " + option);
            // After an unknown option the usage text follows the message.
            std::fputs(usage, stderr);
            return false;
        }
        if (!ok) {
            fail("cannot read " + option + " " + value);
            return false;
        }
    }
    return true;
}

} // namespace strakel::cli
