// strakel-cli bandwidth MODEL.fei, run as a user would run it.
#include "cli_harness.h"

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

using strakel::clitest::CliRun;

// Builds a new folder named "bandwidth" for each call and returns only the run's result.
CliRun runCli(const std::string& args) {
    const strakel::clitest::CliFolder folder("bandwidth");
    return folder.run(args);
}

std::string model(const char* name) {
    return std::string(STRAKEL_TEST_DATA) + "/ui/" + name;
}

// name becomes the test-name suffix through the lambda at the end of the instantiation; status is
// the exact exit code and out the exact stdout.
struct Case {
    const char* name;
    std::string args;
    int status;
    std::string out;
};

class CliBandwidth : public ::testing::TestWithParam<Case> {};

TEST_P(CliBandwidth, PrintsTheSpreadOrFails) {
    const CliRun r = runCli(GetParam().args);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.out, GetParam().out);
}

// An empty model succeeds with Maximum 0, Average 0 and RMS 1. A missing file exits 1 and a
// missing model argument exits 2, both with nothing on stdout.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliBandwidth,
    ::testing::Values(Case{"OneQuadrilateral", "bandwidth " + model("band_one_quad.fei"), 0,
                           "Maximum 6\nAverage 6\nRMS 7\n"},
                      Case{"TwoElements", "bandwidth " + model("band_two_elements.fei"), 0,
                           "Maximum 3\nAverage 2\nRMS 3\n"},
                      Case{"Empty", "bandwidth " + model("empty.fei"), 0,
                           "Maximum 0\nAverage 0\nRMS 1\n"},
                      Case{"MissingFile", "bandwidth " + model("no_such_model.fei"), 1, ""},
                      Case{"NoModel", "bandwidth", 2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
