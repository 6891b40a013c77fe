/*
 * Shows the hired characters in five columns, one per skill type, each with a header button for
 * its first member and a sliding list for the rest. TStaffPanel::HandleMouse rebuilds every group
 * from the character pool, then lets it handle clicks and slide. The drawing and hit-test calls
 * only read the members and positions it left, so it has to run before them. A click pans the
 * camera to the character and selects it.
 */
#include "ui/StaffPanel.h"

#include <algorithm>

#include "engine/ImageUtils.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sfx.h"
#include "engine/Sprite.h"
#include "sim/Characters.h"
#include "ui/Avatars.h"
#include "ui/Camera.h"
#include "ui/Highlights.h"
#include "ui/HotZone.h"
#include "ui/Selection.h"
#include "ui/Tooltip.h"

namespace {

constexpr int32_t kClickSound = 8;
constexpr float kPanSpeed = 60.0f;
constexpr int32_t kStaffHighlight = 0;
constexpr int32_t kGroupIcons[kStaffGroupCount] = {1794, 1795, 1797, 1798, 1796};
constexpr int32_t kSleepingImage = 1763, kEatingImage = 1754;

struct TZoneArt {
    int32_t x, text;
};
// The tooltip zones, 54 by 86 at y 9, by group.
const TZoneArt kZones[kStaffGroupCount] = {{70, 491}, {125, 488}, {182, 489}, {237, 490}, {292, 492}};
// The zones' order in their group.
const int32_t kZoneOrder[kStaffGroupCount] = {1, 2, 3, 0, 4};

struct TStaffSprites {
    TSprite icons[kStaffGroupCount];
    TSprite sleeping, eating, tooltip;
};

TStaffGroup g_groups[kStaffGroupCount];
TStaffSprites g_sprites;
THotZone g_zones[kStaffGroupCount];
THotZoneGroup g_zoneGroup;

// The members of the group's list, sorted by a level, best first (equal levels keep the pool's
// order).
void SortByLevel(const TCharacter** from, const TCharacter** to, int32_t (TCharacter::*level)() const) {
    std::stable_sort(from, to, [level](const TCharacter* a, const TCharacter* b) { return (a->*level)() > (b->*level)(); });
}

// The header and list forms differ in their portrait set and offsets. Without a portrait sprite
// the name is still drawn.
void DrawRow(TRenderList* list, int32_t x, int32_t y, TButton* button, const TCharacter& c, bool header) {
    button->Draw(list);
    if (c.GetState() == kStateSleeping) list->AddSprite(&g_sprites.sleeping, x + 22, y + 119, 0);
    if (c.GetState() == kStateEating) list->AddSprite(&g_sprites.eating, x + 21, y + 116, 0);
    const int32_t* name = TLocalization::GetGlyphs(GetCharacterTypeNameTextId(c.GetId()));
    if (header) {
        if (TSprite* portrait = TAvatars::GetPortraitSprite(2, c.GetId())) list->AddSprite(portrait, x + 5, y + 12, 0);
        list->AddText(name, x + 29, y + 80, 17, 1, 1);
    } else {
        if (TSprite* portrait = TAvatars::GetPortraitSprite(1, c.GetId())) list->AddSprite(portrait, x + 8, y + 6, 0);
        list->AddText(name, x + 32, y + 61, 18, 1, 1);
    }
}

}  // namespace

// Columns are 56 wide from x 63, so group 2 starts at 175. currentY equals foldedY, which makes
// the first Rebuild treat the list as folded and move it to its real folded place.
void TStaffGroup::Init(int32_t index) {
    count = 0;
    skillType = index;
    x = 63 + 56 * index;
    width = 56;
    currentY = 0;
    listHeight = 0;
    foldedY = 0;
    targetY = 0;
    openY = kStaffOpenY;
    TButtonDesc header;
    header.normal = 1980;
    header.hover = 1979;
    header.pressed = header.released = 1978;
    header.disabled = 1977;
    header.x = x + 6;
    header.y = 4;
    buttons[0].Setup(header);
    TButtonDesc row;
    row.normal = 1976;
    row.hover = row.pressed = row.released = 1975;
    row.x = x;
    row.y = 9;
    for (int32_t k = 1; k < kMaxStaffMembers; ++k) buttons[k].Setup(row);
}

void TStaffGroup::Rebuild(int32_t type) {
    skillType = type;
    count = 0;
    const int32_t n = TCharacters::Count();
    for (int32_t i = 0; i < n && count < kMaxStaffMembers; ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (c->IsHired() && c->GetFirstSkillType() == type) members[count++] = c;
    }
    SortByLevel(members, members + count, &TCharacter::GetFirstSkillLevel);
    // Second skills only add to a group that already has a first-skill member, so the header,
    // members[0], comes from the first skills.
    if (count > 0) {
        const int32_t firsts = count;
        for (int32_t i = 0; i < n && count < kMaxStaffMembers; ++i) {
            const TCharacter* c = TCharacters::Get(i);
            if (c->IsHired() && !c->IsSecondSkillHidden() && c->GetSecondSkillType() == type) members[count++] = c;
        }
        // Sorting starts behind the first-skill members, so a high second skill cannot move ahead
        // of them.
        SortByLevel(members + firsts, members + count, &TCharacter::GetSecondSkillLevel);
    }
    // The header is not a list row, so three members make two rows; max covers the empty group,
    // where count - 1 is negative.
    listHeight = std::max(0, (count - 1) * kStaffRowHeight);
    const bool wasFolded = currentY == foldedY;
    // Folded, the list's lower edge lies at y 9. A list that was folded follows its new height at
    // once; one that is open or sliding keeps its place.
    foldedY = 9 - listHeight;
    if (wasFolded) currentY = foldedY;
}

