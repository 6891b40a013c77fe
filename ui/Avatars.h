#pragma once
// The camp characters' pictures. One avatar per character slot (25) follows its character's
// position, behaviour state and walking direction and keeps one sprite bound to the matching
// animation of the archive; the module also holds the shared sprites drawn under and around the
// characters (the ground shadow, the selection ring), the two target markers shown while the
// player carries a character, and the three portrait sets that the panels and the journal show.
//
// Lifetime: Init when the game screen builds its scene, Update once a frame of the game screen
// (avatars attach and detach with the character pool's count), Clear when the scene is torn
// down; the states shown over the game leave them untouched. The selection itself (selected
// character, carrying, following, last order) is ui/Selection.h's; the avatars' save section
// holds it with the markers and each avatar's facing. Reads the characters only through const
// getters; the only change it makes is the empty order of a selected character that leaves.
// Main thread only.
#include <cstdint>

#include "core/None.h"
#include "engine/Sprite.h"
#include "map/PackedPosition.h"

class TRenderList;
class TSaveArchive;

constexpr int32_t kMaxAvatars = 25;
constexpr int32_t kAvatarTableRows = 30;       // character ids 0..29; rows 25..29 are empty
constexpr int32_t kAvatarStateCount = 31;      // character states 0..30
constexpr int32_t kDirectionCount = 8;
constexpr int32_t kPortraitSetCount = 3;
constexpr int32_t kPortraitCount = 25;         // by character type; 20..24 have none
constexpr int32_t kAvatarsSaveVersion = 2;
constexpr int32_t kAvatarSaveVersion = 1;      // each avatar's sub-section

constexpr int32_t kSelectionRingAnimation = 1765;
constexpr int32_t kShadowAnimation = 258;      // shared with the walkers
constexpr int32_t kTargetMarkerAnimation = 1739;
constexpr int32_t kSurveyMarkerAnimation = 1762;

// The eight walking directions on screen: 0 right and a little up, 1 up to up-right, 2 up-left,
// 3 left and a little up, 4 left and a little down, 5 down to down-left, 6 down-right, 7 right
// and a little down. The borders are the slopes |dx| = 2|dy| and dx = 0. From `from` to `to`;
// when the two are equal, from `fallback` to `to`; kNone when that is no move either.
int32_t GetDirection8(TPackedPosition from, TPackedPosition to, TPackedPosition fallback);

// How a figure that follows a walking record (a character or a walker) keeps its direction: on
// attaching, toward the look-at point when it walks and that differs from where it stands; every
// frame after, from the last look-at point used to a new one. A figure that does not walk keeps
// its own position as the reference.
void StartLooking(TPackedPosition position, TPackedPosition lookAt, int32_t walking, TPackedPosition* reference,
                  int32_t* direction);
void FollowLook(TPackedPosition position, TPackedPosition lookAt, int32_t walking, TPackedPosition* reference,
                int32_t* direction);
// Shows animation `next` on a figure's sprite (nothing when it shows it already, none unbinds);
// with keepStep the new picture goes on at the old one's frame, so a turn keeps the step.
void ShowFigureAnimation(TSprite* sprite, int32_t next, int32_t keepStep);

// The animation tables by character id (rows 0..29), kNone where there is no picture. A
// walking character whose direction is still none shows direction 5 (down, toward the viewer).
// Every lookup outside its table answers kNone.
int32_t GetAvatarWalkingAnimation(int32_t id, int32_t direction);
int32_t GetAvatarGeneralAnimation(int32_t id, int32_t state);
// State 5 while the character's target building is a puzzle building (type 0).
int32_t GetAvatarPuzzleDigAnimation(int32_t id);
// The posed states 26, 27 and 28 by facing 0..7.
int32_t GetAvatarPosedAnimation(int32_t state, int32_t id, int32_t facing);
// What the avatar of a character with that id shows in that state, direction and facing, with
// the type of its target building (kNone for none): the choice of TAvatar::Update.
int32_t ChooseAvatarAnimation(int32_t id, int32_t state, int32_t direction, int32_t facing, int32_t targetBuildingType);

