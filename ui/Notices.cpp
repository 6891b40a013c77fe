/*
 * Keeps the HUD's message log as an array whose row 0 is the newest, next to one waiting notice.
 * Offer only fills the waiting slot; Update moves it into the log through Push, ages the rows and
 * removes those whose life ran out. OnClick and Expire merely set a life to 0 and leave the
 * removal to the next Update. Icon sprites live in a separate table of four, and a row holds the
 * index of its sprite, which moves with the row when the log shifts.
 */
#include "ui/Notices.h"

#include "core/ProcessFlags.h"
#include "core/SaveArchive.h"
#include "engine/Sprite.h"
#include "script/ScriptMessage.h"
#include "script/ScriptScreens.h"
#include "script/Tutorial.h"
#include "sim/Characters.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "sim/Walkers.h"
#include "ui/Camera.h"
#include "ui/ItemViews.h"
#include "ui/MarkerTables.h"
#include "ui/Selection.h"

namespace {

constexpr float kPanSpeed = 100.0f;
constexpr int32_t kGrantPortraitX = 319, kGrantPortraitY = 193;

const int32_t kIconAnimations[kNoticeIconCount] = {
    1991, 1992, 1988, 2036, 2000, 1990, 1989, 1894, 1892, 1890, 1883, 1740, 2006, 2011,
    1994, 2013, 1996, 2001, 2030, 2033, 2025, 2023, 2009, 2020, 2015, 2031, 2008, 2010,
    1995, 2014, 2034, 1997, 2019, 2032, 2026, 2024, 1993, 2021, 2029, 2012, 2027, 2007,
    2005, 2035, 2028, 2022, 2018, 2017, 2016, 2004, 2037, 1999, 2003, 2002, 1998, 2038,
};

struct TNoticeIcon {
    TSprite sprite;
    int32_t inUse = 0;
};

struct TNoticesState {
    TNotice rows[kMaxNoticeRows];
    int32_t count = 0;
    TNotice pending;
    int32_t pendingFlag = 0;
    float pendingDelay = kNoticeResetDelay;   // frames since the last entry
};

TNoticesState g_notices;
TNoticeIcon g_icons[kMaxNoticeRows];

int32_t ValidIcon(int32_t icon) { return icon >= 0 && icon < kNoticeIconCount ? icon : kNoNoticeIcon; }

// Copies at most 255 glyphs and terminates them in the 256th unit at the latest; a null source
// gives an empty text.
void CopyText(int32_t* to, const int32_t* from) {
    int32_t n = 0;
    if (from)
        for (; n < kNoticeTextUnits - 1 && from[n] != 0; ++n) to[n] = from[n];
    to[n] = 0;
}

// Half a frame per update at fast speed, so a life of 375 frames then lasts 750 updates.
float FrameStep() { return GetFastSpeed() == 1 ? 0.5f : 1.0f; }

void ReleaseIcon(TNotice* row) {
    if (row->iconSlot >= 0 && row->iconSlot < kMaxNoticeRows) {
        g_icons[row->iconSlot].sprite.Release();
        g_icons[row->iconSlot].inUse = 0;
    }
    row->iconSlot = -1;
}

// The sprite is released first, while the row still knows its slot; the rows below then move up
// one. Their sprites stay where they are, since each row carries its slot number along.
void RemoveRow(int32_t row) {
    ReleaseIcon(&g_notices.rows[row]);
    --g_notices.count;
    for (int32_t i = row; i < g_notices.count; ++i) g_notices.rows[i] = g_notices.rows[i + 1];
    g_notices.rows[g_notices.count] = TNotice();
}

// Puts a copy of the notice in row 0. Its icon must be 0..55 or kNoNoticeIcon, as the animation
// table is read here without a check; Offer and LoadNotice see to that.
void Push(const TNotice& notice) {
    if (g_notices.count == kMaxNoticeRows) {
        // A full log drops the row the player just clicked (or that expired since the last
        // update), else the oldest.
        int32_t drop = kMaxNoticeRows - 1;
        // With lives 200, 0, 90 and 40 row 1 is dropped; with no 0 among them, row 3.
        for (int32_t i = kMaxNoticeRows - 1; i >= 0; --i)
            if (g_notices.rows[i].life == 0.0f) {
                drop = i;
                break;
            }
        RemoveRow(drop);
    }
    for (int32_t i = g_notices.count; i > 0; --i) g_notices.rows[i] = g_notices.rows[i - 1];
    TNotice& row = g_notices.rows[0];
    row = notice;
    ++g_notices.count;
    row.iconSlot = -1;
    if (row.icon == kNoNoticeIcon) return;
    // A slot is free here: at most three other rows hold one of the four sprites.
    for (int32_t slot = 0; slot < kMaxNoticeRows; ++slot) {
        if (g_icons[slot].inUse) continue;
        g_icons[slot].inUse = 1;
        g_icons[slot].sprite.Bind(kIconAnimations[row.icon], 0, nullptr, 0);
        row.iconSlot = slot;
        return;
    }
}

void PanToPoint(TMapPoint p) {
    if (!p.IsNone()) TCamera::PanTo(p.x, p.y, kPanSpeed);
}

void PanToPacked(TPackedPosition p) { TCamera::PanTo(p.x, p.y, kPanSpeed); }

// Stops the camera from following, which would pull it away from the place just shown, and ends a
// carry, if there is one, with an empty order.
void EndCarry() {
    TSelection::ClearFollowed();
    TSelection::OrderSelected(kNone, kNone, kNone);
}

void SaveNotice(TSaveArchive* a, const TNotice& n) {
    a->WriteInt(kNoticeSaveVersion);
    a->WriteInt(n.kind);
    a->WriteInt(n.action);
    a->WriteInt(n.countsDown);
    a->WriteInt(n.target);
    a->WriteInt(kNoticeTextUnits);
    for (int32_t i = 0; i < kNoticeTextUnits; ++i) a->WriteInt(n.text[i]);
    a->WriteFloat(n.life);
    a->WriteInt(n.icon);
    a->WriteInt(n.priority);
}

bool LoadNotice(TSaveArchive* a, TNotice* n) {
    int32_t version = 0, units = 0;
    a->ReadInt(&version);
    a->ReadInt(&n->kind);
    a->ReadInt(&n->action);
    a->ReadInt(&n->countsDown);
    a->ReadInt(&n->target);
    a->ReadInt(&units);
    if (units != kNoticeTextUnits) {
        a->MarkDamaged("notice text length", units);
        return false;
    }
    for (int32_t i = 0; i < kNoticeTextUnits; ++i) a->ReadInt(&n->text[i]);
    // A stored text without a terminator would otherwise let readers run past the array.
    n->text[kNoticeTextUnits - 1] = 0;
    a->ReadFloat(&n->life);
    a->ReadInt(&n->icon);
    a->ReadInt(&n->priority);
    // Done before the range check, so whatever an old record holds here is not taken for damage.
    // In a newer one 55 and 57 pass, while 56 is refused because ValidIcon turns it into 57.
    if (version < 2) n->icon = kNoNoticeIcon;
    if (n->icon != ValidIcon(n->icon)) {
        a->MarkDamaged("notice icon", n->icon);
        return false;
    }
    return true;
}

}  // namespace

