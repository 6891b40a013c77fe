/*
 * Runs the camp screen's fixed interface: the sliding notice log, goal line, money, collection
 * rows, minimap and buttons. Init binds pictures and places everything, Update refreshes the
 * notices, the log slide and the collection rows, and Draw and HandleMouse work from that result
 * through the shared g_hud record. Button callbacks change the game speed, the log state or the
 * application's next state. Load must follow Init, which would otherwise clear the featured
 * collection again.
 */
#include "ui/Hud.h"

#include "app/Application.h"
#include "core/ProcessFlags.h"
#include "core/SaveArchive.h"
#include "engine/ImageUtils.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sfx.h"
#include "engine/Sprite.h"
#include "platform/WideFormat.h"
#include "script/Tutorial.h"
#include "sim/CampState.h"
#include "sim/Collections.h"
#include "ui/Button.h"
#include "ui/Camera.h"
#include "ui/Highlights.h"
#include "ui/HotZone.h"
#include "ui/ItemViews.h"
#include "ui/Notices.h"
#include "ui/Selection.h"
#include "ui/StaffPanel.h"
#include "ui/TipBalloon.h"
#include "ui/Tooltip.h"

namespace {

constexpr int32_t kClickSound = 8;
constexpr float kMinimapPanSpeed = 300.0f;
constexpr int32_t kGoalHighlight = 8, kJournalHighlight = 1, kMapHighlight = 13;
constexpr int32_t kLogToggleX = 342, kLogToggleY = 65;
constexpr int32_t kLogBackdropX = 350, kLogBackdropY = -50;
constexpr int32_t kGoalsText = 252, kMinimapCaption = 934;

// Indexed by zone. Besides the picture, a row bounds the part of it onto which the camera's scroll
// range is mapped, for both drawing the marker and clicking.
const THudMinimapRow kMinimapRows[kZoneCount] = {
    {2048, 0, 135, 38, 108}, {2047, 0, 135, 37, 120}, {2046, 0, 135, 36, 122}, {2045, 0, 135, 20, 126},
    {2044, 0, 135, 16, 133}, {2043, 0, 135, 8, 141},  {2042, 0, 135, 0, 154},  {2041, 0, 135, 0, 154},
    {2040, 0, 135, 0, 154},
};

// A placed panel picture: hit where its sprite is opaque, drawn while shown.
struct THudImage {
    TSprite* sprite = nullptr;
    int32_t x = 0, y = 0;
    int32_t shown = 1;

