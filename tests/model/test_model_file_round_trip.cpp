// Saving and reading back: the example file reproduces its text, and a model with every kind
// of row, including values too wide for their fields, comes back equal within the written
// precision.
#include <cmath>
#include <vector>

#include "model_file_fixture.h"

namespace {

using namespace strakel::model;

std::vector<std::string> linesWithoutTrailingBlanks(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST_F(ModelFileTest, ExampleFileReadAndSavedReproducesItsText) {
    const std::string example = std::string(STRAKEL_TEST_DATA) + "/model/example.fei";
    FILES.STORE_FILE = example;
    ASSERT_EQ(READ_FILE(), 1);
    EXPECT_EQ(DATA2.NCONT(TOTNOD), 3);
    EXPECT_EQ(DATA2.NCONT(TOTELS), 1);
    EXPECT_EQ(DATA2.NCONT(TOTCON), 2);
    EXPECT_EQ(DATA2.NCONT(TOTLOD), 1);
    EXPECT_EQ(DATA2.NCONT(DOFNOD), 2);
    EXPECT_EQ(DATA2.NCONT(TOTDOF), 6);
    EXPECT_EQ(DATA3.MAT_NAME(1).trimmed(), "Steel");
    EXPECT_DOUBLE_EQ(DATA1.MATE(1, 1), 2.1e11);
    EXPECT_DOUBLE_EQ(DATA1.PTLD(1), -100.0);
    EXPECT_EQ(EXTENT.XMAX, 10.0f);
    EXPECT_EQ(EXTENT.YMIN, 0.0f);

    FILES.STORE_FILE = path("copy.dat");
    ASSERT_EQ(SAVE_FILE(), 1);
    EXPECT_EQ(FILES.STORE_FILE.trimmed(), path("copy.fei"));
    EXPECT_EQ(linesWithoutTrailingBlanks(slurp(path("copy.fei"))),
              linesWithoutTrailingBlanks(slurp(example)));
}

// The rows of the store that a file carries, copied for comparison.
struct Snapshot {
    std::vector<int> ncont, ints;
    std::vector<double> reals;
    std::vector<std::string> names;
    int iprob = 0;

    static Snapshot take() {
        Snapshot s;
        for (int i = 1; i <= 11; ++i)
            if (i != TOTSYS) s.ncont.push_back(DATA2.NCONT(i));
        s.iprob = DATA1.IPROB_TYPE;
        for (int k = 1; k <= DATA2.NCONT(TOTNOD); ++k)
            for (int j = 1; j <= 3; ++j)
                s.reals.push_back(DATA1.COORD(k, j));
        for (int k = 1; k <= DATA2.NCONT(TOTELS); ++k)
            for (int j = 1; j <= 3 + nodpelOf(DATA1.ELDAT(k, 1)); ++j)
                s.ints.push_back(DATA1.ELDAT(k, j));
        for (int k = 1; k <= DATA2.NCONT(TOTMAT); ++k) {
            s.reals.push_back(DATA1.MATE(k, 1));
            s.reals.push_back(DATA1.MATE(k, 2));
            s.names.push_back(DATA3.MAT_NAME(k).str());
        }
        for (int k = 1; k <= DATA2.NCONT(TOTSIZ); ++k) {
            for (int j = 1; j <= 6; ++j)
                s.reals.push_back(DATA1.SIZE(k, j));
            s.names.push_back(DATA3.PHY_NAME(k).str());
        }
        for (int k = 1; k <= DATA2.NCONT(TOTCON); ++k) {
            s.ints.push_back(DATA1.NDCN(k, 1));
            s.ints.push_back(DATA1.NDCN(k, 2));
            s.reals.push_back(DATA1.CNVL(k));
        }
        for (int k = 1; k <= DATA2.NCONT(TOTLOD); ++k) {
            s.ints.push_back(DATA1.NDLD(k, 1));
            s.ints.push_back(DATA1.NDLD(k, 2));
            s.reals.push_back(DATA1.PTLD(k));
        }
        s.ints.push_back(DATA4.NCOORD);
        for (int k = 1; k <= DATA4.NCOORD; ++k) {
            s.ints.push_back(DATA4.ICOORD_TYPE(k));
            s.reals.push_back(DATA4.ROT_COORD(k));
            s.reals.push_back(DATA4.XYZ_ORIGIN(1, k));
            s.reals.push_back(DATA4.XYZ_ORIGIN(2, k));
            s.names.push_back(DATA3.COOR_NAME(k).str());
        }
        return s;
    }
};

void buildModelWithEveryKindOfRow() {
    const int types[] = {1, 2, 3, 4, 5, 11, 12, 13};
    DATA2.NCONT(DOFNOD) = 2;
    DATA2.NCONT(NDIM) = 2;
    const int nodes = 40;
    for (int k = 1; k <= nodes; ++k) {
        DATA1.COORD(k, 1) = 0.125 * k - 2.0;
        DATA1.COORD(k, 2) = -3.5 + 1.0 / k;
        DATA1.COORD(k, 3) = k % 3 == 0 ? 0.25 : 0.0;
    }
    // Values too wide for F14.6, or running into the field before them.
    DATA1.COORD(1, 1) = 1.5e7;
    DATA1.COORD(2, 2) = -2.5e6;
    DATA1.COORD(3, 1) = -123456.5;
    DATA1.COORD(4, 3) = 9999999.9999999;
    DATA1.COORD(5, 1) = 1.0e300;
    DATA2.NCONT(TOTNOD) = nodes;
    DATA2.NCONT(TOTDOF) = 2 * nodes;

    int k = 0;
    for (int ity : types) {
        ++k;
        DATA1.ELDAT(k, 1) = ity;
        DATA1.ELDAT(k, 2) = 1 + k % 3;
        DATA1.ELDAT(k, 3) = 1 + k % 2;
        for (int j = 1; j <= nodpelOf(ity); ++j)
            DATA1.ELDAT(k, 3 + j) = 1 + (k + j) % nodes;
    }
    // A five-digit node number follows a five-digit field with no blank between.
    ++k;
    DATA1.ELDAT(k, 1) = 1;
    DATA1.ELDAT(k, 2) = 1;
    DATA1.ELDAT(k, 3) = 1;
    DATA1.ELDAT(k, 4) = 10000;
    DATA1.ELDAT(k, 5) = 10000;
    DATA2.NCONT(TOTELS) = k;

    const double mate[][2] = {{2.1e11, 0.3}, {-7.0e10, 0.0}, {1.0e-120, 1.0e150}, {1.0, 0.49999}};
    for (int m = 1; m <= 4; ++m) {
        DATA1.MATE(m, 1) = mate[m - 1][0];
        DATA1.MATE(m, 2) = mate[m - 1][1];
        DATA3.MAT_NAME(m) = m == 1 ? "Steel" : (m == 2 ? "A name of 16 chr" : "");
    }
    DATA2.NCONT(TOTMAT) = 4;
    for (int p = 1; p <= 3; ++p)
        for (int j = 1; j <= 6; ++j)
            DATA1.SIZE(p, j) = p * 1.5 - j * 0.25;
    DATA1.SIZE(2, 1) = -123456.0;
    DATA1.SIZE(2, 2) = 1.0e-200;
    DATA1.SIZE(3, 6) = 0.0;
    DATA3.PHY_NAME(1) = "Plate";
    DATA3.PHY_NAME(3) = "Rod section";
    DATA2.NCONT(TOTSIZ) = 3;

    for (int r = 1; r <= 5; ++r) {
        DATA1.NDCN(r, 1) = r;
        DATA1.NDCN(r, 2) = 1 + r % 2;
        DATA1.CNVL(r) = r == 5 ? -1.0e6 : 0.001 * r;
    }
    DATA1.NDCN(5, 1) = 10000;
    DATA2.NCONT(TOTCON) = 5;
    for (int l = 1; l <= 3; ++l) {
        DATA1.NDLD(l, 1) = 10 + l;
        DATA1.NDLD(l, 2) = 2;
        DATA1.PTLD(l) = -100.0 * l;
    }
    DATA1.PTLD(3) = 3.0e9;
    DATA2.NCONT(TOTLOD) = 3;

    DATA4.NCOORD = 5;
    DATA4.ICOORD_TYPE(3) = 1;
    DATA4.ROT_COORD(3) = 30.0;
    DATA4.XYZ_ORIGIN(1, 3) = 5.0;
    DATA4.XYZ_ORIGIN(2, 3) = -5.0;
    DATA3.COOR_NAME(3) = "Local";
    DATA4.ICOORD_TYPE(4) = 2;
    DATA4.ROT_COORD(4) = -100000.5;
    DATA4.XYZ_ORIGIN(1, 4) = 2.0e7;
    DATA4.XYZ_ORIGIN(2, 4) = -3.0e6;
    DATA3.COOR_NAME(4) = "Far away";
    DATA4.ICOORD_TYPE(5) = 1234;
    DATA3.COOR_NAME(5) = "System  5";

    DATA1.IPLANE_STRESS = 0;
    DATA1.IAXISYMMETRIC = 1;
}

TEST_F(ModelFileTest, GeneratedModelSurvivesSaveAndRead) {
    buildModelWithEveryKindOfRow();
    FILES.STORE_FILE = path("every_row");
    ASSERT_EQ(SAVE_FILE(), 1);
    deriveProblemType();
    EXPECT_EQ(DATA1.IPROB_TYPE, 3);
    const Snapshot saved = Snapshot::take();
    const std::string text = slurp(path("every_row.fei"));
    EXPECT_EQ(text.find('*'), std::string::npos) << text;
    // Values that fit keep the exact layouts.
    EXPECT_NE(text.find("\n    6      -1.250000      -3.333333       0.250000\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n    1 0.21000000E+12 0.30000000     'Steel           '\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n  1      0.000000       0.000000       0.000000 Global X,Y"),
              std::string::npos);

    // A different model in the store first, so stale rows would show.
    NEW_SYSTEM();
    DATA1.COORD.fill(7.0);
    DATA1.ELDAT.fill(7);
    DATA1.MATE.fill(7.0);
    FILES.STORE_FILE = path("every_row.fei");
    ASSERT_EQ(READ_FILE(), 1);
    EXPECT_EQ(console.str(), "");
    EXPECT_EQ(DATA1.IAXISYMMETRIC, 1);
    const Snapshot read = Snapshot::take();

    EXPECT_EQ(read.ncont, saved.ncont);
    EXPECT_EQ(read.iprob, saved.iprob);
    EXPECT_EQ(read.ints, saved.ints);
    EXPECT_EQ(read.names, saved.names);
    ASSERT_EQ(read.reals.size(), saved.reals.size());
    for (std::size_t i = 0; i < read.reals.size(); ++i) {
        const double a = saved.reals[i], b = read.reals[i];
        // Six decimals in F14.6, five significant digits in G11.5, eight in G15.8.
        const double tol = std::max(5.0e-7, 5.0e-5 * std::fabs(a));
        EXPECT_NEAR(b, a, tol) << "real " << i;
    }
    // Values too wide for their fields come back in full.
    EXPECT_DOUBLE_EQ(DATA1.COORD(1, 1), 1.5e7);
    EXPECT_DOUBLE_EQ(DATA1.COORD(2, 2), -2.5e6);
    EXPECT_DOUBLE_EQ(DATA1.COORD(5, 1), 1.0e300);
    EXPECT_DOUBLE_EQ(DATA1.MATE(3, 2), 1.0e150);
    EXPECT_DOUBLE_EQ(DATA1.MATE(3, 1), 1.0e-120);
    EXPECT_DOUBLE_EQ(DATA4.ROT_COORD(4), -100000.5);
    EXPECT_EQ(DATA1.ELDAT(9, 4), 10000);
    EXPECT_EQ(DATA1.ELDAT(9, 5), 10000);
    EXPECT_EQ(DATA4.ICOORD_TYPE(5), 1234);
}

} // namespace

// Reals that six decimals (or the property's five digits) would round by more than 5e-7 of
// their size are written in full and read back to 1e-12: a model in metres keeps its hole
// and its small loads. Values the classic fields carry keep their classic text.
TEST_F(ModelFileTest, RealsTheClassicFieldsWouldRoundKeepTheirDigits) {
    ASSERT_EQ(readText("NODES\n1 0 0\n2 1 0\n3 0 1\nMATERIAL\n1 1 0.3 'Steel'\nELPROPERTIES\n"
                       "1 1 'Plate'\nELEMENTS\n1 2 1 1 1 2 3\nRESTRAINTS\n1 1 0\nLOADING\n"
                       "2 1 1\n"),
              1);
    struct Case {
        double* value;
        double want;
    };
    const Case cases[] = {
        {&DATA1.COORD(2, 1), 0.0009994}, {&DATA1.COORD(3, 1), -2.5e-9},    {&DATA1.PTLD(1), 3e-7},
        {&DATA1.CNVL(1), 1.0 / 3.0},     {&DATA1.SIZE(1, 1), 0.123456789},
    };
    for (const Case& c : cases)
        *c.value = c.want;
    // Carried by their fields within 5e-7: 12.5 exactly, the others rounded a little.
    DATA1.COORD(2, 2) = 12.5;
    DATA1.COORD(3, 2) = 1234.56789012;
    DATA1.MATE(1, 1) = 210000.1234567;
    FILES.STORE_FILE = path("metres.fei");
    ASSERT_EQ(SAVE_FILE(), 1);
    const std::string text = slurp(path("metres.fei"));
    EXPECT_NE(text.find("0.999400000000000E-003      12.500000       0.000000\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("    1234.567890 "), std::string::npos) << text;
    EXPECT_NE(text.find(" 210000.12     "), std::string::npos) << text;
    ASSERT_EQ(READ_FILE(), 1);
    EXPECT_TRUE(readProblems.empty());
    for (const Case& c : cases)
        EXPECT_NEAR(*c.value, c.want, 1e-12 * std::abs(c.want)) << c.want;
    EXPECT_EQ(DATA1.COORD(2, 2), 12.5);
    EXPECT_NEAR(DATA1.COORD(3, 2), 1234.56789012, 5e-7 * 1234.56789012);
    EXPECT_NEAR(DATA1.MATE(1, 1), 210000.1234567, 5e-7 * 210000.1234567);
}

namespace {

// The title line is the model's description: it comes back from a save and a read, cut to the
// 80 characters the store keeps; a model without one writes the placeholder "A Title".
TEST_F(ModelFileTest, TheTitleLineSurvivesASaveAndARead) {
    const std::string long100(100, 'x');
    const struct {
        const char* name;
        std::string line, kept;
    } cases[] = {
        {"plain", "Steel bracket, two bolt holes", "Steel bracket, two bolt holes"},
        {"spaces and a tab", "  Bracket\t rev 2  ", "Bracket  rev 2"},
        {"longer than the store", long100, long100.substr(0, 80)},
        {"the placeholder", "A Title", "A Title"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(readText("CONTROL\n" + c.line + "\n2 2 2\nNODES\n1 0 0\n2 1 0\n"), 1);
        EXPECT_EQ(modelTitle(), c.kept);
        EXPECT_EQ(DATA1.IPROB_TYPE, 2);
        FILES.STORE_FILE = path("titled.fei");
        ASSERT_EQ(SAVE_FILE(), 1);
        const std::string saved = slurp(path("titled.fei"));
        EXPECT_EQ(saved.rfind("CONTROL\n" + c.kept + "\n2 2    2\n", 0), 0u) << saved;
        ASSERT_EQ(READ_FILE(), 1);
        EXPECT_EQ(modelTitle(), c.kept);
    }
    // A second line in the CONTROL section (a keyword mistyped with a control character)
    // reads the control numbers again but keeps the first title, so the model saves and reads
    // back with the same counters.
    ASSERT_EQ(readText("CONTROL\nFirst\n2 2 1\nNODES\x02 1 0 0\n2 2 2\nNODES\n1 0 0\n2 1 0\n"), 1);
    EXPECT_EQ(modelTitle(), "First");
    const int nodes = DATA2.NCONT(TOTNOD);
    EXPECT_EQ(DATA1.IPROB_TYPE, 2);
    FILES.STORE_FILE = path("second.fei");
    ASSERT_EQ(SAVE_FILE(), 1);
    ASSERT_EQ(READ_FILE(), 1);
    EXPECT_EQ(modelTitle(), "First");
    EXPECT_EQ(DATA2.NCONT(TOTNOD), nodes);
    EXPECT_EQ(DATA1.IPROB_TYPE, 2);

    NEW_SYSTEM();
    EXPECT_EQ(modelTitle(), "");
    FILES.STORE_FILE = path("untitled.fei");
    ASSERT_EQ(SAVE_FILE(), 1);
    EXPECT_EQ(slurp(path("untitled.fei")).rfind("CONTROL\nA Title\n", 0), 0u);
}

} // namespace
