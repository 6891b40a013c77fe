#include "tools/convert/ScenarioConverter.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

#include "core/None.h"
#include "engine/Localization.h"
#include "map/WayGraph.h"
#include "puzzles/Puzzles.h"
#include "script/ActionRanges.h"
#include "script/ScriptMessage.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptStore.h"
#include "script/ScriptTables.h"
#include "tools/convert/TableReader.h"

namespace {

constexpr int32_t kLowestKey = 81;
constexpr int32_t kHighestKey = 381;

struct TLine {
    int number = 0;
    std::vector<std::string> words;
    bool commented = false;
};

// A key named by a condition or an action, checked once every script is read.
struct TKeyReference {
    int32_t key;
    int line;
    std::string by;
};

// The one int16 pair of an action's record written as two numbers: its value index, or -1.
int32_t PairIndex(int32_t opcode) {
    switch (opcode) {
        case kActionPanTo:
        case kActionSetCameraLimits:
        case kActionMarkerOp163:
        case kActionMarkerOp164: return 0;
        case kActionShowTip: return 4;
        default: return -1;
    }
}

bool IsKeyCondition(int32_t opcode) {
    return opcode == kCondScriptFinished || opcode == kCondScriptNotRunning || opcode == kCondScriptDoneOrSkipped ||
           opcode == kCondStoryReplayed;
}

bool IsKeyAction(int32_t opcode) { return opcode == kActionRearmScript || opcode == kActionCancelScript; }

bool ParseWhole(const std::string& s, int64_t* value) {
    if (s.empty() || s.size() > 12) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    *value = std::strtoll(s.c_str(), nullptr, 10);
    return *value >= INT32_MIN && *value <= INT32_MAX;
}

// "puzzle(3)" -> 3 for form "puzzle"; false when the token is not that form.
bool ParseForm(const std::string& token, const char* form, std::string* inner) {
    const std::string head = std::string(form) + "(";
    if (token.compare(0, head.size(), head) != 0 || token.back() != ')') return false;
    *inner = token.substr(head.size(), token.size() - head.size() - 1);
    return true;
}

class TReader {
public:
    explicit TReader(const std::string& file) : m_file(file) {}

    TCompiledScenario Read(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        int number = 0;
        while (std::getline(in, raw)) {
            ++number;
            TLine line;
            line.number = number;
            const size_t hash = raw.find('#');
            if (hash != std::string::npos) {
                line.commented = raw.find_first_not_of(" \t#", hash) != std::string::npos;
                raw.erase(hash);
            }
            std::istringstream words(raw);
            std::string word;
            while (words >> word) line.words.push_back(word);
            if (!line.words.empty()) Line(line);
        }
        CheckReferences();
        return m_out;
    }

private:
    [[noreturn]] void Fail(int line, const std::string& what) {
        throw TTableError(m_file + ":" + std::to_string(line) + ": " + what);
    }

    void Line(const TLine& line) {
        const std::string& head = line.words[0];
        if (head == "budget") return Budget(line);
        if (head == "chapter") return Chapter(line);
        if (head == "script") return Script(line);
        if (head == "reserve") return Reserve(line);
        if (m_out.scripts.empty()) Fail(line.number, "'" + head + "' before the first script");
        if (head.compare(0, 4, "Cond") == 0) return Condition(line);
        if (head.compare(0, 6, "Action") == 0) return Action(line);
        Fail(line.number, "unknown opcode '" + head + "'");
    }

    void Budget(const TLine& line) {
        int64_t n = 0;
        if (line.words.size() != 3 || !ParseWhole(line.words[2], &n) || n < 0)
            Fail(line.number, "budget takes a chapter name and a number of scripts");
        if (!m_out.scripts.empty()) Fail(line.number, "a budget after the first script: budgets stand at the head");
        for (const TScenarioChapter& c : m_out.chapters)
            if (c.name == line.words[1]) Fail(line.number, "chapter '" + c.name + "' has a budget already");
        m_out.chapters.push_back({line.words[1], static_cast<int32_t>(n), 0});
    }

    void Chapter(const TLine& line) {
        if (line.words.size() != 2) Fail(line.number, "chapter takes one name");
        for (size_t i = 0; i < m_out.chapters.size(); ++i) {
            if (m_out.chapters[i].name == line.words[1]) {
                m_chapter = static_cast<int32_t>(i);
                return;
            }
        }
        Fail(line.number, "chapter '" + line.words[1] + "' has no budget at the head of the file");
    }

