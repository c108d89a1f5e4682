// Calculate tells the truth about the model it analyses: a file read with problems is not
// analysed until it is saved as it stands, the listing's warnings are counted in the message
// field, the listing follows the model's name, and a model beyond the analysis table is sent
// to the batch command that takes it as saved.
#include "squares_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace strakel::ui::testing {
namespace {

namespace fs = std::filesystem;

using CalculateTruth = SquaresTest;

// A saved model whose load reads "-1OOO.000000" (letters O): the reader keeps "-1" and
// reports the line; the window says so on Open and analyses nothing until the model is saved.
TEST_F(CalculateTruth, AModelReadWithProblemsIsNotAnalysedUntilSaved) {
    const std::string file = folder->file("letter.fei");
    std::ofstream(file) << "CONTROL\nletter O\n2 2 1\nNODES\n"
                           "1 0 0 0\n2 10 0 0\n3 10 10 0\n4 0 10 0\n"
                           "MATERIAL\n1 1000 0.3 'm'\nELPROPERTIES\n1 1\n"
                           "ELEMENTS\n1 3 1 1 1 2 3 4\n"
                           "RESTRAINTS\n1 1 0\n1 2 0\n4 1 0\n4 2 0\n"
                           "LOADING\n3 2 -1OOO.000000\n";
    script.pushPath(file);
    menu("File", "Open");
    ASSERT_EQ(script.messages.size(), 1u);
    const std::string& open = script.messages[0];
    EXPECT_EQ(open.rfind("Open: The model file has problems", 0), 0u) << open;
    EXPECT_NE(open.find("\nline 21: "), std::string::npos) << open;
    EXPECT_NE(open.find("-1OOO.000000"), std::string::npos) << open;

    script.messages.clear();
    menu("Calculate", "Calculate");
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].rfind("Calculate: The model file had problems", 0), 0u)
        << script.messages[0];
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    EXPECT_FALSE(fs::exists(folder->file("letter.lis")));

    // Saved as it stands, the model is what its file says.
    menu("File", "Save");
    script.messages.clear();
    menu("Calculate", "Calculate");
    EXPECT_TRUE(script.messages.empty()) << script.messages[0];
    EXPECT_EQ(model::ANALYSIS.IVALID, 1);
}

// The model's description, its file's title line, goes through File / Open and Save as.
TEST_F(CalculateTruth, TheDescriptionSurvivesOpenAndSave) {
    const std::string file = folder->file("titled.fei");
    std::ofstream(file) << "CONTROL\nSteel bracket, two bolt holes\n2 2 1\nNODES\n1 0 0\n2 1 0\n";
    script.pushPath(file);
    menu("File", "Open");
    script.pushPath(folder->file("copy.fei"));
    menu("File", "Save as");
    std::ifstream in(folder->file("copy.fei"));
    std::string control, title;
    std::getline(in, control);
    std::getline(in, title);
    EXPECT_EQ(title, "Steel bracket, two bolt holes");
}

TEST_F(CalculateTruth, TheMessageFieldCountsTheWarningsAndNamesTheFirst) {
    // Element 2 numbered clockwise: the listing warns of it.
    for (int k = 0; const int n : {2, 5, 6, 3})
        DATA1.ELDAT(2, 4 + k++) = n;
    menu("Calculate", "Calculate");
    ASSERT_EQ(model::ANALYSIS.IVALID, 1);
    const std::string message = statusMessage();
    EXPECT_EQ(message.rfind("Analysis finished with ", 0), 0u) << message;
    EXPECT_NE(message.find("Element 2 has a negative Jacobian determinant"), std::string::npos)
        << message;
    EXPECT_NE(message.find("the listing is in squares.lis"), std::string::npos) << message;
    EXPECT_NE(statusDetail().find("\nWarning 1: Element 2"), std::string::npos) << statusDetail();

    // A clean model says it finished, without warnings.
    for (int k = 0; const int n : {2, 3, 6, 5})
        DATA1.ELDAT(2, 4 + k++) = n;
    menu("Calculate", "Calculate");
    EXPECT_EQ(statusMessage().rfind("Analysis finished; the listing is in squares.lis", 0), 0u)
        << statusMessage();
}

// The listing goes beside the model under its name: an untitled model is saved first, and a
// model saved under a new name takes its listing along.
TEST_F(CalculateTruth, TheListingFollowsTheModelsName) {
    model::FILES.STORE_FILE.clear();
    markChanged();
    // The save dialog cancelled: nothing is analysed, and the message field says why.
    menu("Calculate", "Calculate");
    EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    EXPECT_NE(statusMessage().find("save the model first"), std::string::npos) << statusMessage();
    EXPECT_FALSE(fs::exists("Untitled.lis"));

    script.pushPath(folder->file("bracket.fei"));
    menu("Calculate", "Calculate");
    EXPECT_EQ(model::ANALYSIS.IVALID, 1);
    EXPECT_TRUE(fs::exists(folder->file("bracket.fei")));
    EXPECT_TRUE(fs::exists(folder->file("bracket.lis")));
    EXPECT_FALSE(fs::exists("Untitled.lis"));
    EXPECT_FALSE(modelChanged());

    script.pushPath(folder->file("other.fei"));
    menu("File", "Save as");
    EXPECT_EQ(statusMessage().rfind("Saved the model to " + folder->file("other.fei"), 0), 0u)
        << statusMessage();
    EXPECT_EQ(model::FILES.LIST_FILE.trimmed(), folder->file("other.lis"));
    std::ifstream a(folder->file("bracket.lis")), b(folder->file("other.lis"));
    std::stringstream sa, sb;
    sa << a.rdbuf();
    sb << b.rdbuf();
    EXPECT_EQ(sa.str(), sb.str());
}

TEST_F(CalculateTruth, AModelBeyondTheAnalysisTableIsSentToSolveByName) {
    while (DATA2.NCONT(model::TOTNOD) <= 5000)
        addNode(95.0, 95.0);
    struct Case {
        const char* name;
        bool named, changed;
        std::string expected;
    };
    const std::string fei = folder->file("squares.fei"), vtu = folder->file("squares.vtu");
    const Case cases[] = {
        {"saved", true, false, "Analyse the saved file with: strakel-cli solve " + fei + " " + vtu},
        {"changed", true, true,
         "Save the model, then analyse the saved file with: strakel-cli solve " + fei + " " + vtu},
        {"untitled", false, true,
         "Save the model, then analyse the saved file with: strakel-cli solve MODEL.fei OUT.vtu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.messages.clear();
        if (!c.named) model::FILES.STORE_FILE.clear();
        c.changed ? markChanged() : markSaved();
        menu("Calculate", "Calculate");
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(script.messages[0], "Calculate: The model has 5001 nodes; Calculate takes at "
                                      "most 5000. " +
                                          c.expected +
                                          " (solve takes the saved model as it stands).");
        EXPECT_EQ(model::ANALYSIS.IVALID, 0);
    }
}

} // namespace
} // namespace strakel::ui::testing
