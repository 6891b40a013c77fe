// The puzzle level converter: the game's tables convert to what the game holds, and a faulty
// row stops the conversion with the file, the line and what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/wait.h>

#include "tests/support/TestSupport.h"
#include "tools/convert/PuzzleTables.h"
#include "tools/convert/TableReader.h"

namespace {

// Reads the three checked-in puzzle tables and compares the result with the game's own arrays,
// then damages one row at a time and compares the reported fault with the expected text. ReadAll
// passes one TPuzzleTables through the riddle, shuffle and mirrors readers in that order, and a
// TTableError from one of them skips the readers after it. The fault cases edit strings in memory,
// so the tables on disk stay as they are. The last test runs the built ConvertPuzzles program
// through a shell to check its exit code and output file.
const char* const kRiddles = "data/puzzles/riddles.txt";
const char* const kShuffle = "data/puzzles/shuffle.txt";
const char* const kMirrors = "data/puzzles/mirrors.txt";

// The path starts from the source folder, so the test does not depend on where it is started. The
// readers get the bare relative name instead, and that is the name the fault messages carry.
std::string Table(const char* name) { return test::ReadFile(test::SourceDir() + "/" + name); }

void ReadAll(const std::string& riddles, const std::string& shuffle, const std::string& mirrors, TPuzzleTables* t) {
    ReadRiddleTable(kRiddles, riddles, t);
    ReadShuffleTable(kShuffle, shuffle, t);
    ReadMirrorsTable(kMirrors, mirrors, t);
}

TEST(PuzzleConvertTest, TheTablesConvertToWhatTheGameHolds) {
    auto t = std::make_unique<TPuzzleTables>();
    ASSERT_NO_THROW(ReadAll(Table(kRiddles), Table(kShuffle), Table(kMirrors), t.get()));
    // The length is the size of the game's own array, so the converted member must be at least
    // that large and laid out the same way. Bytes are compared, so one differing field anywhere in
    // the array fails the check.
    EXPECT_EQ(memcmp(t->riddles, kWordRiddles, sizeof kWordRiddles), 0);
    EXPECT_EQ(memcmp(t->shapes, kShuffleShapes, sizeof kShuffleShapes), 0);
    EXPECT_EQ(memcmp(t->boards, kShuffleBoards, sizeof kShuffleBoards), 0);
    EXPECT_EQ(memcmp(t->levels, kShuffleLevels, sizeof kShuffleLevels), 0);
    EXPECT_EQ(memcmp(t->layouts, kMirrorsLayouts, sizeof kMirrorsLayouts), 0);
    const std::string source = WritePuzzleSource(*t);
    EXPECT_NE(source.find("const TMirrorsLayout kMirrorsLayouts[kMirrorsLayoutCount]"), std::string::npos);
}

TEST(PuzzleConvertTest, AFaultyRowNamesItsFileAndLine) {
    struct Case {
        const char* name;
        const char* file;
        // Matched with its exact spacing, so realigning the columns of a table breaks the match.
        // The first line that fits is taken.
        const char* row;          // the start of the line that is replaced
        const char* replacement;
        const char* message;      // after "file:line: "
        // Needed where the fault shows up on a row other than the edited one: giving key 4 to
        // block 8 is reported at the line of block 8, which then has two keys.
        const char* named = nullptr;  // the start of the line the message names, when not the replaced one
    };
    // Replacements use single blanks where the tables align their columns, so the readers must
    // accept both. Field counts leave out the record's own word: the first case has 16 words with
    // "tile" and is reported as 15 fields, since the letter at the end is gone.
    const Case kCases[] = {
        {"a field missing", kRiddles, "tile    0 0", "tile 0 0 890 628 0 0 1464 1463 1465 1466 1467 1468 - - 0",
         "tile has 15 fields, expected 16"},
        {"class out of range", kRiddles, "tile    0 0", "tile 0 3 890 628 0 0 1464 1463 1465 1466 1467 1468 - - 0 T",
         "class 3 is outside 0..2"},
        {"not a number", kRiddles, "tile    0 0", "tile 0 0 89x 628 0 0 1464 1463 1465 1466 1467 1468 - - 0 T",
         "home x \"89x\" is not a number"},
        {"target of another class", kRiddles, "tile    0 0", "tile 0 0 890 628 0 0 1464 1463 1465 1466 1467 1468 - - 4 T",
         "tile 0: target slot 4 is of class 1, the tile of class 0"},
        {"two tiles for one slot", kRiddles, "tile    1 0", "tile 1 0 0 723 0 0 1470 1469 1471 1472 1473 1474 - - 0 O",
         "tile 1: slot 0 is the target of two tiles"},
        {"out of order", kRiddles, "tile    0 0", "tile 1 0 890 628 0 0 1464 1463 1465 1466 1467 1468 - - 0 T",
         "tile 1 out of order, expected 0"},
        {"a letter too long", kRiddles, "tile    0 0", "tile 0 0 890 628 0 0 1464 1463 1465 1466 1467 1468 - - 0 TT",
         "letter \"TT\" is not one printable character"},
        {"an animation out of range", kRiddles, "tile    0 0", "tile 0 0 890 628 0 0 2062 1463 1465 1466 1467 1468 - - 0 T",
         "tray look 2062 is outside 0..2061"},
        {"a slot hangs under itself", kRiddles, "slot   10 2", "slot 10 2 140 362 14 8 1623 0 0 10",
         "slot 10 hangs under slot 10, which is not another slot"},
        {"fewer tile rows than the riddle says", kRiddles, "riddle 0", "riddle 0 9 8 1444 892 893 894",
         "riddle has 8 tile rows, expected 9"},
        {"an unknown record", kRiddles, "tile    0 0", "tyle 0", "unknown record \"tyle\" (riddle, tile or slot)"},
        {"a narrow board row", kShuffle, "row XXXXXX..XX", "row XXXXXX..X", "row \"XXXXXX..X\" is not 10 cells wide"},
        {"a board cell of no kind", kShuffle, "row XXXXXX..XX", "row XXXXXX..XY",
         "row \"XXXXXX..XY\" holds 'Y', not X (wall) or . (free)"},
        {"a mask of the wrong size", kShuffle, "shape 5", "shape 5 2 2 11/0", "mask \"11/0\" is not 2 by 2"},
        {"a block on a wall", kShuffle, "block  1 boulder 4  7 2", "block 1 boulder 4 0 0 - 1355 1354",
         "block 1 at (0, 0) covers the wall at (0, 0)"},
        {"a block over another", kShuffle, "block  1 boulder 4  7 2", "block 1 boulder 4 4 1 - 1355 1354",
         "block 1 overlaps another block at (4, 1)"},
        {"a type of no kind", kShuffle, "block  1 boulder 4  7 2", "block 1 rock 4 7 2 - 1355 1354",
         "type \"rock\" is not one of free, locked, boulder"},
        {"a key for a free block", kShuffle, "item   3 key   8", "item 3 key 4 163 582 1377 1378",
         "key 3 opens block 4, which is not a locked block"},
        {"a tool that names a block", kShuffle, "item   0 tool", "item 0 tool 1 876 559 1371 1372",
         "tool 0 names a block; tools take '-'"},
        {"two keys for one block", kShuffle, "item   4 key   9", "item 4 key 8 925 466 1379 1380",
         "locked block 8 has 2 keys, expected 1", "block  8 locked"},
        {"a target the key block does not fit", kShuffle, "level 0", "level 0 1353 0 6 10 1364 372 274 30 907 908 909",
         "the key block on its target (6, 10) covers the wall at (6, 11)"},
        {"a value of no cell", kMirrors, "base    10  0 37", "base 10 0 72", "value 72 is outside 0..71"},
        {"a column off the board", kMirrors, "allowed  0  0", "allowed 17 0", "column 17 is outside 0..16"},
        {"a cell twice in a list", kMirrors, "base    16  0 38", "base 10 0 38", "base list names (10, 0) twice"},
        {"an allowed wall", kMirrors, "allowed  0  0", "allowed 2 3", "allowed cell (2, 3) is in the base list"},
        {"a gate the open list does not open", kMirrors, "gate     8  3  12  2", "gate 8 3 12 3",
         "gate (12, 3) is not in the open list"},
        {"a plate no mirror may stand on", kMirrors, "gate     8  3  12  2", "gate 0 1 12 2",
         "plate (0, 1) is not an allowed cell"},
        {"a board piece the open list does not put", kMirrors, "piece   mirror    board 15 12", "piece mirror board 14 12 798 391",
         "piece 8 stands at (14, 12), where the open list puts nothing"},
        {"a tray piece with a cell", kMirrors, "piece   mirror    tray   -  -  750 223", "piece mirror tray 1 2 750 223",
         "a tray piece takes '-' for its column and row"},
        {"half a lamp", kMirrors, "layout 1", "layout 1 1347 1348 - 69 - - - 919",
         "a lamp needs its look and both coordinates, or '-' for all three"},
    };
    for (const Case& c : kCases) {
        std::string texts[3] = {Table(kRiddles), Table(kShuffle), Table(kMirrors)};
        // Compares the pointers, not the text, which works because the cases use the same
        // constants. A file that is neither of the first two counts as the mirrors table.
        const int which = c.file == kRiddles ? 0 : c.file == kShuffle ? 1 : 2;
        std::string& text = texts[which];
        // The leading newline ties the match to the start of a line and leaves "at" on the newline
        // before the row. The first line of a table can therefore not be chosen.
        const size_t at = text.find(std::string("\n") + c.row);
        // A stale row prefix ends the whole test here, before npos could be used as an offset.
        ASSERT_NE(at, std::string::npos) << c.name << ": no line starts with \"" << c.row << "\"";
        const size_t end = text.find('\n', at + 1);
        const size_t namedAt = c.named ? text.find(std::string("\n") + c.named) : at;
        ASSERT_NE(namedAt, std::string::npos) << c.name;
        const int line = 2 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(namedAt), '\n'));
        // Swaps the row between its two newlines and keeps both, so the rows below stay on their
        // lines.
        text.replace(at + 1, end - at - 1, c.replacement);
        // A new object for every case, since a reader that throws may leave its tables partly
        // filled.
        auto t = std::make_unique<TPuzzleTables>();
        try {
            ReadAll(texts[0], texts[1], texts[2], t.get());
            // Reached when nothing was thrown. It records the failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << c.name << ": no fault reported";
        } catch (const TTableError& e) {
            // The whole message must match, so a row refused for another reason, or at another
            // line, fails too.
            EXPECT_EQ(std::string(e.what()), std::string(c.file) + ":" + std::to_string(line) + ": " + c.message) << c.name;
        }
    }
}