    int32_t HitTest(int32_t px, int32_t py) const {
        return shown == 1 && sprite && !IsTransparentAt({sprite, x, y}, px, py) ? 1 : 0;
    }
    void Draw(TRenderList* list) const {
        if (shown == 1) list->AddSprite(sprite, x, y, 0);
    }
};

struct THudSprites {
    TSprite backdrop, top, bottomRight, bottomLeft, tooltip, cameraMarker, collectionTooltip, minimap;
    TSprite collectionIcons[kHudCollectionRows];
};

struct THudState {
    int32_t shown = 1;
    int32_t logState = 0;
    int32_t logOffset = 0;
    // kNone differs from every real count, so the first UpdateLog after Init always sets the
    // toggle button's state.
    int32_t lastNoticeCount = kNone;
    int32_t frameCounter = 0;
    // Id of a collection that is listed even when it is not started or already completed.
    int32_t featured = kNone;
    const TCollection* rows[kHudCollectionRows] = {};
    int32_t rowCount = 0;
    int32_t hoveredRow = kNone;
    // Negative while no tooltip is due: -1 with no row under the pointer, -12 on entering a new
    // row. From 0 on the tooltip shows.
    int32_t hoverCounter = -1;
    int32_t tooltipX = 0, tooltipY = 0;
    int32_t minimapDrag = 0;
    int32_t markerX = kNone, markerY = kNone;
    // Carried unchanged through Save and Load, which keeps the record's layout.
    int32_t reservedA = 0, reservedB = 0;
};

THudState g_hud;
THudSprites g_sprites;
THudImage g_backdrop{&g_sprites.backdrop, kLogBackdropX, kLogBackdropY, 1};
THudImage g_top{&g_sprites.top, 21, 0, 1};
THudImage g_bottomRight{&g_sprites.bottomRight, 737, 486, 1};
THudImage g_bottomLeft{&g_sprites.bottomLeft, 0, 524, 1};
TButton g_buttons[kHudButtonCount];
TButtonList g_buttonList;
THotZone g_goal, g_grants, g_money;
THotZoneGroup g_zones;

TButton& Button(int32_t which) { return g_buttons[which]; }
// Both speed buttons stand at the same place. Only the one that would change the current speed is
// drawn and offered the mouse, which is why neither is in g_buttonList.
TButton& SpeedButton() { return Button(GetFastSpeed() == 1 ? kHudPlay : kHudPlayFast); }

void Click() { PlaySfx(kClickSound, false); }
void OnMenu(TApplication* app, TButton*) {
    Click();
    app->SetNextState(StateInGameMenu);
}
void OnPlayFast(TApplication*, TButton*) {
    Click();
    SetFastSpeed(1);
}
void OnPlay(TApplication*, TButton*) {
    Click();
    SetFastSpeed(0);
}
void OnJournal(TApplication* app, TButton*) {
    Click();
    app->SetNextState(StateJournal);
    // Reaching the journal is what this indicator asks for, so the click also switches it off;
    // OnMap does the same with its own.
    THighlights::Hide(kJournalHighlight);
}
void OnMap(TApplication* app, TButton*) {
    Click();
    app->SetNextState(StateMap);
    THighlights::Hide(kMapHighlight);
}
void OnLogToggle(TApplication*, TButton*);

void SetUp(TButton& button, int32_t normal, int32_t hover, int32_t pressed, int32_t disabled, int32_t x, int32_t y,
           TButtonCallback onClick) {
    TButtonDesc d;
    d.normal = normal;
    d.hover = hover;
    d.pressed = d.released = pressed;
    d.disabled = disabled;
    d.x = x;
    d.y = y;
    d.onClick = onClick;
    button.Setup(d);
}

// The log toggle with the pictures of a log state, where it stands.
void SetUpLogToggle(int32_t state) {
    TButton& t = Button(kHudLogToggle);
    // The position is read back first, because SetUp writes a complete description and the button
    // may be anywhere along the slide.
    const int32_t x = t.GetX(), y = t.GetY();
    if (state == 1) SetUp(t, 1945, 1946, 1947, 1948, x, y, OnLogToggle);
    else SetUp(t, 1961, 1962, 1963, 1964, x, y, OnLogToggle);
}

// Toggle and backdrop share one offset and must move together; every change of logOffset has to be
// followed by this call.
void PlaceLog() {
    Button(kHudLogToggle).SetPosition(kLogToggleX, kLogToggleY + g_hud.logOffset);
    g_backdrop.x = kLogBackdropX;
    g_backdrop.y = kLogBackdropY + g_hud.logOffset;
}

void SetLogState(int32_t state, int32_t relayout) {
    g_hud.logState = state;
    // With relayout 0 only the state and pictures change, and UpdateLog then slides the log to its
    // new target; with 1 the log jumps there.
    if (relayout == 1) {
        const int32_t rows = TNotices::Count() - 1;
        g_hud.logOffset = state == 1 && rows > 0 ? rows * kHudLogRowHeight : 0;
        PlaceLog();
    }
    SetUpLogToggle(state);
}

void OnLogToggle(TApplication*, TButton*) {
    Click();
    SetLogState(g_hud.logState == 0 ? 1 : 0, 0);
}

void UpdateLog() {
    const int32_t count = TNotices::Count();
    // The first row is visible even when the log is closed, so four notices need room for three
    // more rows.
    const int32_t target = g_hud.logState == 1 && count >= 2 ? (count - 1) * kHudLogRowHeight : 0;
    ++g_hud.frameCounter;
    // At fast speed the game screen runs two passes a frame: the slide moves on every other one.
    if ((GetFastSpeed() != 1 || g_hud.frameCounter % 2 == 0) && g_hud.logOffset != target) {
        // Covers a third of the remaining way, rounded: toward 90 the offset goes 0, 30, 50, 63
        // and so on. The rounding stops it one pixel short, at 89 when opening and at 1 when
        // closing, which GetVisibleLogRows allows for.
        g_hud.logOffset = static_cast<int32_t>(g_hud.logOffset + (target - g_hud.logOffset) / 3.0f + 0.5f);
        PlaceLog();
    }
    if (count != g_hud.lastNoticeCount) {
        if (count >= 2) {
            Button(kHudLogToggle).Enable();
        } else {
            // With fewer than two notices there is nothing to unfold, so the log closes and its
            // toggle is disabled. Disable comes after SetUpLogToggle, which sets the button up
            // afresh.
            g_hud.logState = 0;
            SetUpLogToggle(0);
            PlaceLog();
            Button(kHudLogToggle).Disable();
        }
        g_hud.lastNoticeCount = count;
    }
}

void RebuildCollectionRows() {
    g_hud.rowCount = 0;
    for (const TCollection*& r : g_hud.rows) r = nullptr;
    // Takes collections in their stored order until the rows are full; the featured one gets no
    // earlier place. The pointers are fetched again at each Update.
    for (int32_t i = 0; i < TCollections::Count() && g_hud.rowCount < kHudCollectionRows; ++i) {
        const TCollection* c = TCollections::Get(i);
        if (!c) continue;
        if ((c->IsStarted() && !c->IsCompleted()) || (g_hud.featured != kNone && c->GetId() == g_hud.featured))
            g_hud.rows[g_hud.rowCount++] = c;
    }
}

// Rows are 22 pixels high at a pitch of 25: row 0 covers y 20 to 41 and row 1 covers 45 to 66. The
// three pixels between them count as no row.
void UpdateCollectionHover(int32_t px, int32_t py) {
    int32_t row = kNone;
    for (int32_t i = 0; i < g_hud.rowCount; ++i)
        if (px >= 740 && px <= 814 && py >= 20 + 25 * i && py < 42 + 25 * i) {
            row = i;
            break;
        }
    if (row == kNone) {
        // hoveredRow is kept, so returning to the same row raises the counter from -1 to 0 and
        // shows the tooltip at once.
        g_hud.hoverCounter = -1;
    } else if (row == g_hud.hoveredRow) {
        ++g_hud.hoverCounter;
        g_hud.tooltipX = px - 390;
        g_hud.tooltipY = py + 10;
    } else {
        g_hud.hoveredRow = row;
        // Twelve more calls on this row bring the counter to 0, which delays the tooltip while the
        // pointer sweeps over the list.
        g_hud.hoverCounter = -12;
    }
}

bool InMinimap(int32_t x, int32_t y) { return x >= kMinimapX && x <= 990 && y >= kMinimapY && y <= 741; }

int32_t HandleMinimap(const TMouseState& m) {
    const int32_t zone = TCampState::GetZone();
    if (!InMinimap(m.x, m.y)) {
        // A drag survives leaving the minimap with the button held and goes on when the pointer
        // returns; it ends once the pointer is outside with the button up.
        if (!m.leftHeld) g_hud.minimapDrag = 0;
        return 0;
    }
    if (zone == kNone) return 0;
    // Only a press inside starts a drag, so a pointer dragged in from the camp does not move the
    // camera.
    if (m.leftPressed) g_hud.minimapDrag = 1;
    if (!m.leftHeld || !g_hud.minimapDrag) return 0;
    const THudMinimapRow r = GetHudMinimapRow(zone);
    const int32_t mx = m.x - kMinimapX, my = m.y - kMinimapY;
    const int32_t minX = TCamera::GetMinX(), maxX = TCamera::GetMaxX(), minY = TCamera::GetMinY(), maxY = TCamera::GetMaxY();
    // Maps the point linearly from the row's bounds to the camera's limits, multiplying first
    // because the division is integral. With bounds 0 to 135 and limits 0 to 2700, mx 27 gives 27
    // * 2700 / 135 = 540.
    const int32_t tx = minX + (mx - r.x0) * (maxX - minX) / (r.x1 - r.x0);
    const int32_t ty = minY + (my - r.y0) * (maxY - minY) / (r.y1 - r.y0);
    // Following a character and panning to a chosen point exclude each other, so the follow is
    // dropped first.
    TSelection::ClearFollowed();
    TCamera::PanTo(tx, ty, kMinimapPanSpeed);
    return 1;
}

void DrawNumberText(TRenderList* list, const char16_t* format, std::initializer_list<TWideArg> args, int32_t x, int32_t y,
                    int32_t font, int32_t lines, int32_t block) {
    char16_t text[512];
    int32_t glyphs[512];
    FormatWide(text, 512, format, args);
    TLocalization::TextToGlyphs(glyphs, text);
    list->AddText(glyphs, x, y, font, lines, block);
}

void DrawLogRows(TRenderList* list) {
    list->BeginGroup();
    // The row count comes from the current offset, not from the log state, so rows appear and
    // vanish along with the sliding backdrop.
    const int32_t rows = THud::GetVisibleLogRows();
    for (int32_t i = 0, y = 78; i < rows; ++i, y += kHudLogRowHeight) {
        if (TSurface* icon = TNotices::GetIconSurface(i)) list->AddSurface(icon, 397, y - 15, 0);
        list->AddText(TNotices::GetText(i), 432, y, 9, 0, 1);
    }
    list->EndGroup();
}

void DrawGoal(TRenderList* list) {
    list->BeginGroup();
    list->AddText(TLocalization::GetGlyphs(kGoalsText), 388, 15, 18, 0, 0);
    list->EndGroup();
    const int32_t goal = TTutorial::GetCurrent();
    // The heading above is drawn even without a goal; only the goal's own text is left out.
    if (goal == kNone) return;
    list->BeginGroup();
    list->AddText(TTutorial::GetText(goal), 388, 31, 3, 0, 0);
    list->EndGroup();
}

void DrawCollectionRows(TRenderList* list) {
    for (int32_t i = 0; i < g_hud.rowCount; ++i) {
        const TCollection* c = g_hud.rows[i];
        const int32_t y = 30 + 25 * i;
        TSprite& icon = g_sprites.collectionIcons[i];
        const int32_t picture = GetCollectionImage(c->GetId());
        // An icon sprite belongs to the row, not to the collection. When a finished collection
        // drops out, the rows below move up and their pictures are bound anew; otherwise the
        // binding is kept from frame to frame.
        if (icon.GetAnimationId() != picture) {
            icon.Release();
            if (picture != kNone) {
                icon.Bind(picture, 0, nullptr, 0);
                icon.Tick();
            }
        }
        if (picture != kNone) list->AddSprite(&icon, 740, y - 20, 0);
        DrawNumberText(list, u"%d / %d", {c->CountFound(), c->GetItemCount()}, 790, y, 12, 1, 1);
    }
    // The rows may have been rebuilt since the pointer was last checked. If row 2 was hovered and
    // only two rows remain, the index would point past the list.
    if (g_hud.hoverCounter < 0 || g_hud.hoveredRow == kNone || g_hud.hoveredRow >= g_hud.rowCount) return;
    const TCollection* c = g_hud.rows[g_hud.hoveredRow];
    list->AddSprite(&g_sprites.collectionTooltip, g_hud.tooltipX, g_hud.tooltipY, 0);
    DrawNumberText(list, u"Collection: %s\nCollected items: %d of %d\nGrant reward: $%d",
                   {TLocalization::GetWideText(GetCollectionNameTextId(c->GetId())), c->CountFound(), c->GetItemCount(),
                    c->GetReward()},
                   g_hud.tooltipX + 7, g_hud.tooltipY + 20, 12, 0, 0);
}

bool CollectionTooltipShown() { return g_hud.hoverCounter >= 0 && g_hud.hoveredRow != kNone && g_hud.hoveredRow < g_hud.rowCount; }

void DrawMinimap(TRenderList* list) {
    const int32_t zone = TCampState::GetZone();
    if (zone != kNone) {
        const THudMinimapRow r = GetHudMinimapRow(zone);
        // Bound again only when the zone's picture changes.
        if (g_sprites.minimap.GetAnimationId() != r.picture) {
            g_sprites.minimap.Release();
            g_sprites.minimap.Bind(r.picture, 0, nullptr, 0);
            g_sprites.minimap.Tick();
        }
        list->AddSprite(&g_sprites.minimap, kMinimapX, kMinimapY, 0);
        // Equal limits leave no room to scroll: the marker stands at the row's corner.
        const int32_t spanX = TCamera::GetMaxX() - TCamera::GetMinX(), spanY = TCamera::GetMaxY() - TCamera::GetMinY();
        // The inverse of the mapping in HandleMinimap: a camera at 540 within 0 to 2700 gives 0.2,
        // which is 27 pixels into bounds of 0 to 135. The cast keeps the division from truncating
        // to 0.
        const float fx = spanX != 0 ? static_cast<float>(TCamera::GetX() - TCamera::GetMinX()) / spanX : 0.0f;
        const float fy = spanY != 0 ? static_cast<float>(TCamera::GetY() - TCamera::GetMinY()) / spanY : 0.0f;
        g_sprites.cameraMarker.Tick();
        g_hud.markerX = static_cast<int32_t>((r.x1 - r.x0) * fx + r.x0 + kMinimapX);
        g_hud.markerY = static_cast<int32_t>((r.y1 - r.y0) * fy + r.y0 + kMinimapY);
        list->AddSprite(&g_sprites.cameraMarker, g_hud.markerX, g_hud.markerY, 0);
    } else {
        g_hud.markerX = g_hud.markerY = kNone;
    }
    list->AddText(TLocalization::GetGlyphs(kMinimapCaption), 925, 763, 16, 1, 0);
}

void DrawTooltips(TRenderList* list) {
    // In the order of the button constants, since the loop index selects both the button and its
    // text.
    static const int32_t kTexts[kHudButtonCount] = {482, 483, 484, 485, 486, 487};
    for (int32_t b = 0; b < kHudButtonCount; ++b) DrawButtonTooltip(list, &Button(b), &g_sprites.tooltip, kTexts[b]);
    DrawHotZoneTooltip(list, &g_goal, &g_sprites.tooltip, 493);
    // The grants zone lies over the collection rows, so its general tooltip gives way to the one
    // for the hovered row.
    if (!CollectionTooltipShown()) DrawHotZoneTooltip(list, &g_grants, &g_sprites.tooltip, 494);
    DrawHotZoneTooltip(list, &g_money, &g_sprites.tooltip, 495);
}

}  // namespace

