// strakel-cli plot MODEL.fei --device CODE OUT [--analyse]: draws the view that Open (and,
// with --analyse, Calculate) would show through the terminal or plotter of device code CODE,
// fitted into that device's paper, between the device's start and end records. OUT is written
// beside itself and renamed into place, so it is never left half-written. Exit 0 on success,
// 1 with a message on stderr when the model cannot be read or analysed or OUT cannot be
// written, 2 for a wrong command line.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli_commands.h"
#include "display/model_view.h"
#include "graphics/device_table.h"
#include "graphics/devices.h"
#include "graphics/gsl_state.h"
#include "graphics/host.h"
#include "graphics/plotter_stream.h"
#include "graphics/stream_devices.h"
#include "graphics/terminal_stream.h"
#include "model/store.h"
#include "model_session.h"
#include "platform/headless_host.h"

namespace strakel::cli {

namespace {

constexpr const char* kUsage = "usage: strakel-cli plot MODEL.fei --device CODE OUT [--analyse]\n";
// The unit the device writes to while the plot goes to a file.
constexpr int kPlotUnit = 10;

struct PlotOptions {
    std::string model, out;
    int device = 0;
    bool analyse = false;
};

bool isStreamDevice(int code) {
    for (int i = 1; i <= graphics::kDeviceRows; ++i)
        if (graphics::PLODEV.ID(i) == code) {
            switch (graphics::deviceClass(code)) {
            case graphics::DeviceClass::Terminal:
            case graphics::DeviceClass::HpglPlotter:
            case graphics::DeviceClass::PlotterCm:
            case graphics::DeviceClass::PlotterInt:
                return true;
            case graphics::DeviceClass::DeviceLayer:
            case graphics::DeviceClass::Discard:
                return false;
            }
        }
    return false;
}

bool parseCode(const std::string& s, int& code) {
    try {
        std::size_t used = 0;
        code = std::stoi(s, &used);
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Returns an error text for a wrong command line, empty when it is right.
std::string parse(const std::vector<std::string>& args, PlotOptions& o) {
    std::vector<std::string> files;
    bool haveDevice = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--analyse") {
            o.analyse = true;
        } else if (a == "--device") {
            if (i + 1 >= args.size() || !parseCode(args[++i], o.device) ||
                !isStreamDevice(o.device))
                return "--device wants the code of a terminal or plotter of the device table "
                       "(3, 1015, 2000, 2014, 2015, 2019, 4662, 4663, 10000, 10455, "
                       "74751..74754)";
            haveDevice = true;
        } else if (a.rfind("--", 0) == 0) {
            return "unknown option " + a;
        } else {
            files.push_back(a);
        }
    }
    if (!haveDevice) return "wants --device CODE";
    if (files.size() != 2) return "wants a model file and an output file";
    o.model = files[0];
    o.out = files[1];
    return pathLengthFault(o.model, "model file");
}

// Draws the model's view on the current device, fitted into the device's own paper so that
// plotters that write millimetres or centimetres stay on their sheet.
void drawView() {
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    display::DRAW_EXTENT(x1, x2, y1, y2);
    const graphics::GslDat& g = graphics::GSLDAT;
    int inew = 0;
    graphics::SETGRAPH(0.0f, g.RQMAXX, 0.0f, g.RQMAXY, x1, x2, y1, y2, display::kBackgroundColour,
                       inew, 0, 0.9f, 0.9f, 1);
    display::IDRAW();
}

// Plots through device `code` into `path` (the part file of TARGET); false with `message`
// when the file fails.
bool plotInto(int code, const std::string& path, const std::string& target, std::string& message) {
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        message = cannotWrite(target);
        return false;
    }
    graphics::GSLINI(code, 0);
    // A stream device draws nothing on the window's surface.
    graphics::graphicsTarget.surface = nullptr;
    // A terminal takes one unbroken byte stream; plotters take text records.
    if (graphics::deviceClass(code) == graphics::DeviceClass::Terminal)
        graphics::bindByteStreamUnit(kPlotUnit, &file);
    else
        graphics::bindOutputUnit(kPlotUnit, &file);
    graphics::GSLCHN(kPlotUnit, graphics::IOUNIT.LUNIN);
    graphics::PLOTINI();
    drawView();
    graphics::GSLEND(0);
    graphics::PLOTEND();
    graphics::bindOutputUnit(kPlotUnit, nullptr);
    file.close();
    if (!file) {
        message = cannotWrite(target);
        return false;
    }
    return true;
}

bool writePlot(int code, const std::string& out, std::string& message) {
    return writeThroughPartFile(
        out,
        [code, &out](const std::string& part, std::string& m) {
            return plotInto(code, part, out, m);
        },
        message);
}

} // namespace

int runPlot(const std::vector<std::string>& args) {
    PlotOptions o;
    if (const std::string error = parse(args, o); !error.empty()) {
        std::fprintf(stderr, "strakel-cli plot: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    for (const std::string& fault : {sameFileFault(o.model, o.out), writeFault(o.out)})
        if (!fault.empty()) {
            std::fprintf(stderr, "strakel-cli plot: %s\n", fault.c_str());
            return 1;
        }
    platform::HeadlessHost host(platform::SurfaceKind::Raster);
    ViewRequest view;
    view.model = o.model;
    view.analyse = o.analyse;
    if (!openModelView(host, view, "plot")) return 1;
    std::string message;
    if (!writePlot(o.device, o.out, message)) {
        std::fprintf(stderr, "strakel-cli plot: %s\n", message.c_str());
        return 1;
    }
    reportWritten(o.out);
    return 0;
}

} // namespace strakel::cli
