#pragma once
// Speech and thought balloons over the camp: 25 slots, each a balloon picture sized to the
// number of lines of its text with the text rendered into the picture, drawn at its owner's
// point. An owner is a character slot, a walker slot, a fixed map point or a walk node; each
// owner has at most one balloon. The scripts show balloons that stay until hidden; a
// character's thought shows a reaction balloon for 75 frames; a character that is not hired
// stands with a balloon saying so.
//
// Slots live across frames until hidden, replaced or expired; the game screen resets the last
// thoughts when it builds its scene and clears the slots when it tears the scene down; the
// states shown over the game leave them as they are. Saved as one section of the game save.
// Main thread only.
#include <cstdint>

#include "core/None.h"
#include "engine/Sprite.h"

class TRenderList;
class TSaveArchive;

constexpr int32_t kMaxBalloons = 25;
constexpr int32_t kBalloonThoughtSlots = 25;     // one last thought per character slot
constexpr int32_t kBalloonsSaveVersion = 1;
constexpr int32_t kBalloonSaveVersion = 2;       // each slot's sub-section
constexpr int32_t kReactionFrames = 75;          // a thought's balloon, about 3 seconds
constexpr int32_t kFirstThoughtText = 948;       // thought t shows text 948 + t
constexpr int32_t kBalloonThoughtTexts = 37;     // thoughts 0..36
constexpr int32_t kNotHiredText = 968;
constexpr int32_t kBalloonTextX = 70;            // where the text goes in the picture
constexpr int32_t kBalloonTextY = 13;
constexpr int32_t kBalloonFont = 8;
constexpr int32_t kBalloonPictureCount = 7;      // 0..6 line feeds

enum TBalloonOwner : int32_t {
    kBalloonOfCharacter = 0,
    kBalloonOfWalker = 1,
    kBalloonAtPoint = 2,
    kBalloonAtNode = 3,
};

// The balloon picture for a text with that many line feeds (6 or more: the tallest, 1741).
int32_t GetBalloonAnimation(int32_t lineFeeds);
// The line feeds of a UTF-16 text (a null text has none).
int32_t CountLineFeeds(const char16_t* text);
// Text id of thought 0..36; kNone outside.
int32_t GetThoughtTextId(int32_t thought);

struct TBalloon {
    TSprite sprite;                  // the picture, with the text in its own copy of the frame
    int32_t kind = kNone;            // TBalloonOwner, kNone in a free slot
    int32_t text = kNone;            // text id
    int32_t key = kNone;             // character or walker slot, -1 for a point, the node
    int32_t x = 0;                   // map point where it is drawn
    int32_t y = 0;
    int32_t countdown = kNone;       // frames left; kNone stays until hidden

    void Free();
    int32_t IsUsed() const { return kind != kNone; }
};

class TBalloons {
public:
    // Each takes the owner's balloon (same kind and key; for points the same x and y) or the
    // first free slot and fills it with the text and countdown. With all 25 slots taken by
    // other owners the request is dropped and no slot changes.
    static void ShowForCharacter(int32_t slot, int32_t text, int32_t countdown);
    static void ShowForWalker(int32_t slot, int32_t text, int32_t countdown);
    // At the walk node's point.
    static void ShowAtNode(int32_t node, int32_t text, int32_t countdown);
    static void ShowAtPoint(int32_t x, int32_t y, int32_t text, int32_t countdown);
    // Frees the owner's balloon; nothing when it has none.
    static void HideForCharacter(int32_t slot);
    static void HideForWalker(int32_t slot);
    static void HideAtNode(int32_t node);
    static void HideAtPoint(int32_t x, int32_t y);
    static int32_t HasCharacterBalloon(int32_t slot);

    // Once a frame after the avatars: the not-hired balloons, the new thoughts, then the
    // countdowns and the owners' points.
    static void Update();
    // Every used slot's picture at its point, flags 0; while skipSelected is 1 not the selected
    // character's; during a pause only the scene characters' character balloons, otherwise
    // only the camp characters'. Walker, point and node balloons always.
    static void Draw(TRenderList* list, int32_t skipSelected);
    // The selected character's balloon, if any (no pause rule).
    static void DrawSelected(TRenderList* list);

    // Frees all 25 slots.
    static void Clear();
    // The 25 last thoughts := none.
    static void ResetThoughts();
    // Version 1, 25 and the last thoughts, the used count, then each used slot in order.
    static void Save(TSaveArchive* archive);
    // Clears, then reads the slots into 0, 1, ... with their pictures rendered again. A count
    // above 25 or an owner kind outside 0..3 marks the archive damaged and stops the load.
    static void Load(TSaveArchive* archive);

    // Slot 0..24; null outside.
    static const TBalloon* Get(int32_t i);
    static int32_t GetLastThought(int32_t slot);
    // The used slot of that owner (for points key is ignored and x, y compared); kNone for none.
    static int32_t Find(int32_t kind, int32_t key, int32_t x, int32_t y);
};
