#pragma once
// One harness for running the batch tool as a user would: in a private temporary folder of
// the test, with its standard output and error kept beside what it wrote.
#include <gtest/gtest.h>

#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace strakel::clitest {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The rows of a CSV text by column name.
inline std::vector<std::map<std::string, double>> readCsv(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> names;
    std::istringstream header(line);
    for (std::string name; std::getline(header, name, ',');)
        names.push_back(name);
    std::vector<std::map<std::string, double>> rows;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::map<std::string, double> row;
        std::string cell;
        for (std::size_t k = 0; k < names.size() && std::getline(s, cell, ','); ++k)
            row[names[k]] = std::stod(cell);
        rows.push_back(row);
    }
    return rows;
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
        const std::string cmd = "cd '" + dir.string() + "' && '" + testsupport::binaryDir() +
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
