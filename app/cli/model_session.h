#pragma once
// The model view that the batch tool's drawing commands start from: a headless graphics
// region set up as the window sets up its own, the model read as File / Open reads it and,
// when asked, analysed as Calculate analyses it.
#include <optional>
#include <string>

// The commands write their files through common/part_file.h.
#include "common/part_file.h"

namespace strakel::platform {
class HeadlessHost;
}

namespace strakel::cli {

struct ViewRequest {
    std::string model;
    int width = 1260, height = 949; // the window's graphics region on a 1280 x 1024 screen
    bool analyse = false;
    std::optional<int> component;   // contours of this component after the analysis
    std::optional<double> scale;    // deflection scale
    bool autoScale = false;         // the largest displacement drawn as 5 % of the model's side
    bool numbers = true;            // node and element numbers drawn
    bool bands = false;             // filled bands and a colour bar in place of contour lines
    bool sayScale = true;           // the magnification said in the picture or as a note
    std::string* warning = nullptr; // receives the analysis's warning, if any
};

// Returns false after a message on stderr, prefixed "strakel-cli COMMAND: ", when the model
// cannot be read or analysed; the listing of the analysis is discarded.
bool openModelView(platform::HeadlessHost& host, const ViewRequest& request, const char* command);

} // namespace strakel::cli
