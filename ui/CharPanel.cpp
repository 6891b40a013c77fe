/*
 * Runs the panel that slides in while a character is selected and shows that character's live
 * picture, meters, activity, skills and relationship. Draw moves the panel first and then lays out
 * its content from the new height. HandleMouse steps the selection through the two arrow buttons,
 * or switches camera following on and off by a press on the live view. Both work on module statics
 * that Init must set up first; the meter trends and the press flag carry over from one call to the
 * next.
 */
#include "ui/CharPanel.h"

#include <algorithm>

#include "core/SaveArchive.h"
#include "engine/Blitter.h"
#include "engine/ImageUtils.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sfx.h"
#include "engine/Sprite.h"
#include "platform/WideFormat.h"
#include "sim/Characters.h"
#include "ui/Avatars.h"
#include "ui/Button.h"
#include "ui/Camera.h"
#include "ui/Highlights.h"
#include "ui/HotZone.h"
#include "ui/Selection.h"
#include "ui/Tooltip.h"

namespace {

constexpr int32_t kClickSound = 8;
constexpr float kPanSpeed = 100.0f;
// Twice the view's size each way, because Downscale2x2 turns each 2 x 2 block of map pixels into
// one view pixel.
constexpr int32_t kViewMapWidth = 2 * kLiveViewWidth;     // the map pixels the live view shows
constexpr int32_t kViewMapHeight = 2 * kLiveViewHeight;
constexpr int32_t kLiveViewX = 75, kLiveViewDy = 27;       // from the panel's top edge
// Indexed by skill type. The ids are not in rising order, so an icon can't be computed from the
// type.
constexpr int32_t kSkillIcons[kSkillTypeCount] = {1794, 1795, 1797, 1798, 1796};
constexpr int32_t kFirstRelationshipText = 119;
constexpr int32_t kRelationshipTitle = 118;
constexpr int32_t kLiveViewHighlight = 2;

enum TZone : int32_t { kZoneEnergy, kZoneSatiety, kZonePrimary, kZoneSecondary, kZoneAction, kZoneRelationship, kZoneCount };
// A tooltip area in screen coordinates of the fully open panel, with the text id of its tooltip.
// HandleMouse adds the slide offset to y.
struct TZoneRect {
    int32_t x, y, w, h, text;
};
const TZoneRect kZones[kZoneCount] = {
    {222, 696, 46, 72, 499}, {274, 696, 46, 72, 500}, {328, 733, 146, 36, 501},
    {483, 735, 127, 32, 502}, {332, 704, 316, 33, 503}, {666, 693, 65, 73, 504},
};

struct TPanelSprites {
    TSprite background, liveFrame, energyBar, satietyBar, arrowUp, arrowDown, activityBar;
    TSprite firstSkill, secondSkill, firstLevel, secondLevel, relationship, tooltip;
};

// The panel's state between frames. panelY is the real height on screen. The snapshots, the trends
// and the counter belong to the character in lastSelected and start over when the selection
// changes.
struct TPanelState {
    int32_t shown = 1;
    int32_t panelY = kCharPanelHiddenY;
    int32_t targetY = kCharPanelHiddenY;
    int32_t step = kCharPanelSlide;
    int32_t lastSelected = kNone;
    int32_t trendCounter = kTrendFrames;
    int32_t energySnapshot = 0, satietySnapshot = 0;
    int32_t energyTrend = 0, satietyTrend = 0;
    int32_t pressFlag = 0;
    int32_t statusText = kNone;
    int32_t viewRect[4] = {};
};

TPanelState g_panel;
TPanelSprites g_sprites;
TButton g_previous, g_next;
THotZone g_zones[kZoneCount];
THotZoneGroup g_zoneGroup;

// Map pixels around the character at full size, the source that is scaled down into g_viewPixels.
// Its size must match the rectangle from GetLiveViewRect.
uint32_t g_viewMap[kViewMapWidth * kViewMapHeight];
uint32_t g_viewPixels[kLiveViewWidth * kLiveViewHeight];
int32_t g_viewTypes[kLiveViewHeight], g_viewStarts[kLiveViewHeight], g_viewLengths[kLiveViewHeight];
TRowTables g_viewTables;
TSurface g_view;

// How far the panel stands below its open position: 0 when open, positive while it slides or is
// hidden. Added to the y of everything laid out for the open panel.
int32_t Offset() { return g_panel.panelY - kCharPanelOpenY; }

void OnPrevious(TApplication*, TButton*) { TCharPanel::SelectPrevious(); }
void OnNext(TApplication*, TButton*) { TCharPanel::SelectNext(); }

// Called for each drawn skill every frame, so it rebinds only when the icon really changes. A
// skill type outside the table gives kNone, which leaves the sprite released.
void BindIcon(TSprite* sprite, int32_t skill) {
    const int32_t id = skill >= 0 && skill < kSkillTypeCount ? kSkillIcons[skill] : kNone;
    if (sprite->GetAnimationId() == id) return;
    sprite->Release();
    if (id != kNone) sprite->Bind(id, 1, nullptr, 0);
}

void DrawNumber(TRenderList* list, int32_t n, int32_t x, int32_t y) {
    char16_t text[16];
    int32_t glyphs[16];
    FormatWide(text, 16, u"%d", {n});
    TLocalization::TextToGlyphs(glyphs, text);
    list->AddText(glyphs, x, y, 2, 1, 1);
}

// Spreads levels 0 to 10 over the bar's frames, rounding down: with 6 frames, level 7 gives 7 * 5
// / 10 = 3 and level 10 gives the last frame, 5. A bar of one frame or none stays at 0.
int32_t BarFrame(const TSprite& bar, int32_t level) {
    const int32_t frames = bar.GetFrameCount();
    return frames > 1 ? level * (frames - 1) / 10 : 0;
}

// Tests against the rectangle of the frame picture, not the smaller set of its opaque pixels.
// Without a loaded surface nothing is hit.
bool OnLiveView(int32_t px, int32_t py) {
    const TSurface* frame = g_sprites.liveFrame.GetSurface();
    if (!frame) return false;
    const int32_t dx = px - frame->hotX - kLiveViewX, dy = py - frame->hotY - (g_panel.panelY + kLiveViewDy);
    return dx >= 0 && dx < frame->width && dy >= 0 && dy < frame->height;
}

// Selects the next character in the given direction (1 or -1) that is active and not asleep, and
// pans the camera to it. The click sounds even when there is nobody to step to.
void StepSelection(int32_t direction) {
    PlaySfx(kClickSound, false);
    const int32_t n = TCharacters::Count();
    const int32_t from = TSelection::GetSelected();
    if (n <= 0 || from == kNone) return;
    // One full round at most, ending with the selected character itself.
    for (int32_t k = 1; k <= n; ++k) {
        // The second modulo wraps negative results, as % keeps the sign in C++: from 0 with
        // direction -1 and 5 characters, -1 % 5 is -1, and (-1 + 5) % 5 gives 4.
        const int32_t i = ((from + direction * k) % n + n) % n;
        const TCharacter* c = TCharacters::Get(i);
        if (!c || !c->IsActive() || c->GetState() == kStateSleeping) continue;
        TSelection::SetSelected(i);
        const TPackedPosition p = c->GetPos();
        TCamera::PanTo(p.x, p.y, kPanSpeed);
        return;
    }
}

// Renders the world list a second time into a private buffer around the character, halves it and
// adds the result as a surface. This must come before the frame sprite is added, so that the frame
// lies over the picture.
void DrawLiveView(TRenderList* list, TRenderList* worldList, const TCharacter& c) {
    const TPackedPosition p = c.GetPos();
    GetLiveViewRect(p.x, p.y, g_panel.viewRect);
    // Cleared each time, so that pixels the world list doesn't cover keep nothing from the frame
    // before. Without a world list the view is simply empty.
    for (uint32_t& px : g_viewMap) px = 0;
    if (worldList) DrawRenderList(worldList, kDrawPicture, g_panel.viewRect, g_viewMap);
    Downscale2x2(g_viewMap, kViewMapWidth, kViewMapHeight, g_viewPixels);
    list->AddSurface(&g_view, kLiveViewX, g_panel.panelY + kLiveViewDy, 0);
}

// Draws both meters as a bar and a percentage, with an arrow for the direction each one moved over
// the last measuring period. Hunger counts upward, so satiety is what is left of the full meter.
void DrawMeters(TRenderList* list, const TCharacter& c) {
    const int32_t off = Offset();
    const int32_t energy = c.GetEnergy(), satiety = kMeterFull - c.GetHunger();
    // Percent rounded up, so a meter shows 0 only when it is really empty: an energy of 255000
    // gives 26499999 / 1000000 = 26, and an energy of 1 gives 1.
    const int32_t e = (energy * 100 + 999999) / 1000000;
    // The same rounding up for satiety, with the subtraction folded in: hunger 0 gives 100 and
    // hunger 1000000 gives 0.
    const int32_t f = (100999999 - c.GetHunger() * 100) / 1000000;
    // Nearest of six frames, 20 percent apart: 9 gives frame 0, 10 gives frame 1, 26 gives frame 1
    // and 100 gives frame 5.
    g_sprites.energyBar.Seek((e + 10) / 20);
    list->AddSprite(&g_sprites.energyBar, 245, 697 + off, 0);
    DrawNumber(list, e, 245 - 9, 697 + off + 11);
    g_sprites.satietyBar.Seek((f + 10) / 20);
    list->AddSprite(&g_sprites.satietyBar, 298, 700 + off, 0);
    DrawNumber(list, f, 298 - 9, 700 + off + 8);
    // A full counter marks the first frame of a period, when the values to compare with are taken.
    // Refilling the counter below is what triggers the next snapshot.
    if (g_panel.trendCounter == kTrendFrames) {
        g_panel.energySnapshot = energy;
        g_panel.satietySnapshot = satiety;
    }
    --g_panel.trendCounter;
    if (g_panel.energyTrend != 0) list->AddSprite(g_panel.energyTrend > 0 ? &g_sprites.arrowUp : &g_sprites.arrowDown, 227, 724 + off, 0);
    if (g_panel.satietyTrend != 0) list->AddSprite(g_panel.satietyTrend > 0 ? &g_sprites.arrowUp : &g_sprites.arrowDown, 281, 724 + off, 0);
    // The period is over: the sign of each difference picks the arrow, and 0 draws none. The
    // arrows for this frame are already in the list, so a new trend shows from the next draw on
    // and stays for a whole period.
    if (g_panel.trendCounter <= 0) {
        g_panel.energyTrend = energy - g_panel.energySnapshot;
        g_panel.satietyTrend = satiety - g_panel.satietySnapshot;
        g_panel.trendCounter = kTrendFrames;
    }
}

void DrawActivity(TRenderList* list, const TCharacter& c) {
    const int32_t off = Offset();
    g_panel.statusText = GetCharPanelStatusTextId(c.GetState(), c.GetCarriedItem() != kNone ? 1 : 0);
    list->BeginGroup();
    list->AddText(TLocalization::GetGlyphs(g_panel.statusText), 406, 724 + off, 3, 0, 0);
    list->EndGroup();
    const int32_t total = c.GetActivityTotal();
    // A state without a measured activity has no total, so only its text is drawn.
    if (total <= 0) return;
    g_sprites.activityBar.Seek(GetActivityBarFrameOf(c.GetActivityDone(), total, g_sprites.activityBar.GetFrameCount()));
    list->AddSprite(&g_sprites.activityBar, 586, 709 + off, 0);
}

void DrawSkills(TRenderList* list, const TCharacter& c) {
    const int32_t off = Offset();
    BindIcon(&g_sprites.firstSkill, c.GetFirstSkillType());
    list->AddSprite(&g_sprites.firstSkill, 323, 731 + off, 0);
    g_sprites.firstLevel.Seek(BarFrame(g_sprites.firstLevel, c.GetFirstSkillLevel()));
    list->AddSprite(&g_sprites.firstLevel, 360, 741 + off, 0);
    list->AddText(TLocalization::GetGlyphs(GetSkillNameTextId(c.GetFirstSkillType())), 119, 715 + off, 2, 1, 0);
    // Everything below belongs to the second skill; a hidden one leaves its place empty, and
    // DrawTooltips drops its tooltip by the same test.
    if (c.IsSecondSkillHidden()) return;
    BindIcon(&g_sprites.secondSkill, c.GetSecondSkillType());
    list->AddSprite(&g_sprites.secondSkill, 474, 731 + off, 0);
    g_sprites.secondLevel.Seek(BarFrame(g_sprites.secondLevel, c.GetSecondSkillLevel()));
    list->AddSprite(&g_sprites.secondLevel, 512, 745 + off, 0);
}

void DrawPortraitAndName(TRenderList* list, const TCharacter& c) {
    const int32_t off = Offset();
    if (TSprite* portrait = TAvatars::GetPortraitSprite(1, c.GetId())) list->AddSprite(portrait, 147, 621 + off, 0);
    list->AddText(TLocalization::GetGlyphs(GetCharacterTypeNameTextId(c.GetId())), 115, 604 + off, 9, 1, 0);
}

void DrawRelationship(TRenderList* list, const TCharacter& c) {
    const int32_t off = Offset();
    list->AddText(TLocalization::GetGlyphs(kRelationshipTitle), 700, 705 + off, 11, 1, 0);
    if (c.GetRelationState() != kRelationSingle) {
        // A partner of none, or one the pool no longer holds, has no portrait.
        const TCharacter* partner = c.GetPartner() != kNone ? TCharacters::Get(c.GetPartner()) : nullptr;
        if (partner)
            if (TSprite* portrait = TAvatars::GetPortraitSprite(1, partner->GetId())) list->AddSprite(portrait, 675, 710 + off, 0);
    }
    list->AddSprite(&g_sprites.relationship, 645, 749 + off, 0);
    list->AddText(TLocalization::GetGlyphs(GetRelationshipTextId(c.GetRelationState())), 698, 758 + off, 9, 1, 0);
}

}  // namespace

