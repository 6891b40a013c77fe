// The hint notices: which fired events become notices in the panel, with which text, icon, click
// and priority, and when a shown notice has become pointless and is withdrawn.
#include "script/Hints.h"

#include "core/Log.h"
#include "core/None.h"
#include "core/SaveArchive.h"
#include "engine/Localization.h"
#include "platform/WideFormat.h"
#include "script/Tutorial.h"
#include "sim/Buildings.h"
#include "sim/Characters.h"
#include "sim/Collections.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/Walkers.h"
#include "ui/Avatars.h"
#include "ui/BuildingViews.h"
#include "ui/ItemViews.h"
#include "ui/Notices.h"

namespace {

// The glyphs of a text the row's function builds.
using TTextFn = const int32_t* (*)(int32_t textId, int32_t param);
// 1 when the notice of the row, about this target, should go.
using TExpireFn = int32_t (*)(int32_t target);
// The notice's icon from the parameter and the row's icon.
using TIconFn = int32_t (*)(int32_t param, int32_t rowIcon);

// The text functions that call Format share these two buffers, so each such text overwrites the
// one before it. A caller has to use or copy the glyphs before it asks for another text.
char16_t g_text[kHintTextUnits];
int32_t g_glyphs[kHintTextUnits + 1];

// The text each text id had when its conversions were checked against its arguments; texts
// loaded again are checked again.
const char16_t* g_checked[kTextCount];

// A text from the data is checked before its first use: one whose conversions do not fit the
// arguments is reported once with its key, and is still formatted by the typed rules.
void CheckOnce(int32_t textId, const char16_t* format, std::initializer_list<TWideArg> args) {
    // The pointer is compared, not the characters: texts loaded again at another address count as
    // new. An id outside 0..kTextCount - 1 has no entry in g_checked, so its text goes unchecked.
    if (textId < 0 || textId >= kTextCount || g_checked[textId] == format) return;
    // Noted before the check runs, so a text that does not fit is logged once and not each time
    // its notice is offered.
    g_checked[textId] = format;
    TWideArg::TKind kinds[8];
    size_t n = 0;
    // Kinds past the eighth would be dropped to stay inside the array; the longest list passed
    // here has four values.
    for (const TWideArg& a : args)
        if (n < sizeof kinds / sizeof kinds[0]) kinds[n++] = a.kind;
    const int at = CheckWideFormat(format, kinds, n);
    if (at != kWideFormatFits) {
        WriteLog("Hint text %s: its conversion %d does not fit the values the notice gives", TLocalization::GetKeyName(textId),
                 at);
    }
}

// The formatted text into the shared glyph buffer.
const int32_t* Format(int32_t textId, std::initializer_list<TWideArg> args) {
    // The same pointer is checked and then formatted, and the result goes through g_text into
    // g_glyphs. The glyphs returned are the shared buffer itself, not a copy.
    const char16_t* format = TLocalization::GetWideText(textId);
    CheckOnce(textId, format, args);
    FormatWide(g_text, kHintTextUnits, format, args);
    TLocalization::TextToGlyphs(g_glyphs, g_text);
    return g_glyphs;
}

// Leaves g_text and g_glyphs alone, so several names can be arguments of one Format call.
const char16_t* Name(int32_t textId) { return TLocalization::GetWideText(textId); }

// A slot whose character has the id kNone counts as empty, so callers need to test only for null.
const TCharacter* CharacterAt(int32_t slot) {
    const TCharacter* c = TCharacters::Get(slot);
    return c && c->GetId() != kNone ? c : nullptr;
}
const char16_t* TypeName(const TCharacter* c) { return Name(c ? GetCharacterTypeNameTextId(c->GetId()) : kNone); }

// --- Text functions ----------------------------------------------------------------------------

const int32_t* PlainText(int32_t textId, int32_t) { return TLocalization::GetGlyphs(textId); }

const int32_t* CollectionRewardText(int32_t textId, int32_t param) {
    const TCollection* c = TCollections::Get(param);
    // A missing collection still gives a string and a number, in that order, so the arguments
    // match the conversions the text was checked for.
    if (!c) return Format(textId, {Name(kNone), 0});
    return Format(textId, {Name(GetCollectionNameTextId(c->GetId())), c->GetReward()});
}

// The three texts take different arguments: the first two a name, a second name and two numbers,
// the last only a name. The table row of this event therefore has no text id, and
// ItemIdentifiedText ignores the one it is given.
constexpr int32_t kPuzzleItemText = 378;
constexpr int32_t kGrantItemText = 379;
constexpr int32_t kGenericItemText = 380;

// An item of a puzzle building tells how many of that building's items are in place; one of a
// started collection how many of the collection are found; any other only its name.
const int32_t* ItemIdentifiedText(int32_t, int32_t param) {
    const TItem* item = TItems::Get(param);
    if (!item) return Format(kGenericItemText, {Name(kNone)});
    const char16_t* name = Name(GetItemNameTextId(item->GetId()));
    // The owner building is tested before the collection, so an item that has both is reported
    // with its building's count.
    if (item->HasOwnerBuilding()) {
        const int32_t slot = item->GetOwnerBuilding();
        // Both stay 0 when the slot holds no building or one of neither puzzle type. With 3 of 5
        // items in place the text gets item name, building name, 3, 5.
        int32_t placed = 0, count = 0;
        if (const TBuilding* b = TBuildings::Get(slot)) {
            if (const TPuzzleBuilding* p = b->As<TPuzzleBuilding>()) p->CountPlacedItems(&placed, &count);
            if (const TPuzzleBuilding2* p = b->As<TPuzzleBuilding2>()) p->CountPlacedItems(&placed, &count);
        }
        return Format(kPuzzleItemText, {name, Name(GetBuildingNameTextId(slot)), placed, count});
    }
    // The search takes the event's parameter, the same value TItems::Get was given, and not the
    // item's id. A collection found but not started falls through to the plain name.
    const TCollection* c = TCollections::FindByItem(param);
    if (c && c->IsStarted()) {
        return Format(kGrantItemText, {name, Name(GetCollectionNameTextId(c->GetId())), c->CountFound(), c->GetSize()});
    }
    return Format(kGenericItemText, {name});
}

const int32_t* BuildingText(int32_t textId, int32_t param) {
    return Format(textId, {Name(GetBuildingNameTextId(param))});
}

const int32_t* GoalText(int32_t textId, int32_t param) { return Format(textId, {Name(TTutorial::GetTextId(param))}); }

const int32_t* HiredText(int32_t textId, int32_t param) {
    const TCharacter* c = CharacterAt(param);
    return Format(textId, {TypeName(c), Name(c ? GetSkillNameTextId(c->GetFirstSkillType()) : kNone)});
}

const int32_t* CoupleText(int32_t textId, int32_t param) {
    const TCharacter* c = CharacterAt(param);
    // The partner is itself a slot and goes through CharacterAt too, so an empty partner slot
    // gives the text for kNone instead of a null access.
    return Format(textId, {TypeName(c), TypeName(c ? CharacterAt(c->GetPartner()) : nullptr)});
}

const int32_t* DogNameText(int32_t textId, int32_t param) {
    const TWalker* w = TWalkers::Get(param);
    return Format(textId, {w ? w->GetName() : u""});
}

// The level the skill that levelled up reached: the second skill's before the first's, 0 when
// neither did.
const int32_t* LevelText(int32_t textId, int32_t param) {
    const TCharacter* c = CharacterAt(param);
    int32_t level = 0;
    // If both skills are marked, with the second at level 3 and the first at level 5, the text
    // says 3. An empty slot leaves 0.
    if (c && c->SecondSkillLevelledUp()) {
        level = c->GetSecondSkillLevel();
    } else if (c && c->FirstSkillLevelledUp()) {
        level = c->GetFirstSkillLevel();
    }
    return Format(textId, {TypeName(c), level});
}

const int32_t* CharacterText(int32_t textId, int32_t param) { return Format(textId, {TypeName(CharacterAt(param))}); }

// --- Expire tests ------------------------------------------------------------------------------

int32_t Never(int32_t) { return 0; }
// THints::Update makes its offers before its expire pass, so a notice of such a row goes on the
// first pass that finds it in the list.
int32_t AtOnce(int32_t) { return 1; }
int32_t SpotNotBlossoming(int32_t target) {
    const TMapObject* spot = TMapObjects::Get(target);
    return !spot || spot->GetState() != 2;
}
// A walker that is gone answers 1 as well, so a notice does not stay up for an empty slot. The
// exhausted and starving tests below treat a missing character the same way.
int32_t WalkerNotIn(int32_t target, int32_t state) {
    const TWalker* w = TWalkers::Get(target);
    return !w || w->GetId() == kNone || w->GetState() != state;
}
int32_t DogNoLongerShowing(int32_t target) { return WalkerNotIn(target, kWalkerFound); }
int32_t DogNoLongerWaiting(int32_t target) { return WalkerNotIn(target, kWalkerNeedsAttention); }
int32_t NoLongerExhausted(int32_t target) {
    const TCharacter* c = CharacterAt(target);
    return !c || !c->IsExhausted();
}
int32_t NoLongerStarving(int32_t target) {
    const TCharacter* c = CharacterAt(target);
    return !c || !c->IsHungerMax();
}

// --- Icons -------------------------------------------------------------------------------------

constexpr int32_t kCharacterTypes = 20;
// Both tables are indexed by character type and must stay in step: type 2 has icon 13 before it is
// hired and 27 after.
constexpr int32_t kNotHiredIcons[kCharacterTypes] = {12, 41, 13, 14, 53, 15, 16, 17, 18, 49,
                                                     19, 40, 3,  20, 21, 22, 23, 42, 24, 25};
constexpr int32_t kHiredIcons[kCharacterTypes] = {26, 44, 27, 28, 52, 29, 30, 31, 32, 48,
                                                  33, 43, 4,  34, 35, 36, 37, 45, 38, 39};

int32_t CharacterIcon(int32_t param, int32_t rowIcon) {
    const TCharacter* c = CharacterAt(param);
    // The row's own icon is the fallback twice: for an empty slot, and for a character id outside
    // the icon tables. In the row of event 16, an id of 25 gives icon 4.
    if (!c) return rowIcon;
    const int32_t icon = GetCharacterNoticeIcon(c->GetId(), c->IsHired());
    return icon == kNone ? rowIcon : icon;
}

}  // namespace