// A zone outside the table gets row 0, so callers can divide by its extents without a check of
// their own.
THudMinimapRow GetHudMinimapRow(int32_t zone) { return kMinimapRows[zone >= 0 && zone < kZoneCount ? zone : 0]; }

void THud::Init() {
    // The pictures bound as they are first needed (the zone's minimap, the collections' icons)
    // are bound afresh in every scene.
    g_sprites.minimap.Release();
    for (TSprite& icon : g_sprites.collectionIcons) icon.Release();
    g_hud.lastNoticeCount = kNone;
    g_sprites.tooltip.Bind(2056, 1, nullptr, 0);
    g_sprites.cameraMarker.Bind(2039, 0, nullptr, 0);
    g_sprites.top.Bind(1943, 1, nullptr, 0);
    g_sprites.bottomRight.Bind(1944, 1, nullptr, 0);
    g_sprites.bottomLeft.Bind(1942, 1, nullptr, 0);
    g_sprites.backdrop.Bind(1941, 0, nullptr, 0);
    g_backdrop = THudImage{&g_sprites.backdrop, kLogBackdropX, kLogBackdropY, 1};
    g_top = THudImage{&g_sprites.top, 21, 0, 1};
    g_bottomRight = THudImage{&g_sprites.bottomRight, 737, 486, 1};
    g_bottomLeft = THudImage{&g_sprites.bottomLeft, 0, 524, 1};
    g_hud.featured = kNone;

    g_buttonList.Clear();
    SetUp(Button(kHudMenu), 1955, 1954, 1953, 1956, 0, 694, OnMenu);
    g_buttonList.Add(&Button(kHudMenu));
    // The list holds pointers, so the toggle can be added before it is set up.
    g_buttonList.Add(&Button(kHudLogToggle));
    g_hud.logState = 0;
    g_hud.logOffset = 0;
    // Set up directly rather than through SetUpLogToggle, which would keep the position left by
    // the previous scene.
    SetUp(Button(kHudLogToggle), 1961, 1962, 1963, 1964, kLogToggleX, kLogToggleY, OnLogToggle);
    PlaceLog();
    SetUp(Button(kHudPlay), 1968, 1967, 1966, 1969, 0, 600, OnPlay);
    SetUp(Button(kHudPlayFast), 1971, 1970, 1974, 1972, 0, 600, OnPlayFast);
    SetUp(Button(kHudJournal), 1951, 1950, 1949, 1952, 765, 612, OnJournal);
    g_buttonList.Add(&Button(kHudJournal));
    SetUp(Button(kHudMap), 1957, 1960, 1959, 1958, 758, 675, OnMap);
    g_buttonList.Add(&Button(kHudMap));

    g_zones.Clear();
    g_goal.Init(380, 5, 351, 52);
    g_grants.Init(744, 9, 80, 100);
    g_money.Init(836, 0, 84, 81);
    g_zones.Add(&g_goal);
    g_zones.Add(&g_grants);
    g_zones.Add(&g_money);

    TStaffPanel::Init();
    g_hud.hoverCounter = -1;
    g_sprites.collectionTooltip.Bind(2051, 1, nullptr, 0);
    TNotices::Reset();
}