// The at-puzzle states share the text of their plain state. Walking and waiting for an order have
// a text only while the character carries something; a state not listed has none.
int32_t GetCharPanelStatusTextId(int32_t state, int32_t carriesItem) {
    switch (state) {
        case kStateSurveying:
        case kStateSurveyingAtPuzzle: return 104;
        case kStateExcavating:
        case kStateExcavatingAtPuzzle: return 105;
        case kStateBrushing:
        case kStateBrushingAtPuzzle: return 106;
        case kStateAnalyzing:
        case kStateAnalyzingAtPuzzle: return 107;
        case kStateCooking: return 108;
        case kStateTakingFood: return 109;
        case kStateEating: return 110;
        case kStateEnjoying: return 111;
        case kStateResting: return 112;
        case kStateNapping: return 113;
        case kStateCelebrating: return 114;
        case kStateWaiting: return 115;
        case kStateGrowingFlower: return 117;
        case kStateWalking:
        case kStateAwaitingOrder: return carriesItem ? 116 : kNone;
        case kStateStart:
        case kStateHeld:
        case kStateSleeping:
        case kStateHeld2:
        case kStateHeld3: return 125;
        default: return kNone;
    }
}

// Adding total / n before dividing by twice the total rounds to the nearest frame. With 11 frames
// and a total of 200, done 50 gives 10 * (20 + 100) / 400 = 3, done 49 gives 2 and done 200 gives
// 10. The 64-bit arithmetic keeps the products from overflowing.
int32_t GetActivityBarFrameOf(int32_t done, int32_t total, int32_t frames) {
    const int64_t n = frames - 1;
    if (total <= 0 || n <= 0) return 0;
    // done / total of n frames, rounded.
    return static_cast<int32_t>(n * (total / n + 2 * static_cast<int64_t>(done)) / (2 * static_cast<int64_t>(total)));
}