// Declared outside the unnamed namespace because the header declares this type for FindHintRow;
// inside it, it would be a different type.
struct THintRow {
    // Also handed to the notice list as the notice's kind, which is how Update finds the row again
    // when it tests for expiry.
    int32_t event;
    int32_t textId;  // none when the text function builds the whole text
    int32_t icon;
    int32_t click;   // THintClick
    int32_t countsDown;
    // A row with 0 is not offered by Update, but FindHintRow and the functions built on it still
    // answer for it.
    int32_t enabled;
    int32_t priority;
    TExpireFn expire;
    TTextFn text;
    TIconFn iconFn;  // null: the row's icon
};

namespace {

constexpr int32_t N = kNone;
// The position in the table is not the event number: event 19 is at index 17, since 17 and 18 have
// no row. Rows are offered in this order when several events fire on one frame.
const THintRow kHintRows[] = {
    {0, 368, 0, kHintClickNothing, 1, 1, 3, Never, PlainText, nullptr},
    {1, 369, 0, kHintClickCollection, 1, 1, 3, Never, CollectionRewardText, nullptr},
    {2, 370, 1, kHintClickMapObject, 0, 1, 1, SpotNotBlossoming, PlainText, nullptr},
    {3, 371, 0, kHintClickBuilding, 1, 1, 3, Never, PlainText, nullptr},
    {4, 372, 2, kHintClickWalker, 0, 1, 0, DogNoLongerShowing, DogNameText, nullptr},
    {5, 373, 1, kHintClickWalker, 0, 1, 1, DogNoLongerWaiting, DogNameText, nullptr},
    {6, 374, 2, kHintClickMapObject, 1, 0, 1, Never, PlainText, nullptr},
    {7, 375, 2, kHintClickItem, 1, 0, 2, Never, PlainText, nullptr},
    {8, 376, 2, kHintClickItem, 1, 0, 2, Never, PlainText, nullptr},
    {9, 377, 2, kHintClickItem, 1, 0, 2, Never, PlainText, nullptr},
    {10, N, 2, kHintClickItem, 1, 1, 2, Never, ItemIdentifiedText, nullptr},
    {11, 381, 1, kHintClickBuilding, 1, 0, 1, Never, PlainText, nullptr},
    {12, 382, 3, kHintClickCharacter, 1, 1, 1, Never, PlainText, CharacterIcon},
    {13, 383, 1, kHintClickCharacter, 1, 1, 0, NoLongerExhausted, PlainText, nullptr},
    {14, 384, 1, kHintClickCharacter, 1, 1, 0, NoLongerStarving, PlainText, nullptr},
    {15, 385, 1, kHintClickCharacter, 1, 1, 0, AtOnce, PlainText, nullptr},
    {16, 386, 4, kHintClickCharacter, 1, 1, 3, Never, HiredText, CharacterIcon},
    {19, 387, 5, kHintClickBuilding, 1, 1, 2, Never, BuildingText, nullptr},
    {20, 388, 6, kHintClickBuilding, 1, 1, 2, Never, BuildingText, nullptr},
    {21, 389, 5, kHintClickBuilding, 1, 1, 2, Never, BuildingText, nullptr},
    {22, 390, 6, kHintClickBuilding, 1, 1, 1, Never, BuildingText, nullptr},
    {23, 391, 6, kHintClickGoal, 1, 1, 1, Never, GoalText, nullptr},
    {24, 392, 1, kHintClickGoal, 1, 1, 1, Never, GoalText, nullptr},
    {37, 925, 1, kHintClickCharacter, 1, 1, 0, Never, CoupleText, nullptr},
    {38, 926, 1, kHintClickCharacter, 1, 1, 1, Never, CoupleText, nullptr},
    {39, 927, 1, kHintClickCharacter, 1, 1, 1, Never, CoupleText, nullptr},
    {40, 928, 1, kHintClickCharacter, 1, 1, 1, Never, CoupleText, nullptr},
    {42, 938, 7, kHintClickCharacter, 1, 1, 1, Never, LevelText, nullptr},
    {43, 939, 8, kHintClickCharacter, 1, 1, 1, Never, LevelText, nullptr},
    {44, 940, 9, kHintClickCharacter, 1, 1, 1, Never, LevelText, nullptr},
    {45, 941, 10, kHintClickCharacter, 1, 1, 1, Never, LevelText, nullptr},
    {46, 942, 11, kHintClickCharacter, 1, 1, 1, Never, LevelText, nullptr},
    {47, 943, 7, kHintClickCharacter, 1, 1, 1, Never, CharacterText, nullptr},
    {48, 944, 8, kHintClickCharacter, 1, 1, 1, Never, CharacterText, nullptr},
    {49, 945, 9, kHintClickCharacter, 1, 1, 1, Never, CharacterText, nullptr},
    {50, 946, 10, kHintClickCharacter, 1, 1, 1, Never, CharacterText, nullptr},
    {51, 947, 11, kHintClickCharacter, 1, 1, 1, Never, CharacterText, nullptr},
};
// Update walks the table by kHintRowCount, so a wrong count would skip rows or read past the end.
static_assert(sizeof kHintRows / sizeof kHintRows[0] == kHintRowCount, "one row per hinted event");

// The camp's own notice log, which the hints post to unless a test hands in a recorder.
const THintNotices kCampNotices = {TNotices::Offer, TNotices::Any,       TNotices::Count,
                                   TNotices::GetKind, TNotices::GetTarget, TNotices::Expire};
// Never null, as UseNotices replaces null with the camp's table. Single functions in a table may
// be null, so each is tested before it is called.
const THintNotices* g_notices = &kCampNotices;
int32_t g_enabled = 0;

int32_t NoticeCount() { return g_notices->count ? g_notices->count() : 0; }
void ExpireNotice(int32_t i) {
    if (g_notices->expire) g_notices->expire(i);
}

}  // namespace

