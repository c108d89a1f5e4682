/*
 * Folds the results of several cases into envelopes and writes a ParaView collection. VtuEnvelope
 * and CsvEnvelope take one result per add call, counted from 1. The first result fixes the layout
 * (grid geometry and whole-number arrays, or CSV header and key cells) and seeds the maxima,
 * minima and case numbers; later results only update them. grid() and write() then give the
 * envelope, and writePvd lists files as one step each.
 */
#include "exchange/study_output.h"

#include <cstdio>
#include <sstream>

namespace strakel::exchange {
namespace {

constexpr std::size_t kKeyColumns = 3; // node, x, y

// Splits on every comma with no quoting; an empty cell after a final comma is dropped, and an
// empty line gives no cells.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> list;
    std::istringstream s(line);
    for (std::string cell; std::getline(s, cell, ',');)
        list.push_back(cell);
    return list;
}

// Nine significant digits in %g form, so very large or small values take an exponent.
void number(std::ostream& out, double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    out << text;
}

// Escapes what would break a double-quoted XML attribute.
std::string xmlText(const std::string& s) {
    std::string out;
    for (char c : s)
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    return out;
}

} // namespace

// Runs after add has counted the grid, so count_ is its position from 1. The k-th real array of a
// later grid pairs with the k-th of the first, arrays without real values skipped in both, so
// later grids must list them in the same order. The strict comparisons keep the earlier case on
// ties.
void VtuEnvelope::fold(const std::vector<VtuArray>& arrays, std::vector<VtuArray>& max,
                       std::vector<VtuArray>& min, std::vector<VtuArray>& maxCase,
                       std::vector<VtuArray>& minCase) {
    std::size_t k = 0;
    for (const VtuArray& a : arrays) {
        if (a.real.empty()) continue;
        // The first grid seeds max and min with its values and both case arrays with 1 for every
        // value.
        if (count_ == 1) {
            max.push_back({a.name + "_max", a.components, a.real, {}});
            min.push_back({a.name + "_min", a.components, a.real, {}});
            maxCase.push_back({a.name + "_max_case",
                               a.components,
                               {},
                               std::vector<std::int32_t>(a.real.size(), 1)});
            minCase.push_back({a.name + "_min_case",
                               a.components,
                               {},
                               std::vector<std::int32_t>(a.real.size(), 1)});
            continue;
        }
        // Stops at the shorter of the two arrays.
        for (std::size_t i = 0; i < a.real.size() && i < max[k].real.size(); ++i) {
            if (a.real[i] > max[k].real[i]) {
                max[k].real[i] = a.real[i];
                maxCase[k].whole[i] = count_;
            }
            if (a.real[i] < min[k].real[i]) {
                min[k].real[i] = a.real[i];
                minCase[k].whole[i] = count_;
            }
        }
        ++k;
    }
}

// Only the first grid's geometry and whole-number arrays are kept; later grids contribute real
// arrays alone.
void VtuEnvelope::add(const VtuGrid& member) {
    ++count_;
    if (count_ == 1) {
        first_.points = member.points;
        first_.connectivity = member.connectivity;
        first_.offsets = member.offsets;
        first_.types = member.types;
        for (const VtuArray& a : member.pointData)
            if (a.real.empty()) first_.pointData.push_back(a);
        for (const VtuArray& a : member.cellData)
            if (a.real.empty()) first_.cellData.push_back(a);
    }
    fold(member.pointData, pointMax_, pointMin_, pointMaxCase_, pointMinCase_);
    fold(member.cellData, cellMax_, cellMin_, cellMaxCase_, cellMinCase_);
}

