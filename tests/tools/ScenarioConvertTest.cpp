// The storyline's converter: the game's scenario file converts, its resolved forms and packed
// pairs land in the table as the builder expects them, and every faulty row stops the
// conversion with the file, the line and what is wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "core/None.h"
#include "script/ScenarioTable.h"
#include "script/ScriptOpcodes.h"
#include "tests/support/TestSupport.h"
#include "tools/convert/ScenarioConverter.h"
#include "tools/convert/TableReader.h"

namespace {

// Feeds scenario text to ReadScenario and checks the compiled scripts, conditions, actions and
// values, the figures printed about them and the exact message for each faulty row. Most cases
// append rows to kBase, a small valid scenario of eight lines, so an expected line number follows
// from where the appended row stands. The compiled form keeps actions, conditions and values in
// shared lists, and a script or action refers to its part by a first index and a count. The last
// test runs the built ConvertScenario program through a shell.
const char* const kFile = "data/Scenario.txt";

// Lines 1-8; the cases append their rows from line 9 on.
const char* const kBase =
    "budget one 4\n"                 // 1
    "chapter one\n"                  // 2
    "script 100 # waits for 101\n"   // 3
    "CondScriptFinished 101\n"       // 4
    "ActionWait 10 7 1\n"            // 5
    "script 101 # re-arms 100\n"     // 6
    "ActionRearmScript 100\n"        // 7
    "\n";                            // 8

// Turns both outcomes into one string, so a case compares a single value and a text that converts
// by mistake shows up as "converted". Exceptions of other types pass through and fail the calling
// test.
std::string Error(const std::string& text) {
    try {
        ReadScenario(kFile, text);
    } catch (const TTableError& e) {
        return e.what();
    }
    return "converted";
}

std::string Repeat(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
}

TEST(ScenarioConvertTest, TheGameScenarioConverts) {
    const std::string text = test::ReadFile(test::SourceDir() + "/" + kFile);
    TCompiledScenario s;
    ASSERT_NO_THROW(s = ReadScenario(kFile, text));
    // Must stop the test if it fails, because places 0 and 187 are read next.
    ASSERT_GE(s.scripts.size(), 189u);
    // Scripts are stored by place, and the key is a separate number: place 0 holds key 167. A
    // script added or moved ahead of these two shifts them and fails the checks.
    EXPECT_EQ(s.scripts[0].key, 167);
    EXPECT_EQ(s.scripts[187].key, 105);
    const std::string source = WriteScenarioSource(s, kFile);
    EXPECT_NE(source.find("InstallScenarioTable(&kTable)"), std::string::npos);
    const std::string figures = DescribeScenarioFigures(s);
    // The count comes from the converted scenario itself, so the line still matches when scripts
    // are added; 274 is the figure it is set beside.
    EXPECT_NE(figures.find("scripts: " + std::to_string(s.scripts.size()) + " of 274"), std::string::npos);
    EXPECT_NE(figures.find("chapter tutorial:"), std::string::npos);
}

// A writer's run of chapters is counted together; an unknown name in the run is named.
TEST(ScenarioConvertTest, ChapterFiguresCountARunOfChapters) {
    // Places run on across chapters: the reserve in "one" takes 0 and 1, the script in "two" takes
    // 2, the reserve in "three" takes 3. The run "one,two" thus covers indices 0..2, three scripts
    // of which one has a key.
    const TCompiledScenario s = ReadScenario(kFile, "budget one 2\nbudget two 1\nbudget three 1\n"
                                                    "chapter one\nreserve 2 # later\n"
                                                    "chapter two\nscript 100 # alone\nActionWait 10 7 1\n"
                                                    "chapter three\nreserve 1 # later\n");
    const std::string run = DescribeChapterFigures(s, "one,two");
    EXPECT_NE(run.find("indices 0..2"), std::string::npos) << run;
    EXPECT_NE(run.find("  scripts: 3\n"), std::string::npos) << run;
    EXPECT_NE(run.find("  scripts with a key: 1\n"), std::string::npos) << run;
    EXPECT_NE(DescribeChapterFigures(s, "two").find("  scripts: 1\n"), std::string::npos);
    // The whole result is compared: one unknown name leaves no figures, not even for the known
    // chapter "one".
    EXPECT_EQ(DescribeChapterFigures(s, "one,four"), "no chapter 'four'\n");
}

TEST(ScenarioConvertTest, ResolvedFormsAndPairsAreStoredForTheBuilder) {
    // The base supplies scripts 0 and 1, so the script with the forms is number 2 and the two
    // reserved places are 3 and 4, five in all.
    const TCompiledScenario s = ReadScenario(kFile, std::string(kBase) +
                                                        "script none # forms\n"
                                                        "ActionPanTo node(83) 0 500\n"
                                                        "ActionPanTo 100 -20 1 100\n"
                                                        "ActionWait 75 puzzle(2) 1\n"
                                                        "ActionSetCameraLimits 1770 3263\n"
                                                        "ActionShowMessage SetTextAt MessageFirstMinigameInstructions 330 300 0 0\n"
                                                        "reserve 2 # later\n");
    ASSERT_EQ(s.scripts.size(), 5u);
    const TScenarioScript& forms = s.scripts[2];
    ASSERT_EQ(forms.actionCount, 5);
    // Two steps lead to a value: the script's firstAction finds the action in the shared list, and
    // that action's firstValue finds its values in another. Neither index is checked here, which
    // is why the action count is asserted first.
    auto op = [&](int i) { return s.actions[forms.firstAction + i]; };
    auto value = [&](int i, int k) { return s.values[op(i).firstValue + k]; };
    // node(83) takes the single stored place of the point, and the form records that it is a node
    // and not a packed position. With 0 and 500 after it, the action has three values.
    EXPECT_EQ(op(0).form, kScenarioNodePoint);
    EXPECT_EQ(value(0, 0), 83);
    EXPECT_EQ(op(0).valueCount, 3);
    EXPECT_EQ(op(1).form, kScenarioValues);
    // Written as two numbers, stored as one value, with the negative second number kept. The next
    // value of the row therefore moves up to index 1.
    EXPECT_EQ(value(1, 0), PackInt16Pair(100, -20));
    EXPECT_EQ(op(2).form, kScenarioPuzzleState);
    // puzzle(2) is stored as the bare number 2; the form tells it apart from an ordinary state 2.
    EXPECT_EQ(value(2, 1), 2);
    EXPECT_EQ(value(3, 0), PackInt16Pair(1770, 3263));
    // The setter's name goes into its own field and not among the values, so value 0 is the first
    // word after it, the text key.
    EXPECT_EQ(op(4).form, kScenarioSetter);
    EXPECT_EQ(op(4).setter, kSetterTextAt);
    EXPECT_EQ(value(4, 0), 233);  // the text by its key
    EXPECT_EQ(op(4).line, 14);
    // A reserved place never starts and does nothing.
    EXPECT_EQ(s.scripts[3].key, kNone);
    EXPECT_EQ(s.scripts[3].actionCount, 0);
    // Asserted before the condition is looked up, since a script without conditions would have no
    // valid first index.
    ASSERT_EQ(s.scripts[3].conditionCount, 1);
    EXPECT_EQ(s.conditions[s.scripts[3].firstCondition].opcode, kCondFalse2);
    EXPECT_EQ(s.reserved, 2);
    // The chapter's count takes in the reserved places: two base scripts, the one with the forms
    // and two reserved make 5.
    EXPECT_EQ(s.chapters[0].scripts, 5);
    EXPECT_EQ(s.chapters[0].reserved, 2);
}

TEST(ScenarioConvertTest, AFaultyRowNamesItsLineAndWhatIsWrong) {
    struct Case {
        const char* name;
        std::string rows;  // appended to the base from line 9
        int line;
        // Value numbers start at 0, and a pair counts as one value: the 40000 written second in
        // ActionSetCameraLimits is reported as value 0. The message about how many values an
        // action takes counts the written words instead, so the same action takes 2.
        const char* message;
    };
    // Stops before the last two words, the sound effect and the script key. The cases add "5000
    // none" or "none 299", so just one of the two is wrong each time.
    const std::string caption = "ActionShowCaption SetCaption 0 0 CutsceneBubble0 260 430 829 184 138 1 75 ";
    const Case kCases[] = {
        {"unknown action", "ActionFly 1\n", 9, "unknown opcode 'ActionFly'"},
        {"unknown condition", "script none # x\nCondMoonIsFull\n", 10, "unknown opcode 'CondMoonIsFull'"},
        {"unknown setter", "ActionShowMessage SetPoem 1\n", 9, "unknown setter 'SetPoem'"},
        {"caption by a message setter", "ActionShowCaption SetText CutsceneBubble0\n", 9,
         "ActionShowCaption is made by SetCaption, not SetText"},
        {"unknown text key", "ActionSay 0 20 0 0 NoSuchKey\n", 9, "ActionSay value 4: unknown text key 'NoSuchKey'"},
        {"unknown text key of a setter", "ActionShowMessage SetText NoSuchKey\n", 9,
         "SetText value 0: unknown text key 'NoSuchKey'"},
        {"too few values", "ActionWait 10 7\n", 9, "ActionWait takes 3 values, found 2"},
        {"too many values", "ActionOpenZone 1 2\n", 9, "ActionOpenZone takes 1 value, found 2"},
        {"a condition's count", "script none # x\nCondScriptFinished\n", 10, "CondScriptFinished takes 1 value, found 0"},
        {"a setter's count", "ActionShowMessage SetTextAt MessageFirstMinigameInstructions 330\n", 9,
         "ActionShowMessage SetTextAt takes 5 values, found 2"},
        {"a pair written as one", "ActionSetCameraLimits 2400\n", 9, "ActionSetCameraLimits takes 2 values, found 1"},
        {"value out of range", "ActionOpenZone 9\n", 9, "ActionOpenZone value 0 is 9, outside zone 0..8"},
        {"a message's value out of range", caption + "5000 none\n", 9,
         "ActionShowCaption value 12 is 5000, outside sound effect 0..159 or none"},
        {"an int16 out of range", "ActionSetCameraLimits 2400 40000\n", 9,
         "ActionSetCameraLimits value 0: 40000 is outside int16"},
        {"not a number", "ActionOpenZone one\n", 9, "ActionOpenZone value 0: 'one' is not a whole number or none"},
        {"a node beyond the graph", "ActionPanTo node(536) 0 500\n", 9,
         "ActionPanTo value 0: 'node(536)' is not a walk node 0..535"},
        {"a node where no pan is", "ActionOpenZone node(3)\n", 9, "ActionOpenZone value 0: node(n) stands only for a pan's point"},
        {"a puzzle that is none", "ActionWait 10 puzzle(9) 1\n", 9, "ActionWait value 1: 'puzzle(9)' names no puzzle"},
        {"a puzzle where no wait is", "ActionOpenZone puzzle(0)\n", 9,
         "ActionOpenZone value 0: puzzle(k) stands only for a wait's state"},
        {"a key twice", "script 100 # again\n", 9, "key 100 is held by the script of line 3"},
        {"a key below the range", "script 80 # low\n", 9, "key 80 is outside 81..381"},
        {"a key above the range", "script 382 # high\n", 9, "key 382 is outside 81..381"},
        {"a cancelled key no script holds", "ActionCancelScript 300\n", 9,
         "ActionCancelScript names key 300, which no script holds"},
        {"a waited-for key no script holds", "script none # x\nCondScriptDoneOrSkipped 250\n", 10,
         "CondScriptDoneOrSkipped names key 250, which no script holds"},
        {"a caption's key no script holds", caption + "none 299\n", 9, "ActionShowCaption names key 299, which no script holds"},
        {"a wait of 0 frames", "ActionWait 0 7 1\n", 9, "a wait of 0 frames: a wait lasts at least 1 frame"},
        {"a wait of fewer frames", "ActionWait -5 7 1\n", 9, "a wait of -5 frames: a wait lasts at least 1 frame"},
        {"more scripts than the store holds", "reserve 298 # full\nscript none # one too many\n", 10,
         "more than the 300 scripts the store holds"},
        {"more conditions than a script holds", "script none # x\n" + Repeat("CondScriptFinished 100\n", 33), 42,
         "more than the 32 conditions a script holds"},
        {"more actions than a script holds", Repeat("ActionWait 1 7 1\n", 128), 136,
         "more than the 128 actions a script holds"},
        {"a condition after an action", "CondScriptFinished 101\n", 9, "a condition after the script's first action"},
        {"a script without its comment", "script none\n", 9, "a script line needs a comment saying what the script does"},
        {"a reserve without its comment", "reserve 3\n", 9, "a reserve line needs a comment saying what the places are for"},
        {"a chapter without budget", "chapter two\n", 9, "chapter 'two' has no budget at the head of the file"},
        {"a budget after the first script", "budget two 3\n", 9, "a budget after the first script: budgets stand at the head"},
        {"a budget without its number", "budget two\n", 9, "budget takes a chapter name and a number of scripts"},
        {"a chapter of two names", "chapter one two\n", 9, "chapter takes one name"},
        {"a reserve of no places", "reserve 0 # none\n", 9, "reserve takes a number of scripts"},
        {"a script of two keys", "script 120 121 # two\n", 9, "script takes one key or none"},
        {"a key that is not a number", "script first # x\n", 9, "key 'first' is not a whole number"},
        {"a line without a text", "ActionSay 0 20 0 0 none\n", 9, "ActionSay value 4: a text is needed, not none"},
        {"a message without its setter", "ActionShowMessage\n", 9, "ActionShowMessage takes a setter and its values"},
        {"a cancel of no key", "ActionCancelScript none\n", 9, "ActionCancelScript names key none, which no script holds"},
    };
    for (const Case& c : kCases) {
        // Adds the case's name to a failure, as the strings compared below do not contain it.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Error(kBase + c.rows), std::string(kFile) + ":" + std::to_string(c.line) + ": " + c.message);
    }
    // These texts stand without the base, because it already has a script and a budget; line
    // numbers therefore start at 1.
    EXPECT_EQ(Error(std::string("ActionWait 1 7 1\n")), std::string(kFile) + ":1: 'ActionWait' before the first script");
    EXPECT_EQ(Error("budget one 4\nbudget one 2\n"), std::string(kFile) + ":2: chapter 'one' has a budget already");
    // A negative number gets the same message as a missing one.
    EXPECT_EQ(Error("budget one -1\n"), std::string(kFile) + ":1: budget takes a chapter name and a number of scripts");
}

// The whole file's figures stand beside the finished story's; a count the story gives no
// figure of stands alone rather than beside a 0 that would read as a mismatch.
TEST(ScenarioConvertTest, FileFiguresStandBesideTheStorysOwn) {
    // The base alone has two scripts, both with a key, with one action each; script 100 also has
    // the single condition. The expected counts below follow from this, so a change to kBase
    // changes them.
    const std::string figures = DescribeScenarioFigures(ReadScenario(kFile, kBase));
    // The newline closing each expected line matters: it proves that nothing follows the number,
    // so the last two lines fail if an "of" figure is added to them.
    for (const char* line : {"  scripts: 2 of 274\n", "  scripts with a key: 2 of 225\n", "  actions: 2 of 2690\n",
                             "  scripts with 1 conditions: 1 of 210\n", "  uses of action 0: 1 of 331\n",
                             "  scripts with 5 actions or fewer: 2\n", "  scripts with 6 actions: 0\n"})
        EXPECT_NE(figures.find(line), std::string::npos) << line << figures;
}

// The build runs the converter: a fault ends it with code 1 and the message, writing nothing,
// which stops the build; the game's file converts and the figures are printed.
TEST(ScenarioConvertTest, TheConverterStopsTheBuildOnAFaultyRow) {
    const std::string folder = test::TestFolder();
    test::WriteFile(folder + "/Scenario.txt", std::string(kBase) + "ActionOpenZone 9\n");
    // Appends to the output, so callers clear the string between runs. If the shell cannot be
    // started it returns -1, which is neither of the exit codes expected below and so fails the
    // check.
    auto run = [&](const std::string& file, std::string* output) {
        // The cd lets the game's relative file name work in the last run, and the test folder's
        // paths must hold from there too. 2>&1 brings error messages into the pipe, which carries
        // standard output alone.
        const std::string command = "cd " + test::SourceDir() + " && " + test::BuildDir() + "/ConvertScenario " + file +
                                    " " + folder + "/out.cpp 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) *output += buffer;
        // pclose waits for the program to end and returns a wait status, not the exit code, so the
        // code has to be taken out with WEXITSTATUS.
        return WEXITSTATUS(pclose(pipe));
    };
    std::string output;
    EXPECT_EQ(run(folder + "/Scenario.txt", &output), 1);
    EXPECT_NE(output.find("/Scenario.txt:9: ActionOpenZone value 0 is 9, outside zone 0..8"), std::string::npos) << output;
    // The three runs share one output path, so both checks that the file is absent have to come
    // before the run that succeeds.
    EXPECT_FALSE(test::Exists(folder + "/out.cpp"));

    // A missing file stops the build as a faulty one does.
    output.clear();
    EXPECT_EQ(run(folder + "/Missing.txt", &output), 1);
    // No line number, since no line was read; the path is followed directly by the reason.
    EXPECT_NE(output.find("/Missing.txt: cannot be read"), std::string::npos) << output;
    EXPECT_FALSE(test::Exists(folder + "/out.cpp"));

    output.clear();
    // The same command on the game's file must end with 0, which shows that the failures above
    // came from their input.
    EXPECT_EQ(run(kFile, &output), 0);
    EXPECT_NE(output.find("scripts with a key:"), std::string::npos) << output;
    EXPECT_NE(test::ReadFile(folder + "/out.cpp").find("InstallScenarioTable"), std::string::npos);
}

}  // namespace
