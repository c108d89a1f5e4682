#pragma once
// What the tests of every layer share: a folder of a test's own, the one rule for accepting
// golden files, and the rule for a test that needs an outside tool.
//
// Every test program also starts in a fresh folder of its own (tests/support/folders.cpp),
// so files a test names without a folder ("pmain.log", "square.fei") never meet another run's.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

namespace strakel::testsupport {

// A new, empty folder under the test temporary folder, unique to this object (its name starts
// strakel_TAG_), removed with everything in it when the object goes.
class TestFolder {
  public:
    explicit TestFolder(const std::string& tag);
    ~TestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // NAME inside the folder.
    std::string file(const std::string& name) const { return (dir / name).string(); }

    const std::filesystem::path dir;
};

// The one rule for golden files (listings, primitive logs, pictures): with
// STRAKEL_ACCEPT_GOLDEN=1 in the environment a test rewrites its golden file from what it made
// instead of comparing (tests/accept_golden.sh does that for all of them).
inline bool acceptGolden() {
    const char* accept = std::getenv("STRAKEL_ACCEPT_GOLDEN");
    return accept && std::string_view(accept) == "1";
}

// Whether the shell finds the program NAME.
inline bool haveCommand(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The top folder of the build that made the running test program, where the programs sit.
inline std::string binaryDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

// A continuous-integration run (CI=true): there a missing tool is a fault of the machine.
inline bool ciRun() {
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

} // namespace strakel::testsupport

// For a test that needs an outside tool (gmsh, VTK's Python module, poppler): without it the
// test is skipped, or fails when CI=true, with the message (which names the package).
#define STRAKEL_NEED_TOOL(available, message)                                                      \
    do {                                                                                           \
        if (!(available)) {                                                                        \
            if (::strakel::testsupport::ciRun()) FAIL() << message << " (CI=true)";                \
            GTEST_SKIP() << message;                                                               \
        }                                                                                          \
    } while (false)