int32_t TStaffGroup::HitTest(int32_t px, int32_t py) {
    if (count == 0) return 0;
    if (buttons[0].HitTestPoint(px, py)) return 1;
    // For a folded list currentY + listHeight is 9, so this range is empty and only the header
    // counts.
    return px >= x && px < x + width && py >= 9 && py < currentY + listHeight ? 1 : 0;
}

int32_t TStaffGroup::HandleMouse(const TMouseState& mouse) {
    for (int32_t k = 0; k < count; ++k) {
        buttons[k].HandleMouse(mouse);
        if (buttons[k].GetState() != kButtonReleased) continue;
        PlaySfx(kClickSound, false);
        const TPackedPosition p = members[k]->GetPos();
        TCamera::PanTo(p.x, p.y, kPanSpeed);
        TSelection::SetSelected(TCharacters::IndexOfId(members[k]->GetId()));
        THighlights::Hide(kStaffHighlight);
    }
    const int32_t r = HitTest(mouse.x, mouse.y);
    if (count <= 1) return r;
    const bool overList = mouse.x >= x && mouse.x < x + width && mouse.y >= currentY && mouse.y < currentY + listHeight;
    // Hovering the header opens the list; the pointer over the list keeps it open only once it is
    // fully out, so leaving the header during the slide folds it again.
    targetY = buttons[0].GetState() == kButtonHover || (currentY == openY && overList) ? openY : foldedY;
    // Fastest half-way, slower toward the ends.
    const int32_t mid = (foldedY + openY) / 2, span = openY - foldedY;
    // Half-way the step is 120. At either end the distance is half the span, so 75 / 4, rounded
    // down to 18, is taken off and the step is 102. The upward move below uses twice the step, and
    // min and max stop both moves at the target.
    const int32_t step = span != 0 ? 120 - 75 * (currentY - mid) * (currentY - mid) / (span * span) : 0;
    if (currentY < targetY) currentY = std::min(currentY + step, targetY);
    else if (currentY > targetY) currentY = std::max(currentY - 2 * step, targetY);
    // Moved last, so the clicks above were tested against the places of the previous frame.
    for (int32_t k = 1; k < count; ++k) buttons[k].SetPosition(x, currentY + kStaffRowHeight * k - 57);
    return r;
}

void TStaffGroup::DrawList(TRenderList* list) {
    // A list told to fold is hidden at once, while currentY still travels back.
    if (targetY == foldedY) return;
    for (int32_t k = 1; k < count; ++k) DrawRow(list, x, currentY + kStaffRowHeight * (k - 1), &buttons[k], *members[k], false);
}

void TStaffPanel::Init() {
    g_sprites.sleeping.Bind(kSleepingImage, 1, nullptr, 0);
    g_sprites.eating.Bind(kEatingImage, 1, nullptr, 0);
    for (int32_t i = 0; i < kStaffGroupCount; ++i) {
        g_sprites.icons[i].Bind(kGroupIcons[i], 1, nullptr, 0);
        g_groups[i].Init(i);
    }
    g_sprites.tooltip.Bind(2056, 1, nullptr, 0);
    // Cleared first, or a second Init would add the same zones to the fixed-size list again.
    g_zoneGroup.Clear();
    for (int32_t i : kZoneOrder) {
        g_zones[i].Init(kZones[i].x, 9, 54, 86);
        g_zoneGroup.Add(&g_zones[i]);
    }
}

int32_t TStaffPanel::HandleMouse(const TMouseState& mouse) {
    int32_t taken = 0;
    for (int32_t i = 0; i < kStaffGroupCount; ++i) {
        g_groups[i].Rebuild(i);
        // The call is made for every group, so the lists go on sliding even when an earlier group
        // took the pointer.
        taken |= g_groups[i].HandleMouse(mouse);
    }
    g_zoneGroup.HandleMouse(mouse);
    return taken;
}

int32_t TStaffPanel::HitTest(int32_t px, int32_t py) {
    for (TStaffGroup& g : g_groups) {
        if (g.count == 0) continue;
        if (g.buttons[0].HitTestPoint(px, py)) return 1;
        if (px >= g.x && px < g.x + g.width && py > 8 && py < g.currentY + g.listHeight) return 1;
    }
    return 0;
}

void TStaffPanel::DrawLists(TRenderList* list) {
    for (TStaffGroup& g : g_groups) g.DrawList(list);
}

void TStaffPanel::DrawHeaders(TRenderList* list) {
    for (int32_t i = 0; i < kStaffGroupCount; ++i) {
        TStaffGroup& g = g_groups[i];
        if (g.count == 0) continue;
        list->AddSprite(&g_sprites.icons[i], g.x + 27, 7, 0);
        DrawRow(list, g.x, 9, &g.buttons[0], *g.members[0], true);
    }
}

void TStaffPanel::DrawTooltips(TRenderList* list) {
    for (int32_t i = 0; i < kStaffGroupCount; ++i)
        if (g_groups[i].count > 0) DrawHotZoneTooltip(list, &g_zones[i], &g_sprites.tooltip, kZones[i].text);
}

TStaffGroup* TStaffPanel::GetGroup(int32_t i) { return i >= 0 && i < kStaffGroupCount ? &g_groups[i] : nullptr; }
