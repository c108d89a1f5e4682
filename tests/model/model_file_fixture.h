#pragma once
// A fixture for the model file tests: a private folder, the log and the console captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "model/model_file.h"
#include "model/store.h"

class ModelFileTest : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    std::ostringstream console;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::path(::testing::TempDir()) /
              ("strakel_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        strakel::model::LOG_FILE_NAME = (dir / "pmain.log").string();
        strakel::model::CONSOLE = &console;
        strakel::model::SET_INVALID();
        strakel::model::NEW_SYSTEM();
        // The reset leaves the problem type as the last file set it; a file without a CONTROL
        // section keeps it, so each test starts from the start-up value.
        strakel::model::DATA1.IPROB_TYPE = 1;
        strakel::model::DERIVE_PROBLEM_FLAGS();
    }
    void TearDown() override {
        strakel::model::CONSOLE = &std::cerr;
        strakel::model::LOG_FILE_NAME = "pmain.log";
        strakel::model::DRAW_READ_MODEL = nullptr;
        std::filesystem::remove_all(dir);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name)) << text;
        return path(name);
    }
    static std::string slurp(const std::string& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string log() const { return slurp(path("pmain.log")); }
    // Reads text as a model file; returns READ_FILE's result.
    int readText(const std::string& text, std::string* message = nullptr) {
        strakel::model::FILES.STORE_FILE = write("in.fei", text);
        return strakel::model::READ_FILE(message);
    }
};
