#pragma once
// The sound effects: kSfxCount ids into a fixed table of files "GameData/Sfx/<name>.ogg".
// Ids below kSfxFirstStreamed are decoded whole at registration, the rest are streamed; ids
// with an empty name (81 and 159) are never registered. The sound of id i sits in the sound
// system's effects channel under id i.
class TSound;

constexpr int kSfxCount = 160;
constexpr int kSfxFirstStreamed = 81;

// The file of an id, or "" for an id without one (also outside 0..kSfxCount-1).
const char* GetSfxFileName(int id);
// Registers every id that has a file, in id order; a file that cannot be opened ends the program.
void RegisterAllSfx();
// 0 when the id is not registered; 1 otherwise. An effect that plays already is left as it is.
int PlaySfx(int id, bool loop);
// Stops the effect at once and rewinds it; 0 when the id is not registered, else 1.
int StopSfx(int id);
TSound* GetSfx(int id);