void THud::Update() {
    // Notices come first, so that the log works with this frame's count.
    TNotices::Update();
    UpdateLog();
    RebuildCollectionRows();
}

void THud::Draw(TRenderList* list) {
    if (g_hud.shown == 0) return;
    // Calls are ordered from back to front: the staff lists go under the panel pictures and their
    // headers over them, and tooltips come last so that nothing covers them.
    TStaffPanel::DrawLists(list);
    for (THudImage* image : {&g_backdrop, &g_top, &g_bottomRight, &g_bottomLeft}) {
        image->sprite->Tick();
        image->Draw(list);
    }
    TStaffPanel::DrawHeaders(list);
    Button(kHudMenu).Draw(list);
    SpeedButton().Draw(list);
    Button(kHudJournal).Draw(list);
    Button(kHudMap).Draw(list);
    Button(kHudLogToggle).Draw(list);
    DrawLogRows(list);
    DrawGoal(list);
    DrawNumberText(list, u"$ %d", {TCampState::GetMoney()}, 870, 62, 14, 1, 1);
    DrawCollectionRows(list);
    DrawMinimap(list);
    DrawTooltips(list);
    TStaffPanel::DrawTooltips(list);
}

// Offers the mouse to the parts in turn and returns 1 when one takes it. The results are joined
// with |=, which does not short-circuit, so parts after a taken one still update their hover and
// release states.
int32_t THud::HandleMouse(const TMouseState& m) {
    int32_t consumed = 0;
    if (m.leftPressed) {
        if (TTutorial::GetCurrent() != kNone && m.x >= 381 && m.x <= 700 && m.y >= 10 && m.y <= 29) {
            TTutorial::RunAction(m.application);
            THighlights::Hide(kGoalHighlight);
            consumed = 1;
        }
        if (TTipBalloon::HitTest(m.x, m.y, m.application)) {
            TTipBalloon::OnClick(m);
            consumed = 1;
        }
    }
    consumed |= HandleMinimap(m);
    consumed |= g_buttonList.HandleMouse(m);
    consumed |= SpeedButton().HandleMouse(m);
    consumed |= g_zones.HandleMouse(m);
    // Log rows are plain rectangles without a state of their own, so they take a press only if
    // nothing before them did.
    if (m.leftPressed && !consumed) {
        const int32_t rows = GetVisibleLogRows();
        for (int32_t i = 0; i < rows; ++i)
            if (m.x >= 380 && m.x <= 700 && m.y >= 60 + 30 * i && m.y <= 90 + 30 * i) {
                TNotices::OnClick(i, m.application);
                consumed = 1;
                break;
            }
    }
    consumed |= TStaffPanel::HandleMouse(m);
    if (consumed) return 1;
    // Collection rows react to hovering alone; with a button down or just released the counter
    // stands still.
    if (!m.leftHeld && !m.leftClicked) {
        UpdateCollectionHover(m.x, m.y);
        return 0;
    }
    // The opaque parts of the panels take presses and releases, so these do not reach the camp
    // behind. Plain hovering was answered with 0 above.
    return g_top.HitTest(m.x, m.y) || g_bottomRight.HitTest(m.x, m.y) || g_bottomLeft.HitTest(m.x, m.y) ? 1 : 0;
}

