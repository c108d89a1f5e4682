#pragma once
// One harness for running the batch tool as a user would: in a private temporary folder of
// the test, with its standard output and error kept beside what it wrote.
#include <gtest/gtest.h>

#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace strakel::clitest {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct CliRun {
    int status = -1;        // exit status; -1 when a signal ended the tool
    bool signalled = false; // ended by a signal (a crash)
    std::string out, err;
};

// A folder of the test's own, made empty and removed afterwards.
class CliFolder : public testsupport::TestFolder {
  public:
    using TestFolder::TestFolder;

    // Runs `strakel-cli ARGS` in the folder, ARGS as the shell reads them; standard output
    // and error also stay in stdout.txt and stderr.txt there.
    CliRun run(const std::string& args) const {
        const std::string cmd = "cd '" + dir.string() + "' && '" STRAKEL_BINARY_DIR
                                "/strakel-cli' " + args + " >stdout.txt 2>stderr.txt";
        const int raw = std::system(cmd.c_str());
        CliRun r;
        r.signalled = !WIFEXITED(raw);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(dir / "stdout.txt");
        r.err = slurp(dir / "stderr.txt");
        return r;
    }
};

} // namespace strakel::clitest
