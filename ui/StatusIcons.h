#pragma once
// Small icons at a character's feet that tell its needs and news: tired or exhausted, hungry or
// carrying a portion, a level gained, a relationship, the item it carries, or an effect a
// script put on it. One record per character slot (25), living for the whole run; each follows
// whatever character holds its slot. The camp screen's tear-down clears them, so that no icon of
// one game shows on the next game's characters. No save section. Updated and drawn
// once a frame by the game screen; the effect is set and cleared by script actions.
// Main thread only.
#include <cstdint>

#include "core/None.h"
#include "engine/Sprite.h"

class TRenderList;
struct TCharacter;

constexpr int32_t kMaxStatusIcons = 25;
constexpr int32_t kLevelUpFrames = 75;
constexpr int32_t kNeedIconSlots = 2;   // 0 tiredness, 1 hunger

// The choices, animation ids or kNone, from the character's meters and flags.
int32_t ChooseTirednessIcon(const TCharacter& character);
int32_t ChooseHungerIcon(const TCharacter& character);
// kNone when neither level condition holds this tick (the icon then stays as it is).
int32_t ChooseLevelUpIcon(const TCharacter& character);
int32_t ChooseRelationIcon(int32_t relationState);
int32_t ChooseCarriedIcon(int32_t carriedItem);
// Offset of the k-th of `count` need icons shown (x; y is 0).
int32_t GetNeedIconOffsetX(int32_t count, int32_t k);

struct TNeedIcon {
    TSprite sprite;
    int32_t countdown = kNone;   // kNone: shown while the condition holds
};

struct TStatusIconRecord {
    TSprite carried;
    TSprite effect;
    TSprite relation;
    TNeedIcon needs[kNeedIconSlots];
    int32_t shownNeeds = 0;          // need icons still shown at the last update
    int32_t tirednessChoice = kNone;
    int32_t hungerChoice = kNone;
    int32_t levelUpCountdown = kNone;
    TSprite levelUp;

    void Update(const TCharacter& character);
    void Draw(TRenderList* list, const TCharacter& character);
};

class TStatusIcons {
public:
    // For each character slot below the pool's count: a scene character's record only while
    // the world is paused, any other only while it is not.
    static void UpdateAll();
    // Every character below the count but the selected one while skipSelected is 1; scene
    // characters only while paused, the others only while not paused and without a balloon.
    static void DrawAll(TRenderList* list, int32_t skipSelected);
    // The selected character's icons, unless it has a balloon and is not a scene character.
    static void DrawSelected(TRenderList* list);
    // Record i's effect bound from frame 0 (the previous one released) / released.
    static void SetEffect(int32_t i, int32_t animation);
    static void ClearEffect(int32_t i);
    // Every record released and back to its start.
    static void Clear();

    // Record 0..24; null outside.
    static TStatusIconRecord* Get(int32_t i);
};
