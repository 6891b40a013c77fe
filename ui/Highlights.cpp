/*
 * Keeps an on flag for each entry of a constant table and draws the entries that are on with four
 * shared sprites. Init or Release resets the flags, Show and Hide change single ones, and the
 * enable switch masks them all without touching them, so EnableAll brings back the same set.
 * DrawAll and DrawOne apply the same tests, except that DrawAll leaves out the journal's entries.
 */
#include "ui/Highlights.h"

#include "core/SaveArchive.h"
#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "ui/CharPanel.h"

namespace {

const int32_t kSpriteAnimations[kHighlightSprites] = {2060, 2059, 2058, 2061};

// The position in this table is the index that callers pass and the order in which the flags are
// saved, so reordering rows changes what existing saves switch on. The columns are x, y, sprite,
// journal and whenPanelOpen.
const THighlight kHighlights[kHighlightCount] = {
    {231, 75, 2, 0, 0},   {787, 633, 1, 0, 0}, {118, 606, 3, 0, 1}, {245, 697, 3, 0, 1}, {245, 700, 3, 0, 1},
    {298, 698, 3, 0, 1},  {520, 740, 3, 0, 1}, {623, 706, 3, 0, 1}, {701, 40, 2, 0, 0},  {701, 85, 2, 0, 0},
    {805, 55, 2, 0, 0},   {857, 27, 0, 0, 0},  {866, 118, 0, 0, 0}, {792, 701, 1, 0, 0}, {785, 103, 0, 1, 0},
    {588, 103, 2, 1, 0},  {450, 155, 2, 1, 0}, {322, 242, 2, 1, 0}, {370, 740, 3, 0, 1}, {670, 700, 1, 0, 1},
};

struct THighlightsState {
    int32_t enabled = 1;
    int32_t on[kHighlightCount] = {};
};

THighlightsState g_highlights;
// Shared by all entries with the same sprite number, so those pulse in step.
TSprite g_sprites[kHighlightSprites];

bool Valid(int32_t i) { return i >= 0 && i < kHighlightCount; }

// Asked at draw time: an entry tied to the panel keeps its flag while the panel is down and
// reappears when it opens.
bool Holds(const THighlight& h) { return !h.whenPanelOpen || TCharPanel::IsOpen(); }

void Add(TRenderList* list, const THighlight& h) { list->AddSprite(&g_sprites[h.sprite], h.x, h.y, 0); }

}  // namespace

const THighlight* GetHighlight(int32_t i) { return Valid(i) ? &kHighlights[i] : nullptr; }

void THighlights::Init() {
    g_highlights = THighlightsState();
    for (int32_t i = 0; i < kHighlightSprites; ++i) g_sprites[i].Bind(kSpriteAnimations[i], 0, nullptr, 0);
}

void THighlights::Release() {
    g_highlights = THighlightsState();
    for (TSprite& s : g_sprites) s.Release();
}

void THighlights::EnableAll() { g_highlights.enabled = 1; }
void THighlights::DisableAll() { g_highlights.enabled = 0; }

void THighlights::Show(int32_t i) {
    if (Valid(i)) g_highlights.on[i] = 1;
}

void THighlights::Hide(int32_t i) {
    if (Valid(i)) g_highlights.on[i] = 0;
}

int32_t THighlights::IsOn(int32_t i) { return Valid(i) ? g_highlights.on[i] : 0; }
int32_t THighlights::IsEnabled() { return g_highlights.enabled; }

void THighlights::Tick() {
    // Runs regardless of the enable switch, so the animations do not stand still while the
    // indicators are masked.
    for (TSprite& s : g_sprites) s.Tick();
}

void THighlights::DrawAll(TRenderList* list) {
    if (!g_highlights.enabled) return;
    for (int32_t i = 0; i < kHighlightCount; ++i) {
        const THighlight& h = kHighlights[i];
        if (!h.journal && g_highlights.on[i] && Holds(h)) Add(list, h);
    }
}

void THighlights::DrawOne(TRenderList* list, int32_t i) {
    if (!g_highlights.enabled || !Valid(i) || !g_highlights.on[i] || !Holds(kHighlights[i])) return;
    Add(list, kHighlights[i]);
}

void THighlights::Save(TSaveArchive* archive) {
    archive->WriteInt(kHighlightsSaveVersion);
    archive->WriteInt(g_highlights.enabled);
    archive->WriteInt(kHighlightCount);
    for (int32_t flag : g_highlights.on) archive->WriteInt(flag);
}

void THighlights::Load(TSaveArchive* archive) {
    // Read into a local copy and assigned only at the end, so a wrong count leaves the enable
    // switch as well as the flags untouched.
    THighlightsState loaded;
    int32_t count = 0;
    archive->SkipInt(kHighlightsSaveVersion);
    archive->ReadInt(&loaded.enabled);
    archive->ReadInt(&count);
    if (count != kHighlightCount) {
        archive->MarkDamaged("highlights count", count);
        return;
    }
    for (int32_t& flag : loaded.on) archive->ReadInt(&flag);
    g_highlights = loaded;
}
