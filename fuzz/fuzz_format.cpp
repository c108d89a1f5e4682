// The number-layout interpreter on arbitrary layouts and values. The input is a layout, a
// NUL byte, then items of nine bytes each: a kind byte (integer, real, text) and eight bytes
// of value. A malformed layout is refused with std::invalid_argument; nothing else may fail.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/format.h"
#include "format_input.h"
#include "fuzz_support.h"

using namespace strakel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FormatInput input = fuzz::decodeFormatInput(data, size);
    const std::vector<fmt::Item>& items = input.items;
    try {
        const std::vector<std::string> lines = fmt::layoutLines(input.layout, items);
        fuzz::require(!lines.empty(), "a layout writes at least one line");
    } catch (const std::invalid_argument&) {
        // A malformed layout: the interpreter's one report.
    }
    // The single fields with the widths and digits the program uses.
    for (const fmt::Item& item : items) {
        const auto* v = std::get_if<double>(&item.value);
        if (!v) continue;
        const int w = 1 + static_cast<int>(input.layout.size() % 40);
        const int d = static_cast<int>(input.itemBytes % 20);
        const std::string f = fmt::F(*v, w, d), e = fmt::E(*v, w, d), g = fmt::G(*v, w, d);
        fuzz::require(f.size() == static_cast<std::size_t>(w), "Fw.d is w wide");
        fuzz::require(e.size() == static_cast<std::size_t>(w), "Ew.d is w wide");
        fuzz::require(g.size() == static_cast<std::size_t>(w), "Gw.d is w wide");
    }
    return 0;
}
