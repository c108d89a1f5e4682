#pragma once
// Blank-padded text of fixed length, as names and file names are kept in the records.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace strakel {

template <int N> struct FixedText {
    static constexpr int length = N;
    std::array<char, N> c;

    FixedText() { c.fill(' '); }
    FixedText(std::string_view s) { assign(s); }
    // Copies s, cut at N characters or padded with blanks.
    void assign(std::string_view s) {
        c.fill(' ');
        std::copy_n(s.begin(), std::min<std::size_t>(s.size(), N), c.begin());
    }
    FixedText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    void clear() { c.fill(' '); }
    // Character at 1-based position i.
    char& operator[](int i) { return c[static_cast<std::size_t>(i - 1)]; }
    char operator[](int i) const { return c[static_cast<std::size_t>(i - 1)]; }
    std::string str() const { return std::string(c.data(), N); }
    // The text without its trailing blanks.
    std::string trimmed() const {
        int n = N;
        while (n > 0 && c[static_cast<std::size_t>(n - 1)] == ' ') --n;
        return std::string(c.data(), static_cast<std::size_t>(n));
    }
    bool blank() const { return trimmed().empty(); }
    bool operator==(const FixedText& o) const { return c == o.c; }
};

} // namespace strakel
