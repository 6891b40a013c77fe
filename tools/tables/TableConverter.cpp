#include "tools/tables/TableConverter.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace {

enum class TKind { Int, List, Enum, Float };

struct TColumn {
    std::string name;
    TKind kind = TKind::Int;
    int64_t lo = 0, hi = 0;
    bool allowNone = false;
    bool unique = false;
    bool sequence = false;
    int32_t maxCount = 0;
    std::vector<std::string> words;
    std::map<int64_t, int> seen;  // value -> line, for unique columns
};

struct TFailure {
    std::string message;
};

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool ParseWhole(const std::string& s, int64_t* value) {
    if (s.empty()) return false;
    size_t i = (s[0] == '-') ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k) {
        if (s[k] < '0' || s[k] > '9') return false;
    }
    if (s.size() - i > 11) return false;
    *value = std::strtoll(s.c_str(), nullptr, 10);
    return *value >= INT32_MIN && *value <= INT32_MAX;
}

class TConverter {
public:
    TConverter(const std::string& path) : m_path(path) {}

    bool Run(const std::string& text, std::string* cpp, std::string* error) {
        try {
            std::istringstream in(text);
            std::string raw;
            int line = 0;
            while (std::getline(in, raw)) {
                ++line;
                const size_t hash = raw.find('#');
                if (hash != std::string::npos) raw.erase(hash);
                const std::vector<std::string> words = SplitWords(raw);
                if (words.empty()) continue;
                if (words[0][0] == '@') Directive(line, words);
                else Row(line, words);
            }
            if (m_arrayName.empty()) Fail(line == 0 ? 1 : line, "no @table line");
            if (static_cast<int64_t>(m_rows.size()) != m_expectedRows) {
                Fail(m_tableLine, "table " + m_arrayName + " has " + std::to_string(m_rows.size()) + " rows, " +
                                      std::to_string(m_expectedRows) + " expected");
            }
        } catch (const TFailure& f) {
            *error = f.message;
            return false;
        }
        std::string out = "// Made by the table converter from " + m_path + "; do not edit.\n";
        out += "#include \"" + m_header + "\"\n\n";
        out += "const " + m_rowType + " " + m_arrayName + "[" + std::to_string(m_expectedRows) + "] = {\n";
        for (const std::string& r : m_rows) out += r;
        out += "};\n";
        *cpp = out;
        return true;
    }

private:
    [[noreturn]] void Fail(int line, const std::string& what) {
        throw TFailure{m_path + ":" + std::to_string(line) + ": " + what};
    }

    int64_t WholeIn(int line, const TColumn& c, const std::string& token, int64_t lo, int64_t hi) {
        int64_t v = 0;
        if (!ParseWhole(token, &v)) Fail(line, "column '" + c.name + "': '" + token + "' is not a whole number");
        if (v < lo || v > hi) {
            Fail(line, "column '" + c.name + "': " + token + " is outside " + std::to_string(lo) + ".." +
                           std::to_string(hi));
        }
        return v;
    }

    void Directive(int line, const std::vector<std::string>& w) {
        if (!m_rows.empty()) Fail(line, w[0] + " after the first row");
        if (w[0] == "@header") {
            if (w.size() != 2) Fail(line, "@header takes one header path");
            m_header = w[1];
        } else if (w[0] == "@table") {
            if (w.size() != 4) Fail(line, "@table takes a row type, an array name and a row count");
            int64_t n = 0;
            if (!ParseWhole(w[3], &n) || n < 1) Fail(line, "@table: '" + w[3] + "' is not a row count");
            m_rowType = w[1];
            m_arrayName = w[2];
            m_expectedRows = n;
            m_tableLine = line;
        } else if (w[0] == "@column") {
            ColumnDirective(line, w);
        } else {
            Fail(line, "unknown directive '" + w[0] + "'");
        }
    }

    void ParseRange(int line, const std::string& token, TColumn* c) {
        const size_t dots = token.find("..");
        int64_t lo = 0, hi = 0;
        if (dots == std::string::npos || !ParseWhole(token.substr(0, dots), &lo) ||
            !ParseWhole(token.substr(dots + 2), &hi) || lo > hi) {
            Fail(line, "column '" + c->name + "': '" + token + "' is not a range lo..hi");
        }
        c->lo = lo;
        c->hi = hi;
    }

    void ColumnDirective(int line, const std::vector<std::string>& w) {
        if (w.size() < 3) Fail(line, "@column takes a name and a kind");
        TColumn c;
        c.name = w[1];
        for (const TColumn& other : m_columns) {
            if (other.name == c.name) Fail(line, "column '" + c.name + "' is declared twice");
        }
        const std::string& kind = w[2];
        if (kind == "int") {
            if (w.size() < 4) Fail(line, "column '" + c.name + "': int takes a range lo..hi");
            ParseRange(line, w[3], &c);
            for (size_t i = 4; i < w.size(); ++i) {
                if (w[i] == "none") c.allowNone = true;
                else if (w[i] == "unique") c.unique = true;
                else if (w[i] == "sequence") c.sequence = true;
                else Fail(line, "column '" + c.name + "': unknown flag '" + w[i] + "'");
            }
        } else if (kind == "list") {
            c.kind = TKind::List;
            int64_t n = 0;
            if (w.size() != 5) Fail(line, "column '" + c.name + "': list takes a range and a capacity");
            ParseRange(line, w[3], &c);
            if (!ParseWhole(w[4], &n) || n < 1) Fail(line, "column '" + c.name + "': '" + w[4] + "' is not a capacity");
            c.maxCount = static_cast<int32_t>(n);
        } else if (kind == "enum") {
            c.kind = TKind::Enum;
            if (w.size() < 4) Fail(line, "column '" + c.name + "': enum takes its words");
            c.words.assign(w.begin() + 3, w.end());
        } else if (kind == "float") {
            c.kind = TKind::Float;
            if (w.size() != 3) Fail(line, "column '" + c.name + "': float takes nothing more");
        } else {
            Fail(line, "column '" + c.name + "': unknown kind '" + kind + "'");
        }
        m_columns.push_back(c);
    }