// Tests the pictures and buttons without changing any state. The log's backdrop is not among them.
int32_t THud::HitTest(int32_t px, int32_t py) {
    if (g_top.HitTest(px, py) || g_bottomRight.HitTest(px, py) || g_bottomLeft.HitTest(px, py)) return 1;
    for (TButton& b : g_buttons)
        if (b.HitTestPoint(px, py)) return 1;
    return TStaffPanel::HitTest(px, py);
}

void THud::ResetButtons() {
    for (int32_t b : {kHudLogToggle, kHudMenu, kHudPlay, kHudPlayFast, kHudJournal, kHudMap}) Button(b).Reset();
}

void THud::Show() { g_hud.shown = 1; }
void THud::Hide() { g_hud.shown = 0; }
int32_t THud::IsShown() { return g_hud.shown; }

void THud::SetJournalButtonEnabled(int32_t flag) {
    if (flag == 1) Button(kHudJournal).Enable();
    else Button(kHudJournal).Disable();
}

void THud::SetMapButtonEnabled(int32_t flag) {
    if (flag == 1) Button(kHudMap).Enable();
    else Button(kHudMap).Disable();
}

void THud::SetFeaturedCollection(int32_t id) { g_hud.featured = id; }
int32_t THud::HasHoveredCollection() { return g_hud.hoveredRow != kNone ? 1 : 0; }
void THud::Release() {}