// After the first grid's own arrays, each folded array appears as four in a row: max, min,
// max_case, min_case.
VtuGrid VtuEnvelope::grid() const {
    VtuGrid g = first_;
    auto append = [](std::vector<VtuArray>& to, const std::vector<VtuArray>& max,
                     const std::vector<VtuArray>& min, const std::vector<VtuArray>& maxCase,
                     const std::vector<VtuArray>& minCase) {
        for (std::size_t k = 0; k < max.size(); ++k) {
            to.push_back(max[k]);
            to.push_back(min[k]);
            to.push_back(maxCase[k]);
            to.push_back(minCase[k]);
        }
    };
    append(g.pointData, pointMax_, pointMin_, pointMaxCase_, pointMinCase_);
    append(g.cellData, cellMax_, cellMin_, cellMaxCase_, cellMinCase_);
    return g;
}

// count_ advances on every call, accepted or not, so case numbers are call positions. Later tables
// must match the header exactly and have as many rows as the first; their key cells are not
// compared, and rows folded before a mismatch stay folded. A value that std::stod cannot read
// makes it throw.
bool CsvEnvelope::add(const std::string& csv) {
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> names = cells(line);
    ++count_;
    if (count_ == 1) {
        names_ = names;
    } else if (names != names_) {
        return false;
    }
    std::size_t row = 0;
    while (std::getline(in, line)) {
        const std::vector<std::string> c = cells(line);
        // A table needs the three key columns and, in every row, as many cells as the header.
        if (c.size() != names_.size() || names_.size() < kKeyColumns) return false;
        if (count_ == 1) {
            key_.emplace_back(c.begin(), c.begin() + kKeyColumns);
            max_.emplace_back();
            min_.emplace_back();
            maxCase_.emplace_back();
            minCase_.emplace_back();
            for (std::size_t k = kKeyColumns; k < c.size(); ++k) {
                const double v = std::stod(c[k]);
                max_.back().push_back(v);
                min_.back().push_back(v);
                maxCase_.back().push_back(1);
                minCase_.back().push_back(1);
            }
        } else {
            if (row >= key_.size()) return false;
            for (std::size_t k = kKeyColumns; k < c.size(); ++k) {
                const double v = std::stod(c[k]);
                const std::size_t j = k - kKeyColumns;
                if (v > max_[row][j]) {
                    max_[row][j] = v;
                    maxCase_[row][j] = count_;
                }
                if (v < min_[row][j]) {
                    min_[row][j] = v;
                    minCase_[row][j] = count_;
                }
            }
        }
        ++row;
    }
    return row == key_.size();
}

// Key cells go back out as read; values through number(), then the two case numbers.
void CsvEnvelope::write(std::ostream& out) const {
    for (std::size_t k = 0; k < kKeyColumns && k < names_.size(); ++k)
        out << (k ? "," : "") << names_[k];
    for (std::size_t k = kKeyColumns; k < names_.size(); ++k)
        out << ',' << names_[k] << "_max," << names_[k] << "_min," << names_[k] << "_max_case,"
            << names_[k] << "_min_case";
    out << '\n';
    for (std::size_t r = 0; r < key_.size(); ++r) {
        for (std::size_t k = 0; k < key_[r].size(); ++k)
            out << (k ? "," : "") << key_[r][k];
        for (std::size_t j = 0; j < max_[r].size(); ++j) {
            out << ',';
            number(out, max_[r][j]);
            out << ',';
            number(out, min_[r][j]);
            out << ',' << maxCase_[r][j] << ',' << minCase_[r][j];
        }
        out << '\n';
    }
}

// Timesteps are positions from 0; names and file names are escaped for the attributes.
void writePvd(std::ostream& out, const std::vector<std::pair<std::string, std::string>>& files) {
    out << "<?xml version=\"1.0\"?>\n"
           "<VTKFile type=\"Collection\" version=\"0.1\" byte_order=\"LittleEndian\">\n"
           "  <Collection>\n";
    for (std::size_t k = 0; k < files.size(); ++k)
        out << "    <DataSet timestep=\"" << k << "\" group=\"\" part=\"0\" file=\""
            << xmlText(files[k].second) << "\" name=\"" << xmlText(files[k].first) << "\"/>\n";
    out << "  </Collection>\n</VTKFile>\n";
}

} // namespace strakel::exchange