const THintRow* FindHintRow(int32_t event) {
    for (const THintRow& row : kHintRows)
        if (row.event == event) return &row;
    return nullptr;
}

const int32_t* GetHintText(int32_t event, int32_t param) {
    const THintRow* row = FindHintRow(event);
    if (!row) {
        g_glyphs[0] = 0;
        return g_glyphs;
    }
    // The result is either the shared buffer or, for PlainText, the glyphs the localization holds.
    return row->text(row->textId, param);
}

int32_t GetHintIcon(int32_t event, int32_t param) {
    const THintRow* row = FindHintRow(event);
    if (!row) return kNone;
    return row->iconFn ? row->iconFn(param, row->icon) : row->icon;
}

int32_t IsHintExpired(int32_t event, int32_t target) {
    const THintRow* row = FindHintRow(event);
    return row ? row->expire(target) : 0;
}

int32_t GetCharacterNoticeIcon(int32_t type, int32_t hired) {
    if (type < 0 || type >= kCharacterTypes) return kNone;
    return hired ? kHiredIcons[type] : kNotHiredIcons[type];
}

// Only the pointer is kept, so the table handed in must live until another one replaces it.
void THints::UseNotices(const THintNotices* notices) { g_notices = notices ? notices : &kCampNotices; }

void THints::Enable() { g_enabled = 1; }

