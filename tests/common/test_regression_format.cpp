// Inputs that once broke the layout interpreter, kept in tests/data/regression/format: a
// layout, a NUL byte and items of nine bytes (kind, eight bytes of value), as the fuzz target
// reads them. Each must give lines or a refusal of the layout, and fields of their width.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/format.h"

namespace {

namespace fs = std::filesystem;
using namespace strakel;

std::vector<fmt::Item> itemsOf(const std::string& bytes) {
    std::vector<fmt::Item> items;
    for (std::size_t p = 0; p + 9 <= bytes.size(); p += 9) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, bytes.data() + p + 1, sizeof bits);
        switch (static_cast<unsigned char>(bytes[p]) % 3) {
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
            items.emplace_back(bytes.substr(p + 1, 8));
            break;
        }
    }
    return items;
}

TEST(FormatRegression, SavedInputsWriteOrRefuseTheLayout) {
    const fs::path dir = fs::path(STRAKEL_TEST_DATA) / "regression" / "format";
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), {});
        const std::size_t nul = data.find('\0');
        const std::string layout = data.substr(0, nul);
        const std::vector<fmt::Item> items =
            nul == std::string::npos ? std::vector<fmt::Item>{} : itemsOf(data.substr(nul + 1));
        try {
            EXPECT_FALSE(fmt::layoutLines(layout, items).empty());
        } catch (const std::invalid_argument& refused) {
            EXPECT_NE(std::string(refused.what()).find("layout:"), std::string::npos);
        }
        ++inputs;
    }
    EXPECT_GT(inputs, 0);
}

// A G field narrower than its four trailing blanks holds asterisks, whatever the value.
TEST(FormatRegression, NarrowGFieldsAreAsterisks) {
    for (int w = 1; w <= 4; ++w)
        for (double v : {0.0, 0.5, 1.0, -3.25, 1.0e12}) {
            SCOPED_TRACE(std::to_string(w) + " " + std::to_string(v));
            EXPECT_EQ(fmt::G(v, w, 3), std::string(static_cast<std::size_t>(w), '*'));
        }
    EXPECT_EQ(fmt::G(1.5, 9, 3), " 1.50    ");
}

// Numbers, nesting and output far beyond any layout of the program are refused, not left to
// overflow, exhaust the stack or run for ever.
TEST(FormatRegression, OversizedLayoutsAreRefused) {
    const std::string deep = std::string(100, '(') + "I5" + std::string(100, ')');
    for (const std::string& layout :
         {std::string("(I11111111111)"), std::string("(99999X,A)"), deep,
          std::string("(9999(9999(9999/)))"), std::string("(9999(9999X),A)")}) {
        SCOPED_TRACE(layout);
        EXPECT_THROW(fmt::layoutLines(layout, {"text"}), std::invalid_argument);
    }
    const std::string nested = std::string(60, '(') + "I5" + std::string(60, ')');
    EXPECT_EQ(fmt::layout(nested, {7}), "    7");
    EXPECT_EQ(fmt::layout("(9999X,A)", {"x"}), std::string(9999, ' ') + "x");
}

} // namespace
