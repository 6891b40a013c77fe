#pragma once
// Reading the hand-written level tables under data/: a table is a text file of rows, one record
// a row, its fields separated by blanks; '#' starts a comment that runs to the end of the line
// and blank lines are skipped. The first field names the record's kind. Every fault is reported
// as "file:line: what is wrong" (a TTableError), so the build stops on the row to mend.
// Shared by the level converters; nothing here knows a particular table.
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

struct TTableRow {
    std::string file;
    int line = 0;
    std::vector<std::string> fields;  // fields[0] is the record's kind

    const std::string& Kind() const { return fields[0]; }
};

class TTableError : public std::runtime_error {
public:
    explicit TTableError(const std::string& message) : std::runtime_error(message) {}
};

// Throws "file:line: what".
[[noreturn]] void FailRow(const TTableRow& row, const std::string& what);
// Throws "file: what" (a fault of the whole table, such as a missing record).
[[noreturn]] void FailTable(const std::string& file, const std::string& what);

// The whole text of a table file; throws when it cannot be read.
std::string ReadTableFile(const std::string& path);
// Every row of a table's text; file names the table in messages.
std::vector<TTableRow> ParseTable(const std::string& file, const std::string& text);

// Field readers: index counts from 0 (the kind); name is the field's name in messages.
void ExpectFieldCount(const TTableRow& row, size_t count);
int32_t IntField(const TTableRow& row, size_t index, const char* name, int32_t min, int32_t max);
// '-' reads as none (the game's kNone).
int32_t IntOrNoneField(const TTableRow& row, size_t index, const char* name, int32_t min, int32_t max);
// One of the given words; returns its position in the list.
int32_t WordField(const TTableRow& row, size_t index, const char* name, std::initializer_list<const char*> words);
const std::string& TextField(const TTableRow& row, size_t index, const char* name);
