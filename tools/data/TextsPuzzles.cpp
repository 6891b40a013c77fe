/*
 * Maps a numeric text id to a fixed English hint sentence. The single lookup function walks a
 * constant table private to this file and hands back the matching row's text. Nothing is built or
 * changed at run time, so calls need no setup and no particular order.
 */
#include "tools/data/TextsPuzzles.h"

namespace {

struct THint {
    int id;
    // Points at a string literal, which lives as long as the program; callers may keep the pointer
    // but must not free it.
    const char* text;
};

// By the text ids the riddles, levels and layouts name (data/puzzles/). The words are those
// the riddles' tiles spell; the colours those the mirrors pictures give the beams.
const THint kHints[] = {
    {892, "The upper word is where a king was laid to rest."},
    {893, "The lower word is a hill the wind builds out of sand."},
    {894, "Small tiles fit the upper row, large tiles the lower one."},
    {897, "The upper word: what covered the face of a buried king."},
    {898, "The middle word: the metal that covering was made of."},
    {899, "The sun goes down where the day ends: in the west."},
    {900, "Square tiles go above, round ones in the middle, the sun below."},
    {902, "The upper word: any old thing found at a dig."},
    {903, "The middle word: what the temple walls are built of."},
    {904, "The hanging row spells a carved sign. A tile hangs only under its right letter."},
    {907, "Bring the golden key block down into the green frame."},
    {908, "Drop a key on the locked block with its number to open it."},
    {909, "A pickaxe breaks a boulder: drop it on the stone."},
    {910, "The long block must leave the middle before the key block can pass."},
    {911, "Break the boulder in the way down first."},
    {912, "Open every lock: each block has to make room."},
    {913, "The key block has to move left on its way down."},
    {914, "One boulder blocks the way out of the top, one lies in the frame."},
    {915, "Park the small blocks in the left pocket and at the top."},
    {916, "Lead the beam up to the lamp; click a mirror to turn it."},
    {919, "A mirror on a plate closes the gate of the same number."},
    {922, "Crossing the converter going up, the beam turns red; sideways, blue. Click it to swap."},
    {923, "The splitter parts the beam: lead the blue half to the left lamp and the red one to the right."},
};

}  // namespace

// Scans from the top and stops at the first match, so rows need no sorting, but a second row with
// the same id would never be reached. Id 904 matches at the tenth row.
const char* FindPuzzleHint(int textId) {
    for (const THint& h : kHints)
        if (h.id == textId) return h.text;
    // Gaps in the numbering end here too: 895 matches no row and gives null, so test the result
    // before using it as a string.
    return nullptr;
}