int32_t GetRelationshipTextId(int32_t state) {
    return state >= 0 && state < kRelationStateCount ? kFirstRelationshipText + state : kNone;
}

// Puts the point 40 pixels above the lower edge, so most of the view shows what is above it. At a
// map border the window is shifted, not cut, to keep the size the pixel buffer needs: cy = 100
// gives top -90 and bottom 140, which become 0 and 230. The map must be larger than the window for
// this to hold.
void GetLiveViewRect(int32_t cx, int32_t cy, int32_t* rect) {
    int32_t left = cx - kLiveViewWidth, top = cy - 190, right = cx + kLiveViewWidth, bottom = cy + 40;
    const int32_t mapWidth = TCamera::GetMapWidth(), mapHeight = TCamera::GetMapHeight();
    if (top < 0) {
        bottom -= top;
        top = 0;
    }
    // The last allowed edge is size - 1: on a map 3000 high, cy = 2980 gives 2790 to 3020, which
    // moves up by 21 to 2769 to 2999.
    if (bottom >= mapHeight) {
        top -= bottom - (mapHeight - 1);
        bottom = mapHeight - 1;
    }
    if (left < 0) {
        right -= left;
        left = 0;
    }
    if (right >= mapWidth) {
        left -= right - (mapWidth - 1);
        right = mapWidth - 1;
    }
    rect[0] = left;
    rect[1] = top;
    rect[2] = right;
    rect[3] = bottom;
}

