// strakel-cli report: a PDF with embedded fonts whose figures are the listing's: the largest
// displacement, the sums of the reactions and the extremes of the averaged nodal stresses.
#include "cli_harness.h"
#include "support/test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using strakel::clitest::slurp;

const std::string EXAMPLES = std::string(STRAKEL_SOURCE_DIR) + "/examples/";

// The rows of a listing table that starts after the line beginning with heading: node -> the
// row's other fields as printed.
std::map<int, std::vector<std::string>> listingTable(const std::string& listing,
                                                     const std::string& heading) {
    std::istringstream in(listing);
    std::string line;
    while (std::getline(in, line) && line.rfind(heading, 0) != 0) {
    }
    std::map<int, std::vector<std::string>> rows;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        int node;
        if (!(s >> node)) {
            if (rows.empty()) continue; // the column heading
            break;
        }
        std::vector<std::string> fields;
        for (std::string f; s >> f;)
            fields.push_back(f);
        rows[node] = fields;
    }
    return rows;
}

// The words of the report's text line that starts with first (after blanks).
std::vector<std::string> reportRow(const std::string& text, const std::string& first) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::vector<std::string> words;
        for (std::string w; s >> w;)
            words.push_back(w);
        if (!words.empty() && words[0] == first) return words;
    }
    return {};
}

class ReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!STRAKEL_WITH_QT) GTEST_SKIP() << "the report draws through Qt, not in this build";
    }
    strakel::clitest::CliFolder folder{"report"};
    fs::path at(const char* name) { return folder.dir / name; }
};

TEST_F(ReportTest, ReportOfThePlateWithAHoleCarriesTheListingsFigures) {
    fs::copy_file(EXAMPLES + "plate_hole.fei", at("plate.fei"));
    const auto r = folder.run("report plate.fei plate.pdf");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(at("plate.pdf.part")));
    const std::string pdf = slurp(at("plate.pdf"));
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    STRAKEL_NEED_TOOL(strakel::testsupport::haveCommand("pdftotext") &&
                          strakel::testsupport::haveCommand("pdffonts"),
                      "poppler-utils (pdftotext, pdffonts) not installed");

    // Every font is embedded.
    ASSERT_EQ(std::system(("cd '" + folder.dir.string() +
                           "' && pdffonts plate.pdf > fonts.txt && pdftotext -layout plate.pdf "
                           "plate.txt")
                              .c_str()),
              0);
    const std::string fonts = slurp(at("fonts.txt"));
    std::istringstream fl(fonts);
    int fontCount = 0;
    for (std::string line; std::getline(fl, line);)
        if (line.find("TrueType") != std::string::npos ||
            line.find("Type 1") != std::string::npos || line.find("CID") != std::string::npos) {
            ++fontCount;
            EXPECT_NE(line.find(" yes "), std::string::npos) << "not embedded: " << line;
        }
    EXPECT_GT(fontCount, 0) << fonts;

    ASSERT_EQ(folder.run("analyse plate.fei").status, 0);
    const std::string listing = slurp(at("plate.lis"));
    const std::string text = slurp(at("plate.txt"));

    // Counts.
    const auto counts = reportRow(text, "Plane");
    ASSERT_GE(counts.size(), 6u) << text;
    const auto disp = listingTable(listing, "  Displacement Solution");
    EXPECT_EQ(counts[2], std::to_string(disp.size()));

    // Largest displacement: the node and its value as the listing prints them.
    int best = 0;
    double largest = -1.0;
    for (const auto& [node, f] : disp) {
        const double m = std::hypot(std::stod(f[0]), std::stod(f[1]));
        if (m > largest) largest = m, best = node;
    }
    const auto node = reportRow(text, "Node");
    ASSERT_GE(node.size(), 9u) << text;
    EXPECT_EQ(node[1], std::to_string(best) + ":");
    EXPECT_EQ(node[5], disp.at(best)[0] + ",");
    EXPECT_EQ(node[8], disp.at(best)[1] + ")");

    // The listing's forces are the applied loads at free freedoms and the reactions at
    // restrained ones: the report's reactions and loads add up to the listing's sum, and they
    // cancel.
    double fx = 0.0, fy = 0.0, size = 0.0;
    for (const auto& [n, f] : listingTable(listing, "  Forces and Reactions")) {
        fx += std::stod(f[0]);
        fy += std::stod(f[1]);
        size += std::abs(std::stod(f[0])) + std::abs(std::stod(f[1]));
    }
    // The listing keeps five digits of each force.
    const double printed = 1e-5 * size;
    for (const auto& [direction, sum] : {std::pair{"x", fx}, std::pair{"y", fy}}) {
        const auto row = reportRow(text, direction);
        ASSERT_GE(row.size(), 5u) << direction << "\n" << text;
        const double reactions = std::stod(row[1]), loads = std::stod(row[2]);
        EXPECT_NEAR(reactions + loads, sum, printed) << direction;
        EXPECT_NEAR(reactions, -loads, 1e-6 * std::max(1.0, std::abs(loads))) << direction;
        EXPECT_LT(std::stod(row[4]), 1e-6) << direction;
    }
    EXPECT_EQ(reportRow(text, "x")[2], "50") << "the right edge carries 50 along x";

    // Extremes of the averaged stresses: printed as the listing prints them, at nodes whose
    // listing rows hold them.
    const auto averaged = listingTable(listing, " Averaged nodal stresses");
    ASSERT_FALSE(averaged.empty());
    const std::vector<std::pair<std::string, std::size_t>> columns = {
        {"Sigma", 0}, {"Tau", 2}, {"Max", 6}, {"von", 7}};
    for (const auto& [first, column] : columns) {
        auto row = reportRow(text, first);
        ASSERT_GE(row.size(), 6u) << first << "\n" << text;
        row.erase(row.begin(), row.end() - 4); // value, node, value, node
        double low = 1e30, high = -1e30;
        for (const auto& [n, f] : averaged) {
            low = std::min(low, std::stod(f[column]));
            high = std::max(high, std::stod(f[column]));
        }
        EXPECT_DOUBLE_EQ(std::stod(row[0]), low) << first;
        EXPECT_DOUBLE_EQ(std::stod(row[2]), high) << first;
        EXPECT_EQ(averaged.at(std::stoi(row[1]))[column], row[0]) << first;
        EXPECT_EQ(averaged.at(std::stoi(row[3]))[column], row[2]) << first;
    }
}

TEST_F(ReportTest, FailuresLeaveNoReport) {
    fs::copy_file(EXAMPLES + "plate_hole.fei", at("plate.fei"));
    EXPECT_EQ(folder.run("report plate.fei").status, 2);
    EXPECT_EQ(folder.run("report missing.fei out.pdf").status, 1);
    EXPECT_FALSE(fs::exists(at("out.pdf")));
    const auto r = folder.run("report plate.fei nowhere/out.pdf");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(at("nowhere")));
}

} // namespace
