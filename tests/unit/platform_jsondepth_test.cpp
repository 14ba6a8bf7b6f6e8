// The bound on JSON nesting that every reader checks before parsing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/jsondepth.h"

// Brackets count where they open a level, not inside strings (escaped quotes and backslashes
// included); the byte named is the first bracket past the bound.
TEST(JsonNesting, CountsOpeningBracketsOutsideStrings) {
    struct Case {
        std::string text;
        std::optional<size_t> byte;
    } cases[] = {
        {R"({"a": [1, {"b": 2}]})", std::nullopt},   // three deep: the bound
        {R"({"a": [1, {"b": [2]}]})", 17},          // the fourth opens too deep
        {R"([[[]]], [[[]]])", std::nullopt},          // closing brackets take levels back
        {R"({"a": "[[[[[[", "b": 1})", std::nullopt},  // brackets in a string
        {R"({"a": "\"[[[[", "b": 1})", std::nullopt},  // after an escaped quote, still in the string
        {R"({"a": "\\", "b": [[[1]]]})", 20},        // an escaped backslash ends before the quote
        {R"(]]]]{"a": [[[1]]]})", 13},                  // stray closers do not lend levels
    };
    for (auto& c : cases) EXPECT_EQ(plat::nestsTooDeep(c.text, 3), c.byte) << c.text;
}

TEST(JsonNesting, TwoMillionLevelsAreFoundAtTheBound) {
    std::string deep = std::string(2000000, '[') + std::string(2000000, ']');
    EXPECT_EQ(plat::nestsTooDeep(deep), static_cast<size_t>(plat::kMostJsonNesting + 1));
    EXPECT_EQ(plat::nestsTooDeep(deep.substr(0, plat::kMostJsonNesting) + deep.substr(deep.size() - plat::kMostJsonNesting)),
              std::nullopt);
}