// Puts the panel in its hidden position with no press armed, then binds the sprites and sets up
// buttons, tooltip areas and the live view's surface. The shown flag is left alone.
void TCharPanel::Init() {
    g_panel.targetY = g_panel.panelY = kCharPanelHiddenY;
    g_panel.step = kCharPanelSlide;
    g_panel.pressFlag = 0;
    g_sprites.background.Bind(1776, 1, nullptr, 0);
    g_sprites.liveFrame.Bind(1775, 1, nullptr, 0);
    g_sprites.energyBar.Bind(1790, 0, nullptr, 0);
    g_sprites.satietyBar.Bind(1789, 0, nullptr, 0);
    g_sprites.arrowUp.Bind(1787, 1, nullptr, 0);
    g_sprites.arrowDown.Bind(1788, 1, nullptr, 0);
    g_sprites.firstLevel.Bind(1793, 0, nullptr, 0);
    g_sprites.secondLevel.Bind(1792, 0, nullptr, 0);
    g_sprites.activityBar.Bind(1791, 0, nullptr, 0);
    g_sprites.relationship.Bind(1774, 1, nullptr, 0);
    g_sprites.tooltip.Bind(2056, 1, nullptr, 0);
    BindIcon(&g_sprites.firstSkill, 0);
    BindIcon(&g_sprites.secondSkill, 0);

    TButtonDesc previous;
    previous.normal = 1783;
    previous.hover = 1782;
    previous.pressed = previous.released = 1781;
    previous.disabled = 1784;
    previous.x = 48;
    previous.y = g_panel.panelY + 102;
    previous.onClick = OnPrevious;
    g_previous.Setup(previous);
    TButtonDesc next;
    next.normal = 1779;
    next.hover = 1778;
    next.pressed = next.released = 1777;
    next.disabled = 1780;
    next.x = 132;
    next.y = g_panel.panelY + 107;
    next.onClick = OnNext;
    g_next.Setup(next);

    // Emptied first, so that a repeated Init doesn't add the same areas twice.
    g_zoneGroup.Clear();
    for (int32_t i = 0; i < kZoneCount; ++i) {
        g_zones[i].Init(kZones[i].x, kZones[i].y, kZones[i].w, kZones[i].h);
        g_zoneGroup.Add(&g_zones[i]);
    }

    // The live view: 79 x 115 opaque pixels, every row one span.
    for (uint32_t& p : g_viewPixels) p = 0xFF000000u;
    for (int32_t y = 0; y < kLiveViewHeight; ++y) {
        g_viewTypes[y] = kLineSpan;
        g_viewStarts[y] = 0;
        // Row length in bytes, four to a pixel: 79 * 4 = 316.
        g_viewLengths[y] = kLiveViewWidth * 4;
    }
    g_viewTables.Set(g_viewTypes, g_viewStarts, g_viewLengths);
    g_view.Set(g_viewPixels, kLiveViewWidth, kLiveViewHeight, 0, 0, &g_viewTables);
}

