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

const std::string kExamples = std::string(STRAKEL_SOURCE_DIR) + "/examples/";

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

// The rows of the report's table under the heading that starts with heading, continued over
// page breaks: first number of the row -> the row's other words.
std::map<int, std::vector<std::string>> reportTable(const std::string& text,
                                                    const std::string& heading) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line) && line.find(heading) != 0) {
    }
    std::map<int, std::vector<std::string>> rows;
    std::string columnHeading;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::vector<std::string> words;
        for (std::string w; s >> w;)
            words.push_back(w);
        if (words.empty()) continue;
        if (columnHeading.empty()) columnHeading = words[0];
        // The page's footer and the heading repeated on the next page.
        if (words[0] == columnHeading || line.find("page ") != std::string::npos) continue;
        if (words[0].find_first_not_of("0123456789") != std::string::npos) break;
        rows[std::stoi(words[0])] = {words.begin() + 1, words.end()};
    }
    return rows;
}

// pdftotext -layout of a report in the folder; empty when poppler is not installed.
std::string reportText(const strakel::clitest::CliFolder& folder, const std::string& pdf) {
    if (!strakel::testsupport::haveCommand("pdftotext")) return {};
    const std::string cmd =
        "cd '" + folder.dir.string() + "' && pdftotext -layout " + pdf + " report.txt";
    if (std::system(cmd.c_str()) != 0) return {};
    return slurp(folder.dir / "report.txt");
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
    fs::copy_file(kExamples + "plate_hole.fei", at("plate.fei"));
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
    fs::copy_file(kExamples + "plate_hole.fei", at("plate.fei"));
    EXPECT_EQ(folder.run("report plate.fei").status, 2);
    EXPECT_EQ(folder.run("report missing.fei out.pdf").status, 1);
    EXPECT_FALSE(fs::exists(at("out.pdf")));
    const auto r = folder.run("report plate.fei nowhere/out.pdf");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(at("nowhere")));
}

