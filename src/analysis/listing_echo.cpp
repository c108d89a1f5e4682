// The page header and the model echo at the head of the listing.
#include "analysis/listing.h"
#include "analysis/output.h"
#include "common/format.h"
#include "common/text.h"
#include "model/scanner.h"
#include "model/store.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <string_view>
#include <vector>

namespace strakel::analysis {
namespace {

// The line counter in echoSection runs modulo this value, so reaching it marks the next row for a
// fresh page.
constexpr int kPageLines = 60;

// Declared in the order of kKeywords, because ECHOIN turns a keyword's index into a Section by a
// cast.
enum class Section { NODES, ELEMENTS, RESTRAINTS, LOADING, MATERIALS, ELPROPERTIES };

constexpr std::array<std::string_view, 6> kKeywords{"NODES",   "ELEMENTS",  "RESTRAINTS",
                                                    "LOADING", "MATERIALS", "ELPROPERTIES"};

fmt::Item integer(int v) {
    return fmt::Item{static_cast<long long>(v)};
}

// The heading lines after the section's blank line, and how many lines the heading counts.
std::vector<std::string_view> heading(Section s) {
    switch (s) {
    case Section::NODES:
        return {"      Node   X-Coordinate      Y-Coordinate      Z-Coordinate"};
    case Section::MATERIALS:
        return {"   Material      Elasticity     Rigidity"};
    case Section::ELPROPERTIES:
        return {" Prop.    Value  1    Value  2    Value  3    Value  4    Value  5    Value  6"};
    case Section::ELEMENTS:
        return {"  Elem  Elem  Matl  Size  Node Connectivity", "  Numb  Type  Code  Code  /Elm"};
    case Section::RESTRAINTS:
        return {"      Node   DOF  Displacement"};
    case Section::LOADING:
        return {"      Node   DOF      Load"};
    }
    return {};
}

// The store's totals are capped at each array's capacity, so a total beyond it lists only the rows
// the arrays hold.
int rowCount(Section s) {
    const auto& N = model::DATA2.NCONT;
    switch (s) {
    case Section::NODES:
        return std::min(N(model::TOTNOD), model::kMaxNodes);
    case Section::MATERIALS:
        return std::min(N(model::TOTMAT), model::kMaxMaterials);
    case Section::ELPROPERTIES:
        return std::min(N(model::TOTSIZ), model::kMaxProperties);
    case Section::ELEMENTS:
        return std::min(N(model::TOTELS), model::kMaxElements);
    case Section::RESTRAINTS:
        return std::min(N(model::TOTCON), model::kMaxRestraints);
    case Section::LOADING:
        return std::min(N(model::TOTLOD), model::kMaxLoads);
    }
    return 0;
}

std::string row(Section s, int i) {
    const auto& D = model::DATA1;
    switch (s) {
    case Section::NODES:
        return fmt::layout("(I10,3G18.5)", {integer(i), D.COORD(i, 1), D.COORD(i, 2)});
    case Section::MATERIALS:
        return fmt::layout("(I10,3G18.5)", {integer(i), D.MATE(i, 1), D.MATE(i, 2)});
    case Section::ELPROPERTIES: {
        std::vector<fmt::Item> items{integer(i)};
        for (int j = 1; j <= 6; ++j)
            items.emplace_back(D.SIZE(i, j));
        return fmt::layout("(I5,1X,6(1X,G11.5))", items);
    }
    case Section::ELEMENTS: {
        const int type = D.ELDAT(i, 1);
        const int nodes = model::nodpelOf(type);
        std::vector<fmt::Item> items{integer(i), integer(type), integer(D.ELDAT(i, 2)),
                                     integer(D.ELDAT(i, 3)), integer(nodes)};
        for (int p = 1; p <= nodes; ++p)
            items.push_back(integer(D.ELDAT(i, 3 + p)));
        // The five six-wide fields are the element number, type, material code, size code and node
        // count. The node numbers follow ten to a line, and later lines are indented 30 columns,
        // so a 20-node element takes two lines.
        return fmt::layout("(5I6,10I5/(30X,10I5))", items);
    }
    case Section::RESTRAINTS:
        return fmt::layout("(I10,I5,G18.5)",
                           {integer(D.NDCN(i, 1)), integer(D.NDCN(i, 2)), D.CNVL(i)});
    case Section::LOADING:
        return fmt::layout("(I10,I5,G18.5)",
                           {integer(D.NDLD(i, 1)), integer(D.NDLD(i, 2)), D.PTLD(i)});
    }
    return {};
}

// The counter is shared by every section through ECHOIN, so a new section carries on down the
// current page. Trace from a fresh page: OUTHED counts 2, the NODES blank and heading add 2, and
// row 1 brings the counter to 5. Row 56 wraps it to 0, so row 57 starts a new page and repeats the
// heading.
void echoSection(Section s, int& counter) {
    const int rows = rowCount(s);
    const auto lines = heading(s);
    for (int i = 1; i <= rows; ++i) {
        if (i == 1 || counter == 0) {
            if (counter == 0) {
                OUTHED();
                counter += 2;
            }
            writeLine("");
            for (std::string_view line : lines)
                writeLine(line);
            // Counts the blank line plus one heading line, or two heading lines for ELEMENTS.
            counter += s == Section::ELEMENTS ? 3 : 2;
        }
        writeLine(row(s, i));
        counter = (counter + 1) % kPageLines;
    }
}

} // namespace

void CALNDR(std::string& ETAD, std::string& EMIT) {
    static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    int year = t.tm_year + 1900;
    if (year < 1900) year = year < 95 ? 2000 + year : 1900 + year;
    // kMonths holds three letters per month, so tm_mon (0 to 11) picks the name at offset 3 *
    // tm_mon. The year modulo 10000 keeps it within four digits.
    ETAD = fmt::I(t.tm_mday, 2) + "-" + std::string(kMonths.substr(3 * t.tm_mon, 3)) + "-" +
           fmt::I(year % 10000, 4);
    // Zero-padded two digits, so 7 gives "07" and every time has the form hh:mm:ss.
    auto two = [](int v) {
        return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    };
    EMIT = two(t.tm_hour) + ":" + two(t.tm_min) + ":" + two(t.tm_sec);
}

void OUTHED() {
    std::string ETAD, EMIT;
    CALNDR(ETAD, EMIT);
    // The form feed starts a new page in the listing ahead of the heading line.
    writeLine("\fStrakel " + ETAD + " " + EMIT);
    writeLine(model::FILES.STORE_FILE.str().substr(0, 80));
    writeLine("");
}

void ECHOIN() {
    // Starting at 0 makes the first row listed open with a page header.
    int counter = 0;
    for (;;) {
        std::string word;
        int ISLEN = 0, ISTAT = 0;
        model::STREXT(word, 12, ISLEN, ISTAT);
        if (ISLEN <= 0) return;
        std::string upper;
        TOUPPR(word, upper, ISLEN);
        const std::string_view w = std::string_view(upper).substr(0, ISLEN);
        // A word matches when it is a prefix of a keyword after TOUPPR. find_if takes the first
        // match in kKeywords order, so "EL" picks ELEMENTS rather than ELPROPERTIES, and "LOAD"
        // picks LOADING.
        const auto match = std::find_if(kKeywords.begin(), kKeywords.end(), [&](auto k) {
            return w.size() <= k.size() && k.substr(0, w.size()) == w;
        });
        // The echo ends at the first empty word or the first word that names no section.
        if (match == kKeywords.end()) return;
        echoSection(static_cast<Section>(match - kKeywords.begin()), counter);
    }
}

} // namespace strakel::analysis