void TCharPanel::Draw(TRenderList* list, TRenderList* worldList) {
    const int32_t s = TSelection::GetSelected();
    // A new selection restarts the measuring; otherwise the difference between two characters'
    // meters would show up as a trend.
    if (s != g_panel.lastSelected) {
        g_panel.energyTrend = g_panel.satietyTrend = 0;
        g_panel.trendCounter = kTrendFrames;
        g_panel.lastSelected = s;
    }
    // The slide follows the selection alone, one step per draw, and min and max stop it exactly on
    // the end position. It runs before the shown test, so a switched-off panel keeps moving and is
    // in the right place when it comes back.
    if (s == kNone) {
        g_panel.targetY = kCharPanelHiddenY;
        g_panel.step = kCharPanelSlide;
        if (g_panel.panelY < kCharPanelHiddenY) g_panel.panelY = std::min(g_panel.panelY + kCharPanelSlide, kCharPanelHiddenY);
    } else {
        g_panel.targetY = kCharPanelOpenY;
        g_panel.step = -kCharPanelSlide;
        if (g_panel.panelY >= kCharPanelOpenY + 1) g_panel.panelY = std::max(g_panel.panelY - kCharPanelSlide, kCharPanelOpenY);
    }
    if (!g_panel.shown) return;
    const int32_t off = Offset();

    list->BeginGroup();
    g_sprites.background.Tick();
    list->AddSprite(&g_sprites.background, 20, g_panel.panelY, 0);
    list->EndGroup();

    // A selected index that yields no character still leaves the panel open, but with only its
    // background, frame and buttons.
    const TCharacter* c = s != kNone ? TCharacters::Get(s) : nullptr;
    if (c) DrawLiveView(list, worldList, *c);
    g_sprites.liveFrame.Tick();
    list->AddSprite(&g_sprites.liveFrame, kLiveViewX, 586 + off, 0);

    g_panel.statusText = kNone;
    if (c) {
        DrawMeters(list, *c);
        DrawActivity(list, *c);
        DrawSkills(list, *c);
        DrawPortraitAndName(list, *c);
        DrawRelationship(list, *c);
    }
    // The buttons keep their own position, so they are moved along with the panel before each
    // draw.
    g_previous.SetPosition(48, g_panel.panelY + 102);
    g_previous.Draw(list);
    g_next.SetPosition(132, g_panel.panelY + 107);
    g_next.Draw(list);
}

