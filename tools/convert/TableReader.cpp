/*
 * Turns a table's text into rows of words and reads typed values out of them. ParseTable splits
 * the text without judging it; the field readers then check one field at a time and throw through
 * FailRow on a fault. Rows carry their file and line, so a fault found long after parsing still
 * points at its source.
 */
#include "tools/convert/TableReader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/None.h"

void FailRow(const TTableRow& row, const std::string& what) {
    throw TTableError(row.file + ":" + std::to_string(row.line) + ": " + what);
}

void FailTable(const std::string& file, const std::string& what) { throw TTableError(file + ": " + what); }

std::vector<TTableRow> ParseTable(const std::string& file, const std::string& text) {
    std::vector<TTableRow> rows;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are dropped, so the number matches the line in
        // the file.
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        TTableRow row;
        row.file = file;
        row.line = number;
        std::string word;
        while (words >> word) row.fields.push_back(word);
        // Keeping only rows with a word is what lets Kind() take fields[0] unchecked.
        if (!row.fields.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

std::string ReadTableFile(const std::string& path) {
    // Binary mode leaves any carriage return in the text; ParseTable's word splitting treats it as
    // a blank.
    std::ifstream in(path, std::ios::binary);
    if (!in) FailTable(path, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// count includes the kind, but the message leaves it out: a count of 4 reports "expected 3".
void ExpectFieldCount(const TTableRow& row, size_t count) {
    if (row.fields.size() != count)
        FailRow(row, row.Kind() + " has " + std::to_string(row.fields.size() - 1) + " fields, expected " +
                         std::to_string(count - 1));
}

namespace {
const std::string& Field(const TTableRow& row, size_t index, const char* name) {
    if (index >= row.fields.size()) FailRow(row, std::string("missing ") + name);
    return row.fields[index];
}
}  // namespace

int32_t IntField(const TTableRow& row, size_t index, const char* name, int32_t min, int32_t max) {
    const std::string& text = Field(row, index, name);
    // strtoll sets errno on overflow but never clears it, so a stale error would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != 0 || errno != 0 || value < INT32_MIN || value > INT32_MAX)
        FailRow(row, std::string(name) + " \"" + text + "\" is not a number");
    if (value < min || value > max)
        FailRow(row, std::string(name) + " " + text + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    return static_cast<int32_t>(value);
}

int32_t IntOrNoneField(const TTableRow& row, size_t index, const char* name, int32_t min, int32_t max) {
    // Only a lone "-" is none, and it skips the range check; "-5" goes on to IntField.
    if (Field(row, index, name) == "-") return kNone;
    return IntField(row, index, name, min, max);
}

int32_t WordField(const TTableRow& row, size_t index, const char* name, std::initializer_list<const char*> words) {
    const std::string& text = Field(row, index, name);
    int32_t i = 0;
    std::string list;
    for (const char* w : words) {
        if (text == w) return i;
        list += (i ? ", " : "") + std::string(w);
        ++i;
    }
    // FailRow never returns, so no value is needed here.
    FailRow(row, std::string(name) + " \"" + text + "\" is not one of " + list);
}

const std::string& TextField(const TTableRow& row, size_t index, const char* name) { return Field(row, index, name); }
