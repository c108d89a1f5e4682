#include "model_session.h"

#include <cstdio>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string>

#include "analysis/driver.h"
#include "cli_commands.h"
#include "common/errors.h"
#include "display/bands.h"
#include "display/model_view.h"
#include "display/view_region.h"
#include "model/model_file.h"
#include "model/store.h"
#include "platform/headless_host.h"
#include "ui/report_figures.h"

namespace strakel::cli {

namespace {

// Discards the listing: the picture is the only output.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};

// Above this many nodes the node and element numbers would bury the bands.
constexpr int kNumberedNodesOverBands = 500;

// Whether the model read is drawn with its node and element numbers.
bool drawNumbers = true;

// The analysis's MESSAGE for a command that writes no listing: where it points to the
// listing, it names the command that writes one.
std::string withoutListing(std::string message, const std::string& model) {
    const std::string pointer = "`strakel-cli analyse " + model + "` writes the listing";
    for (const char* said : {" See the listing.", " (see the listing)", "See the listing."})
        if (const std::size_t at = message.find(said); at != std::string::npos) {
            const bool sentence = said[std::strlen(said) - 1] == '.';
            message.replace(at, std::strlen(said),
                            sentence ? " " + pointer + " that says more."
                                     : " (" + pointer + " that says more)");
            return message;
        }
    return message;
}

} // namespace

bool openModelView(platform::HeadlessHost& host, const ViewRequest& request, const char* command) {
    display::setUpViewRegion(host, request.width, request.height);

    // As the window does: Open fits and draws the model, Calculate redraws it.
    model::SET_INVALID();
    model::NEW_SYSTEM();
    drawNumbers = request.numbers;
    model::drawReadModel = [] {
        // Reading the model set the display options back to their defaults.
        if (!drawNumbers) model::ANALYSIS.IDRAW_NN = model::ANALYSIS.IDRAW_EN = 0;
        display::fitAndDraw();
    };
    analysis::analysisRedraw = [] { display::IDRAW(); };
    model::FILES.STORE_FILE = request.model;
    std::string message;
    if (model::READ_FILE(&message) != 1) {
        std::fprintf(stderr, "strakel-cli %s: %s\n", command, message.c_str());
        return false;
    }
    // Lines the reader skipped or cut are shown; a model that differs from its file is drawn
    // as read, but not analysed.
    printReadProblems(command, request.model);
    if (!request.analyse) return true;
    if (!model::readProblems.empty()) {
        std::fprintf(stderr,
                     "strakel-cli %s: the model file has problems (see pmain.log); "
                     "nothing was analysed\n",
                     command);
        return false;
    }
    if (request.component) {
        model::CONTOUR_PLOT.ICONTOUR = 1;
        model::CONTOUR_PLOT.ICOMP = *request.component;
    }
    if (request.scale) model::ANALYSIS.DEF_SCALE = *request.scale;
    model::deriveProblemType();
    NullBuffer sink;
    std::ostream listing(&sink);
    try {
        const analysis::AnalysisOutcome r = analysis::CALCULATE(listing);
        if (r.status == analysis::AnalysisStatus::FAILED) {
            std::fprintf(stderr, "strakel-cli %s: %s\n", command,
                         withoutListing(r.message, request.model).c_str());
            return false;
        }
        printAnalysisWarnings(command, r);
        if (r.status == analysis::AnalysisStatus::WARNING && request.warning)
            *request.warning = withoutListing(r.message, request.model);
    } catch (const CommandStop& stop) {
        std::fprintf(stderr, "strakel-cli %s: %s\n", command,
                     withoutListing(stop.what(), request.model).c_str());
        return false;
    }
    if (request.autoScale) model::ANALYSIS.DEF_SCALE = ui::autoDeflectionScale();
    const std::string magnified =
        "Displacements magnified " + display::roundedText(model::ANALYSIS.DEF_SCALE, 3) + " times";
    // A magnification the batch tool chose, or one asked for over bands, is written in the
    // picture; the view Calculate shows keeps its picture, and the magnification is noted.
    if (request.sayScale && (request.autoScale || (request.bands && request.scale)))
        display::viewNote = magnified;
    else if (request.sayScale)
        note(command, magnified + " in the picture");
    // A scale asked for is seen: over bands too, the deformed outline is drawn.
    display::deformedOverBands = request.scale || request.autoScale;
    if (request.bands && request.numbers &&
        model::DATA2.NCONT(model::TOTNOD) > kNumberedNodesOverBands) {
        // Numbers by the thousand would bury the bands.
        model::ANALYSIS.IDRAW_NN = model::ANALYSIS.IDRAW_EN = 0;
        note(command, "numbers left out over the bands of more than " +
                          std::to_string(kNumberedNodesOverBands) + " nodes");
    }
    if (request.bands) {
        // As the display options do: the bands' colour bar takes a strip, so the view refits.
        model::CONTOUR_PLOT.filledBands = 1;
        display::fitAndDraw();
    } else if (request.autoScale) {
        display::IDRAW();
    }
    return true;
}

} // namespace strakel::cli