    // Places held for scripts not written yet: each never starts (its one condition never holds)
    // and has no action, so the scripts after them keep their indices.
    void Reserve(const TLine& line) {
        int64_t n = 0;
        if (line.words.size() != 2 || !ParseWhole(line.words[1], &n) || n < 1)
            Fail(line.number, "reserve takes a number of scripts");
        if (!line.commented) Fail(line.number, "a reserve line needs a comment saying what the places are for");
        for (int64_t i = 0; i < n; ++i) {
            NewScript(line, kNone);
            TScenarioOp op = NewOp(line, kCondFalse2);
            m_out.conditions.push_back(op);
            ++m_out.scripts.back().conditionCount;
        }
        m_out.reserved += static_cast<int32_t>(n);
        if (m_chapter >= 0) m_out.chapters[m_chapter].reserved += static_cast<int32_t>(n);
    }

    void NewScript(const TLine& line, int32_t key) {
        if (static_cast<int32_t>(m_out.scripts.size()) >= kMaxScripts)
            Fail(line.number, "more than the " + std::to_string(kMaxScripts) + " scripts the store holds");
        if (m_chapter >= 0) ++m_out.chapters[m_chapter].scripts;
        TScenarioScript s{};
        s.key = key;
        s.firstCondition = static_cast<int32_t>(m_out.conditions.size());
        s.firstAction = static_cast<int32_t>(m_out.actions.size());
        s.line = line.number;
        m_out.scripts.push_back(s);
        m_out.chapterOf.push_back(m_chapter);
    }

    void Script(const TLine& line) {
        if (line.words.size() != 2) Fail(line.number, "script takes one key or none");
        if (!line.commented) Fail(line.number, "a script line needs a comment saying what the script does");
        int64_t key = kNone;
        if (line.words[1] != "none") {
            if (!ParseWhole(line.words[1], &key)) Fail(line.number, "key '" + line.words[1] + "' is not a whole number");
            if (key < kLowestKey || key > kHighestKey)
                Fail(line.number, "key " + line.words[1] + " is outside " + std::to_string(kLowestKey) + ".." +
                                      std::to_string(kHighestKey));
            auto it = m_keys.find(static_cast<int32_t>(key));
            if (it != m_keys.end())
                Fail(line.number, "key " + line.words[1] + " is held by the script of line " + std::to_string(it->second));
            m_keys[static_cast<int32_t>(key)] = line.number;
        }
        NewScript(line, static_cast<int32_t>(key));
    }

    int32_t Whole(const TLine& line, const std::string& token, const std::string& what) {
        if (token == "none") return kNone;
        int64_t v = 0;
        if (!ParseWhole(token, &v)) Fail(line.number, what + ": '" + token + "' is not a whole number or none");
        return static_cast<int32_t>(v);
    }

    int32_t TextKey(const TLine& line, const std::string& token, bool noneToo, const std::string& what) {
        if (token == "none") {
            if (!noneToo) Fail(line.number, what + ": a text is needed, not none");
            return kNone;
        }
        const int id = TLocalization::FindKey(token.c_str());
        if (id == kNone) Fail(line.number, what + ": unknown text key '" + token + "'");
        return id;
    }

    void ExpectCount(const TLine& line, const std::string& name, size_t expected, size_t first) {
        const size_t found = line.words.size() - first;
        if (found != expected)
            Fail(line.number, name + " takes " + std::to_string(expected) + (expected == 1 ? " value" : " values") +
                                  ", found " + std::to_string(found));
    }

    TScenarioOp NewOp(const TLine& line, int32_t opcode) {
        TScenarioOp op{};
        op.opcode = opcode;
        op.form = kScenarioValues;
        op.setter = kSetterNone;
        op.firstValue = static_cast<int32_t>(m_out.values.size());
        op.line = line.number;
        return op;
    }

