/*
 * Keeps a fixed table of text balloons, finds each one by its owner, and hands their pictures to a
 * render list. Showing and hiding share one lookup, so a second request for an owner reuses its
 * slot. Pictures are rendered when a slot is filled, by a show call or by Load; drawing only
 * passes them on. Character and walker balloons get their owner's point in Update, so it has to
 * run between showing and drawing them.
 */
#include "ui/Balloons.h"

#include "core/SaveArchive.h"
#include "engine/Blitter.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "map/WayGraph.h"
#include "sim/Character.h"
#include "sim/Characters.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "ui/Selection.h"

namespace {

TBalloon g_balloons[kMaxBalloons];
int32_t g_lastThoughts[kBalloonThoughtSlots];

bool Matches(const TBalloon& b, int32_t kind, int32_t key, int32_t x, int32_t y) {
    if (b.kind != kind) return false;
    // Points share one key, so their coordinates identify them. A node balloon matches by key
    // although it stores coordinates, which is why HideAtNode can pass 0, 0.
    return kind == kBalloonAtPoint ? b.x == x && b.y == y : b.key == key;
}

// Step 3 of filling a slot: the picture for the text's line count, shown once, with the text
// rendered into its own copy of the frame.
void SetText(TBalloon& b, int32_t text) {
    b.text = text;
    // A slot without an owner gets no picture, so the kind must be set before this call. Without a
    // text the slot stays used but unrendered.
    if (b.kind == kNone || text == kNone) return;
    // A text with two line feeds gets picture 1745.
    const int32_t picture = GetBalloonAnimation(CountLineFeeds(TLocalization::GetWideText(text)));
    b.sprite.Bind(picture, 0, nullptr, 0);
    b.sprite.Tick();
    if (TSurface* frame = b.sprite.GetSurface())
        DrawTextOnSurface(frame, TLocalization::GetGlyphs(text), kBalloonTextX, kBalloonTextY, kBalloonFont, 1, 0);
}

void Show(int32_t kind, int32_t key, int32_t x, int32_t y, int32_t text, int32_t countdown) {
    // The owner's own slot wins over an earlier free one; otherwise the owner could hold two
    // balloons and Find would reach only the first.
    const int32_t found = TBalloons::Find(kind, key, x, y);
    int32_t slot = found;
    for (int32_t i = 0; slot == kNone && i < kMaxBalloons; ++i)
        if (!g_balloons[i].IsUsed()) slot = i;
    // Every slot is another owner's: the request is dropped.
    if (slot == kNone) return;
    TBalloon& b = g_balloons[slot];
    // Free resets every field, so it has to come before the new values are stored. SetText then
    // depends on the kind set here.
    b.Free();
    b.kind = kind;
    b.key = key;
    b.x = x;
    b.y = y;
    SetText(b, text);
    b.countdown = countdown;
}

void Hide(int32_t kind, int32_t key, int32_t x, int32_t y) {
    const int32_t slot = TBalloons::Find(kind, key, x, y);
    if (slot != kNone) g_balloons[slot].Free();
}

void DrawSlot(TBalloon& b, TRenderList* list) { list->AddSurface(b.sprite.GetSurface(), b.x, b.y, 0); }

}  // namespace

void TBalloon::Free() {
    sprite.Release();
    kind = text = key = countdown = kNone;
    x = y = 0;
}

void TBalloons::ShowForCharacter(int32_t slot, int32_t text, int32_t countdown) {
    Show(kBalloonOfCharacter, slot, 0, 0, text, countdown);
}

void TBalloons::ShowForWalker(int32_t slot, int32_t text, int32_t countdown) {
    Show(kBalloonOfWalker, slot, 0, 0, text, countdown);
}

void TBalloons::ShowAtNode(int32_t node, int32_t text, int32_t countdown) {
    // A node the graph does not have gives no place to speak from.
    const TPackedPosition* at = TWayGraph::GetNodePoint(0, node);
    if (at) Show(kBalloonAtNode, node, at->x, at->y, text, countdown);
}

