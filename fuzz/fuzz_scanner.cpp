// The line scanner on arbitrary lines: the first byte chooses the mix of item readers, the
// rest is the line. No reader may move the position outside the line, read past the buffer,
// report more items than asked for or return a real that is not finite.
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz_support.h"
#include "model/scanner.h"

using namespace strakel;
using namespace strakel::model;

namespace {

// ILEN may be 0 for an empty line, and IPOS is 1-based and may stand one past the last column once
// a line is used up.
void checkPosition() {
    fuzz::require(CMD2.ILEN >= 0 && CMD2.ILEN <= kLineLength, "ILEN within the buffer");
    fuzz::require(CMD2.IPOS >= 1 && CMD2.IPOS <= kLineLength + 1, "IPOS within the buffer");
}

void checkStatus(int ISTAT) {
    fuzz::require(ISTAT == 0 || ISTAT == 1 || ISTAT == 2, "item status 0, 1 or 2");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no byte to choose the mix, so there is nothing to run.
    if (size < 1) return 0;
    std::uint32_t mix = data[0];
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    for (int line = 0; line < 4; ++line) {
        int ISTAT = 0;
        GETCM1(in, ISTAT);
        // ISTAT 1 from GETCM1 means no further line, which ends the input after at most four
        // lines.
        if (ISTAT == 1) break;
        checkPosition();
        // Enough steps to reach the end of any line; each step reads at least one item.
        for (int step = 0; step < 2 * kLineLength; ++step) {
            const int before = CMD2.IPOS;
            // A linear congruential step; the reader comes from bits 16 and up, its count from the
            // low bits. From mix 0 it becomes 12345, giving reader (12345 >> 16) % 6 = 0, GETINT,
            // with 1 + 12345 % 12 = 10 integers asked for.
            mix = mix * 1103515245u + 12345u;
            const unsigned op = (mix >> 16) % 6;
            int NGOT = 0;
            ISTAT = 0;
            switch (op) {
            case 0: {
                std::array<int, 12> values{};
                const int n = 1 + static_cast<int>(mix % 12);
                GETINT(values, n, NGOT, ISTAT);
                fuzz::require(NGOT >= 0 && NGOT <= n, "GETINT count within NSIZE");
                // Entries past the NGOT read must keep the zero they started with.
                for (int i = NGOT; i < n; ++i)
                    fuzz::require(values[static_cast<std::size_t>(i)] == 0, "unread integers 0");
                break;
            }
            case 1: {
                std::array<double, 6> values{};
                const int n = 1 + static_cast<int>(mix % 6);
                GETREL(values, n, NGOT, ISTAT);
                fuzz::require(NGOT >= 0 && NGOT <= n, "GETREL count within NSIZE");
                // Every entry is checked, the unread ones too, which start at 0.0.
                for (double v : values)
                    fuzz::require(std::isfinite(v), "reals finite");
                break;
            }
            case 2: {
                FixedText<12> word;
                int ISLEN = 0;
                STREXT(word, ISLEN, ISTAT);
                fuzz::require(ISLEN >= 0 && ISLEN <= 12, "STREXT length within its receiver");
                break;
            }
            case 3: {
                double RNUM = 0.0;
                char CHR = ' ';
                NUMEXP(RNUM, CHR, ISTAT);
                fuzz::require(std::isfinite(RNUM), "NUMEXP finite");
                break;
            }
            case 4: {
                std::string name;
                int ISLEN = static_cast<int>(mix % 40);
                // Bit 64 enters STREX1 with ISTAT -1 and bit 128 picks a quote as the terminator
                // instead of blank, tab or comma; a -1 still there afterwards is reset so that
                // checkStatus accepts it.
                ISTAT = (mix & 64) ? -1 : 0;
                STREX1(name, 16, ISLEN, ISTAT, (mix & 128) ? "'" : " \t,");
                fuzz::require(name.size() == 16, "STREX1 fills its receiver");
                if (ISTAT == -1) ISTAT = 0;
                break;
            }
            case 5: {
                char CHR = ' ';
                GETCH(CHR, ISTAT);
                // A character read is put back, then the position is moved on by 0, 1 or 2, which
                // may push it past the line end for checkPosition to catch.
                if (ISTAT == 0) BACKUP();
                int N = 0;
                GIVPOS(N);
                SETPOS(N + static_cast<int>(mix % 3));
                break;
            }
            }
            checkStatus(ISTAT);
            checkPosition();
            // A reader reporting end of line without moving the position would repeat forever, so
            // the line is left.
            if (ISTAT == 1 && CMD2.IPOS == before) break;
        }
    }
    return 0;
}