    // The opcode the line names in a handler table, refused when the script holds the most it can.
    template <typename TRow>
    int32_t Opcode(const TLine& line, const TRow* rows, int32_t count, int32_t used, int32_t limit, const char* what) {
        int32_t opcode = -1;
        for (int32_t i = 0; i < count && opcode < 0; ++i)
            if (line.words[0] == rows[i].name) opcode = i;
        if (opcode < 0) Fail(line.number, "unknown opcode '" + line.words[0] + "'");
        if (used >= limit)
            Fail(line.number, "more than the " + std::to_string(limit) + " " + what + " a script holds");
        return opcode;
    }

    void Condition(const TLine& line) {
        TScenarioScript& script = m_out.scripts.back();
        if (script.actionCount > 0) Fail(line.number, "a condition after the script's first action");
        const std::string& name = line.words[0];
        const int32_t opcode = Opcode(line, kScriptConditions, kConditionOpcodeCount, script.conditionCount,
                                      kMaxScriptConditions, "conditions");
        ExpectCount(line, name, static_cast<size_t>(kScriptConditions[opcode].valueCount), 1);
        TScenarioOp op = NewOp(line, opcode);
        for (size_t i = 1; i < line.words.size(); ++i)
            m_out.values.push_back(Whole(line, line.words[i], name + " value " + std::to_string(i - 1)));
        op.valueCount = static_cast<int32_t>(line.words.size() - 1);
        if (IsKeyCondition(opcode)) m_references.push_back({m_out.values[op.firstValue], line.number, name});
        m_out.conditions.push_back(op);
        ++script.conditionCount;
    }

    void Action(const TLine& line) {
        TScenarioScript& script = m_out.scripts.back();
        const int32_t opcode =
            Opcode(line, kScriptActions, kActionOpcodeCount, script.actionCount, kMaxScriptActions, "actions");
        TScenarioOp op = NewOp(line, opcode);
        if (opcode == kActionShowMessage || opcode == kActionShowCaption) Message(line, opcode, &op);
        else Values(line, opcode, &op);
        m_out.actions.push_back(op);
        ++script.actionCount;
    }

    // An action whose record is its values, with the pair written as two numbers and the
    // resolved forms in their places. The record as the game will hold it is checked against
    // the action's ranges.
    void Values(const TLine& line, int32_t opcode, TScenarioOp* op) {
        const std::string& name = line.words[0];
        const int32_t count = kScriptActions[opcode].valueCount;
        const int32_t pair = PairIndex(opcode);
        // A pair is two numbers, or one node(n) for a pan's point.
        std::string inner;
        const bool pairIsNode = pair >= 0 && line.words.size() > static_cast<size_t>(1 + pair) &&
                                ParseForm(line.words[1 + pair], "node", &inner);
        ExpectCount(line, name, static_cast<size_t>(count + (pair >= 0 && !pairIsNode ? 1 : 0)), 1);
        std::vector<int32_t> record;  // as the store will hold it
        size_t w = 1;
        for (int32_t i = 0; i < count; ++i) {
            const std::string what = name + " value " + std::to_string(i);
            const TArgRange range = kScriptActionRanges[opcode].values[i];
            const std::string& token = line.words[w++];
            if (ParseForm(token, "node", &inner)) {
                if (opcode != kActionPanTo || i != 0) Fail(line.number, what + ": node(n) stands only for a pan's point");
                int64_t node = 0;
                if (!ParseWhole(inner, &node) || node < 0 || node >= kMaxWayNodes)
                    Fail(line.number, what + ": '" + token + "' is not a walk node 0.." + std::to_string(kMaxWayNodes - 1));
                op->form = kScenarioNodePoint;
                m_out.values.push_back(static_cast<int32_t>(node));
                record.push_back(0);
                continue;
            }
            if (ParseForm(token, "puzzle", &inner)) {
                if (opcode != kActionWait || i != 1) Fail(line.number, what + ": puzzle(k) stands only for a wait's state");
                int64_t puzzle = 0;
                if (!ParseWhole(inner, &puzzle) || TPuzzles::GetScreenState(static_cast<int32_t>(puzzle)) == kNone)
                    Fail(line.number, what + ": '" + token + "' names no puzzle");
                op->form = kScenarioPuzzleState;
                m_out.values.push_back(static_cast<int32_t>(puzzle));
                record.push_back(TPuzzles::GetScreenState(static_cast<int32_t>(puzzle)));
                continue;
            }
            int32_t v = 0;
            if (i == pair) {
                const int32_t low = Whole(line, token, what);
                const int32_t high = Whole(line, line.words[w++], what);
                for (int32_t half : {low, high})
                    if (half < -32768 || half > 32767) Fail(line.number, what + ": " + std::to_string(half) + " is outside int16");
                v = PackInt16Pair(low, high);
            } else if (range == kArgTextId || range == kArgTextIdOrNone) {
                v = TextKey(line, token, range == kArgTextIdOrNone, what);
            } else {
                v = Whole(line, token, what);
            }
            m_out.values.push_back(v);
            record.push_back(v);
        }
        op->valueCount = count;
        CheckRanges(line, opcode, record.data(), count);
        if (opcode == kActionWait && record[0] <= 0)
            Fail(line.number, "a wait of " + std::to_string(record[0]) + " frames: a wait lasts at least 1 frame");
        if (IsKeyAction(opcode)) m_references.push_back({record[0], line.number, name});
    }

