#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/format.h"
#include "common/text.h"
#include "model/model_file.h"
#include "model/scanner.h"
#include "model/store.h"

namespace strakel::model {

namespace {

enum Section {
    kNone = 0,
    CONTROL,
    NODES,
    ELEMENTS,
    RESTRAINTS,
    LOADING,
    MATERIAL,
    ELPROPERTIES,
    PRINT,
    RETURN,
    COORDSYS
};

// Searched in this order; the first keyword whose start equals the field wins.
constexpr std::array<std::string_view, 10> kKeywords = {
    "CONTROL",  "NODES",        "ELEMENTS", "RESTRAINTS", "LOADING",
    "MATERIAL", "ELPROPERTIES", "PRINT",    "RETURN",     "COORDSYS"};
constexpr int kKeywordField = 12;

void logBlock(std::ostream& LOG, std::string_view layout, const std::vector<fmt::Item>& items) {
    for (const std::string& line : fmt::layoutLines(layout, items))
        LOG << line << '\n';
}

// The line of the file being read, and the items defined so far, for the problem report.
int current_line = 0;
std::bitset<kMaxNodes + 1> seen_nodes;
// The model has one title: the CONTROL section's first line. A later line there (a mistyped
// keyword, say) reads its control numbers again but leaves the title, so the model saves and
// reads back alike.
bool titleTaken = false;
std::bitset<kMaxElements + 1> seen_elements;
std::bitset<kMaxMaterials + 1> seen_materials;
std::bitset<kMaxProperties + 1> seen_properties;

void problem(const std::string& text) {
    readProblems.push_back("line " + std::to_string(current_line) + ": " + text);
}

// A number defined before in this file: the later line is kept, as the file order implies,
// and the log says so. WHAT is the item's name in capitals.
template <std::size_t N>
void noteRepeat(std::bitset<N>& seen, int number, std::string_view what, std::ostream& LOG) {
    if (seen.test(static_cast<std::size_t>(number))) {
        logBlock(LOG, "(/1X,A,' NUMBER',I6,' IS DEFINED TWICE; THE LATER LINE IS KEPT'/)",
                 {what, number});
        std::string name(what);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        problem(name + " " + std::to_string(number) + " is defined twice");
    }
    seen.set(static_cast<std::size_t>(number));
}

// Text past column 250 and numbers beyond the machine's range of the data line just read.
void reportLosses(int NLINE, std::ostream& LOG) {
    current_line = NLINE;
    if (scanLoss.lineCut) {
        logBlock(LOG,
                 "(/'  SUBROUTINE INPUT, ERROR MESSAGE '/' LINE',I6,"
                 "' IS LONGER THAN 250 CHARACTERS; THE REST IS IGNORED'//)",
                 {NLINE});
        problem("the line is longer than 250 characters; the rest was ignored");
    }
    if (scanLoss.numberTooLarge) {
        logBlock(LOG,
                 "(/'  SUBROUTINE INPUT, ERROR MESSAGE '/' LINE',I6,"
                 "' HOLDS A NUMBER TOO LARGE TO READ'//)",
                 {NLINE});
        problem("a number too large to read");
    }
}

// The fields of the line just read, separated as the scanner separates items.
std::vector<std::string> lineFields() {
    std::vector<std::string> fields;
    std::string field;
    for (char c : CMD1.COMAND.str()) {
        if (c == ' ' || c == '\t' || c == ',') {
            if (!field.empty()) fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.empty()) fields.push_back(field);
    return fields;
}

std::string lineText() {
    std::string text = CMD1.COMAND.str();
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A field the scanner reads as a whole real: sign, digits with at most one point, and an
// exponent. "nan", "inf" and digits followed by letters are not.
bool wholeNumber(std::string_view f) {
    std::size_t i = 0;
    auto digitsFrom = [&] {
        std::size_t n = 0;
        while (i < f.size() && std::isdigit(static_cast<unsigned char>(f[i])))
            ++i, ++n;
        return n;
    };
    if (i < f.size() && (f[i] == '+' || f[i] == '-')) ++i;
    std::size_t digits = digitsFrom();
    if (i < f.size() && f[i] == '.') {
        ++i;
        digits += digitsFrom();
    }
    if (digits == 0) return false;
    if (i < f.size() && std::strchr("EeDdQq", f[i])) {
        ++i;
        if (i < f.size() && (f[i] == '+' || f[i] == '-')) ++i;
        if (digitsFrom() == 0) return false;
    }
    return i == f.size();
}

// Reports a data line the reader skipped, or read only in part, with its text: the model is
// then not the one the file describes, and the user must hear of it.
void lineProblem(std::ostream& LOG, const std::string& what) {
    logBlock(LOG, "(/'  SUBROUTINE INPUT, ERROR MESSAGE '/' LINE',I6,': ',A/3X,A//)",
             {current_line, what, lineText()});
    problem(what + ": " + lineText());
}

// A number beyond the reals has its own report, after the line.
void skipped(std::ostream& LOG, const std::string& why) {
    if (!scanLoss.numberTooLarge) lineProblem(LOG, "line skipped, " + why);
}

// Checks the fields a reader took as numbers (FIRST_REAL to COUNT - 1 are reals) and, unless
// NAMED, that nothing follows them. A name may follow the numbers of a material or property
// line, but not a word the scanner refused as a number ("nan", "inf").
void checkReadFields(std::ostream& LOG, std::size_t firstReal, std::size_t count, bool named) {
    const std::vector<std::string> fields = lineFields();
    for (std::size_t k = firstReal; k < count && k < fields.size(); ++k)
        if (!wholeNumber(fields[k])) {
            lineProblem(LOG, "text after the number ignored in \"" + fields[k] + "\"");
            return;
        }
    if (fields.size() <= count) return;
    std::string next = fields[count];
    for (char& c : next)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!next.empty() && (next[0] == '+' || next[0] == '-')) next.erase(0, 1);
    const bool notANumber = next.rfind("nan", 0) == 0 || next.rfind("inf", 0) == 0;
    if (!named || notANumber)
        lineProblem(LOG, "text after the numbers ignored from \"" + fields[count] + "\"");
}

void consoleLine(std::string_view text, int number) {
    if (consoleStream) *consoleStream << fmt::layout("(1X,A,I12)", {text, number}) << '\n';
}

int keywordOf(std::string_view field) {
    for (std::size_t k = 0; k < kKeywords.size(); ++k)
        if (field.size() <= kKeywords[k].size() && kKeywords[k].substr(0, field.size()) == field)
            return static_cast<int>(k) + 1;
    return kNone;
}

// The magnitude of an item number; the scanner keeps integers above INT_MIN.
int itemNumber(int n) {
    return n < 0 ? -n : n;
}

// Names are shown and saved as text: control characters in them become blanks, so that a name
// ending in a carriage return does not lose it to the line end of the saved file. A name read
// never starts with a blank, so one that now would is moved left.
Name printable(Name name) {
    std::string text = name.str();
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    const std::size_t first = text.find_first_not_of(' ');
    return Name(first == std::string::npos ? std::string() : text.substr(first));
}

// A name after the numbers of a MATERIAL or ELPROPERTIES line: one opening character (the
// apostrophe) is skipped and the text runs to the next apostrophe or the end of the line.
Name quotedName() {
    Name name;
    char CHR = ' ';
    int ISTAT = 0;
    SKPSPC(CHR, ISTAT);
    if (ISTAT == 1) return name;
    GETCH(CHR, ISTAT);
    SKPSPC(CHR, ISTAT);
    if (ISTAT == 1) return name;
    int ISLEN = 0;
    STREX1(name, ISLEN, ISTAT, "'");
    return printable(name);
}

void clearModelTables() {
    DATA1.COORD.fill(0.0);
    DATA1.ELDAT.fill(0);
    DATA1.MATE.fill(0.0);
    DATA1.SIZE.fill(0.0);
    DATA1.NDCN.fill(0);
    DATA1.CNVL.fill(0.0);
    DATA1.NDLD.fill(0);
    DATA1.PTLD.fill(0.0);
}

// Systems 1 and 2 always exist: a COORDSYS section with fewer lines keeps the global ones.
void keepGlobalSystems() {
    if (DATA4.NCOORD < 1) {
        DATA3.COOR_NAME(1) = "Global X,Y";
        DATA4.ICOORD_TYPE(1) = 1;
        DATA4.ROT_COORD(1) = 0.0;
        for (int d = 1; d <= 3; ++d)
            DATA4.XYZ_ORIGIN(d, 1) = 0.0;
    }
    if (DATA4.NCOORD < 2) {
        DATA3.COOR_NAME(2) = "Global R,theta";
        DATA4.ICOORD_TYPE(2) = 2;
        DATA4.ROT_COORD(2) = 0.0;
        for (int d = 1; d <= 3; ++d)
            DATA4.XYZ_ORIGIN(d, 2) = 0.0;
        DATA4.NCOORD = 2;
    }
}

} // namespace

void INPCON(std::istream& FILIN, int& NLINE, std::ostream& LOG) {
    // This line is the title, the model's description; the control numbers follow on the next
    // non-empty line. Control characters become blanks, so the title saves on one line.
    if (!titleTaken) {
        std::string title = lineText();
        for (char& c : title)
            if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
        const std::size_t first = title.find_first_not_of(' ');
        setModelTitle(first == std::string::npos ? std::string_view()
                                                 : std::string_view(title).substr(first));
        titleTaken = true;
    }
    for (;;) {
        int ISTAT = 0;
        GETCM1(FILIN, ISTAT);
        if (ISTAT == 1) {
            logBlock(LOG, "(/1X,A/)", {kControlEofMessage});
            throw CommandStop(kControlEofMessage);
        }
        ++NLINE;
        int N = 0;
        FINDMT(N);
        if (N > 0) break;
    }
    int NGOT = 0, ISTAT = 0;
    GETINT(std::span<int>(DATA2.NCONT.at(DOFNOD), 2), 2, NGOT, ISTAT);
    GETINT(std::span<int>(&DATA1.IPROB_TYPE, 1), 1, NGOT, ISTAT);
}

void INNODE(std::ostream& LOG) {
    std::array<int, 1> num{};
    std::array<double, 3> xyz{};
    int NGOT = 0, ISTAT = 0;
    GETINT(num, 1, NGOT, ISTAT);
    if (NGOT < 1) return skipped(LOG, "a node line starts with its number");
    GETREL(xyz, 3, NGOT, ISTAT);
    if (NGOT < 2) return skipped(LOG, "a node needs its number and two coordinates");
    checkReadFields(LOG, 1, 1 + static_cast<std::size_t>(NGOT), false);
    const int N = itemNumber(num[0]);
    if (N == 0) {
        logBlock(LOG,
                 "(/'   SUBROUTINE  INNODE'//' Node Number must be 1 or more'/"
                 "' Node Number, NODENO     = ',I6/)",
                 {N});
        problem("node number 0; numbers start at 1");
        return;
    }
    if (N > kMaxNodes) {
        logBlock(LOG,
                 "(/'   SUBROUTINE  INNODE'//' Node Number exceeds size of coordinates array'/"
                 "' Node Number, NODENO     = ',I6/' Array dimension, ICOORD = ',I6/)",
                 {N, kMaxNodes});
        problem("node " + std::to_string(N) + " is beyond the " + std::to_string(kMaxNodes) +
                " nodes a model holds");
        return;
    }
    noteRepeat(seen_nodes, N, "NODE", LOG);
    for (int j = 1; j <= 3; ++j)
        DATA1.COORD(N, j) = xyz[static_cast<std::size_t>(j - 1)];
    DATA2.NCONT(TOTNOD) = std::max(DATA2.NCONT(TOTNOD), N);
    const long long dof = static_cast<long long>(DATA2.NCONT(DOFNOD)) * DATA2.NCONT(TOTNOD);
    DATA2.NCONT(TOTDOF) = static_cast<int>(std::clamp<long long>(dof, INT_MIN, INT_MAX));
}

void INELEM(int NLINE, std::ostream& LOG) {
    std::array<int, 4> head{};
    std::array<int, 8> nodes{};
    int NGOT = 0, ISTAT = 0;
    GETINT(head, 4, NGOT, ISTAT);
    if (NGOT < 4) {
        consoleLine("Error in element definition at line", NLINE);
        problem("an element line with fewer than 4 numbers");
        return;
    }
    const int ITY = head[1];
    const int n = nodpelOf(ITY);
    if (n == 0) {
        consoleLine("Invalid element type, element number", head[0]);
        problem("element " + std::to_string(head[0]) + " has the unknown type code " +
                std::to_string(ITY));
        return;
    }
    GETINT(nodes, n, NGOT, ISTAT);
    if (NGOT < n) {
        consoleLine("Error insufficient nodes at line", NLINE);
        problem("element " + std::to_string(head[0]) + " has fewer than its " + std::to_string(n) +
                " nodes");
        return;
    }
    const int N = itemNumber(head[0]);
    if (N == 0) {
        logBlock(LOG,
                 "(/'   SUBROUTINE  INELEM'//' Element Number must be 1 or more'/"
                 "'  Element Number, ELENO = ',I6//)",
                 {N});
        problem("element number 0; numbers start at 1");
        return;
    }
    if (N > kMaxElements) {
        logBlock(LOG,
                 "(/'   SUBROUTINE  INELEM'//' Element Number exceeds size of element array'/"
                 "'  Element Number, ELENO = ',I6/'  Array dimension, IELDAT = ',I6//)",
                 {N, kMaxElements});
        problem("element " + std::to_string(N) + " is beyond the " + std::to_string(kMaxElements) +
                " elements a model holds");
        return;
    }
    noteRepeat(seen_elements, N, "ELEMENT", LOG);
    DATA2.NCONT(TOTELS) = std::max(DATA2.NCONT(TOTELS), N);
    for (int j = 1; j <= 3; ++j)
        DATA1.ELDAT(N, j) = head[static_cast<std::size_t>(j)];
    // A number defined twice keeps no node columns of its earlier type.
    for (int j = 4; j <= 12; ++j)
        DATA1.ELDAT(N, j) = j - 3 <= n ? nodes[static_cast<std::size_t>(j - 4)] : 0;
}

namespace {

// Reads "node direction value" into the next row of a restraint or load table; a full table
// gets its log block and the line is skipped.
template <class Rows, class Values>
void readNodeRecord(int slot, int capacity, const char* full_block, const char* what, Rows& rows,
                    Values& VALUE, std::ostream& LOG) {
    if (DATA2.NCONT(slot) >= capacity) {
        logBlock(LOG, full_block, {DATA2.NCONT(slot), capacity});
        problem(std::string(what) + " beyond the " + std::to_string(capacity) + " a model holds");
        return;
    }
    std::array<int, 2> num{};
    std::array<double, 1> value{};
    int NGOT = 0, ISTAT = 0;
    GETINT(num, 2, NGOT, ISTAT);
    if (NGOT < 2) return skipped(LOG, std::string(what) + " needs a node, a direction and a value");
    GETREL(value, 1, NGOT, ISTAT);
    if (NGOT < 1) return skipped(LOG, std::string(what) + " needs a node, a direction and a value");
    checkReadFields(LOG, 2, 3, false);
    const int k = ++DATA2.NCONT(slot);
    rows(k, 1) = itemNumber(num[0]);
    rows(k, 2) = num[1];
    rows(k, 3) = 0;
    VALUE(k) = value[0];
}

} // namespace

void INREST(std::ostream& LOG) {
    readNodeRecord(TOTCON, kMaxRestraints,
                   "(/'  SUBROUTINE INPUT, ERROR MESSAGE '/"
                   "' THE NUMBER OF CONSTRAINTS, TOTCON = ',I6,' EXCEEDS '/"
                   "' THE SIZE OF THE CONSTRAINT ARRAY, INDCN = ',I6/' TO REMEDY EITHER'/"
                   "' INCREASE INDCN - MAIN PROGRAM PARAMETER SECTION, OR'/"
                   "' REDUCE NUMBER OF CONSTRAINTS '//)",
                   "a restraint", DATA1.NDCN, DATA1.CNVL, LOG);
}

void INLOAD(std::ostream& LOG) {
    readNodeRecord(TOTLOD, kMaxLoads,
                   "(/'  SUBROUTINE INPUT, ERROR MESSAGE '/"
                   "' THE NUMBER OF LOADS, TOTLOD = ',I6,' EXCEEDS '/"
                   "' THE SIZE OF THE LOADS ARRAY, INDLD = ',I6/' TO REMEDY EITHER'/"
                   "' INCREASE INDLD - MAIN PROGRAM PARAMETER SECTION, OR'/"
                   "' REDUCE NUMBER OF LOADS'//)",
                   "a point load", DATA1.NDLD, DATA1.PTLD, LOG);
}

void INMATL(std::ostream& LOG) {
    std::array<int, 1> num{};
    std::array<double, 2> value{};
    int NGOT = 0, ISTAT = 0;
    GETINT(num, 1, NGOT, ISTAT);
    if (NGOT < 1) return skipped(LOG, "a material line starts with its number");
    GETREL(value, 2, NGOT, ISTAT);
    if (NGOT < 2) return skipped(LOG, "a material needs Young's modulus and Poisson's ratio");
    checkReadFields(LOG, 1, 3, true);
    const int N = itemNumber(num[0]);
    if (N == 0 || N > kMaxMaterials) {
        logBlock(LOG,
                 N == 0 ? "(/'  SUBROUTINE INMATL, ERROR MESSAGE '/"
                          "' THE MATERIAL NUMBER MUST BE 1 OR MORE, NUMBER = ',I6//)"
                        : "(/'  SUBROUTINE INMATL, ERROR MESSAGE '/"
                          "' THE NUMBER OF MATERIAL, TOTMAT = ',I6,' EXCEEDS '/"
                          "' THE SIZE OF THE MATERIAL ARRAY, INDLD = ',I6/' TO REMEDY EITHER'/"
                          "' INCREASE INDLD - MAIN PROGRAM PARAMETER SECTION, OR'/"
                          "' REDUCE NUMBER OF MATERIALS'//)",
                 N == 0 ? std::vector<fmt::Item>{N} : std::vector<fmt::Item>{N, kMaxMaterials});
        problem(N == 0 ? "material number 0; numbers start at 1"
                       : "material " + std::to_string(N) + " is beyond the " +
                             std::to_string(kMaxMaterials) + " materials a model holds");
        return;
    }
    noteRepeat(seen_materials, N, "MATERIAL", LOG);
    DATA2.NCONT(TOTMAT) = std::max(DATA2.NCONT(TOTMAT), N);
    DATA1.MATE(N, 1) = value[0];
    DATA1.MATE(N, 2) = value[1];
    DATA3.MAT_NAME(N) = quotedName();
}

void INEPRP(std::ostream& LOG) {
    std::array<int, 1> num{};
    std::array<double, 6> value{};
    int NGOT = 0, ISTAT = 0;
    GETINT(num, 1, NGOT, ISTAT);
    if (NGOT < 1) return skipped(LOG, "a property line starts with its number");
    GETREL(value, 6, NGOT, ISTAT);
    if (NGOT < 1) return skipped(LOG, "a property needs at least one value");
    checkReadFields(LOG, 1, 1 + static_cast<std::size_t>(NGOT), true);
    const int N = itemNumber(num[0]);
    if (N == 0 || N > kMaxProperties) {
        logBlock(LOG,
                 N == 0 ? "(/'  SUBROUTINE INEPRP, ERROR MESSAGE '/"
                          "' THE SIZE NUMBER MUST BE 1 OR MORE, NUMBER = ',I6//)"
                        : "(/'  SUBROUTINE INEPRP, ERROR MESSAGE '/"
                          "' THE NUMBER OF SIZE, TOTSIZ = ',I6,' EXCEEDS '/"
                          "' THE SIZE OF THE SIZE ARRAY, ISIZE = ',I6/' TO REMEDY EITHER'/"
                          "' INCREASE ISIZE - MAIN PROGRAM PARAMETER SECTION, OR'/"
                          "' REDUCE NUMBER OF SIZES'//)",
                 N == 0 ? std::vector<fmt::Item>{N} : std::vector<fmt::Item>{N, kMaxProperties});
        problem(N == 0 ? "property number 0; numbers start at 1"
                       : "property " + std::to_string(N) + " is beyond the " +
                             std::to_string(kMaxProperties) + " properties a model holds");
        return;
    }
    noteRepeat(seen_properties, N, "PROPERTY", LOG);
    DATA2.NCONT(TOTSIZ) = std::max(DATA2.NCONT(TOTSIZ), N);
    for (int j = 1; j <= 6; ++j)
        DATA1.SIZE(N, j) = value[static_cast<std::size_t>(j - 1)];
    DATA3.PHY_NAME(N) = quotedName();
}

void INCOORS(int IKEY, std::ostream& LOG) {
    if (IKEY == 1) {
        DATA4.NCOORD = 0;
        DATA4.ICURRENT_COORD = 1;
        return;
    }
    std::array<int, 1> type{};
    std::array<double, 3> value{};
    int NGOT = 0, ISTAT = 0;
    GETINT(type, 1, NGOT, ISTAT);
    if (NGOT < 1) return skipped(LOG, "a coordinate system line starts with its type");
    GETREL(value, 3, NGOT, ISTAT);
    if (NGOT < 3) return skipped(LOG, "a coordinate system needs its type, rotation and origin");
    if (DATA4.NCOORD >= kMaxSystems) {
        logBlock(LOG,
                 "(/'  SUBROUTINE INCOORS, ERROR MESSAGE '/"
                 "' THE NUMBER OF COORDINATE SYSTEMS, NCOORD = ',I6,' EXCEEDS '/"
                 "' THE SIZE OF THE COORDINATE SYSTEM ARRAY, ICOORD = ',I6/"
                 "' TO REMEDY, REDUCE NUMBER OF COORDINATE SYSTEMS'//)",
                 {DATA4.NCOORD + 1, kMaxSystems});
        problem("a coordinate system beyond the " + std::to_string(kMaxSystems) + " a model holds");
        return;
    }
    const int k = ++DATA4.NCOORD;
    DATA4.ICOORD_TYPE(k) = type[0];
    DATA4.ROT_COORD(k) = value[0];
    DATA4.XYZ_ORIGIN(1, k) = value[1];
    DATA4.XYZ_ORIGIN(2, k) = value[2];
    DATA4.XYZ_ORIGIN(3, k) = 0.0;
    // The name is the rest of the line from its first non-space character.
    char CHR = ' ';
    SKPSPC(CHR, ISTAT);
    Name name;
    if (ISTAT == 0) {
        int ISLEN = Name::length;
        ISTAT = -1;
        STREX1(name, ISLEN, ISTAT, " \t");
    }
    name = printable(name);
    if (name.blank()) name = fmt::layout("('System',I3)", {k});
    DATA3.COOR_NAME(k) = name;
}

void INPUT(std::istream& FILIN) {
    std::ofstream LOG(logFileName, std::ios::trunc);
    DATA2.NCONT.fill(0);
    readProblems.clear();
    titleTaken = false;
    seen_nodes.reset();
    seen_elements.reset();
    seen_materials.reset();
    seen_properties.reset();
    // Rows the file never names stay cleared rather than keep an earlier model's data.
    clearModelTables();
    int section = kNone;
    int NLINE = 0;
    for (;;) {
        int ISTAT = 0;
        GETCM1(FILIN, ISTAT);
        if (ISTAT == 1) break;
        ++NLINE;
        int N = 0;
        FINDMT(N);
        if (N == 0) continue;
        FixedText<kKeywordField> field;
        int ISLEN = 0;
        STREXT(field, ISLEN, ISTAT);
        if (field[1] == '!' || field[1] == '$') continue;
        // A longer first field is cut to the field's 12 characters and compared like any other,
        // so "ELPROPERTIESXYZ" opens ELPROPERTIES.
        std::string upper;
        TOUPPR(field.str(), upper, ISLEN);
        const int key =
            keywordOf(std::string_view(upper).substr(0, static_cast<std::size_t>(ISLEN)));
        if (key != kNone) {
            section = key;
            if (key == COORDSYS) INCOORS(1, LOG);
            if (key == RETURN) break;
            continue;
        }
        SETPOS(1);
        current_line = NLINE;
        switch (section) {
        case CONTROL:
            INPCON(FILIN, NLINE, LOG);
            break;
        case NODES:
            INNODE(LOG);
            break;
        case ELEMENTS:
            INELEM(NLINE, LOG);
            break;
        case RESTRAINTS:
            INREST(LOG);
            break;
        case LOADING:
            INLOAD(LOG);
            break;
        case MATERIAL:
            INMATL(LOG);
            break;
        case ELPROPERTIES:
            INEPRP(LOG);
            break;
        case COORDSYS:
            INCOORS(0, LOG);
            break;
        default:
            break;
        }
        // A data line that lost text or a number changed the model without the reader
        // seeing it; the control line is the last line INPCON read.
        if (section != kNone && section != PRINT) reportLosses(NLINE, LOG);
    }
    keepGlobalSystems();
}

void computeExtent() {
    float lo[3] = {1.0e30f, 1.0e30f, 1.0e30f};
    float hi[3] = {-1.0e30f, -1.0e30f, -1.0e30f};
    for (int n = 1; n <= DATA2.NCONT(TOTNOD); ++n)
        for (int j = 0; j < 3; ++j) {
            const auto v = static_cast<float>(DATA1.COORD(n, j + 1));
            lo[j] = std::min(lo[j], v);
            hi[j] = std::max(hi[j], v);
        }
    EXTENT.XMIN = lo[0];
    EXTENT.YMIN = lo[1];
    EXTENT.zMin = lo[2];
    EXTENT.XMAX = hi[0];
    EXTENT.YMAX = hi[1];
    EXTENT.zMax = hi[2];
}

namespace {

// Some editors begin a UTF-8 file with a byte-order mark; left in place it would hide the
// first keyword.
void skipByteOrderMark(std::istream& in) {
    static constexpr char kMark[] = "\xEF\xBB\xBF";
    char head[3] = {};
    in.read(head, 3);
    const bool marked = in.gcount() == 3 && std::equal(head, head + 3, kMark);
    in.clear();
    if (!marked) in.seekg(0);
}

} // namespace

int READ_FILE(std::string* MESSAGE, ReadStatus* STATUS) {
    const std::string name = FILES.STORE_FILE.trimmed();
    std::error_code ec;
    std::ifstream FILIN;
    if (!name.empty() && !std::filesystem::is_directory(name, ec)) FILIN.open(name);
    // The current model stays as it is when the file cannot be opened.
    if (!FILIN.is_open()) {
        if (MESSAGE) *MESSAGE = "Cannot open the model file " + name;
        if (STATUS) *STATUS = ReadStatus::NotOpened;
        return 0;
    }
    skipByteOrderMark(FILIN);
    SET_INVALID();
    NEW_SYSTEM();
    FILES.STORE_FILE = name;
    FILES.LIST_FILE.clear();
    DATA2.MODEL.fill(false);
    DATA1.RHS.fill(0.0);
    DATA1.DISP.fill(0.0);
    int result = 1;
    if (STATUS) *STATUS = ReadStatus::Read;
    try {
        INPUT(FILIN);
    } catch (const CommandStop& stop) {
        // The store keeps what was read before the stop.
        keepGlobalSystems();
        if (MESSAGE) *MESSAGE = stop.what();
        if (STATUS) *STATUS = ReadStatus::Stopped;
        result = 0;
    }
    deriveProblemFlags();
    if (DATA2.NCONT(TOTNOD) > 0) {
        computeExtent();
        if (drawReadModel) drawReadModel();
    }
    return result;
}

} // namespace strakel::model
