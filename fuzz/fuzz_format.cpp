// The number-layout interpreter on arbitrary layouts and values. The input is a layout, a
// NUL byte, then items of nine bytes each: a kind byte (integer, real, text) and eight bytes
// of value. A malformed layout is refused with std::invalid_argument; nothing else may fail.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/format.h"
#include "fuzz_support.h"

using namespace strakel;

namespace {

std::vector<fmt::Item> itemsOf(const std::uint8_t* p, std::size_t n) {
    std::vector<fmt::Item> items;
    for (; n >= 9; p += 9, n -= 9) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, p + 1, sizeof bits);
        switch (p[0] % 3) {
        case 0:
            items.emplace_back(static_cast<long long>(bits));
            break;
        case 1: {
            double v = 0.0;
            std::memcpy(&v, &bits, sizeof v);
            items.emplace_back(v);
            break;
        }
        default:
            items.emplace_back(std::string(reinterpret_cast<const char*>(p + 1), 8));
            break;
        }
    }
    return items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* text = reinterpret_cast<const char*>(data);
    const auto* nul = static_cast<const char*>(std::memchr(text, 0, size));
    const std::size_t layout_size = nul ? static_cast<std::size_t>(nul - text) : size;
    const std::string_view layout(text, layout_size);
    const std::size_t rest = nul ? size - layout_size - 1 : 0;
    const std::vector<fmt::Item> items =
        nul ? itemsOf(data + layout_size + 1, rest) : std::vector<fmt::Item>{};
    try {
        const std::vector<std::string> lines = fmt::layoutLines(layout, items);
        fuzz::require(!lines.empty(), "a layout writes at least one line");
    } catch (const std::invalid_argument&) {
        // A malformed layout: the interpreter's one report.
    }
    // The single fields with the widths and digits the program uses.
    for (const fmt::Item& item : items) {
        const auto* v = std::get_if<double>(&item.value);
        if (!v) continue;
        const int w = 1 + static_cast<int>(layout_size % 40);
        const int d = static_cast<int>(rest % 20);
        const std::string f = fmt::F(*v, w, d), e = fmt::E(*v, w, d), g = fmt::G(*v, w, d);
        fuzz::require(f.size() == static_cast<std::size_t>(w), "Fw.d is w wide");
        fuzz::require(e.size() == static_cast<std::size_t>(w), "Ew.d is w wide");
        fuzz::require(g.size() == static_cast<std::size_t>(w), "Gw.d is w wide");
    }
    return 0;
}
