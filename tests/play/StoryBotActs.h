#pragma once
// Acts of the storyline's bot that the camp's work orders do not cover: closing a closable tip,
// clicking the dog, hiring and upgrading in the journal, bringing the fortune flower of a pickup
// spot to the fortune teller, and opening a puzzle by its building's Puzzle button and solving
// it. Each act is a player of the play harness's acting steps: asked for frames, it reads the
// game as it is now (through getters only) and answers the next input frames (pointer, buttons),
// or none when it has nothing to do now. An act never changes the world itself.
//
//   TPlayStep s = {"the tip closed", {}, [](const play::TPlay&) { return !TTipBalloon::IsShown(); }, 50};
//   s.act = story_bot::CloseTip;
#include <cstdint>
#include <vector>

#include "core/None.h"
#include "sim/Character.h"
#include "tests/support/PlayHarness.h"
#include "tests/support/PuzzleMoves.h"

namespace story_bot {

using play::TInputs;

// The screen's part where the camp view takes the mouse: below the HUD's top panel, above its
// bottom one, and on none of the HUD's panels.
bool InView(int x, int y);
// A drag on bare ground that brings the map point toward the middle of the screen, in moves of
// at most 40 pixels a frame (the camera stops at its limits); 5 idle frames when no bare ground
// is found to press on.
TInputs LookAt(int32_t mapX, int32_t mapY);
// Where character `slot` is hit on the screen now; false when it is not in view.
bool CharacterOnScreen(int32_t slot, int* x, int* y);

// ---- A tip -------------------------------------------------------------------------------------

// A closable tip shown on the current screen: a click on its close line (a point of the balloon
// when that line is not hit); an anchored tip out of view is looked at first. None when no
// closable tip is up on this screen. 6 frames a click (4 of the click, 2 idle).
TInputs CloseTip();

// ---- The dog ------------------------------------------------------------------------------------

// Walker 0 clicked where its figure is hit on bare ground (no character over it), the point
// taken at the press's own frame as the dog walks; out of view, the camera is dragged to it
// first. None in a state other than the camp or without walker 0. A click is 5 frames.
TInputs ClickDog();

// ---- The journal --------------------------------------------------------------------------------

// In the camp: a click on the HUD's journal button, or, when the button is off, on the goal line
// of a goal that opens the journal (the hiring and upgrading lessons'); 7 frames. None elsewhere
// or when neither opens it.
TInputs OpenJournal();
// In the journal: a click on its close button; 7 frames. None elsewhere.
TInputs CloseJournal();
// Hires the unhired character of that id from the Hire tab, one click a call: the journal
// opened, the Hire tab chosen, pages turned to its row, its Hire button, the confirmation; once
// hired (or when its row cannot be hired: no free bed, too little money), the journal closed.
// None in the camp once the character is hired or while its hire row's price is more than the
// camp's money.
TInputs HireInJournal(int32_t characterId);
// Upgrades building `slot` (a tent) to `level` from the Upgrade tab the same way: the row of the
// building's next level, its Upgrade button, the confirmation, once per level below `level`;
// then the journal closed. None in the camp once the building has the level, or while the next
// level's price is more than the camp's money.
TInputs UpgradeInJournal(int32_t slot, int32_t level);

// ---- Orders: a character carried onto a map point ---------------------------------------------

// A player's order: the character brought into view by drags on bare ground, picked up (press
// and a first move), carried to the screen's edge while the point is out of view (the camera
// scrolls), its feet set down on the point. Next is asked for frames until the order ends (an
// order not done in 600 calls is given up).
class TCarry {
public:
    void Start(int32_t slot, int32_t mapX, int32_t mapY);
    bool Active() const { return m_slot != kNone; }
    int32_t Slot() const { return m_slot; }
    // The last order ended with the character set down on its point (not given up).
    bool Dropped() const { return m_dropped; }
    TInputs Next();

private:
    int32_t m_slot = kNone;
    bool m_dropped = false;
    int32_t m_x = 0, m_y = 0;
    int32_t m_phase = 0;   // 0 on screen and picked up, 1 carried
    int32_t m_calls = 0;
};

// Whether the camera's limits let a carry's drop on the map point happen: with the camera at
// the zone's top or bottom, the point's pointer still lies where a drop is made.
bool ComesIntoDropView(int32_t mapX, int32_t mapY);

// A map point near (cx, cy) that `hit` (a view's hit test: map objects, buildings) answers with
// `wanted`, where no character, no find on the ground and no other view is hit (a second pass
// allows the other views), in the open zone.
bool DropPoint(int32_t (*hit)(int32_t, int32_t), int32_t wanted, int32_t cx, int32_t cy, int32_t* x, int32_t* y);

// ---- The fortune flower -----------------------------------------------------------------------

// The fortune flower: while a pickup spot of the open zone offers its flower, a free hired
// character (idle or walking, empty hands, not hungry, not exhausted) is carried onto it; it
// takes the flower and walks to the fortune teller, who tells a fortune (100 money). A carrier
// that stands still with the flower is carried onto the fortune teller. `carry` is the caller's
// order in progress, kept between calls. None while no spot offers and nobody carries it.
TInputs BringFortuneFlower(TCarry* carry);

// The flower beds: once a bed of the open zone blossoms, a free character who thinks of another
// (the first of a pair) is carried onto it and picks the flower (the lovers' gift, item 94);
// before that, a free character is carried onto an open bed that grows no flower (growing with
// no gardener, or wilted) to grow one. `carry` as above. None while neither is to be done.
TInputs TendFlowerBeds(TCarry* carry);

// ---- Training for a puzzle phase ----------------------------------------------------------------

// The hired characters; those of them with `skill` at `level` or higher (a hidden second skill
// does not count).
int32_t HiredCount();
int32_t HiredAtLevel(int32_t skill, int32_t level);

// The level that a phase of puzzle building `buildingId` (the current one or one still to come)
// asks of `skill` when the hired crew has fewer workers at that level than the phase needs and
// no trade can bring it: no free bed for somebody for hire who has it and whom the money pays,
// and the skill's tent at its top level or its next level more than the money. Only the table
// skills (brushing, analysis) are trained this way. None otherwise.
int32_t LevelToTrainFor(int32_t buildingId, int32_t skill);
// The crew in training for it: as many hired characters below the level (not kept by a script)
// as the phase lacks workers, the nearest to the level first, a first skill before a second
// (which gains more slowly): the few finds a phase leaves raise a level instead of being shared
// out below it.
// Where hired character `c` trains: the first open brushing or analyzing table, unworked, with
// a find c can work at its own level of the skill, when c is in training for that skill. Work
// raises the level, and with the beds full nothing else does. None when c is not in training
// or no table has such a find.
int32_t TrainingTable(int32_t buildingId, const TCharacter& c);
// Whether table `tableSlot`'s finds are left to the crew in training: `c` has the table's skill
// but is not in training for it, and somebody in training could work a find queued there.
bool LeftForTrainees(int32_t buildingId, const TCharacter& c, int32_t tableSlot);

// ---- A puzzle -----------------------------------------------------------------------------------

// In the camp: the building of puzzle 0..8 looked at and its Puzzle button clicked (the button
// shows while its phase is the puzzle's); 7 frames for the click. None elsewhere or without the
// button.
TInputs OpenPuzzle(int32_t puzzle);

// A puzzle opened and solved: in the camp its Puzzle button (OpenPuzzle); on the puzzle's screen
// its moves, one a call, each followed by 2 idle frames, and each move's check run before the
// next is made; a visit left unsolved starts the moves over at the next (the screen builds its
// level anew). The moves (a shuffle's search too) are made when the play is made: make it in the
// camp, before the puzzle's screen is open. None once every move is played or while neither
// screen is up.
class TPuzzlePlay {
public:
    explicit TPuzzlePlay(int32_t puzzle);
    TInputs Next();
    bool HasMoves() const { return !m_moves.empty(); }
    bool Played() const { return m_next >= m_moves.size() && !m_checkPending; }
    size_t PlayedMoves() const { return m_next; }

private:
    int32_t m_puzzle;
    std::vector<puzzle_moves::TMove> m_moves;
    size_t m_next = 0;
    bool m_entered = false;
    bool m_checkPending = false;
};

}  // namespace story_bot
