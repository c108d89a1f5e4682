// strakel-cli render MODEL.fei OUT.png [--size WxH] [--analyse] [--contour COMPONENT]
// [--scale S|auto] [--bands] [--no-numbers]: draws on a raster surface what the window shows
// after File / Open (the model fitted into a graphics region of 1260 x 949 pixels unless
// --size says otherwise) and, with --analyse, after Calculate with contours of COMPONENT (1..9 or
// its name, such as "von Mises") and the deflection scale S; --bands (which implies --analyse)
// shows the component, von Mises unless --contour names another, as filled bands with a colour bar.
// --scale auto draws the largest displacement as 5 % of the model's larger side and writes the
// magnification under the title; a scale given with --bands draws the deformed outline over
// them. --no-numbers leaves out the node and element numbers.
// OUT ending in ".svg" is written as SVG, any other as PNG. The picture is written beside OUT
// and renamed into place, so OUT is never left half-written. Exit 0 on success, 1 with a
// message on stderr when the model cannot be read or analysed or the picture cannot be
// written, 2 for a wrong command line.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli_commands.h"
#include "display/contours.h"
#include "graphics/host.h"
#include "model/model_file.h"
#include "model/store.h"
#include "model_session.h"
#include "platform/headless_host.h"
#include "platform/picture_file.h"
#include "platform/raster_surface.h"
#include "ui/export_picture.h"

namespace strakel::cli {

namespace {

constexpr const char* kUsage = "usage: strakel-cli render MODEL.fei OUT.png [--size WxH] "
                               "[--analyse] [--contour COMPONENT] [--scale S|auto] [--bands] "
                               "[--no-numbers]\n";
constexpr int kMaxSide = 8192;
constexpr int kVonMises = 9;

struct RenderOptions {
    std::string model, out;
    int width = 1260, height = 949; // the window's graphics region on a 1280 x 1024 screen
    bool analyse = false;
    bool bands = false;
    std::optional<int> component;
    std::optional<double> scale;
    bool autoScale = false;
    bool numbers = true;
};

std::string squeezed(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c != ' ' && c != '_' && c != '-')
            r += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// A component by number 1..9 or by its name, ignoring case, blanks, '-' and '_'.
std::optional<int> parseComponent(const std::string& s) {
    if (s.size() == 1 && s[0] >= '1' && s[0] <= '9') return s[0] - '0';
    for (std::size_t i = 0; i < display::kComponentNames.size(); ++i)
        if (squeezed(display::kComponentNames[i]) == squeezed(s)) return static_cast<int>(i) + 1;
    return std::nullopt;
}

bool parseSize(const std::string& s, int& w, int& h) {
    int n = 0;
    if (std::sscanf(s.c_str(), "%dx%d%n", &w, &h, &n) != 2 || n != static_cast<int>(s.size()))
        return false;
    return w >= 16 && h >= 16 && w <= kMaxSide && h <= kMaxSide;
}

bool parseScale(const std::string& s, double& v) {
    try {
        std::size_t used = 0;
        v = std::stod(s, &used);
        return used == s.size() && std::isfinite(v);
    } catch (const std::exception&) {
        return false;
    }
}

// Returns an error text for a wrong command line, empty when it is right.
std::string parse(const std::vector<std::string>& args, RenderOptions& o) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (a == "--analyse") {
            o.analyse = true;
        } else if (a == "--bands") {
            o.bands = true;
        } else if (a == "--size") {
            const std::string* v = value();
            if (!v || !parseSize(*v, o.width, o.height))
                return "--size wants WIDTHxHEIGHT in pixels, each 16 to " +
                       std::to_string(kMaxSide);
        } else if (a == "--contour") {
            const std::string* v = value();
            if (!v || !(o.component = parseComponent(*v)))
                return "--contour wants a component 1..9 or its name (\"Sigma X\" ... \"von "
                       "Mises\")";
        } else if (a == "--scale") {
            const std::string* v = value();
            double s = 0;
            if (v && *v == "auto")
                o.autoScale = true;
            else if (!v || !parseScale(*v, s) || !(s > 0.0))
                return "--scale wants a number above 0 or auto";
            else
                o.scale = s;
        } else if (a == "--no-numbers") {
            o.numbers = false;
        } else if (a.rfind("--", 0) == 0) {
            return "unknown option " + a;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) return "wants a model file and a picture file";
    if (platform::pictureFormat(files[1]) == platform::PictureFormat::Unknown)
        return files[1] + ": the picture must end in .png or .svg";
    if (o.bands) {
        o.analyse = true;
        if (!o.component) o.component = kVonMises;
        // Bands show the deformed outline over them, at a magnification said in the picture.
        if (!o.scale) o.autoScale = true;
    }
    if ((o.component || o.scale || o.autoScale) && !o.analyse)
        return "--contour and --scale need --analyse";
    o.model = files[0];
    o.out = files[1];
    return pathLengthFault(o.model, "model file");
}

bool writePng(const platform::RasterSurface& surface, const std::string& out,
              std::string& message) {
    return writeThroughPartFile(
        out,
        [&surface, &out](const std::string& part, std::string& m) {
            errno = 0;
            if (surface.savePng(QString::fromStdString(part))) return true;
            m = cannotWrite(out);
            return false;
        },
        message);
}

} // namespace

int runRender(const std::vector<std::string>& args) {
    RenderOptions o;
    if (const std::string error = parse(args, o); !error.empty()) {
        std::fprintf(stderr, "strakel-cli render: %s\n%s", error.c_str(), kUsage);
        return 2;
    }

    for (const std::string& fault : {sameFileFault(o.model, o.out), writeFault(o.out)})
        if (!fault.empty()) {
            std::fprintf(stderr, "strakel-cli render: %s\n", fault.c_str());
            return 1;
        }

    platform::HeadlessHost host(platform::SurfaceKind::Raster);
    ViewRequest view;
    view.model = o.model;
    view.width = o.width;
    view.height = o.height;
    view.analyse = o.analyse;
    view.component = o.component;
    view.scale = o.scale;
    view.bands = o.bands;
    view.autoScale = o.autoScale;
    view.numbers = o.numbers;
    if (!openModelView(host, view, "render")) return 1;
    std::string message;
    if (platform::pictureFormat(o.out) == platform::PictureFormat::Svg) {
        // The same redraw on an SVG surface, as the window's Export picture does.
        if (ui::exportPicture(o.out, message)) {
            reportWritten(o.out);
            return 0;
        }
        std::fprintf(stderr, "strakel-cli render: %s\n", message.c_str());
        return 1;
    }
    auto* surface = dynamic_cast<platform::RasterSurface*>(graphics::graphicsTarget.surface);
    if (!surface) {
        std::fputs("strakel-cli render: no raster surface\n", stderr);
        return 1;
    }
    if (!writePng(*surface, o.out, message)) {
        std::fprintf(stderr, "strakel-cli render: %s\n", message.c_str());
        return 1;
    }
    reportWritten(o.out);
    return 0;
}

} // namespace strakel::cli
