#include "cli_commands.h"

namespace strakel::cli {

int run_convert(const std::vector<std::string>& args);
int run_analyse(const std::vector<std::string>& args);
int run_bandwidth(const std::vector<std::string>& args);
int run_render(const std::vector<std::string>& args);
int run_plot(const std::vector<std::string>& args);

const std::vector<Command>& commands() {
    static const std::vector<Command> table = {
        {"convert", "convert IN.fei OUT.fei", "read a model file and save it again", run_convert},
        {"analyse", "analyse MODEL.fei", "analyse a model and write MODEL.lis beside it",
         run_analyse},
        {"bandwidth", "bandwidth MODEL.fei", "print the node-number spread: maximum, average, RMS",
         run_bandwidth},
        {"render", "render MODEL.fei OUT.png [--size WxH] [--analyse] [--contour C] [--scale S]",
         "draw the view that Open (and Calculate) would show into a PNG", run_render},
        {"plot", "plot MODEL.fei --device CODE OUT [--analyse]",
         "draw that view through a terminal or plotter of the device table into OUT", run_plot},
    };
    return table;
}

} // namespace strakel::cli
