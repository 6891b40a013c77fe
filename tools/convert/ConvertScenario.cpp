// The storyline's converter, run by the build: reads data/Scenario.txt, checks it and writes the
// compiled table. A faulty row prints "file:line: what is wrong" and ends with code 1, which
// stops the build; on success the file's figures are printed beside the finished story's.
//   ConvertScenario <scenario file> <output .cpp> [chapter...]
// Chapters named after the output also print their own figures.
#include <cstdio>
#include <fstream>

#include "tools/convert/ScenarioConverter.h"
#include "tools/convert/TableReader.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s <scenario> <output.cpp> [chapter...]\n", argv[0]);
        return 2;
    }
    std::string source, figures;
    try {
        const TCompiledScenario scenario = ReadScenario(argv[1], ReadTableFile(argv[1]));
        source = WriteScenarioSource(scenario, argv[1]);
        figures = DescribeScenarioFigures(scenario);
        for (int i = 3; i < argc; ++i) figures += DescribeChapterFigures(scenario, argv[i]);
    } catch (const TTableError& e) {
        fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Written beside the target and renamed over it, so a failed write never leaves half a file.
    const std::string temp = std::string(argv[2]) + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << source;
        if (!out.flush()) {
            fprintf(stderr, "%s: cannot be written\n", temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), argv[2]) != 0) {
        fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    fputs(figures.c_str(), stdout);
    return 0;
}
