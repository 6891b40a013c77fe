// The level-data converter: what a good table becomes, and the message a bad one stops the build
// with.
#include "tools/tables/TableConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kHead =
    "# a test table\n"
    "@header sim/LayoutRows.h\n"
    "@table TRow kRows 2\n"
    "@column id int 0..9 unique\n"
    "@column kind enum plain odd\n"
    "@column nodes list 0..535 3\n";

TEST(TableConverterTest, GoodTableBecomesAnArray) {
    const std::string text = kHead +
                             "@column rate float\n"
                             "@column owner int 0..29 none sequence\n"
                             "  3  odd    10,12-13  1.25   0  # a comment\n"
                             "\n"
                             "  4  plain  -         400    1\n";
    std::string cpp, error;
    ASSERT_TRUE(ConvertTable("data/t.table", text, &cpp, &error)) << error;
    EXPECT_EQ(cpp,
              "// Made by the table converter from data/t.table; do not edit.\n"
              "#include \"sim/LayoutRows.h\"\n\n"
              "const TRow kRows[2] = {\n"
              "    /* line 9 */ {3, 1, {10, 12, 13}, 3, 1.25f, 0},\n"
              "    /* line 11 */ {4, 0, {}, 0, 400.0f, 1},\n"
              "};\n");
    const std::string withNone = kHead + "@column owner int 0..29 none\n1 odd - none\n2 odd - 29\n";
    ASSERT_TRUE(ConvertTable("n.table", withNone, &cpp, &error)) << error;
    EXPECT_NE(cpp.find("{1, 1, {}, 0, 2147483647}"), std::string::npos) << cpp;
}

TEST(TableConverterTest, BadTablesNameTheirFileAndLine) {
    struct Case { const char* name; std::string text; std::string message; };
    const Case kCases[] = {
        {"a value out of range", kHead + "1 odd - \n12 odd -\n", "data/t.table:8: column 'id': 12 is outside 0..9"},
        {"not a number", kHead + "1x odd -\n2 odd -\n", "data/t.table:7: column 'id': '1x' is not a whole number"},
        {"too few values", kHead + "1 odd\n2 odd -\n", "data/t.table:7: expected 3 values, found 2"},
        {"too many values", kHead + "1 odd - 4\n", "data/t.table:7: expected 3 values, found 4"},
        {"a repeated unique value", kHead + "1 odd -\n1 odd -\n", "data/t.table:8: column 'id': 1 repeats the value of line 7"},
        {"a word not in the enum", kHead + "1 even -\n", "data/t.table:7: column 'kind': 'even' is not one of plain, odd"},
        {"a list too long", kHead + "1 odd 1,2,3,4\n", "data/t.table:7: column 'nodes': more than 3 values"},
        {"a range too long", kHead + "1 odd 1-9\n", "data/t.table:7: column 'nodes': more than 3 values"},
        {"a list value out of range", kHead + "1 odd 1,536\n", "data/t.table:7: column 'nodes': 536 is outside 0..535"},
        {"a backward range", kHead + "1 odd 5-3\n", "data/t.table:7: column 'nodes': range 5-3 runs backward"},
        {"none where it is not allowed", kHead + "none odd -\n", "data/t.table:7: column 'id': none is not allowed"},
        {"fewer rows than the table has", kHead + "1 odd -\n", "data/t.table:3: table kRows has 1 rows, 2 expected"},
        {"more rows than the table has", kHead + "1 odd -\n2 odd -\n3 odd -\n",
         "data/t.table:9: more than the 2 rows of table kRows"},
        {"out of sequence", kHead + "@column n int 0..5 sequence\n1 odd - 0\n2 odd - 2\n",
         "data/t.table:9: column 'n': 2 should be 1 (rows count from 0)"},
        {"a directive after the rows", kHead + "1 odd -\n@column x int 0..1\n", "data/t.table:8: @column after the first row"},
        {"an unknown directive", "@heading x.h\n", "data/t.table:1: unknown directive '@heading'"},
        {"an unknown kind", "@header x.h\n@table T k 1\n@column a text\n", "data/t.table:3: column 'a': unknown kind 'text'"},
        {"a bad range", "@header x.h\n@table T k 1\n@column a int 5..1\n", "data/t.table:3: column 'a': '5..1' is not a range lo..hi"},
        {"a row before the table", "1 2 3\n", "data/t.table:1: a row before the @header and @table lines"},
        {"no table at all", "# nothing\n", "data/t.table:1: no @table line"},
        {"a bad float", "@header x.h\n@table T k 1\n@column f float\n1.5.2\n", "data/t.table:4: column 'f': '1.5.2' is not a number"},
    };
    for (const Case& c : kCases) {
        std::string cpp = "untouched", error;
        EXPECT_FALSE(ConvertTable("data/t.table", c.text, &cpp, &error)) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
        EXPECT_EQ(cpp, "untouched") << c.name;
    }
}

}  // namespace
