// Inputs that once broke the layout interpreter, kept in tests/data/regression/format: a
// layout, a NUL byte and items of nine bytes (kind, eight bytes of value), as the fuzz target
// reads them. Each must give lines or a refusal of the layout, and fields of their width.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/format.h"
#include "fuzz/format_input.h"

namespace {

namespace fs = std::filesystem;
using namespace strakel;

TEST(FormatRegression, SavedInputsWriteOrRefuseTheLayout) {
    const fs::path dir = fs::path(STRAKEL_TEST_DATA) / "regression" / "format";
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), {});
        const fuzz::FormatInput input = fuzz::decodeFormatInput(
            reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
        try {
            EXPECT_FALSE(fmt::layoutLines(input.layout, input.items).empty());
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
