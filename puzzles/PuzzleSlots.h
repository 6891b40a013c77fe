#pragma once
// The word riddles' logic (state 3, puzzles 0, 4 and 7): which tile lies in which slot of the
// open riddle. A tile goes only into a slot of its own class; dropped on a taken slot it swaps
// with the tile there; a slot that hangs under another (riddle 2's lowest row) takes a tile only
// while the slot above holds its right tile, and its tile goes home when the one above is
// lifted. The riddle is solved on the first update that finds every tile in its target slot.
// The screen keeps positions and pictures and turns pointer actions into these calls; what
// needs pixels (which tile or slot is under the pointer) is the screen's.
// One static record, set up by TPuzzles::Enter; main thread only.
#include <cstdint>

#include "core/None.h"
#include "puzzles/PuzzleLevels.h"

class TApplication;

constexpr int32_t kNoRiddleSlot = kNone;
constexpr int32_t kNoRiddleTile = kNone;
constexpr int32_t kRiddleCountdownLength = 1500;  // frames before Skip unlocks
constexpr int32_t kRiddleTrayLineY = 600;         // a tile released below this line goes home

enum TTileStatus : int32_t { kTileInTray = 0, kTileWrongSlot = 1, kTileRightSlot = 2 };
// Which of a tile's pictures shows it (the held look is the screen's while it drags).
enum TTileLook : int32_t { kLookTray, kLookRight, kLookWrong, kLookFlagA, kLookFlagB };
enum TTileHitMask : int32_t { kHitTray, kHitPlaced };

class TPuzzleSlots {
public:
    // Application hooks of state 3. Update: while a puzzle is current and unsolved, counts the
    // skip countdown down and finishes the puzzle once every tile lies in its target; then
    // counts the frame.
    static void OnEnter(TApplication* application);
    static void Update(TApplication* application);
    static void OnExit(TApplication* application);

    // Sets the riddle up: its tiles, targets and slots, every tile in the tray, countdown 1500.
    static void SetUp(int32_t riddle);
    static int32_t GetRiddle();

    // Puts the tile into the slot. A tile already there swaps to the slot the moving tile was
    // lifted from (the tray when it came from the tray); returns that tile or kNoRiddleTile.
    static int32_t Place(int32_t tile, int32_t slot);
    // Ends a drag without a slot: back to the slot it was lifted from, or to the tray when
    // toHome is 1 or it came from the tray. Returns the slot it now lies in or kNoRiddleSlot.
    static int32_t Drop(int32_t tile, int32_t toHome);
    // Takes the tile out of its slot for a drag, remembering the slot.
    static void Lift(int32_t tile);

    // Picks a tile up for a drag: a tile hanging under it goes home first (returned, else
    // kNoRiddleTile), then the tile is lifted.
    static int32_t PickUp(int32_t tile);
    // The slot's class matches the tile's.
    static int32_t FitsClass(int32_t tile, int32_t slot);
    // A hanging slot takes a tile only while the slot above holds its right tile.
    static int32_t AcceptsHanging(int32_t slot);
    // Ends a drag: into slot when one was hit (kNoRiddleSlot for none), it fits the tile's class
    // and accepts it; otherwise as Drop, home when y is below the tray line. Returns the tile
    // displaced by a swap or kNoRiddleTile.
    static int32_t Release(int32_t tile, int32_t slot, int32_t y);
    // Puts every tile into its target slot (the Skip answer).
    static void SolveAll();

    static int32_t GetStatus(int32_t tile, int32_t* slot);
    static int32_t GetTarget(int32_t tile);
    static int32_t GetPlaced(int32_t tile);
    static int32_t FindTileInSlot(int32_t slot);
    static int32_t GetTileCount();
    static int32_t GetSlotCount();
    static int32_t GetLiftedFrom();
    // 1 while at most one update has run since the set-up, so the click that opened the
    // riddle moves no tile.
    static int32_t IsJustSetUp();
    static int32_t GetCountdown();
    static int32_t GetCountdownLength();
    // The tile's look now (drawing) and its hit mask now (picking), by where it lies: the tray
    // look in the tray, the right look in its target, in another slot its wrong look, or the
    // flag look of the slot's flag when it has none.
    static int32_t GetTileLook(int32_t tile);
    static int32_t GetTileHitMask(int32_t tile);
};