// Portrait set 1..3 by character type 0..24 (types 20..24 have none: 0).
int32_t GetPortraitAnimation(int32_t set, int32_t type);
// Text ids of a character type's name (0..19; kNone outside) and of a skill's name (0..4).
int32_t GetCharacterTypeNameTextId(int32_t type);
int32_t GetSkillNameTextId(int32_t skill);

struct TAvatar {
    TSprite sprite;
    int32_t character = kNone;       // slot in TCharacters, kNone when detached
    TPackedPosition position;        // the character's map point at the last update
    TPackedPosition lookReference;   // the look-at point last used for the direction
    int32_t id = kNone;              // character id: the tables' row
    int32_t state = kNone;
    int32_t previousState = kNone;
    int32_t direction = kNone;       // 0..7 once it walked
    int32_t facing = kNone;          // 0..7 for the posed states, set by scripts

    // Attaches to the character in `slot` and chooses the picture; nothing when attached.
    void Attach(int32_t slot);
    void Update();
    // Ends the selection (with an empty order) when this is the selected character; then every
    // field back to its start value and the sprite released. The facing stays.
    void Detach();
    // 0 on a hit, 1 on a miss: an opaque pixel (32-bit value 2 or more) of the current frame of
    // an attached, hired and active character's picture.
    int32_t HitTest(int32_t x, int32_t y);
    // The picture at the position, flags 1, when the character is active.
    void Draw(TRenderList* list);
    // A shared sprite at the position, flags 0, when active and neither in state 0 nor asleep
    // in a tent (20).
    void DrawShared(TSprite* shared, TRenderList* list);
};

// The two markers at their points, flags 0, while shown (the game screen's carry pass).
void DrawSurveyMarker(TRenderList* list);
void DrawTargetMarker(TRenderList* list);

// A marker shown while a character is carried: at the carried character's feet where it could
// survey, and on the map object, building or item it would be given as an order.
struct TTargetMarker {
    TSprite sprite;
    int32_t shown = 0;
    int32_t x = 0;
    int32_t y = 0;
};

class TAvatars {
public:
    // Clear; the selection reset (nobody selected, carried or followed, no last order); ring,
    // shadow and markers bound from frame 0; an avatar attached to every character slot below
    // the pool's count; the portrait sets bound with their first frame shown.
    static void Init();
    // The selection reset, the shared and marker sprites released, all 25 avatars detached,
    // count 0, markers hidden. The portraits stay bound.
    static void Clear();
    // Once a frame: the ring and shadow ticked; avatars 0..count-1 attached and updated, the
    // rest detached; then the target markers.
    static void Update();
    // The first avatar below the count with an id whose picture is hit at the map point (lower
    // slots win whatever the drawing depth); kNone for none.
    static int32_t HitTest(int32_t x, int32_t y);
    // TAvatar::Draw for every avatar below the count, the selected one left out while
    // skipSelected is nonzero.
    static void DrawAll(TRenderList* list, int32_t skipSelected);
    static void DrawSelected(TRenderList* list);
    // The ring at the selected character's feet, flags 2, when a character is selected.
    static void DrawSelectionRing(TRenderList* list);
    // One depth-sorted group of shadows under the avatars below the count (skipSelected as
    // DrawAll).
    static void DrawShadows(TRenderList* list, int32_t skipSelected);
    // The facing of avatar i (0..24) for the posed states; nothing outside the pool.
    static void SetFacing(int32_t i, int32_t facing);

    // Version 2: the selection, both markers, the last order, picking and follow, then the
    // characters' count and one sub-section {version 1, facing} per avatar below it. The load
    // leaves nobody carried; the current pool's count decides how many sub-sections it reads.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);

    static int32_t GetCount();
    // Avatar 0..24; null outside.
    static TAvatar* Get(int32_t i);
    static const TTargetMarker& GetSurveyMarker();
    static const TTargetMarker& GetTargetMarker();
    static TSprite* GetShadowSprite();
    static TSprite* GetRingSprite();
    // The bound portrait sprite of set 1..3 for type 0..24; null outside.
    static TSprite* GetPortraitSprite(int32_t set, int32_t type);
};