void TBalloons::ShowAtPoint(int32_t x, int32_t y, int32_t text, int32_t countdown) {
    Show(kBalloonAtPoint, -1, x, y, text, countdown);
}

void TBalloons::HideForCharacter(int32_t slot) { Hide(kBalloonOfCharacter, slot, 0, 0); }
void TBalloons::HideForWalker(int32_t slot) { Hide(kBalloonOfWalker, slot, 0, 0); }
void TBalloons::HideAtNode(int32_t node) { Hide(kBalloonAtNode, node, 0, 0); }
void TBalloons::HideAtPoint(int32_t x, int32_t y) { Hide(kBalloonAtPoint, -1, x, y); }

int32_t TBalloons::HasCharacterBalloon(int32_t slot) { return Find(kBalloonOfCharacter, slot, 0, 0) != kNone ? 1 : 0; }

int32_t TBalloons::Find(int32_t kind, int32_t key, int32_t x, int32_t y) {
    for (int32_t i = 0; i < kMaxBalloons; ++i)
        if (Matches(g_balloons[i], kind, key, x, y)) return i;
    return kNone;
}

void TBalloons::Update() {
    const int32_t n = TCharacters::Count();
    // Thoughts are stored by character slot, so the second bound keeps i inside g_lastThoughts.
    for (int32_t i = 0; i < n && i < kBalloonThoughtSlots; ++i) {
        // A removed record below the count (id none) says nothing.
        const TCharacter* c = TCharacters::Get(i);
        if (!c || c->GetId() == kNone) continue;
        if (!IsSceneCharacterType(c->GetId())) {
            const int32_t own = Find(kBalloonOfCharacter, i, 0, 0);
            // Comparing the text avoids rendering the same balloon again each frame, and lets
            // hiring remove this text without touching a balloon that says something else.
            const bool showsNotHired = own != kNone && g_balloons[own].text == kNotHiredText;
            if (!c->IsHired() && !showsNotHired) ShowForCharacter(i, kNotHiredText, kNone);
            if (c->WasJustHired() && showsNotHired) g_balloons[own].Free();
        }
        if (c->HasNewThought()) {
            const int32_t t = c->GetThought();
            // The thought is recorded even when it has no text. Thought 5 shows text 953; one
            // outside 0..36 raises no balloon and leaves a present one alone.
            g_lastThoughts[i] = t;
            const int32_t text = GetThoughtTextId(t);
            if (text != kNone) ShowForCharacter(i, text, kReactionFrames);
        }
    }
    // This pass comes second so that balloons raised above get their owner's point in the same
    // call.
    for (TBalloon& b : g_balloons) {
        if (!b.IsUsed()) continue;
        // The kNone test comes first so that a balloon meant to stay is not counted down. A
        // reaction raised above drops from 75 to 74 in this same call and, unless replaced, is
        // freed in the 75th call, counting this one.
        if (b.countdown != kNone && --b.countdown <= 0) {
            b.Free();
            continue;
        }
        if (b.kind == kBalloonOfCharacter) {
            // Without a record for the owner the balloon keeps its last point.
            if (const TCharacter* c = TCharacters::Get(b.key)) {
                const TPackedPosition at = c->GetScreenPos();
                b.x = at.x;
                b.y = at.y;
            }
        } else if (b.kind == kBalloonOfWalker) {
            if (const TWalker* w = TWalkers::Get(b.key)) {
                const TPackedPosition at = w->GetScreenPos();
                b.x = at.x;
                b.y = at.y;
            }
        }
    }
}

void TBalloons::Draw(TRenderList* list, int32_t skipSelected) {
    const int32_t selected = TSelection::GetSelected();
    const int32_t paused = TSession::IsWorldPaused();
    for (TBalloon& b : g_balloons) {
        if (!b.IsUsed()) continue;
        if (b.kind == kBalloonOfCharacter) {
            if (skipSelected == 1 && b.key == selected) continue;
            // A missing character counts as one of the camp's, so its balloon is drawn only while
            // the world is not paused.
            const TCharacter* c = TCharacters::Get(b.key);
            const int32_t scene = c ? IsSceneCharacterType(c->GetId()) : 0;
            // During a cutscene only the scene characters speak; outside it only the camp's.
            if (scene ? !paused : paused) continue;
        }
        DrawSlot(b, list);
    }
}