// Returns 1 when the panel used the mouse input, and 0 when it did not, which includes plain
// hovering.
int32_t TCharPanel::HandleMouse(const TMouseState& mouse) {
    const int32_t off = Offset();
    for (int32_t i = 0; i < kZoneCount; ++i) g_zones[i].SetRect(kZones[i].x, kZones[i].y + off, kZones[i].w, kZones[i].h);
    g_zoneGroup.HandleMouse(mouse);
    // Both buttons get the mouse before either result is tested, so a hit on one doesn't keep the
    // other from updating its state.
    const int32_t previous = g_previous.HandleMouse(mouse);
    const int32_t next = g_next.HandleMouse(mouse);
    if (previous || next) return 1;
    if (!mouse.leftHeld && !mouse.leftClicked) {
        // Armed only while the button is up and the cursor is over the live view, outside the
        // arrows. A press that began elsewhere and was dragged onto the view therefore does
        // nothing.
        g_panel.pressFlag = OnLiveView(mouse.x, mouse.y) && !g_previous.HitTestPoint(mouse.x, mouse.y) &&
                                    !g_next.HitTestPoint(mouse.x, mouse.y)
                                ? 1
                                : 0;
        return 0;
    }
    // A press on a transparent pixel of the background picture is not the panel's.
    if (!HitTest(mouse.x, mouse.y)) return 0;
    if (mouse.leftHeld && g_panel.pressFlag && OnLiveView(mouse.x, mouse.y)) {
        if (TSelection::GetFollowed() == kNone) TSelection::SetFollowed(TSelection::GetSelected());
        else TSelection::ClearFollowed();
        THighlights::Hide(kLiveViewHighlight);
        // Disarmed until the button is released, so holding it down doesn't switch following on
        // and off every frame.
        g_panel.pressFlag = 0;
    }
    return 1;
}

