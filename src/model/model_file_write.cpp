#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/format.h"
#include "common/part_file.h"
#include "common/text.h"
#include "model/model_file.h"
#include "model/store.h"

namespace strakel::model {

namespace {

// A value that does not fit its field, or would run into the field before it, is written in
// full precision after a blank; the reader is free-format, so the row still reads back.
std::string wide(double v) {
    std::string s = fmt::layout("(E23.15E3)", {v});
    // Rounded to 15 digits, the reals nearest the end of the range pass it and would read back
    // as too large: they are written one unit of the last digit nearer zero.
    if (std::isinf(std::strtod(s.c_str(), nullptr)))
        s = fmt::layout("(E23.15E3)", {v * (1.0 - 1e-15)});
    return " " + s;
}
std::string wide(long long v) {
    return " " + std::to_string(v);
}

bool fits(const std::string& s, bool apart) {
    return s.find('*') == std::string::npos && (!apart || s.front() == ' ');
}

// A real's classic text serves only when it reads back within 5e-7 of the value: coordinates
// in metres and small loads would otherwise lose their digits or vanish.
bool carries(const std::string& s, double v) {
    const double back = std::strtod(s.c_str(), nullptr);
    return back == v || std::abs(back - v) <= 5e-7 * std::abs(v);
}

// Iw; APART when nothing separates it from the field before.
std::string intField(long long v, int w, bool apart) {
    std::string s = fmt::I(v, w);
    return fits(s, apart) ? s : wide(v);
}

std::string fixedField(double v, int w, int d, bool apart) {
    std::string s = fmt::F(v, w, d);
    return fits(s, apart) && carries(s, v) ? s : wide(v);
}

// Gw.d; its exponent form needs the letter E to read back, which three-digit exponents drop.
std::string generalField(double v, int w, int d, bool apart) {
    std::string s = fmt::G(v, w, d);
    const bool fixedForm = s.ends_with("    ");
    if (fits(s, apart) && (fixedForm || s.find('E') != std::string::npos) && carries(s, v))
        return s;
    return wide(v);
}

void writeModel(std::ostream& out) {
    const auto& D = DATA1;
    const auto& NCONT = DATA2.NCONT;
    // A model without a description writes the placeholder every file has had.
    const std::string title = modelTitle();
    out << "CONTROL\n"
        << (title.empty() ? std::string("A Title") : title) << '\n'
        << fmt::layout("('2 2',I5)", {D.IPROB_TYPE}) << '\n';

    // (I5,3(1X,F14.6))
    out << "NODES\n";
    for (int k = 1; k <= NCONT(TOTNOD); ++k) {
        out << intField(k, 5, false);
        for (int j = 1; j <= 3; ++j)
            out << ' ' << fixedField(D.COORD(k, j), 14, 6, false);
        out << '\n';
    }

    // (I5,2G15.8,1X,'''',A16,'''')
    out << "MATERIAL\n";
    for (int k = 1; k <= NCONT(TOTMAT); ++k)
        out << intField(k, 5, false) << generalField(D.MATE(k, 1), 15, 8, true)
            << generalField(D.MATE(k, 2), 15, 8, true) << " '" << DATA3.MAT_NAME(k).str() << "'\n";

    // (I5,1X,6(1X,G11.5),1X,'''',A16,'''')
    out << "ELPROPERTIES\n";
    for (int k = 1; k <= NCONT(TOTSIZ); ++k) {
        out << intField(k, 5, false) << ' ';
        for (int j = 1; j <= 6; ++j)
            out << ' ' << generalField(D.SIZE(k, j), 11, 5, false);
        out << " '" << DATA3.PHY_NAME(k).str() << "'\n";
    }

    // (15I5): the number, then type, material, property and the nodes of the type.
    out << "ELEMENTS\n";
    for (int k = 1; k <= NCONT(TOTELS); ++k) {
        out << intField(k, 5, false);
        const int last = 3 + nodpelOf(D.ELDAT(k, 1));
        for (int j = 1; j <= last; ++j)
            out << intField(D.ELDAT(k, j), 5, true);
        out << '\n';
    }

    // (2I5,1X,F14.6)
    out << "RESTRAINTS\n";
    for (int k = 1; k <= NCONT(TOTCON); ++k)
        out << intField(D.NDCN(k, 1), 5, false) << intField(D.NDCN(k, 2), 5, true) << ' '
            << fixedField(D.CNVL(k), 14, 6, false) << '\n';
    out << "LOADING\n";
    for (int k = 1; k <= NCONT(TOTLOD); ++k)
        out << intField(D.NDLD(k, 1), 5, false) << intField(D.NDLD(k, 2), 5, true) << ' '
            << fixedField(D.PTLD(k), 14, 6, false) << '\n';

    // (I3,3(F14.6,1X),A16)
    out << "COORDSYS\n";
    for (int k = 1; k <= DATA4.NCOORD; ++k)
        out << intField(DATA4.ICOORD_TYPE(k), 3, false)
            << fixedField(DATA4.ROT_COORD(k), 14, 6, true) << ' '
            << fixedField(DATA4.XYZ_ORIGIN(1, k), 14, 6, false) << ' '
            << fixedField(DATA4.XYZ_ORIGIN(2, k), 14, 6, false) << ' ' << DATA3.COOR_NAME(k).str()
            << '\n';
}

} // namespace

int SAVE_FILE(std::string* MESSAGE) {
    if (FILES.STORE_FILE.blank()) FILES.STORE_FILE = "Untitled";
    DEFAULT_EXTENSION(FILES.STORE_FILE, "fei", 0);
    return saveModelAs(FILES.STORE_FILE.trimmed(), MESSAGE);
}

int saveModelAs(const std::string& target, std::string* MESSAGE) {
    deriveProblemType();
    std::string why;
    const bool saved = writeThroughPartFile(
        target,
        [](const std::string& part, std::string&) {
            std::ofstream out(part, std::ios::trunc);
            if (!out.is_open()) return false;
            writeModel(out);
            out.close();
            return !out.fail();
        },
        why);
    if (!saved) {
        if (MESSAGE) *MESSAGE = "Cannot write the model file " + target;
        return 0;
    }
    return 1;
}

} // namespace strakel::model
