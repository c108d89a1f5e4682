// strakel-cli report: a PDF with embedded fonts whose figures are the listing's: the largest
// displacement, the sums of the reactions and the extremes of the averaged nodal stresses.
#include "cli_harness.h"
#include "support/test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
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

// The words of the report's text line that starts with first (after blanks), and whose
// second word ends in SECOND_ENDS when that is given.
std::vector<std::string> reportRow(const std::string& text, const std::string& first,
                                   const std::string& secondEnds = {}) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::vector<std::string> words;
        for (std::string w; s >> w;)
            words.push_back(w);
        if (words.empty() || words[0] != first) continue;
        if (secondEnds.empty() || (words.size() > 1 && words[1].size() >= secondEnds.size() &&
                                   words[1].compare(words[1].size() - secondEnds.size(),
                                                    secondEnds.size(), secondEnds) == 0))
            return words;
    }
    return {};
}

// The rows of the report's table under the heading that starts with heading, continued over
// page breaks: first number of the row -> the row's other words.
std::map<int, std::vector<std::string>> reportTable(const std::string& text,
                                                    const std::string& heading) {
    std::istringstream in(text);
    std::string line;
    // A page starts with a form feed.
    while (std::getline(in, line) && line.find(heading) != (line.rfind('\f', 0) == 0 ? 1 : 0)) {
    }
    std::map<int, std::vector<std::string>> rows;
    std::string columnHeading;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::vector<std::string> words;
        for (std::string w; s >> w;)
            words.push_back(w);
        if (words.empty()) continue;
        const bool number = words[0].find_first_not_of("0123456789") == std::string::npos;
        // The heading's further lines and the column heading, which is written again on the
        // next page after the page's footer.
        if (rows.empty() && !number) {
            columnHeading = words[0];
            continue;
        }
        if (words[0] == columnHeading || line.find("page ") != std::string::npos) continue;
        if (!number) break;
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
    const auto node = reportRow(text, "Node", ":");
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

    // Every rod's force and stress, to the listing's element stresses' six decimals.
    const auto listed = listingTable(listing, " Element Stress   Stress");
    const auto rods = reportTable(text, "Axial force and stress of every rod");
    ASSERT_EQ(listed.size(), 13u);
    ASSERT_EQ(rods.size(), 13u) << text;
    for (const auto& [element, f] : listed) {
        ASSERT_EQ(rods.at(element).size(), 3u) << element;
        EXPECT_NEAR(std::stod(rods.at(element)[1]), std::stod(f[2]),
                    1e-6 * std::abs(std::stod(f[2])) + 1e-6)
            << "force of rod " << element;
        EXPECT_NEAR(std::stod(rods.at(element)[2]), std::stod(f[1]),
                    1e-6 * std::abs(std::stod(f[1])) + 1e-6)
            << "stress of rod " << element;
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

// The words of a PDF that reach past its page's edge (10 mm kept free at either side), as
// pdftotext -bbox places them; "no pdftotext" when poppler is not installed.
std::vector<std::string> wordsPastTheEdge(const strakel::clitest::CliFolder& folder,
                                          const std::string& pdf) {
    if (!strakel::testsupport::haveCommand("pdftotext")) return {"no pdftotext"};
    const std::string cmd =
        "cd '" + folder.dir.string() + "' && pdftotext -bbox " + pdf + " boxes.html";
    if (std::system(cmd.c_str()) != 0) return {"pdftotext failed"};
    const std::string html = slurp(folder.dir / "boxes.html");
    auto number = [&](std::size_t from, const char* name) {
        const std::size_t at = html.find(std::string(name) + "=\"", from);
        return at == std::string::npos ? 0.0 : std::stod(html.substr(at + std::strlen(name) + 2));
    };
    constexpr double kMargin = 28.3; // 10 mm in points
    std::vector<std::string> past;
    double width = 0.0;
    for (std::size_t at = 0; (at = html.find('<', at)) != std::string::npos; ++at) {
        if (html.compare(at, 6, "<page ") == 0) width = number(at, "width");
        if (html.compare(at, 6, "<word ") != 0) continue;
        const double xMin = number(at, "xMin"), xMax = number(at, "xMax");
        const std::size_t open = html.find('>', at) + 1;
        const std::string word = html.substr(open, html.find('<', open) - open);
        if (xMin < kMargin || xMax > width - kMargin) past.push_back(word);
    }
    if (width == 0.0) past.push_back("no page");
    return past;
}

// Rod forces beyond what the listing's fixed field holds are printed in full: a truss in N
// and mm carries forces of 150000 N, which the listing prints as asterisks.
TEST_F(ReportTest, RodForcesOfATrussInNewtonsAndMillimetresArePrintedInFull) {
    fs::copy_file(std::string(STRAKEL_TEST_DATA) + "/report/truss_n_mm.fei", at("truss.fei"));
    ASSERT_EQ(folder.run("report truss.fei truss.pdf --units 'N, mm, MPa'").status, 0);
    const std::string text = reportText(folder, "truss.pdf");
    STRAKEL_NEED_TOOL(!text.empty(), "poppler-utils (pdftotext) not installed");
    ASSERT_EQ(folder.run("analyse truss.fei").status, 0);
    const auto listed = listingTable(slurp(at("truss.lis")), " Element Stress   Stress");
    ASSERT_EQ(listed.size(), 13u);
    EXPECT_EQ(text.find('*'), std::string::npos) << text;
    const auto rods = reportTable(text, "Axial force and stress of every rod");
    ASSERT_EQ(rods.size(), 13u) << text;
    constexpr double kArea = 5000.0;
    for (const auto& [element, f] : listed) {
        ASSERT_EQ(rods.at(element).size(), 3u) << element;
        const double stress = std::stod(f[1]);
        EXPECT_NEAR(std::stod(rods.at(element)[1]), stress * kArea,
                    1e-6 * std::abs(stress * kArea) + 1e-6)
            << "force of rod " << element;
    }
    EXPECT_EQ(rods.at(1)[1], "150000");
    EXPECT_EQ(rods.at(5)[1], "-200000");
}

// Two load rows on one freedom: the analysis applies the later one, and so do the report's
// totals, its list of loads and its equilibrium check; a support settlement is listed.
TEST_F(ReportTest, TotalsEquilibriumAndListsAreOfWhatTheAnalysisApplies) {
    fs::copy_file(std::string(STRAKEL_TEST_DATA) + "/report/truss_two_loads.fei", at("truss.fei"));
    ASSERT_EQ(folder.run("report truss.fei truss.pdf").status, 0);
    const std::string text = reportText(folder, "truss.pdf");
    STRAKEL_NEED_TOOL(!text.empty(), "poppler-utils (pdftotext) not installed");

    const auto counts = reportRow(text, "Point");
    ASSERT_EQ(counts.size(), 9u) << text;
    EXPECT_EQ(counts[7], "FY");
    EXPECT_EQ(counts[8], "-40") << "rows -10, -10, -10 and -20 on node 3 replacing its -10";
    const auto y = reportRow(text, "y");
    ASSERT_GE(y.size(), 5u) << text;
    EXPECT_NEAR(std::stod(y[1]), 40.0, 1e-9);
    EXPECT_EQ(y[2], "-40");
    EXPECT_LT(std::stod(y[4]), 1e-12);

    const auto loads = reportTable(text, "Point loads: the force at every loaded node");
    using Row = std::vector<std::string>;
    EXPECT_EQ(loads, (std::map<int, Row>{{2, {"0", "-10"}}, {3, {"0", "-20"}}, {4, {"0", "-10"}}}))
        << text;
    EXPECT_NE(text.find("Load row 2 (node 3, FY -10) is replaced by row 4"), std::string::npos)
        << text;
    const auto restraints = reportTable(text, "Restraints: prescribed displacement");
    EXPECT_EQ(restraints, (std::map<int, Row>{{1, {"0", "0"}}, {5, {"free", "-0.005"}}})) << text;
}

// A chain of 60 rods in two materials taken in turn, every node held across and loaded along
// it: the element lists, the restraints and the loads run over lines and pages, and no word
// leaves the page, nor does a long --units heading.
TEST_F(ReportTest, LongListsWrapAndContinueInsideThePage) {
    constexpr int kRods = 60;
    {
        std::ofstream m(at("chain.fei"));
        m << "! A chain of rods in two materials\nCONTROL\nA Title\n2 2    1\nNODES\n";
        for (int n = 1; n <= kRods + 1; ++n)
            m << n << " " << n - 1 << ".0 0.0 0.0\n";
        m << "MATERIAL\n1 1000.0 0.3 'odd'\n2 2000.0 0.3 'even'\nELPROPERTIES\n1 1.0 0 0 0 0 "
             "0 'area'\nELEMENTS\n";
        for (int e = 1; e <= kRods; ++e)
            m << e << " 1 " << 2 - e % 2 << " 1 " << e << " " << e + 1 << "\n";
        m << "RESTRAINTS\n1 1 0.0\n";
        for (int n = 1; n <= kRods + 1; ++n)
            m << n << " 2 0.0\n";
        m << "LOADING\n";
        for (int n = 2; n <= kRods + 1; ++n)
            m << n << " 1 1.0\n";
    }
    const std::string units =
        "N, mm, MPa; the loads are characteristic values, taken without any partial factor of "
        "safety, as the checking engineer asked for them";
    const auto r = folder.run("report chain.fei chain.pdf --units '" + units + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = reportText(folder, "chain.pdf");
    STRAKEL_NEED_TOOL(!text.empty(), "poppler-utils (pdftotext) not installed");
    EXPECT_EQ(wordsPastTheEdge(folder, "chain.pdf"), std::vector<std::string>{});

    // Every element of each material is named, over as many lines as it takes.
    std::string materials = text.substr(text.find("Materials"));
    materials = materials.substr(0, materials.find("Physical properties"));
    std::istringstream words(materials);
    std::set<int> named;
    for (std::string w; words >> w;)
        if (w.find_first_not_of("0123456789,") == std::string::npos && w.back() == ',')
            named.insert(std::stoi(w));
    for (int e = 1; e < kRods - 1; ++e)
        EXPECT_TRUE(named.count(e)) << "element " << e << " in\n" << materials;
    EXPECT_NE(materials.find(std::to_string(kRods - 1)), std::string::npos) << materials;
    EXPECT_NE(materials.find(std::to_string(kRods)), std::string::npos) << materials;
    // The --units heading whole, if broken over lines.
    std::istringstream unitWords(units);
    for (std::string w; unitWords >> w;)
        EXPECT_NE(text.find(w), std::string::npos) << w;

    EXPECT_EQ(reportTable(text, "Restraints: prescribed displacement").size(),
              static_cast<std::size_t>(kRods + 1));
    const auto loads = reportTable(text, "Point loads: the force at every loaded node");
    ASSERT_EQ(loads.size(), static_cast<std::size_t>(kRods));
    EXPECT_EQ(loads.at(kRods + 1), (std::vector<std::string>{"1", "0"}));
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