int32_t GetNoticeIconAnimation(int32_t icon) {
    return icon >= 0 && icon < kNoticeIconCount ? kIconAnimations[icon] : kNone;
}

// The rows are cleared directly and not through RemoveRow, so the sprites are released by walking
// the icon table. The waiting notice keeps its contents; only its flag is dropped.
void TNotices::Reset() {
    g_notices.pendingDelay = kNoticeResetDelay;
    for (TNotice& row : g_notices.rows) row = TNotice();
    g_notices.count = 0;
    g_notices.pendingFlag = 0;
    for (TNoticeIcon& icon : g_icons) {
        if (icon.inUse) icon.sprite.Release();
        icon.inUse = 0;
    }
}

void TNotices::Offer(int32_t action, int32_t kind, int32_t priority, int32_t countsDown, int32_t target,
                     const int32_t* text, int32_t icon) {
    // Equal priority replaces too: while a 3 waits, a 5 is turned away and a 3 or a 1 takes its
    // place.
    if (g_notices.pendingFlag && priority > g_notices.pending.priority) return;
    TNotice& n = g_notices.pending;
    n.kind = kind;
    n.action = action;
    n.countsDown = countsDown;
    n.target = target;
    CopyText(n.text, text);
    // The life starts to run only once the notice is a row, as Update ages nothing else.
    n.life = kNoticeLifeFrames;
    n.icon = ValidIcon(icon);
    n.priority = priority;
    n.iconSlot = kNone;
    g_notices.pendingFlag = 1;
}

void TNotices::Update() {
    const float step = FrameStep();
    g_notices.pendingDelay += step;
    // With a full log, a waiting notice gets in at the 126th update after the last entry, or the
    // 251st at fast speed.
    if (g_notices.pendingFlag && (g_notices.count < kMaxNoticeRows || g_notices.pendingDelay > kNoticeEntryFrames)) {
        Push(g_notices.pending);
        g_notices.pendingDelay = 0.0f;
        g_notices.pendingFlag = 0;
    }
    for (TNoticeIcon& icon : g_icons)
        if (icon.inUse) icon.sprite.Tick();
    // The index advances only past a row that stays, because RemoveRow moves the next one into the
    // same place. A row that does not count down still leaves once its life is set to 0.
    for (int32_t row = 0; row < g_notices.count;) {
        TNotice& n = g_notices.rows[row];
        if (n.countsDown == 1 && n.life > 0.0f) n.life -= step;
        if (n.life <= 0.0f) {
            RemoveRow(row);
            continue;
        }
        ++row;
    }
}

