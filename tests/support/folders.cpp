// Built into every test program: the folder helper, and a fresh working folder for the program,
// made before the first test and removed after the last. ctest runs every test in a process of
// its own, so tests that run side by side never share a working folder.
#include "support/test_support.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace strakel::testsupport {

namespace {

namespace fs = std::filesystem;

fs::path makeUniqueFolder(const std::string& tag) {
    std::string pattern =
        (fs::path(::testing::TempDir()) / ("strakel_" + tag + "_XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a folder like " + pattern);
    return fs::path(name.data());
}

class OwnWorkingFolder : public ::testing::Environment {
  public:
    void SetUp() override {
        previous_ = fs::current_path();
        folder_ = makeUniqueFolder("run");
        fs::current_path(folder_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::current_path(previous_, ec);
        fs::remove_all(folder_, ec);
    }

  private:
    fs::path previous_, folder_;
};

[[maybe_unused]] ::testing::Environment* const kOwnWorkingFolder =
    ::testing::AddGlobalTestEnvironment(new OwnWorkingFolder);

} // namespace

TestFolder::TestFolder(const std::string& tag) : dir(makeUniqueFolder(tag)) {}

} // namespace strakel::testsupport
