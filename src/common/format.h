#pragma once
// Fortran-style number fields (Iw, Fw.d, Ew.d, Gw.d, nX, An) and an interpreter for whole
// layouts: repeat counts, parenthesised groups, "/" for a new line and reversion to the last
// parenthesised group when items remain. A value too wide for its field gives w asterisks.
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "common/fixed_text.h"

namespace strakel::fmt {

// One item of an output list: an integer, a real or a text. Any integer, real or text type
// converts to it, so item lists can be written as braces of plain values.
struct Item {
    std::variant<long long, double, std::string> value;

    template <std::integral T> Item(T v) : value(static_cast<long long>(v)) {}
    template <std::floating_point T> Item(T v) : value(static_cast<double>(v)) {}
    Item(std::string v) : value(std::move(v)) {}
    Item(std::string_view v) : value(std::string(v)) {}
    Item(const char* v) : value(std::string(v)) {}
    template <int N> Item(const FixedText<N>& v) : value(v.str()) {}
};

// Writes the items through the layout, e.g. "(1X,I5,3G15.8)"; the outer parentheses are
// optional. Returns the lines produced, without line ends. Quoted literals ('text') in the
// layout are written as they stand.
std::vector<std::string> layoutLines(std::string_view layout, const std::vector<Item>& items);
// The same lines joined with '\n' (no trailing newline).
std::string layout(std::string_view layout, const std::vector<Item>& items);

// Single fields.
std::string I(long long v, int w);
std::string F(double v, int w, int d);
std::string E(double v, int w, int d);
std::string G(double v, int w, int d);

} // namespace strakel::fmt
