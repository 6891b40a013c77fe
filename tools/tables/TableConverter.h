#pragma once
// The level-data converter: turns one readable table under data/ into a C++ source file that
// defines the table as a const array of row records. The build runs it for every "*.table" file
// (the output stays in the build folder); a bad row stops the build with "file:line: what is
// wrong".
//
// A table file is lines of text. "#" starts a comment that runs to the end of the line; blank
// lines are skipped. Directives come first, then one row per record:
//   @header sim/LayoutRows.h            the header that declares the row type and the array
//   @table TRowType kArrayName 37       the row type, the array and its exact row count
//   @column name int 0..99 [none] [unique] [sequence]
//       a whole number in the range; "none" also allows the word none (INT_MAX); "unique"
//       refuses a value an earlier row has; "sequence" wants the row's own index (0, 1, ...)
//   @column name list 0..535 8
//       up to 8 whole numbers in the range, written a,b,c with ranges a-b allowed (ascending);
//       "-" is the empty list. Emitted as the array, then the count: the row type declares
//       `int32_t name[8]; int32_t nameCount;`
//   @column name enum word0 word1 ...   one of the words, emitted as its position
//   @column name float                  a decimal number, emitted with the f suffix
// A row holds one whitespace-separated value per column, in column order; the emitted
// initializer lists the values in the same order, so the row type's fields follow the columns.
#include <string>

// Converts the text of a table; `path` names it in messages and in the output's first line.
// True with the C++ source in *cpp; false with "path:line: what is wrong" in *error.
bool ConvertTable(const std::string& path, const std::string& text, std::string* cpp, std::string* error);