    // A message or caption: the setter's name and its arguments. The record the setter makes
    // is what is checked against the ranges.
    void Message(const TLine& line, int32_t opcode, TScenarioOp* op) {
        const std::string& name = line.words[0];
        if (line.words.size() < 2) Fail(line.number, name + " takes a setter and its values");
        const std::string& setterName = line.words[1];
        int32_t setter = kSetterNone;
        for (int32_t i = 0; i < kScenarioSetterCount; ++i)
            if (setterName == kScenarioSetters[i].name) setter = i;
        if (setter == kSetterNone) Fail(line.number, "unknown setter '" + setterName + "'");
        if ((opcode == kActionShowCaption) != (setter == kSetterCaption))
            Fail(line.number, name + " is made by " +
                                  (opcode == kActionShowCaption ? std::string("SetCaption") : "a message setter") +
                                  ", not " + setterName);
        const TScenarioSetterRow& row = kScenarioSetters[setter];
        ExpectCount(line, name + " " + setterName, static_cast<size_t>(row.argCount), 2);
        int32_t v[12] = {};
        for (int32_t i = 0; i < row.argCount; ++i) {
            const std::string what = setterName + " value " + std::to_string(i);
            const std::string& token = line.words[2 + i];
            v[i] = i == row.textArg ? TextKey(line, token, false, what) : Whole(line, token, what);
            m_out.values.push_back(v[i]);
        }
        op->form = kScenarioSetter;
        op->setter = setter;
        op->valueCount = row.argCount;
        TScriptMessage m;
        MakeScenarioMessage(setter, v, &m);
        CheckRanges(line, opcode, &m, kScriptMessageValueCount);
        if (setter == kSetterCaption && m.scriptKey != kNone) m_references.push_back({m.scriptKey, line.number, name});
    }

    void CheckRanges(const TLine& line, int32_t opcode, const void* record, int32_t count) {
        const int32_t bad = FindValueOutOfRange(opcode, record, count);
        if (bad < 0) return;
        const TArgRangeBounds& b = GetArgRangeBounds(kScriptActionRanges[opcode].values[bad]);
        Fail(line.number, std::string(kScriptActions[opcode].name) + " value " + std::to_string(bad) + " is " +
                              std::to_string(RecordValue(record, bad)) + ", outside " + b.name + " " +
                              std::to_string(b.low) + ".." + std::to_string(b.high) + (b.noneToo ? " or none" : ""));
    }

    void CheckReferences() {
        for (const TKeyReference& r : m_references)
            if (m_keys.find(r.key) == m_keys.end())
                Fail(r.line, r.by + " names key " + (r.key == kNone ? std::string("none") : std::to_string(r.key)) +
                                 ", which no script holds");
    }

    std::string m_file;
    TCompiledScenario m_out;
    std::map<int32_t, int> m_keys;  // key -> its script's line
    std::vector<TKeyReference> m_references;
    int32_t m_chapter = -1;
};

void WriteOps(std::ostringstream& out, const char* name, const std::vector<TScenarioOp>& ops) {
    out << "const TScenarioOp " << name << "[] = {\n";
    for (const TScenarioOp& op : ops)
        out << "    {" << op.opcode << ", " << op.form << ", " << op.setter << ", " << op.firstValue << ", "
            << op.valueCount << ", " << op.line << "},\n";
    if (ops.empty()) out << "    {0, 0, -1, 0, 0, 0},\n";
    out << "};\n";
}

}  // namespace

