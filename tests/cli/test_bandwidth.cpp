// strakel-cli bandwidth MODEL.fei, run as a user would run it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct CliRun {
    int status = -1;
    std::string out;
};

CliRun runCli(const std::string& args) {
    CliRun r;
    const std::string command =
        std::string(STRAKEL_BINARY_DIR) + "/strakel-cli " + args + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        r.out += buffer;
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string model(const char* name) {
    return std::string(STRAKEL_TEST_DATA) + "/ui/" + name;
}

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