void THints::SetEnabled(int32_t flag) {
    // Stored as given. A flag other than 0 leaves the shown notices as they are.
    g_enabled = flag;
    if (flag != 0) return;
    // Expiring may shorten the list: go from the end so that every notice is reached.
    for (int32_t i = NoticeCount() - 1; i >= 0; --i) ExpireNotice(i);
}

int32_t THints::IsEnabled() { return g_enabled; }

void THints::Update() {
    // While disabled, the expire pass is skipped along with the offers.
    if (!g_enabled) return;
    // On most frames nothing fired, and there is nothing to offer.
    const bool anyFired = AnyFired() == 1;
    // anyFired is part of the loop condition and not an early return, because the expire pass
    // below must run on quiet frames too.
    for (int32_t r = 0; anyFired && r < kHintRowCount; ++r) {
        const THintRow& row = kHintRows[r];
        if (row.enabled != 1 || !Fired(row.event)) continue;
        const int32_t p = GetParam(row.event);
        // The glyphs may lie in the shared buffer, so the offer has to be made before the next row
        // builds its text.
        const int32_t* text = row.text(row.textId, p);
        const int32_t icon = row.iconFn ? row.iconFn(p, row.icon) : row.icon;
        if (g_notices->offer) g_notices->offer(row.click, row.event, row.priority, row.countsDown, p, text, icon);
    }
    if (!g_notices->any || !g_notices->any()) return;
    // From the end, so that an expired notice leaving the list moves no unvisited one.
    for (int32_t i = NoticeCount() - 1; i >= 0; --i) {
        // A notice whose kind is no row's event is left alone.
        const THintRow* row = FindHintRow(g_notices->getKind ? g_notices->getKind(i) : kNone);
        if (row && row->expire(g_notices->getTarget ? g_notices->getTarget(i) : kNone)) ExpireNotice(i);
    }
}

// LoadEnabled reads in this order: the version first, then the flag.
void THints::SaveEnabled(TSaveArchive* archive) {
    archive->WriteInt(kHintsSaveVersion);
    archive->WriteInt(g_enabled);
}

void THints::LoadEnabled(TSaveArchive* archive) {
    if (archive->IsDamaged()) return;
    archive->SkipInt(kHintsSaveVersion);
    // Read into a local and copied at the end, so a rejected value or an overrun leaves the
    // current setting in place.
    int32_t flag = 0;
    archive->ReadInt(&flag);
    if (flag != 0 && flag != 1) return archive->MarkDamaged("hints flag", flag);
    if (archive->IsOverrun()) return archive->MarkDamaged("hints", archive->GetReadPos());
    // Sets the flag only; unlike SetEnabled(0), loading a 0 expires no notice.
    g_enabled = flag;
}