void TCharPanel::DrawTooltips(TRenderList* list) {
    DrawButtonTooltip(list, &g_previous, &g_sprites.tooltip, 497);
    DrawButtonTooltip(list, &g_next, &g_sprites.tooltip, 496);
    const TCharacter* c = TCharacters::Get(TSelection::GetSelected());
    for (int32_t i = 0; i < kZoneCount; ++i) {
        if (i == kZoneSecondary && (!c || c->IsSecondSkillHidden())) continue;
        DrawHotZoneTooltip(list, &g_zones[i], &g_sprites.tooltip, kZones[i].text);
    }
}

void TCharPanel::SelectPrevious() { StepSelection(-1); }
void TCharPanel::SelectNext() { StepSelection(1); }

// Goes by the background picture's transparency at the current height, so the hit area slides with
// the panel.
int32_t TCharPanel::HitTest(int32_t px, int32_t py) {
    return IsTransparentAt({&g_sprites.background, 20, g_panel.panelY}, px, py) ? 0 : 1;
}

int32_t TCharPanel::GetY() { return g_panel.panelY; }
// True only once the slide in has finished, not while the panel is still moving.
int32_t TCharPanel::IsOpen() { return g_panel.panelY < kCharPanelOpenY + 1 ? 1 : 0; }
void TCharPanel::Show() { g_panel.shown = 1; }
void TCharPanel::Hide() { g_panel.shown = 0; }
void TCharPanel::Release() {}

// The height itself is not saved; after a load the panel slides from where it stands to where the
// selection wants it. Load must read the fields in this same order.
void TCharPanel::Save(TSaveArchive* archive) {
    archive->WriteInt(kCharPanelSaveVersion);
    archive->WriteInt(g_panel.shown);
    archive->WriteInt(g_panel.targetY);
    archive->WriteInt(g_panel.step);
}

void TCharPanel::Load(TSaveArchive* archive) {
    // Read into locals first, so that a bad shown flag marks the archive damaged and leaves the
    // panel's state untouched.
    int32_t shown = 0, targetY = 0, step = 0;
    archive->SkipInt(kCharPanelSaveVersion);
    archive->ReadInt(&shown);
    archive->ReadInt(&targetY);
    archive->ReadInt(&step);
    if (shown != 0 && shown != 1) {
        archive->MarkDamaged("character panel shown flag", shown);
        return;
    }
    g_panel.shown = shown;
    g_panel.targetY = targetY;
    g_panel.step = step;
}

int32_t TCharPanel::IsShown() { return g_panel.shown; }
int32_t TCharPanel::GetEnergyBarFrame() { return g_sprites.energyBar.GetCurrentFrame(); }
int32_t TCharPanel::GetSatietyBarFrame() { return g_sprites.satietyBar.GetCurrentFrame(); }
int32_t TCharPanel::GetActivityBarFrame() { return g_sprites.activityBar.GetCurrentFrame(); }
int32_t TCharPanel::GetEnergyTrend() { return g_panel.energyTrend; }
int32_t TCharPanel::GetSatietyTrend() { return g_panel.satietyTrend; }
// The map rectangle of the last live view drawn, not one computed for the present position.
const int32_t* TCharPanel::GetLiveViewRect() { return g_panel.viewRect; }
const uint32_t* TCharPanel::GetLiveViewPixels() { return g_viewPixels; }
int32_t TCharPanel::GetStatusTextId() { return g_panel.statusText; }