int32_t THud::GetLogState() { return g_hud.logState; }
int32_t THud::GetLogOffset() { return g_hud.logOffset; }

int32_t THud::GetVisibleLogRows() {
    // The added 1 makes up for the slide stopping one pixel short. With rows of 30 pixels and an
    // offset of 89, (89 + 1) / 30 + 1 gives 4 rows; without it the last row would stay hidden.
    const int32_t byOffset = (g_hud.logOffset + 1) / kHudLogRowHeight + 1;
    return TNotices::Count() < byOffset ? TNotices::Count() : byOffset;
}

int32_t THud::GetCollectionRowCount() { return g_hud.rowCount; }
const TCollection* THud::GetCollectionRow(int32_t i) { return i >= 0 && i < g_hud.rowCount ? g_hud.rows[i] : nullptr; }
int32_t THud::GetCollectionHoverCounter() { return g_hud.hoverCounter; }
int32_t THud::GetMinimapMarkerX() { return g_hud.markerX; }
int32_t THud::GetMinimapMarkerY() { return g_hud.markerY; }
TButton* THud::GetButton(int32_t which) { return which >= 0 && which < kHudButtonCount ? &Button(which) : nullptr; }

void THud::Save(TSaveArchive* archive) {
    archive->WriteInt(kHudSaveVersion);
    archive->WriteInt(g_hud.shown);
    archive->WriteInt(g_hud.reservedA);
    archive->WriteInt(g_hud.reservedB);
    // Stored as disabled flags, the reverse of what the two setters take, so Load turns them
    // round.
    archive->WriteInt(Button(kHudMap).IsDisabled());
    archive->WriteInt(Button(kHudJournal).IsDisabled());
    archive->WriteInt(g_hud.featured);
}

