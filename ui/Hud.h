#pragma once
// The in-game panel over the camp: the goal line with the current tutorial goal at the top, the
// money, up to three open collections with their progress and a tooltip, the log of notices
// (ui/Notices.h) that unfolds, the minimap with the camera's place, the buttons for the in-game
// menu, the game's speed, the journal and the camp map, their tooltips, and the staff panel
// (ui/StaffPanel.h), whose input and drawing the HUD drives.
//
// Module statics: Init at every game scene start, Update once a logic pass, Draw every frame of
// the game screen (again into the backdrop behind the states drawn over the game), the mouse
// offered every frame by the game view's input (only the hit test while a fade blocks it),
// hidden and shown by the fades, saved with the game. Main thread only.
#include <cstdint>

#include "core/None.h"
#include "ui/MouseState.h"

class TButton;
class TRenderList;
class TSaveArchive;
struct TCollection;

constexpr int32_t kHudSaveVersion = 2;
constexpr int32_t kHudCollectionRows = 3;
constexpr int32_t kHudLogRowHeight = 30;
constexpr int32_t kMinimapX = 855, kMinimapY = 606, kMinimapSize = 135;
constexpr int32_t kZoneCount = 9;

// Where a zone's scrollable area (the camera's limits) lies inside the minimap, and its picture.
struct THudMinimapRow {
    int32_t picture;
    int32_t x0, x1, y0, y1;
};
// The row of zone 0..8; zone 0's for another zone.
THudMinimapRow GetHudMinimapRow(int32_t zone);

// The HUD's buttons, for the tests and the play-throughs.
enum THudButton : int32_t { kHudMenu, kHudPlayFast, kHudPlay, kHudJournal, kHudMap, kHudLogToggle, kHudButtonCount };

class THud {
public:
    static void Init();
    // The notices' pass, the log's slide, the collection rows.
    static void Update();
    static void Draw(TRenderList* list);
    // 1 when the mouse is taken (a button, the minimap, a goal or log row, the staff panel, or a
    // press on a panel's opaque pixels).
    static int32_t HandleMouse(const TMouseState& mouse);
    // 1 over a panel's opaque pixel (the log's backdrop aside), any of the six buttons or the
    // staff panel.
    static int32_t HitTest(int32_t px, int32_t py);
    // Hovered, pressed and released buttons back to normal (a fade blocks the HUD).
    static void ResetButtons();
    static void Show();
    static void Hide();
    static int32_t IsShown();
    // 1 enables, any other value disables (script actions).
    static void SetJournalButtonEnabled(int32_t flag);
    static void SetMapButtonEnabled(int32_t flag);
    // A collection listed whether started or not (kNone for none).
    static void SetFeaturedCollection(int32_t id);
    // 1 once the pointer has rested on a collection row, and from then on.
    static int32_t HasHoveredCollection();
    static void Release();

    // The log: 0 folded, 1 unfolded; its offset in pixels; the rows it shows.
    static int32_t GetLogState();
    static int32_t GetLogOffset();
    static int32_t GetVisibleLogRows();
    static int32_t GetCollectionRowCount();
    static const TCollection* GetCollectionRow(int32_t i);
    // The collection tooltip: its counter (shown from 0 on) and its place.
    static int32_t GetCollectionHoverCounter();
    static int32_t GetMinimapMarkerX();
    static int32_t GetMinimapMarkerY();
    static TButton* GetButton(int32_t which);

    // Version 2: the shown flag, two reserved values, whether the map and the journal buttons
    // are disabled, the featured collection (from version 2). A flag other than 0 and 1 or a
    // featured collection outside 0..12 and none marks the archive damaged.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);
};
