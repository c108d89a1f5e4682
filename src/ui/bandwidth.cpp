/*
 * Measures the mesh's bandwidth from the element table and shows it in a read-only dialog. Each
 * element's spread is the gap between its largest and smallest node number. The dialog reports the
 * maximum, mean and root mean square of these spreads.
 */
#include "model/store.h"
#include "ui/dialog.h"
#include "ui/renumber.h"

#include <algorithm>
#include <cmath>

namespace strakel::ui {

using model::DATA1;
using model::DATA2;

// Gives the ELDAT column holding the type's last node number, with nodes starting at column 4. A
// result of 0 makes the element be skipped; other types from 1 to 13 read columns 4 and 5.
int lastNodeColumn(int ITY) {
    switch (ITY) {
    case model::kTri3Type:
        return 6;
    case model::kQuad4Type:
        return 7;
    case model::kQuad8Type:
        return 11;
    case model::kTri6Type:
        return 9;
    default:
        return ITY >= 1 && ITY <= 13 ? 5 : 0;
    }
}

void GET_BANDWIDTH(int& IBMAX, int& IBAVE, int& IBRMS) {
    IBMAX = 0;
    long long sum = 0;
    double squares = 0.0;
    const int nels = std::min(DATA2.NCONT(model::TOTELS), model::kMaxElements);
    for (int e = 1; e <= nels; ++e) {
        const int last = lastNodeColumn(DATA1.ELDAT(e, 1));
        if (last == 0) continue;
        int maxNode = 0, minNode = 100000;
        for (int c = 4; c <= last; ++c) {
            maxNode = std::max(maxNode, DATA1.ELDAT(e, c));
            minNode = std::min(minNode, DATA1.ELDAT(e, c));
        }
        const int d = maxNode - minNode;
        IBMAX = std::max(IBMAX, d);
        sum += d;
        squares += static_cast<double>(d) * d;
    }
    // With no elements, n is 1, so the mean divides by 1 rather than 0.
    const int n = std::max(nels, 1);
    // Integer division truncates: spreads of 3 and 4 give an average of 3.
    IBAVE = static_cast<int>(sum / n);
    // The half added before rounding is the program's own: an exact root r shows as r + 1.
    IBRMS = static_cast<int>(std::lround(std::sqrt(squares / n) + 0.5));
}

int DISPLAY_BAND() {
    int IBMAX = 0, IBAVE = 0, IBRMS = 0;
    GET_BANDWIDTH(IBMAX, IBAVE, IBRMS);
    Dialog d;
    d.caption = "Problem bandwidth";
    d.integer("Maximum", IBMAX, true).integer("Average", IBAVE, true).integer("RMS", IBRMS, true);
    d.button("OK");
    dialogs().run(d);
    return 1;
}

} // namespace strakel::ui