TCompiledScenario ReadScenario(const std::string& file, const std::string& text) {
    TReader reader(file);
    return reader.Read(text);
}

std::string WriteScenarioSource(const TCompiledScenario& s, const std::string& file) {
    std::ostringstream out;
    out << "// Made by the scenario converter from " << file << "; do not edit.\n";
    out << "#include \"script/ScenarioTable.h\"\n\nnamespace {\n\n";
    out << "const TScenarioScript kScripts[] = {\n";
    for (const TScenarioScript& x : s.scripts)
        out << "    {" << x.key << ", " << x.firstCondition << ", " << x.conditionCount << ", " << x.firstAction << ", "
            << x.actionCount << ", " << x.line << "},\n";
    if (s.scripts.empty()) out << "    {0, 0, 0, 0, 0, 0},\n";
    out << "};\n";
    WriteOps(out, "kConditions", s.conditions);
    WriteOps(out, "kActions", s.actions);
    out << "const int32_t kValues[] = {";
    for (size_t i = 0; i < s.values.size(); ++i) out << (i % 12 == 0 ? "\n    " : " ") << s.values[i] << ",";
    if (s.values.empty()) out << "0";
    out << "\n};\n\n";
    out << "const TScenarioTable kTable = {kScripts, " << s.scripts.size() << ", kConditions, " << s.conditions.size()
        << ", kActions, " << s.actions.size() << ", kValues, " << s.values.size() << "};\n\n";
    out << "struct TInstall {\n    TInstall() { InstallScenarioTable(&kTable); }\n} g_install;\n\n}  // namespace\n";
    return out.str();
}

