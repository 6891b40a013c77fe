#pragma once
// The storyline's converter: reads data/Scenario.txt and writes the compiled table of
// script/ScenarioTable.h. The build runs it; a faulty row stops the build with
// "file:line: what is wrong" (a TTableError).
//
// The file lists the scripts in store order. "#" starts a comment to the end of the line.
//   budget NAME SCRIPTS     at the head: a chapter of the story and the scripts planned for it
//   chapter NAME            the scripts that follow belong to that chapter
//   script KEY  # what      a script: its key (81..381) or none, and a comment saying what it is
//   reserve N   # what      N places for scripts not written yet: each never starts, does nothing
//   CondName values...      a condition, in order, before the script's actions
//   ActionName values...    an action, in order
// Values are whole numbers in the record's field order, "none" for INT_MAX. A text is written
// by its localization key; an int16 pair (a point, the camera's limits) as its two numbers.
// Resolved forms: "puzzle(k)" as a wait's state, "node(n)" as a pan's point, and for the
// message and caption actions the setter's name followed by its arguments.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ScenarioTable.h"

struct TScenarioChapter {
    std::string name;
    int32_t budget = 0;
    int32_t scripts = 0;   // its places so far, reserved ones included
    int32_t reserved = 0;
};

struct TCompiledScenario {
    std::vector<TScenarioScript> scripts;
    std::vector<TScenarioOp> conditions;
    std::vector<TScenarioOp> actions;
    std::vector<int32_t> values;
    std::vector<TScenarioChapter> chapters;
    int32_t reserved = 0;  // places held by "reserve"
    std::vector<int32_t> chapterOf;  // each script's chapter (index into chapters), -1 before any
};

// Reads and checks the whole file; throws TTableError on the first fault.
TCompiledScenario ReadScenario(const std::string& file, const std::string& text);
// The C++ source of the table; it installs itself when the program starts.
std::string WriteScenarioSource(const TCompiledScenario& scenario, const std::string& file);
// The figures of the file beside those the finished storyline has, one a line, and each
// chapter's scripts beside its budget.
std::string DescribeScenarioFigures(const TCompiledScenario& scenario);
// The same figures counted over some chapters' scripts, named "a,b,c" (for writing chapters
// against their share of the story's figures).
std::string DescribeChapterFigures(const TCompiledScenario& scenario, const std::string& chapters);