void TBalloons::DrawSelected(TRenderList* list) {
    const int32_t selected = TSelection::GetSelected();
    if (selected == kNone) return;
    const int32_t slot = Find(kBalloonOfCharacter, selected, 0, 0);
    if (slot != kNone) DrawSlot(g_balloons[slot], list);
}

void TBalloons::Clear() {
    for (TBalloon& b : g_balloons) b.Free();
}

void TBalloons::ResetThoughts() {
    for (int32_t& t : g_lastThoughts) t = kNone;
}

void TBalloons::Save(TSaveArchive* archive) {
    archive->WriteInt(kBalloonsSaveVersion);
    archive->WriteInt(kBalloonThoughtSlots);
    for (int32_t t : g_lastThoughts) archive->WriteInt(t);
    int32_t used = 0;
    // Load needs the count before the slots to know how many follow. Free slots are left out, so
    // used slots 3 and 7 come back as 0 and 1; owners are looked up through Find, so the move does
    // not matter to them.
    for (const TBalloon& b : g_balloons) used += b.IsUsed() ? 1 : 0;
    archive->WriteInt(used);
    for (const TBalloon& b : g_balloons) {
        if (!b.IsUsed()) continue;
        // These writes must keep the order of the reads in Load. The picture is not saved, because
        // Load renders it from the text.
        archive->WriteInt(kBalloonSaveVersion);
        archive->WriteInt(b.kind);
        archive->WriteInt(b.key);
        archive->WriteInt(b.x);
        archive->WriteInt(b.y);
        archive->WriteInt(b.text);
        archive->WriteInt(b.countdown);
    }
}

void TBalloons::Load(TSaveArchive* archive) {
    archive->SkipInt(kBalloonsSaveVersion);
    // Emptying first means that an early return on a damaged count leaves no balloons from before
    // the load.
    Clear();
    ResetThoughts();
    int32_t thoughts = 0;
    archive->ReadInt(&thoughts);
    if (thoughts != kBalloonThoughtSlots) {
        archive->MarkDamaged("balloon thought count", thoughts);
        return;
    }
    for (int32_t& t : g_lastThoughts) archive->ReadInt(&t);
    int32_t used = 0;
    archive->ReadInt(&used);
    if (used < 0 || used > kMaxBalloons) {
        archive->MarkDamaged("balloon count", used);
        return;
    }
    for (int32_t i = 0; i < used; ++i) {
        TBalloon& b = g_balloons[i];
        int32_t version = 0, kind = kNone, key = kNone, x = 0, y = 0, text = kNone, countdown = kNone;
        archive->ReadInt(&version);
        archive->ReadInt(&kind);
        archive->ReadInt(&key);
        archive->ReadInt(&x);
        archive->ReadInt(&y);
        // Records below version 2 hold one more value between the point and the text; passing over
        // it keeps the later fields aligned.
        if (version < 2) archive->SkipInt(0);
        archive->ReadInt(&text);
        archive->ReadInt(&countdown);
        // Checked before the slot is written. On failure the slots already filled are emptied too,
        // while the last thoughts stay as read.
        if (kind < kBalloonOfCharacter || kind > kBalloonAtNode) {
            archive->MarkDamaged("balloon owner kind", kind);
            Clear();
            return;
        }
        b.kind = kind;
        b.key = key;
        b.x = x;
        b.y = y;
        b.countdown = countdown;
        b.sprite.Release();
        SetText(b, text);
    }
}

const TBalloon* TBalloons::Get(int32_t i) { return i >= 0 && i < kMaxBalloons ? &g_balloons[i] : nullptr; }

int32_t TBalloons::GetLastThought(int32_t slot) {
    return slot >= 0 && slot < kBalloonThoughtSlots ? g_lastThoughts[slot] : kNone;
}
