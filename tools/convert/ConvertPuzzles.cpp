// The puzzles' level converter, run by the build: reads the three tables under data/puzzles/
// and writes the C++ definitions of puzzles/PuzzleLevels.h. A faulty row prints
// "file:line: what is wrong" and ends with code 1, which stops the build.
//   ConvertPuzzles <riddles table> <shuffle table> <mirrors table> <output .cpp>
#include <cstdio>
#include <fstream>
#include <memory>

#include "tools/convert/PuzzleTables.h"
#include "tools/convert/TableReader.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: %s <riddles> <shuffle> <mirrors> <output.cpp>\n", argv[0]);
        return 2;
    }
    auto tables = std::make_unique<TPuzzleTables>();
    std::string source;
    try {
        ReadRiddleTable(argv[1], ReadTableFile(argv[1]), tables.get());
        ReadShuffleTable(argv[2], ReadTableFile(argv[2]), tables.get());
        ReadMirrorsTable(argv[3], ReadTableFile(argv[3]), tables.get());
        source = WritePuzzleSource(*tables);
    } catch (const TTableError& e) {
        fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out << source;
    out.close();
    if (!out) {
        fprintf(stderr, "%s: cannot be written\n", argv[4]);
        return 1;
    }
    return 0;
}