TEST(PuzzleConvertTest, AMissingRecordNamesTheTable) {
    std::string shuffle = Table(kShuffle);
    // With no count given, erase removes everything from there to the end of the text, so levels 0
    // and 1 remain. If the row were not found, erase would throw std::out_of_range and the test
    // would fail.
    shuffle.erase(shuffle.find("\nlevel 2"));
    auto t = std::make_unique<TPuzzleTables>();
    try {
        ReadAll(Table(kRiddles), shuffle, Table(kMirrors), t.get());
        ADD_FAILURE() << "no fault reported";
    } catch (const TTableError& e) {
        // No line number here: the fault is a missing row, so the message names just the table.
        EXPECT_EQ(std::string(e.what()), std::string(kShuffle) + ": has 2 levels, expected 3");
    }
}

// The build runs the converter; a fault ends it with code 1 and the message, which stops the build.
TEST(PuzzleConvertTest, TheConverterStopsOnAFaultyRow) {
    std::string mirrors = Table(kMirrors);
    // 13 is the length of "allowed  0  0": seven letters, two blanks, a digit, two blanks, a
    // digit. The + 1 steps over the newline, so the row keeps its place and whatever follows the
    // two numbers stays.
    mirrors.replace(mirrors.find("\nallowed  0  0") + 1, 13, "allowed 0 99");
    const std::string folder = test::TestFolder();
    test::WriteFile(folder + "/mirrors.txt", mirrors);
    // The cd makes the relative table names valid, and the test folder's path must hold from there
    // as well. 2>&1 is needed because popen hands back standard output alone, and the message may
    // go to standard error.
    const std::string command = "cd " + test::SourceDir() + " && " + test::BuildDir() + "/ConvertPuzzles " + kRiddles + " " +
                                kShuffle + " " + folder + "/mirrors.txt " + folder + "/out.cpp 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // The output is read to its end first, so the converter is not cut off while writing. pclose
    // waits for the shell and returns a wait status, from which WEXITSTATUS takes the exit code.
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(output.find("/mirrors.txt:"), std::string::npos) << output;
    EXPECT_NE(output.find(": row 99 is outside 0..19"), std::string::npos) << output;
    // Must come before the good run below, which writes to this same path.
    EXPECT_FALSE(test::Exists(folder + "/out.cpp"));

    // The same command with the intact mirrors table, which shows that the edited row, not the way
    // of calling, caused the failure above.
    const std::string good = "cd " + test::SourceDir() + " && " + test::BuildDir() + "/ConvertPuzzles " + kRiddles + " " +
                             kShuffle + " " + kMirrors + " " + folder + "/out.cpp";
    EXPECT_EQ(WEXITSTATUS(system(good.c_str())), 0);
    EXPECT_NE(test::ReadFile(folder + "/out.cpp").find("kWordRiddles"), std::string::npos);
}

}  // namespace