void THud::Load(TSaveArchive* archive) {
    int32_t version = 0, shown = 0, a = 0, b = 0, mapOff = 0, journalOff = 0, featured = kNone;
    archive->ReadInt(&version);
    archive->ReadInt(&shown);
    archive->ReadInt(&a);
    archive->ReadInt(&b);
    archive->ReadInt(&mapOff);
    archive->ReadInt(&journalOff);
    // Version 1 ends before this value; the local then keeps kNone, meaning no featured
    // collection.
    if (version >= 2) archive->ReadInt(&featured);
    // All values are checked before the first is applied, so a damaged record leaves the interface
    // as it was.
    if ((shown != 0 && shown != 1) || (mapOff != 0 && mapOff != 1) || (journalOff != 0 && journalOff != 1)) {
        archive->MarkDamaged("hud flags", shown);
        return;
    }
    if (featured != kNone && (featured < 0 || featured >= kMaxCollections)) {
        archive->MarkDamaged("hud featured collection", featured);
        return;
    }
    g_hud.shown = shown;
    g_hud.reservedA = a;
    g_hud.reservedB = b;
    SetMapButtonEnabled(mapOff == 1 ? 0 : 1);
    SetJournalButtonEnabled(journalOff == 1 ? 0 : 1);
    g_hud.featured = featured;
}
