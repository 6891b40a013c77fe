/*
 * Watches a counter on one building and opens a message box when it differs from the count last
 * shown. Frame looks the building up once, keeps its slot, compares the counts and stores the new
 * one only after the box has opened. Save and Load carry the count and the hold flag but not the
 * slot, which the next Frame finds again.
 */
#include "ui/FortunePopup.h"

#include "core/SaveArchive.h"
#include "script/ScriptMessage.h"
#include "script/ScriptScreens.h"
#include "sim/Buildings.h"

namespace {

constexpr int32_t kFirstFortuneText = 393;
constexpr int32_t kTextX = 340, kTextY = 270;
constexpr int32_t kPortraitX = 630, kPortraitY = 182;

struct TFortuneState {
    int32_t lastCount = 0;
    int32_t suppressed = 0;
    int32_t fortuneTeller = kNone;   // building slot
};

TFortuneState g_fortune;

const TFortuneTeller* FortuneTeller() {
    const TBuilding* building = TBuildings::Get(g_fortune.fortuneTeller);
    return building ? building->As<TFortuneTeller>() : nullptr;
}

}  // namespace

int32_t GetFortuneTextId(int32_t index) {
    return index >= 0 && index < kFortuneTextCount ? kFirstFortuneText + index : kNone;
}

void TFortunePopup::Reset() { g_fortune = TFortuneState(); }

void TFortunePopup::Stop() {
    g_fortune.lastCount = 0;
    g_fortune.fortuneTeller = kNone;
}

void TFortunePopup::SetSuppressed(int32_t flag) { g_fortune.suppressed = flag; }

void TFortunePopup::Frame(TApplication* application) {
    // The search repeats every frame until a building of the type exists; after that the slot is
    // kept until Stop or Reset forgets it.
    if (g_fortune.fortuneTeller == kNone) {
        for (int32_t slot = 0; slot < TBuildings::Count(); ++slot) {
            const TBuilding* building = TBuildings::Get(slot);
            if (building && building->GetType() == kBuildingFortuneTeller) {
                g_fortune.fortuneTeller = slot;
                break;
            }
        }
        if (g_fortune.fortuneTeller == kNone) return;
    }
    // The hold returns before the counts are compared, so lastCount stays behind. If it is 3 and
    // the count reaches 5 during the hold, one box opens afterwards, with the current index, and 5
    // is stored.
    if (g_fortune.suppressed) return;
    const TFortuneTeller* teller = FortuneTeller();
    if (!teller) return;
    const int32_t n = teller->GetFortuneCount();
    if (n == g_fortune.lastCount) return;
    TScriptMessage info;
    message_record::SetTextAtWithPortrait(info, GetFortuneTextId(teller->GetFortuneIndex()), kTextX, kTextY,
                                          kFortunePortrait, kPortraitX, kPortraitY);
    // Storing the count before this check would lose the fortune whenever the box is refused.
    if (ScreensShowMessage(info, application) == kScriptMessageNone) return;
    g_fortune.lastCount = n;
}

void TFortunePopup::Save(TSaveArchive* archive) {
    archive->WriteInt(kFortuneSaveVersion);
    archive->WriteInt(g_fortune.lastCount);
    archive->WriteInt(g_fortune.suppressed);
}

void TFortunePopup::Load(TSaveArchive* archive) {
    int32_t version = 0, lastCount = 0, suppressed = 0;
    archive->ReadInt(&version);
    archive->ReadInt(&lastCount);
    // An older record ends after the count; reading a flag from it would consume the data that
    // follows.
    if (version >= 2) archive->ReadInt(&suppressed);
    // Checked before either field is assigned, so a damaged record changes nothing.
    if (lastCount < 0) {
        archive->MarkDamaged("fortune popup count", lastCount);
        return;
    }
    g_fortune.lastCount = lastCount;
    g_fortune.suppressed = suppressed;
}

int32_t TFortunePopup::GetLastCount() { return g_fortune.lastCount; }
int32_t TFortunePopup::IsSuppressed() { return g_fortune.suppressed; }
int32_t TFortunePopup::GetFortuneTeller() { return g_fortune.fortuneTeller; }