namespace {

// The figures the finished storyline states, counted over the scripts a filter lets through
// (the whole file or one chapter). Followers and forward waits look at the whole file.
struct TFigures {
    int32_t count = 0, keyed = 0, conditions = 0, mostConditions = 0, actions = 0, median = 0, below10 = 0,
            longest = 0, waits = 0, inCamp = 0, inPuzzle = 0, inPause = 0, skips = 0, followed = 0, forward = 0,
            skipsKeyedAbove = 0;
    int32_t upTo5 = 0, exactly6 = 0, from10 = 0;       // scripts by their number of actions
    std::map<int32_t, int32_t> byConditionCount;       // conditions a script -> scripts
    std::map<int32_t, int32_t> useOfAction, useOfCondition;
};

const std::pair<int32_t, int32_t> kActionUses[] = {{129, 340}, {0, 331}, {116, 244}, {128, 211}, {49, 157},
                                                   {103, 109}, {114, 80}, {22, 58},  {26, 57},   {133, 55},
                                                   {132, 53},  {107, 49}, {108, 49}, {110, 48},  {109, 46}};
const std::pair<int32_t, int32_t> kConditionUses[] = {{3, 132}, {4, 62}, {63, 51}, {61, 24}, {59, 20},
                                                      {23, 14}, {25, 12}, {58, 10}, {30, 9}};
// Scripts by their number of conditions in the finished story.
const std::pair<int32_t, int32_t> kConditionCounts[] = {{0, 1}, {1, 210}, {2, 41}, {3, 8}, {4, 3},
                                                        {5, 6},  {6, 1},   {8, 1},  {10, 2}, {21, 1}};
const int32_t kUnusedActions[] = {4,  5,  8,  9,  13, 14, 23, 25, 32, 34, 36, 42, 55, 56, 59, 60, 67, 68, 71, 72,
                                  74, 77, 79, 81, 82, 86, 87, 88, 89, 90, 91, 92, 93, 119, 121, 123, 124, 127, 143, 144};
const int32_t kUnusedConditions[] = {2,  6,  13, 14, 16, 18, 24, 26, 27, 29, 35, 38, 40, 41, 42,
                                     43, 46, 49, 50, 51, 52, 60, 62, 67, 71, 72, 74, 78, 79, 80};

template <typename F>
TFigures CountFigures(const TCompiledScenario& s, F wanted) {
    TFigures f;
    std::map<int32_t, int32_t> indexOfKey;
    for (size_t i = 0; i < s.scripts.size(); ++i)
        if (s.scripts[i].key != kNone && !indexOfKey.count(s.scripts[i].key)) indexOfKey[s.scripts[i].key] = static_cast<int32_t>(i);
    std::vector<int32_t> lengths;
    for (size_t i = 0; i < s.scripts.size(); ++i) {
        if (!wanted(i)) continue;
        const TScenarioScript& x = s.scripts[i];
        ++f.count;
        if (x.key != kNone) ++f.keyed;
        f.conditions += x.conditionCount;
        f.actions += x.actionCount;
        f.longest = std::max(f.longest, x.actionCount);
        f.mostConditions = std::max(f.mostConditions, x.conditionCount);
        if (x.actionCount < 10) ++f.below10;
        if (x.actionCount <= 5) ++f.upTo5;
        if (x.actionCount == 6) ++f.exactly6;
        if (x.actionCount >= 10) ++f.from10;
        ++f.byConditionCount[x.conditionCount];
        lengths.push_back(x.actionCount);
        for (int32_t a = 0; a < x.actionCount; ++a) {
            const TScenarioOp& op = s.actions[x.firstAction + a];
            ++f.useOfAction[op.opcode];
            if (op.opcode != kActionWait) continue;
            ++f.waits;
            if (op.form == kScenarioPuzzleState) ++f.inPuzzle;
            else if (s.values[op.firstValue + 1] == 7) ++f.inCamp;
            if (s.values[op.firstValue + 2] == 1) ++f.inPause;
        }
        for (int32_t c = 0; c < x.conditionCount; ++c) {
            const TScenarioOp& op = s.conditions[x.firstCondition + c];
            ++f.useOfCondition[op.opcode];
            if (op.opcode == kCondScriptFinished && indexOfKey.count(s.values[op.firstValue]) &&
                indexOfKey[s.values[op.firstValue]] > static_cast<int32_t>(i))
                ++f.forward;
        }
        if (x.conditionCount == 1 && s.conditions[x.firstCondition].opcode == kCondScriptDoneOrSkipped) {
            ++f.skips;
            if (x.key != kNone && s.values[s.conditions[x.firstCondition].firstValue] == x.key - 1) ++f.skipsKeyedAbove;
            bool hasFollower = false;
            for (size_t j = 0; j < s.scripts.size() && !hasFollower && x.key != kNone; ++j)
                for (int32_t c = 0; c < s.scripts[j].conditionCount; ++c) {
                    const TScenarioOp& op = s.conditions[s.scripts[j].firstCondition + c];
                    hasFollower = hasFollower || (op.opcode == kCondScriptFinished && s.values[op.firstValue] == x.key);
                }
            if (hasFollower) ++f.followed;
        }
    }
    std::sort(lengths.begin(), lengths.end());
    f.median = lengths.empty() ? 0 : lengths[lengths.size() / 2];
    return f;
}

// One figure a line: "what: file of story", or "what: file" for a chapter's run and for the
// counts the finished story gives no figure of (kNone), so no such line reads as a mismatch.
void PrintFigures(std::ostringstream& out, const TFigures& f, bool whole) {
    auto figure = [&out, whole](const std::string& what, int32_t file, int32_t story) {
        out << "  " << what << ": " << file;
        if (whole && story != kNone) out << " of " << story;
        out << "\n";
    };
    figure("scripts", f.count, 274);
    figure("scripts with a key", f.keyed, 225);
    figure("scripts without key", f.count - f.keyed, 49);
    figure("conditions", f.conditions, 413);
    for (const auto& c : kConditionCounts) {
        auto it = f.byConditionCount.find(c.first);
        figure("scripts with " + std::to_string(c.first) + " conditions", it == f.byConditionCount.end() ? 0 : it->second,
               c.second);
    }
    for (const auto& c : f.byConditionCount) {
        bool listed = false;
        for (const auto& k : kConditionCounts) listed = listed || k.first == c.first;
        if (!listed) figure("scripts with " + std::to_string(c.first) + " conditions (none in the story)", c.second, 0);
    }
    figure("most conditions in a script", f.mostConditions, 21);
    figure("actions", f.actions, 2690);
    figure("median actions a script", f.median, 6);
    figure("scripts with 5 actions or fewer", f.upTo5, kNone);
    figure("scripts with 6 actions", f.exactly6, kNone);
    figure("scripts below 10 actions", f.below10, 184);
    figure("scripts with 10 actions or more", f.from10, 90);
    figure("longest script", f.longest, 101);
    figure("waits", f.waits, 331);
    figure("waits in the camp's state 7", f.inCamp, 321);
    figure("waits in a puzzle's screen state", f.inPuzzle, 10);
    figure("waits that count in a pause", f.inPause, 320);
    figure("skip scripts", f.skips, 51);
    figure("skip scripts keyed one above their scene", f.skipsKeyedAbove, 36);
    figure("skip scripts with followers", f.followed, 49);
    figure("conditions 3 on a later script", f.forward, 9);
    auto use = [](const std::map<int32_t, int32_t>& m, int32_t opcode) {
        auto it = m.find(opcode);
        return it == m.end() ? 0 : it->second;
    };
    for (const auto& u : kActionUses) figure("uses of action " + std::to_string(u.first), use(f.useOfAction, u.first), u.second);
    for (const auto& u : kConditionUses)
        figure("uses of condition " + std::to_string(u.first), use(f.useOfCondition, u.first), u.second);
    std::string unusedActions, unusedConditions;
    for (int32_t op : kUnusedActions)
        if (use(f.useOfAction, op)) unusedActions += " " + std::to_string(op);
    for (int32_t op : kUnusedConditions)
        if (use(f.useOfCondition, op)) unusedConditions += " " + std::to_string(op);
    if (!unusedActions.empty()) out << "  actions the story never uses, used here:" << unusedActions << "\n";
    if (!unusedConditions.empty()) out << "  conditions the story never uses, used here:" << unusedConditions << "\n";
    if (whole) {
        std::string missingActions, missingConditions;
        for (int32_t op = 0; op < kActionOpcodeCount; ++op)
            if (!use(f.useOfAction, op) && std::find(std::begin(kUnusedActions), std::end(kUnusedActions), op) == std::end(kUnusedActions))
                missingActions += " " + std::to_string(op);
        for (int32_t op = 0; op < kConditionOpcodeCount; ++op)
            if (!use(f.useOfCondition, op) &&
                std::find(std::begin(kUnusedConditions), std::end(kUnusedConditions), op) == std::end(kUnusedConditions))
                missingConditions += " " + std::to_string(op);
        if (!missingActions.empty()) out << "  actions the story uses, not used yet:" << missingActions << "\n";
        if (!missingConditions.empty()) out << "  conditions the story uses, not used yet:" << missingConditions << "\n";
    }
}

}  // namespace

