#pragma once
// The input of the number-layout target, decoded: a layout, a NUL byte, then items of nine
// bytes each: a kind byte (integer, real, text, by its value mod 3) and eight bytes of value;
// bytes short of a whole item at the end are ignored. Without a NUL byte the whole input is
// the layout and there are no items. The regression test reads the saved inputs through this.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/format.h"

namespace strakel::fuzz {

struct FormatInput {
    std::string_view layout;
    std::vector<fmt::Item> items;
    std::size_t itemBytes = 0; // the bytes after the NUL byte
};

inline FormatInput decodeFormatInput(const std::uint8_t* data, std::size_t size) {
    FormatInput input;
    const auto* text = reinterpret_cast<const char*>(data);
    const auto* nul = static_cast<const char*>(std::memchr(text, 0, size));
    input.layout = std::string_view(text, nul ? static_cast<std::size_t>(nul - text) : size);
    if (!nul) return input;
    input.itemBytes = size - input.layout.size() - 1;
    const std::uint8_t* p = data + input.layout.size() + 1;
    for (std::size_t n = input.itemBytes; n >= 9; p += 9, n -= 9) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, p + 1, sizeof bits);
        switch (p[0] % 3) {
        case 0:
            input.items.emplace_back(static_cast<long long>(bits));
            break;
        case 1: {
            double v = 0.0;
            std::memcpy(&v, &bits, sizeof v);
            input.items.emplace_back(v);
            break;
        }
        default:
            input.items.emplace_back(std::string(reinterpret_cast<const char*>(p + 1), 8));
            break;
        }
    }
    return input;
}

} // namespace strakel::fuzz
