#pragma once
// Helpers of the driver and stress tests: models built in code or read from fixtures, the
// analysis run into a string, and golden listings with the date and time masked.
#include "analysis/driver.h"
#include "model/model_file.h"
#include "model/store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace strakel::analysis::testing {

// A model built row by row in the store.
struct ModelBuilder {
    explicit ModelBuilder(int problemType) {
        model::NEW_SYSTEM();
        model::SET_INVALID();
        auto& D = model::DATA1;
        D.IPLANE_STRESS = problemType == 1;
        D.IPLANE_STRAIN = problemType == 2;
        D.IAXISYMMETRIC = problemType == 3;
        D.IPROB_TYPE = problemType;
        model::DATA2.NCONT(model::DOFNOD) = 2;
        model::DATA2.NCONT(model::NDIM) = 2;
    }
    static int& count(int slot) { return model::DATA2.NCONT(slot); }
    int node(double x, double y) {
        const int n = ++count(model::TOTNOD);
        model::DATA1.COORD(n, 1) = x;
        model::DATA1.COORD(n, 2) = y;
        model::DATA1.COORD(n, 3) = 0.0;
        count(model::TOTDOF) = 2 * n;
        return n;
    }
    int material(double E, double nu) {
        const int m = ++count(model::TOTMAT);
        model::DATA1.MATE(m, 1) = E;
        model::DATA1.MATE(m, 2) = nu;
        return m;
    }
    int property(double value) {
        const int p = ++count(model::TOTSIZ);
        for (int j = 1; j <= 10; ++j)
            model::DATA1.SIZE(p, j) = 0.0;
        model::DATA1.SIZE(p, 1) = value;
        return p;
    }
    int element(int type, std::initializer_list<int> nodes, int mat = 1, int prop = 1) {
        const int e = ++count(model::TOTELS);
        auto& D = model::DATA1;
        for (int c = 1; c <= 12; ++c)
            D.ELDAT(e, c) = 0;
        D.ELDAT(e, 1) = type;
        D.ELDAT(e, 2) = mat;
        D.ELDAT(e, 3) = prop;
        int c = 4;
        for (int n : nodes)
            D.ELDAT(e, c++) = n;
        return e;
    }
    void restrain(int n, int dir, double value = 0.0) {
        const int i = ++count(model::TOTCON);
        model::DATA1.NDCN(i, 1) = n;
        model::DATA1.NDCN(i, 2) = dir;
        model::DATA1.CNVL(i) = value;
    }
    void load(int n, int dir, double value) {
        const int i = ++count(model::TOTLOD);
        model::DATA1.NDLD(i, 1) = n;
        model::DATA1.NDLD(i, 2) = dir;
        model::DATA1.PTLD(i) = value;
    }
};

inline std::string fixturePath(const std::string& name) {
    return std::string(STRAKEL_TEST_DATA) + "/analysis/" + name;
}

// Reads a fixture through the model file reader; the page header then names the fixture alone.
inline void readFixture(const std::string& name) {
    model::FILES.STORE_FILE = fixturePath(name);
    std::string message;
    ASSERT_EQ(model::READ_FILE(&message), 1) << message;
    model::FILES.STORE_FILE = name;
}

inline std::string analyse(AnalysisOutcome& outcome) {
    std::ostringstream listing;
    outcome = CALCULATE(listing);
    return listing.str();
}

// Replaces the date and time of every page header.
inline std::string maskDate(std::string text) {
    const std::string head = "\fStrakel ";
    for (std::size_t p = text.find(head); p != std::string::npos; p = text.find(head, p + 1))
        text.replace(p + head.size(), 20, "DD-MMM-YYYY HH:MM:SS");
    return text;
}

// Compares with tests/data/analysis/NAME; STRAKEL_ACCEPT_GOLDEN=1 rewrites the golden file
// instead. A mismatch leaves the actual text in the build folder as NAME.out.
inline void expectGolden(const std::string& name, const std::string& actual) {
    const std::string path = fixturePath(name);
    if (testsupport::acceptGolden()) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path << " (run tests/accept_golden.sh)";
    std::ostringstream expected;
    expected << in.rdbuf();
    if (expected.str() != actual) {
        const std::string out = testsupport::binaryDir() + "/" + name + ".out";
        std::ofstream(out, std::ios::binary) << actual;
        ADD_FAILURE() << "listing differs from " << path << "; actual text in " << out;
    }
}

// The lines of a listing.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// Reads every example model (examples/*.fei) into the store in turn and calls EACH with it,
// under a trace naming the file; returns how many there were.
template <typename Each> int forEachExample(Each each) {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(STRAKEL_SOURCE_DIR) + "/examples")) {
        if (entry.path().extension() != ".fei") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++count;
        model::FILES.STORE_FILE = entry.path().string();
        std::string message;
        EXPECT_EQ(model::READ_FILE(&message), 1) << message;
        if (::testing::Test::HasFailure()) break;
        each();
    }
    return count;
}

} // namespace strakel::analysis::testing