void TNotices::OnClick(int32_t row, TApplication* application) {
    if (row < 0 || row >= g_notices.count) return;
    TNotice& n = g_notices.rows[row];
    n.life = 0.0f;
    const int32_t target = n.target;
    switch (n.action) {
        case kNoticeCharacter:
            if (const TCharacter* c = TCharacters::Get(target)) PanToPacked(c->GetScreenPos());
            // The carry ends before the new selection is made, as the empty order goes to whoever
            // is selected at that moment; the other way round it would reach the clicked
            // character.
            EndCarry();
            TSelection::SetSelected(target);
            break;
        case kNoticeMapObject:
            PanToPoint(GetMapObjectMarkerPoint(target));
            EndCarry();
            break;
        case kNoticeBuilding:
            PanToPoint(GetBuildingMarkerPoint(target));
            EndCarry();
            break;
        case kNoticeItem:
            if (const TItem* item = TItems::Get(target)) PanToPacked(item->GetPosition(nullptr));
            EndCarry();
            TSelection::SetSelected(kNone);
            break;
        case kNoticeWalker:
            if (const TWalker* walker = TWalkers::Get(target)) PanToPacked(walker->GetScreenPos());
            EndCarry();
            break;
        case kNoticeCollection: {
            const TCollection* collection = TCollections::Get(target);
            if (!collection) break;
            TScriptMessage info;
            message_record::SetTextWithPortrait(info, GetCollectionMessageTextId(collection->GetId()), kGrantPortrait,
                                                kGrantPortraitX, kGrantPortraitY);
            ScreensShowMessage(info, application);
            break;
        }
        case kNoticeTutorial: TTutorial::RunActionOf(target, application); break;
        default: break;
    }
}

void TNotices::Expire(int32_t row) {
    if (row >= 0 && row < g_notices.count) g_notices.rows[row].life = 0.0f;
}

int32_t TNotices::Any() { return g_notices.count > 0 ? 1 : 0; }
int32_t TNotices::Count() { return g_notices.count; }

// The pointer leads into the log itself, so after the next Push or removal another notice may
// stand there.
const TNotice* TNotices::GetRow(int32_t row) { return row >= 0 && row < g_notices.count ? &g_notices.rows[row] : nullptr; }
int32_t TNotices::GetKind(int32_t row) { return GetRow(row) ? GetRow(row)->kind : kNone; }
int32_t TNotices::GetTarget(int32_t row) { return GetRow(row) ? GetRow(row)->target : kNone; }

const int32_t* TNotices::GetText(int32_t row) {
    static const int32_t kEmpty[1] = {0};
    return GetRow(row) ? GetRow(row)->text : kEmpty;
}

TSurface* TNotices::GetIconSurface(int32_t row) {
    const TNotice* n = GetRow(row);
    if (!n || n->iconSlot < 0 || n->iconSlot >= kMaxNoticeRows) return nullptr;
    return g_icons[n->iconSlot].sprite.GetSurface();
}

const TNotice& TNotices::GetPending() { return g_notices.pending; }
int32_t TNotices::IsPending() { return g_notices.pendingFlag; }
float TNotices::GetPendingDelay() { return g_notices.pendingDelay; }

void TNotices::Save(TSaveArchive* archive) {
    archive->WriteInt(kNoticesSaveVersion);
    archive->WriteInt(g_notices.count);
    for (int32_t i = 0; i < g_notices.count; ++i) SaveNotice(archive, g_notices.rows[i]);
    archive->WriteFloat(g_notices.pendingDelay);
    archive->WriteInt(g_notices.pendingFlag);
    SaveNotice(archive, g_notices.pending);
}

// Everything is read into locals before the first Push, so damage found halfway leaves the log
// empty. Sprites are not saved; Push binds them anew.
void TNotices::Load(TSaveArchive* archive) {
    Reset();
    int32_t count = 0;
    archive->SkipInt(kNoticesSaveVersion);
    archive->ReadInt(&count);
    if (count < 0 || count > kMaxNoticeRows) {
        archive->MarkDamaged("notices count", count);
        return;
    }
    TNotice stored[kMaxNoticeRows];
    for (int32_t i = 0; i < count; ++i)
        if (!LoadNotice(archive, &stored[i])) return;
    TNotice pending;
    float delay = 0.0f;
    int32_t flag = 0;
    archive->ReadFloat(&delay);
    archive->ReadInt(&flag);
    if (!LoadNotice(archive, &pending)) return;
    // Entered from the oldest to the newest, so that the log stands as it was saved.
    for (int32_t i = count - 1; i >= 0; --i) Push(stored[i]);
    g_notices.pendingDelay = delay;
    g_notices.pendingFlag = flag;
    g_notices.pending = pending;
    g_notices.pending.iconSlot = kNone;
}
