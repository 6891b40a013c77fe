#pragma once
// The log of short messages in the HUD: at most kMaxNoticeRows rows, newest first (row 0), each a
// text with an optional icon and a subject that a click on the row brings into view. Offers come
// from the hint notices of the event detectors; of several offers in quick succession only the
// most important waits in the single pending slot, and it enters the log as soon as there is room
// or kNoticeEntryFrames frames after the previous entry. Rows that count down leave after
// kNoticeLifeFrames frames of play (also at fast speed).
//
// Module statics for the whole run: reset at every game scene start (from the HUD) and before a
// load, updated once per logic pass of the game screen (from the HUD's update), clicked through
// the HUD, read by the hints and the script conditions, saved with the game. Main thread only.
#include <cstdint>

#include "core/None.h"

class TApplication;
class TSaveArchive;
struct TSurface;

constexpr int32_t kMaxNoticeRows = 4;
constexpr int32_t kNoticeTextUnits = 256;        // glyphs of a row's text, terminator included
constexpr float kNoticeLifeFrames = 375.0f;       // 15 seconds
constexpr float kNoticeEntryFrames = 125.0f;      // a waiting offer enters a full log after this
constexpr float kNoticeResetDelay = 1000000.0f;
constexpr int32_t kNoticeIconCount = 56;          // icons 0..55
constexpr int32_t kNoNoticeIcon = 57;
constexpr int32_t kNoticesSaveVersion = 1;
constexpr int32_t kNoticeSaveVersion = 2;         // each row's sub-record
constexpr int32_t kGrantPortrait = 1735;          // the grant message box's portrait

// What a click on a row does with its target.
enum TNoticeAction : int32_t {
    kNoticeNothing = 0,
    kNoticeCharacter = 1,    // character slot
    kNoticeMapObject = 2,    // map-object slot
    kNoticeBuilding = 3,     // building slot
    kNoticeItem = 4,         // item index
    kNoticeWalker = 5,       // walker index
    kNoticeCollection = 9,   // collection index
    kNoticeTutorial = 10,    // tutorial goal
};

// The animation of notice icon 0..55; kNone for any other icon.
int32_t GetNoticeIconAnimation(int32_t icon);

// One row of the log, and the pending notice.
struct TNotice {
    int32_t kind = kNone;        // given by the offerer, read back by the hints and scripts
    int32_t action = kNoticeNothing;
    int32_t countsDown = 1;      // 1: the life runs down every frame
    int32_t target = kNone;
    int32_t text[kNoticeTextUnits] = {};  // glyphs, 0-terminated
    float life = -1.0f;          // frames left; 0 leaves at the next update
    int32_t icon = kNoNoticeIcon;  // 0..55, or kNoNoticeIcon
    int32_t priority = 0;        // a smaller value is more important
    int32_t iconSlot = -1;       // the row's icon sprite 0..3, -1 none
};

class TNotices {
public:
    // No rows, nothing pending, the entry delay long past; every icon sprite released.
    static void Reset();
    // The notice becomes the pending one unless a more important one (a smaller priority)
    // waits already. The text is copied up to kNoticeTextUnits - 1 glyphs and terminated; an
    // icon outside 0..55 is no icon.
    static void Offer(int32_t action, int32_t kind, int32_t priority, int32_t countsDown, int32_t target,
                      const int32_t* text, int32_t icon);
    // One logic pass: the entry delay and the rows' lives advance (by half at fast speed), the
    // pending notice enters when it may, rows whose life ran out leave.
    static void Update();
    // A click on visible row `row`: the row leaves at the next update, and its subject is shown
    // (the camera pans to it; a character is selected) or its message opened.
    static void OnClick(int32_t row, TApplication* application);
    // The row's life := 0: it leaves at the next update.
    static void Expire(int32_t row);
    static int32_t Any();
    static int32_t Count();
    // A row's fields; kNone (or an empty text) outside the rows.
    static int32_t GetKind(int32_t row);
    static int32_t GetTarget(int32_t row);
    static const int32_t* GetText(int32_t row);
    // The picture of the row's icon; null without an icon or before its first frame.
    static TSurface* GetIconSurface(int32_t row);
    static const TNotice* GetRow(int32_t row);
    static const TNotice& GetPending();
    static int32_t IsPending();
    static float GetPendingDelay();

    // Version 1, the count, the rows from row 0, the pending delay, the pending flag and the
    // pending notice; each notice a sub-record of version 2 (version 1 records have no icon).
    // The load enters the rows again in the saved order, each with its icon; a count, text length
    // or icon out of range marks the archive damaged and leaves the log empty.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);
};
