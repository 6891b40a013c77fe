// TableConverter <table file> <output .cpp>: converts one level-data table for the build. On a
// bad table it prints "file:line: what is wrong", writes nothing and ends with status 1.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/tables/TableConverter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: TableConverter <table file> <output .cpp>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s:1: cannot be read\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string cpp, error;
    if (!ConvertTable(argv[1], text.str(), &cpp, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Written beside the target and renamed over it, so a failed write never leaves half a file.
    const std::string temp = std::string(argv[2]) + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << cpp;
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
