#pragma once
// The camp simulation's whole-game block of a saved game: sixteen rows in file order, the
// whole-game version 2, the ten module sections (camp state, walkers, walk-node states, game
// counters, characters, map objects, items, collections, buildings, puzzles) and the session's
// five values.
//
// A load always clears the world and builds a new game first, then lays the saved values over
// it: what the built-in layout creates is never saved. Loads store the saved flags as they are
// and never apply closed or blocked flags again over the walk-node states read before them.
// A count, index or value that a loader cannot use marks the archive damaged: the rows after it
// are not read, and a fresh new game is left (the save-file code refuses the file as a whole).
//
// A block saved while no world was built (no zone open: before the first game, or after leaving
// one) loads back as no world: cleared, with no new game under it, so that every block the game
// writes reads back.
#include <cstdint>

class TSaveArchive;

constexpr int32_t kWholeGameVersion = 2;

struct TWholeGameRow {
    const char* name;
    void (*save)(TSaveArchive* archive);
    void (*load)(TSaveArchive* archive);  // reads exactly what save wrote
};

constexpr int32_t kWholeGameRowCount = 16;
const TWholeGameRow* GetWholeGameRows();

void SaveAllSubsystems(TSaveArchive* archive);
void LoadAllSubsystems(TSaveArchive* archive);
// True while a block saved with no world is being loaded: the camp's loaders then take the
// values a cleared world holds (no zone, undefined items).
bool IsLoadingNoWorld();
