/*
 * Writes the value of each nonzero point load next to its arrow without letting labels overlap or
 * leave the view. Load rows are first gathered into a map keyed by node and direction, so a later
 * row on the same freedom replaces an earlier one and values are placed node by node. For each
 * value up to three places are tried in turn. The first whose box lies inside the visible
 * rectangle and meets no box already written is filled white and written; a value with no such
 * place is dropped.
 */
#include "display/load_labels.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "display/bands.h"
#include "display/model_view.h"
#include "display/view_sizes.h"
#include "graphics/colour.h"
#include "model/store.h"

namespace strakel::display {

using model::DATA1;
using model::DATA2;

namespace {

struct Box {
    float x1, y1, x2, y2;
    // Strict comparisons: boxes that only share an edge do not meet.
    bool meets(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
};

} // namespace

int drawLoadValues() {
    const ViewSizes s = viewSizes();
    const int nodes = std::clamp(DATA2.NCONT(model::TOTNOD), 0, model::kMaxNodes);
    const int rows = std::clamp(DATA2.NCONT(model::TOTLOD), 0, model::kMaxLoads);
    // The later row on a freedom replaces the earlier.
    std::map<std::pair<int, int>, double> applied;
    for (int i = 1; i <= rows; ++i) {
        const int n = DATA1.NDLD(i, 1), dir = DATA1.NDLD(i, 2);
        // Rows with a node outside 1..TOTNOD or a direction other than 1 or 2 are dropped.
        if (n >= 1 && n <= nodes && (dir == 1 || dir == 2)) applied[{n, dir}] = DATA1.PTLD(i);
    }
    // The same length DRAW_LOAD gives its arrow through kArrowSize.
    const float L = kArrowSize * (s.RX2 - s.RX1);
    const float w = s.XWID, h = s.YHGT;
    std::vector<Box> written;
    int count = 0;
    graphics::COLOUR(kLoadColour);
    for (const auto& [freedom, value] : applied) {
        if (value == 0.0) continue;
        const auto [n, dir] = freedom;
        const auto x = static_cast<float>(DATA1.COORD(n, 1));
        const auto y = static_cast<float>(DATA1.COORD(n, 2));
        const std::string text = roundedText(value, 4);
        // Characters advance 1.5 widths and the last takes one width: "12.5" gives 4.5w + w =
        // 5.5w.
        const float length = 1.5f * w * static_cast<float>(text.size() - 1) + w;
        // The arrow's head is at the node and its tail a length L against its sense: the value
        // goes beyond the tail, or else beside the shaft.
        const float sense = value < 0.0 ? -1.0f : 1.0f;
        std::vector<std::pair<float, float>> places;
        // Along x the first place lies beyond the tail, half a width clear of it; the other two
        // sit above and below the shaft, starting at its left end.
        if (dir == 1) {
            const float tail = x - sense * L;
            places.push_back(
                {sense > 0 ? tail - 0.5f * w - length : tail + 0.5f * w, y - 0.5f * h});
            const float shaft = std::min(x, tail);
            places.push_back({shaft, y + 0.4f * h});
            places.push_back({shaft, y - 1.4f * h});
        } else {
            const float tail = y - sense * L;
            // Along y the first place lies past the tail, then right or left of the shaft's
            // midpoint.
            places.push_back({x + 0.5f * w, sense > 0 ? tail - 1.2f * h : tail + 0.2f * h});
            const float shaft = 0.5f * (y + tail) - 0.5f * h;
            places.push_back({x + 0.8f * w, shaft});
            places.push_back({x - 0.8f * w - length, shaft});
        }
        auto boxAt = [&](float tx, float ty) {
            // Margins of 0.2 width and height around a text one height tall.
            return Box{tx - 0.2f * w, ty - 0.2f * h, tx + length + 0.2f * w, ty + 1.2f * h};
        };
        auto fits = [&](const Box& b) {
            return b.x1 >= s.RX1 && b.x2 <= s.RX2 && b.y1 >= s.RY1 && b.y2 <= s.RY2 &&
                   std::none_of(written.begin(), written.end(),
                                [&](const Box& o) { return o.meets(b); });
        };
        const auto place = std::find_if(places.begin(), places.end(), [&](const auto& p) {
            return fits(boxAt(p.first, p.second));
        });
        // Nothing fits: the value is left out and not counted.
        if (place == places.end()) continue;
        const float tx = place->first, ty = place->second;
        const Box box = boxAt(tx, ty);
        // On a white ground, so that it reads over the mesh.
        fillWorldRectangle(box.x1, box.y1, box.x2, box.y2, 0xFFFFFF);
        graphics::COLOUR(kLoadColour);
        plotLegibleText(text, tx, ty, w, h);
        written.push_back(box);
        ++count;
    }
    return count;
}

} // namespace strakel::display
