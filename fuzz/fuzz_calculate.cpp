// READ_FILE followed by CALCULATE on models of at most 200 nodes, small enough to solve
// quickly. The analysis may refuse a model or fail to solve it, with a message; it may not
// crash, and results it calls valid must be finite.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "analysis/driver.h"
#include "common/errors.h"
#include "fuzz_support.h"

using namespace strakel;
using namespace strakel::model;

namespace {

constexpr int kMaxFuzzNodes = 200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::string message;
    fuzz::readBytes(data, size, &message);
    fuzz::checkStore();
    if (DATA2.NCONT(TOTNOD) > kMaxFuzzNodes) return 0;
    std::ostringstream listing;
    try {
        const analysis::AnalysisOutcome outcome = analysis::CALCULATE(listing);
        switch (outcome.status) {
        case analysis::AnalysisStatus::VALID:
        case analysis::AnalysisStatus::WARNING:
            fuzz::require(ANALYSIS.IVALID == 1, "valid results are marked valid");
            for (int i = 1; i <= DATA2.NCONT(TOTDOF); ++i)
                fuzz::require(std::isfinite(DATA1.DISP(i)) && std::isfinite(DATA1.REAC(i)),
                              "valid results are finite");
            break;
        case analysis::AnalysisStatus::FAILED:
            fuzz::require(ANALYSIS.IVALID == 0, "failed results are not marked valid");
            fuzz::require(!outcome.message.empty(), "a failed analysis says why");
            break;
        }
    } catch (const CommandStop& stop) {
        fuzz::require(std::string(stop.what()).size() > 0, "a stop says why");
    }
    return 0;
}