std::string DescribeScenarioFigures(const TCompiledScenario& s) {
    std::ostringstream out;
    out << "Scenario figures (this file of the finished storyline):\n";
    PrintFigures(out, CountFigures(s, [](size_t) { return true; }), true);
    out << "  places reserved for scripts not written yet: " << s.reserved << "\n";
    for (const TScenarioChapter& c : s.chapters)
        out << "  chapter " << c.name << ": " << c.scripts - c.reserved << " scripts written, " << c.reserved
            << " reserved, of " << c.budget << "\n";
    return out.str();
}

std::string DescribeChapterFigures(const TCompiledScenario& s, const std::string& chapters) {
    // "a,b,c" counts the chapters together.
    std::vector<int32_t> wanted;
    std::istringstream names(chapters);
    std::string name;
    while (std::getline(names, name, ',')) {
        int32_t index = -1;
        for (size_t i = 0; i < s.chapters.size(); ++i)
            if (s.chapters[i].name == name) index = static_cast<int32_t>(i);
        if (index < 0) return "no chapter '" + name + "'\n";
        wanted.push_back(index);
    }
    auto inWanted = [&s, &wanted](size_t i) {
        return std::find(wanted.begin(), wanted.end(), s.chapterOf[i]) != wanted.end();
    };
    int32_t first = -1, last = -1, reserved = 0;
    for (size_t i = 0; i < s.chapterOf.size(); ++i)
        if (inWanted(i)) {
            if (first < 0) first = static_cast<int32_t>(i);
            last = static_cast<int32_t>(i);
        }
    for (int32_t index : wanted) reserved += s.chapters[index].reserved;
    std::ostringstream out;
    out << "Figures of " << chapters << " (indices " << first << ".." << last << ", " << reserved
        << " reserved places among them, each counted as a script with one condition and no action):\n";
    PrintFigures(out, CountFigures(s, inWanted), false);
    return out.str();
}
