#pragma once
// Event detectors and hint notices. A fixed set of kEventCount detectors looks at the world once
// a frame; an event fires on the frame its detector turns from 0 to 1 and carries a parameter
// (the character, building, item, ... it concerns). The hints turn events into notices in the
// panel while they are enabled. The game screen initialises both for a new world and runs them
// every frame before the scripts; the puzzle screens evaluate the events but post no notice.
// Both are saved with the game. Main thread only.
#include <cstdint>

class TApplication;
class TSaveArchive;

constexpr int32_t kEventCount = 52;

class THints {
public:
    // Event detectors.
    static void Init();
    static void EvaluateEvents(TApplication* app);
    static int32_t Fired(int32_t event);
    // 1 when any event fired on the last evaluation (or in the loaded section): the readers of
    // the events skip their tables on the many frames when none did.
    static int32_t AnyFired();
    static int32_t GetParam(int32_t event);
    static void SaveDetectors(TSaveArchive* archive);
    static void LoadDetectors(TSaveArchive* archive);

    // Hint notices.
    // enabled := 1; a new world calls it.
    static void Enable();
    // With 0 every notice on screen is expired as well.
    static void SetEnabled(int32_t flag);
    static int32_t IsEnabled();
    // Once a frame after EvaluateEvents, nothing while disabled: each enabled row whose event
    // fired is offered with its text and icon, in row order; then each shown notice whose row's
    // expire test holds for its target is expired.
    static void Update();
    // Version 1, the enabled flag. A flag other than 0 or 1 marks the archive damaged and
    // nothing changes.
    static void SaveEnabled(TSaveArchive* archive);
    static void LoadEnabled(TSaveArchive* archive);
    // The notices the hints post to; null hands them back to the camp's notice log.
    static void UseNotices(const struct THintNotices* notices);
};

// The panel's notice list as the hints reach it: offered with the row's click class, the event
// as its kind, the row's priority and counts-down flag, the event's parameter as its target,
// the text's glyphs and the icon; the shown notices read by index.
struct THintNotices {
    void (*offer)(int32_t clickClass, int32_t kind, int32_t priority, int32_t countsDown, int32_t target,
                  const int32_t* glyphs, int32_t icon);
    int32_t (*any)();
    int32_t (*count)();
    int32_t (*getKind)(int32_t i);
    int32_t (*getTarget)(int32_t i);
    void (*expire)(int32_t i);
};

constexpr int32_t kHintRowCount = 37;
constexpr int32_t kHintsSaveVersion = 1;
constexpr int32_t kHintTextUnits = 512;

// What a click on a hint's notice does.
enum THintClick : int32_t {
    kHintClickCharacter = 1,
    kHintClickMapObject = 2,
    kHintClickBuilding = 3,
    kHintClickItem = 4,
    kHintClickWalker = 5,
    kHintClickNothing = 8,
    kHintClickCollection = 9,
    kHintClickGoal = 10,
};

// A row of the hint table, by its event; null for an event no row has.
struct THintRow;
const THintRow* FindHintRow(int32_t event);
// The notice's text for the event and parameter, as the row's text function builds it (an empty
// glyph string for an event no row has); the glyphs stay until the next call.
const int32_t* GetHintText(int32_t event, int32_t param);
// The notice's icon for the event and parameter; none for an event no row has.
int32_t GetHintIcon(int32_t event, int32_t param);
// 1 when a shown notice of the event with that target should go.
int32_t IsHintExpired(int32_t event, int32_t target);
// A character type's notice icon (0..19), hired or not; none outside.
int32_t GetCharacterNoticeIcon(int32_t type, int32_t hired);