    std::string IntValue(int line, TColumn& c, const std::string& token) {
        int64_t v = 0;
        if (token == "none") {
            if (!c.allowNone) Fail(line, "column '" + c.name + "': none is not allowed");
            v = INT32_MAX;
        } else {
            v = WholeIn(line, c, token, c.lo, c.hi);
        }
        if (c.sequence && v != static_cast<int64_t>(m_rows.size())) {
            Fail(line, "column '" + c.name + "': " + token + " should be " + std::to_string(m_rows.size()) +
                           " (rows count from 0)");
        }
        if (c.unique) {
            auto it = c.seen.find(v);
            if (it != c.seen.end()) {
                Fail(line, "column '" + c.name + "': " + token + " repeats the value of line " + std::to_string(it->second));
            }
            c.seen[v] = line;
        }
        return std::to_string(v);
    }

    std::string ListValue(int line, const TColumn& c, const std::string& token) {
        std::vector<int64_t> values;
        if (token != "-") {
            std::string item;
            std::istringstream in(token);
            while (std::getline(in, item, ',')) {
                const size_t dash = item.find('-', 1);
                if (dash == std::string::npos) {
                    values.push_back(WholeIn(line, c, item, c.lo, c.hi));
                    continue;
                }
                const int64_t a = WholeIn(line, c, item.substr(0, dash), c.lo, c.hi);
                const int64_t b = WholeIn(line, c, item.substr(dash + 1), c.lo, c.hi);
                if (b < a) Fail(line, "column '" + c.name + "': range " + item + " runs backward");
                for (int64_t v = a; v <= b && values.size() <= static_cast<size_t>(c.maxCount); ++v) values.push_back(v);
            }
            if (values.empty()) Fail(line, "column '" + c.name + "': '" + token + "' is not a list");
        }
        if (values.size() > static_cast<size_t>(c.maxCount)) {
            Fail(line, "column '" + c.name + "': more than " + std::to_string(c.maxCount) + " values");
        }
        std::string out = "{";
        for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
        return out + "}, " + std::to_string(values.size());
    }

    std::string EnumValue(int line, const TColumn& c, const std::string& token) {
        for (size_t i = 0; i < c.words.size(); ++i) {
            if (c.words[i] == token) return std::to_string(i);
        }
        std::string all;
        for (const std::string& word : c.words) all += (all.empty() ? "" : ", ") + word;
        Fail(line, "column '" + c.name + "': '" + token + "' is not one of " + all);
    }

    std::string FloatValue(int line, const TColumn& c, const std::string& token) {
        errno = 0;
        char* end = nullptr;
        const double v = std::strtod(token.c_str(), &end);
        const bool digitsOnly = token.find_first_not_of("0123456789.-+eE") == std::string::npos;
        if (!digitsOnly || end != token.c_str() + token.size() || errno != 0 || !std::isfinite(v)) {
            Fail(line, "column '" + c.name + "': '" + token + "' is not a number");
        }
        std::string out = token;
        if (out.find_first_of(".eE") == std::string::npos) out += ".0";
        return out + "f";
    }

    void Row(int line, const std::vector<std::string>& w) {
        if (m_arrayName.empty() || m_header.empty()) Fail(line, "a row before the @header and @table lines");
        if (m_columns.empty()) Fail(line, "a row before any @column line");
        if (w.size() != m_columns.size()) {
            Fail(line, "expected " + std::to_string(m_columns.size()) + " values, found " + std::to_string(w.size()));
        }
        if (static_cast<int64_t>(m_rows.size()) >= m_expectedRows) {
            Fail(line, "more than the " + std::to_string(m_expectedRows) + " rows of table " + m_arrayName);
        }
        std::string r = "    /* line " + std::to_string(line) + " */ {";
        for (size_t i = 0; i < w.size(); ++i) {
            TColumn& c = m_columns[i];
            std::string v;
            switch (c.kind) {
                case TKind::Int: v = IntValue(line, c, w[i]); break;
                case TKind::List: v = ListValue(line, c, w[i]); break;
                case TKind::Enum: v = EnumValue(line, c, w[i]); break;
                case TKind::Float: v = FloatValue(line, c, w[i]); break;
            }
            r += (i ? ", " : "") + v;
        }
        m_rows.push_back(r + "},\n");
    }

    std::string m_path;
    std::string m_header, m_rowType, m_arrayName;
    int64_t m_expectedRows = 0;
    int m_tableLine = 1;
    std::vector<TColumn> m_columns;
    std::vector<std::string> m_rows;
};

}  // namespace

bool ConvertTable(const std::string& path, const std::string& text, std::string* cpp, std::string* error) {
    TConverter converter(path);
    return converter.Run(text, cpp, error);
}
