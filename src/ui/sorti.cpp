#include "ui/renumber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace strakel::ui {

void SORTI(int* IX, int M1, int N1, int& L1, double* RX, int M2, int N2, int& L2, int ISORT,
           int& ITY, int& ISTAT) {
    ISTAT = 0;
    if (M1 < 1 || M2 < 1) ISTAT += 1;
    if (ISORT == 0) ISTAT += 2;
    if (ISORT > M1 || ISORT < -M2) ISTAT += 4;
    if (std::abs(ITY) != 1 && std::abs(ITY) != 2) {
        ISTAT += 8;
        ITY = 1;
    }
    if (L1 > N1 || L2 > N2) {
        ISTAT += 16;
        L1 = std::min(L1, N1);
        L2 = std::min(L2, N2);
    }
    if (ISTAT & 7) return;

    const MatI ix(IX, N1, M1);
    const MatD rx(RX, N2, M2);
    const bool intKey = ISORT >= 1;
    const double sign = ITY > 0 ? 1.0 : -1.0;
    const bool absolute = std::abs(ITY) == 2;
    auto key = [&](int r) {
        const double k = sign * (intKey ? static_cast<double>(ix(r, ISORT)) : rx(r, -ISORT));
        return absolute ? std::fabs(k) : k;
    };
    // Rows beyond the key table's declared rows have no key to compare.
    const int L = std::min(std::max(L1, L2), intKey ? N1 : N2);

    // The exchange method is kept for the order it leaves equal keys in: a row moves past an
    // equal one only by being exchanged with a smaller key that lies between them.
    for (int r = 1; r < L; ++r) {
        for (int q = r + 1; q <= L; ++q) {
            if (key(r) <= key(q)) continue;
            if (q <= L1)
                for (int c = 1; c <= M1; ++c)
                    std::swap(ix(r, c), ix(q, c));
            if (q <= L2)
                for (int c = 1; c <= M2; ++c)
                    std::swap(rx(r, c), rx(q, c));
        }
    }
}

} // namespace strakel::ui
