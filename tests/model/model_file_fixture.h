#pragma once
// A fixture for the model file tests: a private folder, the log and the console captured.
#include <gtest/gtest.h>

#include "support/test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/model_file.h"
#include "model/store.h"

class ModelFileTest : public ::testing::Test {
  protected:
    const strakel::testsupport::TestFolder folder{"model_file"};
    const std::filesystem::path dir = folder.dir;
    std::ostringstream console;

    void SetUp() override {
        strakel::model::logFileName = (dir / "pmain.log").string();
        strakel::model::consoleStream = &console;
        strakel::model::SET_INVALID();
        strakel::model::NEW_SYSTEM();
        // The reset leaves the problem type as the last file set it; a file without a CONTROL
        // section keeps it, so each test starts from the start-up value.
        strakel::model::DATA1.IPROB_TYPE = 1;
        strakel::model::deriveProblemFlags();
    }
    void TearDown() override {
        strakel::model::consoleStream = &std::cerr;
        strakel::model::logFileName = "pmain.log";
        strakel::model::drawReadModel = nullptr;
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