TEST_F(ReportTest, TrussReportCarriesTheTitleUnitsTablesAndEveryRodForce) {
    fs::copy_file(kExamples + "truss.fei", at("truss.fei"));
    const auto r = folder.run("report truss.fei truss.pdf --units 'kN, m, kPa'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = reportText(folder, "truss.pdf");
    STRAKEL_NEED_TOOL(!text.empty(), "poppler-utils (pdftotext) not installed");
    ASSERT_EQ(folder.run("analyse truss.fei").status, 0);
    const std::string listing = slurp(at("truss.lis"));

    // The file's description (its first comment: the title line is the placeholder), then the
    // file, the program and the units.
    EXPECT_EQ(text.find("Pin-jointed truss of 13 steel rods"), 0u) << text;
    EXPECT_NE(text.find("Model file: truss.fei"), std::string::npos);
    EXPECT_NE(text.find("by Strakel"), std::string::npos);
    EXPECT_NE(text.find("Units: kN, m, kPa"), std::string::npos);
    EXPECT_NE(text.find("Reactions at the restrained nodes (kN, m, kPa)"), std::string::npos);
    EXPECT_NE(text.find("Displacements magnified"), std::string::npos);

    const auto materials = reportTable(text, "Materials");
    ASSERT_EQ(materials.size(), 1u) << text;
    EXPECT_EQ(materials.at(1),
              (std::vector<std::string>{"Steel", "kN/m2", "2.1e+08", "0.3", "1-13"}));
    const auto properties = reportTable(text, "Physical properties");
    ASSERT_EQ(properties.size(), 1u) << text;
    EXPECT_EQ(properties.at(1).back(), "1-13");

    // Every reaction as the listing prints it; a free direction says so.
    const auto forces = listingTable(listing, "  Forces and Reactions");
    const auto reactions = reportTable(text, "Reactions at the restrained nodes");
    ASSERT_EQ(reactions.size(), 2u) << text;
    EXPECT_EQ(reactions.at(1), (std::vector<std::string>{forces.at(1)[0], forces.at(1)[1]}));
    EXPECT_EQ(reactions.at(5), (std::vector<std::string>{"free", forces.at(5)[1]}));

    // Every rod's force and stress as the listing's element stresses print them.
    const auto listed = listingTable(listing, " Element Stress   Stress");
    const auto rods = reportTable(text, "Axial force and stress of every rod");
    ASSERT_EQ(listed.size(), 13u);
    ASSERT_EQ(rods.size(), 13u) << text;
    for (const auto& [element, f] : listed) {
        ASSERT_EQ(rods.at(element).size(), 3u) << element;
        EXPECT_EQ(rods.at(element)[1], f[2]) << "force of rod " << element;
        EXPECT_EQ(rods.at(element)[2], f[1]) << "stress of rod " << element;
    }
    // No empty bands page for rods: the colour bar is the axial force's.
    EXPECT_EQ(text.find("von Mises"), std::string::npos);
    EXPECT_NE(text.find("Axial force"), std::string::npos);
}

// A balanced model reads as balanced in every direction, also one that carries no load in x
// where the reactions are round-off; every page is numbered.
TEST_F(ReportTest, EquilibriumOfEveryExampleIsBelowRoundOffAndPagesAreNumbered) {
    for (const char* name : {"truss", "plate_hole", "cantilever", "thick_cylinder", "footing"}) {
        SCOPED_TRACE(name);
        const std::string model = std::string(name) + ".fei", pdf = std::string(name) + ".pdf";
        fs::copy_file(kExamples + model, at(model.c_str()));
        const auto r = folder.run("report " + model + " " + pdf);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string text = reportText(folder, pdf);
        STRAKEL_NEED_TOOL(!text.empty(), "poppler-utils (pdftotext) not installed");
        EXPECT_NE(text.find("Units: as in the model file (consistent set)"), std::string::npos);
        for (const char* direction : {"x", "y"}) {
            const auto row = reportRow(text, direction);
            ASSERT_GE(row.size(), 5u) << direction << "\n" << text;
            if (row[4] == "(radial:") continue; // axisymmetry: radial forces need not balance
            EXPECT_LT(std::stod(row[4]), 1e-12) << direction;
        }
        int pages = 0;
        while (text.find("page " + std::to_string(pages + 1) + " of ") != std::string::npos)
            ++pages;
        ASSERT_GT(pages, 0);
        EXPECT_NE(text.find("page " + std::to_string(pages) + " of " + std::to_string(pages)),
                  std::string::npos);

        // The reactions of every restrained node, over as many pages as they take.
        ASSERT_EQ(folder.run("analyse " + model).status, 0);
        const auto forces = listingTable(slurp(folder.dir / (std::string(name) + ".lis")),
                                         "  Forces and Reactions");
        for (const auto& [node, row] : reportTable(text, "Reactions at the restrained nodes")) {
            ASSERT_EQ(row.size(), 2u) << node;
            for (std::size_t k = 0; k < 2; ++k)
                if (row[k] != "free") {
                    EXPECT_EQ(row[k], forces.at(node)[k]) << node;
                }
        }
    }
}

TEST_F(ReportTest, ReportSaysNothingOfQtsPlatform) {
    fs::copy_file(kExamples + "plate_hole.fei", at("plate.fei"));
    // Where Qt would note it: no runtime folder.
    ::unsetenv("XDG_RUNTIME_DIR");
    const auto r = folder.run("report plate.fei plate.pdf");
    ASSERT_EQ(r.status, 0) << r.err;
    // Only the estimate of the discretisation error, which every analysing command prints.
    EXPECT_EQ(r.err.rfind("strakel-cli report: estimated discretisation error ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "wrote plate.pdf\n");
    EXPECT_EQ(folder.run("report plate.fei plate.pdf --units").status, 2);
    EXPECT_EQ(folder.run("report plate.fei plate.pdf --colour red").status, 2);
}

} // namespace
