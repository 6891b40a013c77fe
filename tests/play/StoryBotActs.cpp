#include "tests/play/StoryBotActs.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "app/Application.h"
#include "engine/AnimationCache.h"
#include "engine/Sprite.h"
#include "engine/Surface.h"
#include "puzzles/Puzzles.h"
#include "script/ScreenFade.h"
#include "script/Tutorial.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/CharacterDeciders.h"
#include "sim/CharacterQueries.h"
#include "sim/Characters.h"
#include "sim/FlowerBed.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/PickupSpot.h"
#include "sim/Walkers.h"
#include "sim/WorkTables.h"
#include "ui/Avatars.h"
#include "ui/BuildingViews.h"
#include "ui/Button.h"
#include "ui/Camera.h"
#include "ui/CharPanel.h"
#include "ui/Hud.h"
#include "ui/ItemViews.h"
#include "ui/Journal.h"
#include "ui/MapInput.h"
#include "ui/MapObjectViews.h"
#include "ui/Selection.h"
#include "ui/StaffPanel.h"
#include "ui/TipBalloon.h"
#include "ui/WalkerAvatars.h"
#include "ui/WorldOverlays.h"

namespace story_bot {
namespace {

constexpr int kViewLeft = 40, kViewRight = 984, kViewTop = 130, kViewBottom = 560;
// A click on the camp (the dog, a Puzzle button) may go further out than a drop: with the camera
// at a limit of the zone, the camp's bottom row shows only below y 560 and a building at its top
// edge has its button above y 130, and a click scrolls nothing there (a carry scrolls the camera
// down from y 668). The HUD's panels are tested apart.
constexpr int kClickTop = 100, kClickBottom = 740;
constexpr int kScreenWidth = 1024, kScreenHeight = 768;
// The tip's close line, from the balloon's place.
constexpr int kTipCloseDx = 160, kTipCloseDy = 150;
// The goal line over the camp, which runs the current goal's action.
constexpr int kGoalLineX = 540, kGoalLineY = 20;
// A point in the middle of each journal tab's strip.
constexpr int kJournalTabX[kJournalTabCount] = {204, 411, 618, 825};
constexpr int kJournalTabY = 84;

play::TFrameInput Frame(int x, int y, bool left) {
    play::TFrameInput f;
    f.x = x;
    f.y = y;
    f.left = left;
    return f;
}

bool Settled(int32_t state) {
    return g_application.GetState() == state && g_application.GetNextState() == state &&
           TScreenFade::GetState() == kFadeIdle;
}

bool OnScreen(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight; }

// A press there scrolls the map: no character, no panel.
bool Bare(int x, int y) {
    return TAvatars::HitTest(x + TCamera::GetX(), y + TCamera::GetY()) == kNone && THud::HitTest(x, y) == 0 &&
           TCharPanel::HitTest(x, y) == 0 && TStaffPanel::HitTest(x, y) == 0;
}

TInputs Click(TButton* button) {
    if (!button) return {};
    return play::ClickAt(button->GetCenterX(), button->GetCenterY()) + play::Idle(3);
}

// The middle of a view's hit mask, from its fixed point.
TPackedPosition MaskMiddle(int32_t x, int32_t y, TSprite* mask, int32_t w, int32_t h) {
    if (const TAnimInfo* info = GetAnimInfo(mask->GetAnimationId())) {
        w = info->width;
        h = info->height;
    }
    return TPackedPosition(static_cast<int16_t>(x + w / 2), static_cast<int16_t>(y + h / 2));
}

// ---- The journal's rows ----

const THireRow* HireRowOf(int32_t characterId) {
    for (const THireRow& row : kHireRows)
        if (row.character == characterId) return &row;
    return nullptr;
}

int32_t HireEntryOf(int32_t characterId) {
    for (int32_t e = 0; e < TJournal::GetHireEntryCount(); ++e)
        if (const TCharacter* c = TJournal::GetHireCharacter(e); c && c->GetId() == characterId) return e;
    return kNone;
}

int32_t UpgradeEntryOf(const TBuilding* building) {
    for (int32_t e = 0; e < TJournal::GetUpgradeEntryCount(); ++e)
        if (TJournal::GetUpgradeBuilding(e) == building) return e;
    return kNone;
}

// The upgrade row that raises a building of that type from that level; null when none does.
const TUpgradeRow* UpgradeRowFrom(int32_t type, int32_t level) {
    for (const TUpgradeRow& row : kUpgradeRows)
        if (row.buildingType == type && row.levelFrom == level) return &row;
    return nullptr;
}

// One click of a trade in the journal: the tab, the confirmation of `entry` once it is open, a
// page toward the entry, the entry's button; the journal closed when the entry is missing or
// cannot be bought.
TInputs TradeClick(int32_t tab, int32_t entry, TJournalPage page, TButton* entryButton) {
    if (TJournal::GetTab() != tab) return play::ClickAt(kJournalTabX[tab], kJournalTabY) + play::Idle(2);
    if (entry == kNone) return CloseJournal();
    const int32_t selected = TJournal::GetSelectedEntry();
    if (selected == entry) return Click(TJournal::GetTradeButton(tab, 2));
    if (selected != kNone) return Click(TJournal::GetTradeButton(tab, 3));
    if (entry < page.first) return Click(TJournal::GetTradeButton(tab, 0));
    if (entry > page.last) return Click(TJournal::GetTradeButton(tab, 1));
    if (!entryButton || entryButton->IsDisabled()) return CloseJournal();
    return Click(entryButton);
}

// ---- The dog ----

bool OnNoPanel(int x, int y) { return THud::HitTest(x, y) == 0 && TCharPanel::HitTest(x, y) == 0 && TStaffPanel::HitTest(x, y) == 0; }

bool ClickableInView(int x, int y) {
    return x >= kViewLeft && x <= kViewRight && y >= kClickTop && y <= kClickBottom && OnNoPanel(x, y);
}

// A point of walker 0's figure on the screen where no character is hit; false when none is in
// view.
bool DogPoint(int* x, int* y) {
    const TWalker* dog = TWalkers::Get(0);
    if (!dog || dog->GetId() == kNone) return false;
    const TPackedPosition p = dog->GetScreenPos();
    for (int32_t dy = 0; dy >= -72; dy -= 3)
        for (int32_t dx = 0; dx <= 36; dx += 3)
            for (const int32_t sx : {dx, -dx}) {
                const int32_t wx = p.x + sx, wy = p.y + dy;
                if (TWalkerAvatars::HitTest(wx, wy) != 0 || TAvatars::HitTest(wx, wy) != kNone) continue;
                const int sxScreen = wx - TCamera::GetX(), syScreen = wy - TCamera::GetY();
                if (!ClickableInView(sxScreen, syScreen)) continue;
                *x = sxScreen;
                *y = syScreen;
                return true;
            }
    return false;
}

// A hired character the player can send: not held by a script, idle or wandering, empty hands,
// neither hungry nor worn out.
bool FreeHands(const TCharacter& c) {
    if (c.GetId() == kNone || c.IsHired() == 0 || c.GetNoWander() == 1) return false;
    if (c.GetState() != kStateIdle && c.GetState() != kStateWalking) return false;
    return c.GetCarriedItem() == kNone && c.HasTakenFood() == 0 && c.IsHungerMax() == 0 && c.GetEnergy() > 0;
}

}  // namespace

bool InView(int x, int y) {
    return x >= kViewLeft && x <= kViewRight && y >= kViewTop && y <= kViewBottom && OnNoPanel(x, y);
}

bool ComesIntoDropView(int32_t mapX, int32_t mapY) {
    const int32_t py = mapY - kCarryOffsetY;
    const int32_t px = mapX - kCarryOffsetX;
    return py - TCamera::GetMinY() >= kClickTop && py - (TCamera::GetMaxY() - kScreenHeight) <= kViewBottom &&
           px - TCamera::GetMinX() >= kViewLeft && px - (TCamera::GetMaxX() - kScreenWidth) <= kViewRight;
}

TInputs LookAt(int32_t mapX, int32_t mapY) {
    const int dx = mapX - TCamera::GetX() - kScreenWidth / 2, dy = mapY - TCamera::GetY() - kScreenHeight / 2;
    const int kPoints[][2] = {{512, 384}, {300, 300}, {700, 300}, {300, 500}, {700, 500}, {512, 200}, {512, 560}};
    for (const auto& p : kPoints) {
        if (!Bare(p[0], p[1])) continue;
        // The pointer moves against the camera; one drag covers what the screen allows.
        const int tx = std::max(kViewLeft, std::min(kViewRight, p[0] - dx));
        const int ty = std::max(kViewTop, std::min(kViewBottom, p[1] - dy));
        TInputs frames = {Frame(p[0], p[1], false), Frame(p[0], p[1], true)};
        int x = p[0], y = p[1];
        while (x != tx || y != ty) {
            x += std::max(-40, std::min(40, tx - x));
            y += std::max(-40, std::min(40, ty - y));
            frames.push_back(Frame(x, y, true));
        }
        frames.push_back(Frame(x, y, false));
        frames.push_back(Frame(x, y, false));
        return frames;
    }
    return play::Idle(5);
}

bool CharacterOnScreen(int32_t slot, int* x, int* y) {
    const TCharacter* c = TCharacters::Get(slot);
    if (!c || c->GetId() == kNone) return false;
    const TPackedPosition p = c->GetPos();
    for (int32_t dy = -4; dy >= -44; dy -= 4)
        for (int32_t dx = -8; dx <= 8; dx += 4)
            if (TAvatars::HitTest(p.x + dx, p.y + dy) == slot) {
                *x = p.x + dx - TCamera::GetX();
                *y = p.y + dy - TCamera::GetY();
                return InView(*x, *y);
            }
    return false;
}

// ---- A tip ----

TInputs CloseTip() {
    if (TTipBalloon::IsShown() == 0 || TTipBalloon::IsClosable() != 1) return {};
    const int32_t state = GetTipScreenState(TTipBalloon::GetScreen());
    if (state == kNone || !Settled(state)) return {};
    const TPackedPosition place = TTipBalloon::GetPosition();
    const bool anchored = TTipBalloon::IsAnchored() == 1;
    const int ox = anchored ? TCamera::GetX() : 0, oy = anchored ? TCamera::GetY() : 0;
    auto hits = [](int x, int y) { return OnScreen(x, y) && TTipBalloon::HitTest(x, y, &g_application) == 1; };
    // The close line first (its text starts there), then any point of the balloon's frame.
    const int cx = place.x + kTipCloseDx + 20 - ox, cy = place.y + kTipCloseDy + 8 - oy;
    if (hits(cx, cy)) return play::ClickAt(cx, cy) + play::Idle(2);
    const TSurface* frame = TTipBalloon::GetSprite()->GetSurface();
    if (frame) {
        const int left = place.x - frame->hotX - ox, top = place.y - frame->hotY - oy;
        for (int y = top + frame->height / 2; y <= top + frame->height; y += 8)
            for (int x = left + 8; x <= left + frame->width; x += 8)
                if (hits(x, y)) return play::ClickAt(x, y) + play::Idle(2);
    }
    if (anchored && state == StateGame) return LookAt(place.x, place.y);
    return {};
}

// ---- The dog ----

TInputs ClickDog() {
    if (!Settled(StateGame)) return {};
    const TWalker* dog = TWalkers::Get(0);
    if (!dog || dog->GetId() == kNone) return {};
    int x = 0, y = 0;
    if (!DogPoint(&x, &y)) {
        const TPackedPosition p = dog->GetScreenPos();
        return LookAt(p.x, p.y - 20);
    }
    // The point is taken again at each frame: the dog walks on.
    const play::TWhere onDog = [](int* px, int* py) {
        int dx = 0, dy = 0;
        if (DogPoint(&dx, &dy)) *px = dx, *py = dy;
    };
    TInputs frames(5);
    for (play::TFrameInput& f : frames) f.where = onDog;
    frames[0].x = x, frames[0].y = y;
    frames[2].left = true;
    return frames;
}

// ---- The journal ----

TInputs OpenJournal() {
    if (!Settled(StateGame) || THud::IsShown() == 0) return {};
    TButton* button = THud::GetButton(kHudJournal);
    if (button && button->IsDisabled() == 0 && button->IsHidden() == 0) return Click(button);
    const TTutorialGoal* goal = GetTutorialGoal(TTutorial::GetCurrent());
    if (goal && goal->action == kGoalOpenJournal) return play::ClickAt(kGoalLineX, kGoalLineY) + play::Idle(3);
    return {};
}

TInputs CloseJournal() {
    if (!Settled(StateJournal)) return {};
    return Click(TJournal::GetCloseButton());
}

TInputs HireInJournal(int32_t characterId) {
    const TCharacter* character = TCharacters::FindById(characterId);
    const THireRow* row = HireRowOf(characterId);
    if (!character || !row) return {};
    if (Settled(StateJournal)) {
        if (character->IsHired() == 1) return CloseJournal();
        const int32_t entry = HireEntryOf(characterId);
        return TradeClick(kJournalHire, entry, TJournal::GetHirePage(),
                          entry != kNone ? TJournal::GetHireButton(entry) : nullptr);
    }
    if (character->IsHired() == 1 || TCampState::GetMoney() < row->price) return {};
    return OpenJournal();
}

TInputs UpgradeInJournal(int32_t slot, int32_t level) {
    const TBuilding* building = TBuildings::Get(slot);
    if (!building) return {};
    const bool done = building->GetLevel() >= level;
    if (Settled(StateJournal)) {
        if (done) return CloseJournal();
        const int32_t entry = UpgradeEntryOf(building);
        return TradeClick(kJournalUpgrade, entry, TJournal::GetUpgradePage(),
                          entry != kNone ? TJournal::GetUpgradeButton(entry) : nullptr);
    }
    const TUpgradeRow* row = UpgradeRowFrom(building->GetType(), building->GetLevel());
    if (done || !row || TCampState::GetMoney() < row->price) return {};
    return OpenJournal();
}

// ---- Orders ----

bool DropPoint(int32_t (*hit)(int32_t, int32_t), int32_t wanted, int32_t cx, int32_t cy, int32_t* outX, int32_t* outY) {
    for (const bool loose : {false, true})
        for (int32_t r = 0; r <= 240; r += 6)
            for (int32_t dy = -r; dy <= r; dy += 6)
                for (int32_t dx = -r; dx <= r; dx += 6) {
                    if (std::abs(dx) != r && std::abs(dy) != r) continue;
                    const int32_t x = cx + dx, y = cy + dy;
                    if (hit(x, y) != wanted || TAvatars::HitTest(x, y) != kNone) continue;
                    const int32_t item = TItemViews::HitTest(x, y);
                    if (item != kNone && TItems::Get(item) && TItems::Get(item)->GetLocationKind() == kItemLying) continue;
                    if (!loose && hit != TMapObjectViews::HitTest && TMapObjectViews::HitTest(x, y) != kNone) continue;
                    if (!loose && hit != TBuildingViews::HitTest && TBuildingViews::HitTest(x, y) != kNone) continue;
                    if (!IsInCurrentZone(TPackedPosition(static_cast<int16_t>(x), static_cast<int16_t>(y)))) continue;
                    *outX = x;
                    *outY = y;
                    return true;
                }
    return false;
}

void TCarry::Start(int32_t slot, int32_t mapX, int32_t mapY) {
    m_slot = slot;
    m_x = mapX;
    m_y = mapY;
    m_phase = 0;
    m_calls = 0;
    m_dropped = false;
}

TInputs TCarry::Next() {
    if (m_slot == kNone) return {};
    if (++m_calls > 600) {
        m_slot = kNone;
        return play::Idle(1) + play::MoveTo(512, 384);
    }
    if (m_phase == 0) {
        int x = 0, y = 0;
        if (!CharacterOnScreen(m_slot, &x, &y)) {
            const TPackedPosition p = TCharacters::Get(m_slot)->GetPos();
            return LookAt(p.x, p.y - 20);
        }
        m_phase = 1;
        return {Frame(x, y, false), Frame(x, y, false), Frame(x, y, true), Frame(x + 6, y + 4, true)};
    }
    if (TSelection::IsPicking() == 0 || TSelection::GetSelected() != m_slot) {
        // The pick did not take (the character moved on): again.
        m_phase = 0;
        return play::Idle(1);
    }
    const int px = m_x - TCamera::GetX() - kCarryOffsetX, py = m_y - TCamera::GetY() - kCarryOffsetY;
    // With the camera at the zone's top, a point above the view's top never comes lower (a dig
    // site at the zone's top edge): it is dropped on where the HUD leaves it free.
    const bool atZoneTop = TCamera::GetY() <= TCamera::GetMinY() && py < kViewTop && ClickableInView(px, py);
    if (InView(px, py) || atZoneTop) {
        m_slot = kNone;
        m_dropped = true;
        return {Frame(px, py, true), Frame(px, py, true), Frame(px, py, false), Frame(px, py, false)};
    }
    // Carried to the screen's edge toward the point, the camera scrolls.
    const int ex = px < kViewLeft ? 8 : px > kViewRight ? 1015 : std::max(kViewLeft, std::min(kViewRight, px));
    const int ey = py < kViewTop ? 60 : py > kViewBottom ? 740 : std::max(kViewTop, std::min(kViewBottom, py));
    return {Frame(ex, ey, true)};
}

// ---- The fortune flower and the flower beds ----

namespace {
// The flower acts' calls, and when each view last offered no point to drop on: the search is
// dear (thousands of hit tests) and its answer does not change from one call to the next, so a
// view without a point is not searched again for a while.
int32_t g_flowerCalls = 0;
std::map<std::pair<int32_t (*)(int32_t, int32_t), int32_t>, int32_t> g_noDropPointAt;
constexpr int32_t kNoDropPointCalls = 300;

bool RecentlyWithoutDropPoint(int32_t (*hit)(int32_t, int32_t), int32_t index) {
    const auto found = g_noDropPointAt.find({hit, index});
    return found != g_noDropPointAt.end() && g_flowerCalls - found->second < kNoDropPointCalls;
}

// The order of character `slot` onto view `index` of a hit test (map objects or buildings) begun
// when the view has a point to drop on.
bool TakeOrder(TCarry* carry, int32_t slot, int32_t (*hit)(int32_t, int32_t), int32_t index) {
    if (RecentlyWithoutDropPoint(hit, index)) return false;
    TPackedPosition p;
    if (hit == TBuildingViews::HitTest) {
        TBuildingView* view = TBuildingViews::Get(index);
        p = MaskMiddle(view->x, view->y, &view->hitMask, 200, 200);
    } else {
        TMapObjectView* view = TMapObjectViews::Get(index);
        p = MaskMiddle(view->x, view->y, &view->hitMask, 0, 0);
    }
    int32_t x = 0, y = 0;
    if (!DropPoint(hit, index, p.x, p.y, &x, &y)) {
        g_noDropPointAt[{hit, index}] = g_flowerCalls;
        return false;
    }
    carry->Start(slot, x, y);
    return true;
}
}  // namespace

TInputs BringFortuneFlower(TCarry* carry) {
    ++g_flowerCalls;
    if (!Settled(StateGame)) return {};
    if (carry->Active()) return carry->Next();
    int32_t teller = kNone;
    for (int32_t b = 0; b < TBuildings::Count() && teller == kNone; ++b)
        if (TBuildings::Get(b)->GetType() == kBuildingFortuneTeller) teller = b;
    // A carrier that stopped short of the fortune teller is carried there.
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (c->GetId() == kNone || IsCarryingPickupItem(*c) == 0) continue;
        if (c->GetState() != kStateIdle || teller == kNone) return {};
        return TakeOrder(carry, i, TBuildingViews::HitTest, teller) ? carry->Next() : TInputs();
    }
    int32_t spot = kNone;
    for (int32_t i = 0; i < TMapObjects::Count() && spot == kNone; ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        const TPickupSpot* s = o->As<TPickupSpot>();
        if (s && s->IsOfferingUntaken() == 1 && o->IsClosed() == 0 && IsInCurrentZone(o->GetPosition(nullptr))) spot = i;
    }
    if (spot == kNone) return {};
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        // Someone already on the way to the spot.
        if (c->GetTargetMapObject() == spot && c->GetState() == kStateWalking) return {};
    }
    for (int32_t i = 0; i < TCharacters::Count(); ++i)
        if (FreeHands(*TCharacters::Get(i)) && TakeOrder(carry, i, TMapObjectViews::HitTest, spot)) return carry->Next();
    return {};
}

TInputs TendFlowerBeds(TCarry* carry) {
    ++g_flowerCalls;
    if (!Settled(StateGame)) return {};
    if (carry->Active()) return carry->Next();
    // The beds to pick and to tend, skipping those someone walks to already.
    int32_t blossom = kNone, bare = kNone;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        const TFlowerBed* bed = o->As<TFlowerBed>();
        if (!bed || o->IsEnabled() == 0 || o->IsClosed() == 1 || !IsInCurrentZone(o->GetPosition(nullptr))) continue;
        bool awaited = false;
        for (int32_t c = 0; c < TCharacters::Count() && !awaited; ++c)
            awaited = TCharacters::Get(c)->GetTargetMapObject() == i && TCharacters::Get(c)->GetState() == kStateWalking;
        if (awaited || RecentlyWithoutDropPoint(TMapObjectViews::HitTest, i)) continue;
        if (blossom == kNone && bed->GetState() == kBedBlossoming) blossom = i;
        const bool growsNone = bed->GetState() == kBedWilted || (bed->GetState() == kBedGrowing && bed->gardener == kNone);
        if (bare == kNone && growsNone) bare = i;
    }
    for (const bool picking : {true, false}) {
        const int32_t target = picking ? blossom : bare;
        if (target == kNone) continue;
        for (int32_t i = 0; i < TCharacters::Count(); ++i) {
            const TCharacter* c = TCharacters::Get(i);
            if (!FreeHands(*c) || (c->GetRelationState() == kRelationThinkingOf) != picking) continue;
            if (TakeOrder(carry, i, TMapObjectViews::HitTest, target)) return carry->Next();
        }
    }
    return {};
}

// ---- A puzzle ----

TInputs OpenPuzzle(int32_t puzzle) {
    if (!Settled(StateGame)) return {};
    int32_t slot = kNone;
    if (!TBuildings::FindById(GetPuzzleBuildingByOrder(puzzle), &slot)) return {};
    for (int32_t record = 0; record < kMaxWorldButtons; ++record) {
        if (TWorldOverlays::GetButtonKey(record) != slot) continue;
        TButton* button = TWorldOverlays::GetButton(record);
        const int x = button->GetCenterX() - TCamera::GetX(), y = button->GetCenterY() - TCamera::GetY();
        if (ClickableInView(x, y)) return play::ClickAt(x, y) + play::Idle(3);
        return LookAt(button->GetCenterX(), button->GetCenterY());
    }
    return {};
}

TPuzzlePlay::TPuzzlePlay(int32_t puzzle) : m_puzzle(puzzle), m_moves(puzzle_moves::SolvingMoves(puzzle)) {}

TInputs TPuzzlePlay::Next() {
    if (Settled(StateGame)) {
        if (TPuzzles::IsSolved(m_puzzle) == 1) return {};
        // A visit left unsolved: the screen builds its level anew at the next, so the moves start
        // over.
        m_next = 0;
        m_entered = false;
        m_checkPending = false;
        return OpenPuzzle(m_puzzle);
    }
    if (!Settled(TPuzzles::GetScreenState(m_puzzle))) return {};
    if (m_checkPending) {
        m_checkPending = false;
        if (m_moves[m_next - 1].check) m_moves[m_next - 1].check();
    }
    if (m_next >= m_moves.size()) return {};
    // The screen as built is drawn before the first move is made from it.
    if (!m_entered) {
        m_entered = true;
        return play::Idle(3);
    }
    const puzzle_moves::TMove& move = m_moves[m_next++];
    m_checkPending = true;
    return move.make() + play::Idle(2);
}

// ---- Training for a puzzle phase ----

int32_t HiredAtLevel(int32_t skill, int32_t level) {
    int32_t n = 0;
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (c->GetId() == kNone || c->IsHired() == 0) continue;
        const TSkillLookup s = c->FindSkill(skill);
        n += s.found == 1 && s.level >= level;
    }
    return n;
}

int32_t HiredCount() {
    int32_t n = 0;
    for (int32_t i = 0; i < TCharacters::Count(); ++i)
        n += TCharacters::Get(i)->GetId() != kNone && TCharacters::Get(i)->IsHired() == 1;
    return n;
}

namespace {

// The skill tents of the table skills by building id: the brushing tent, the analyzing tent.
int32_t SkillTentId(int32_t skill) { return skill == kSkillBrushing ? 5 : (skill == kSkillAnalyzing ? 0 : kNone); }


// A hire into a free bed or the skill tent's next level brings the level: the journal's trade
// comes first, training only when neither is to be had.
bool ATradeBringsTheLevel(int32_t skill, int32_t level) {
    if (HiredCount() < CountBeds())
        for (const THireRow& row : kHireRows) {
            const TCharacter* c = TCharacters::FindById(row.character);
            if (!c || c->IsHired() != 0 || TCampState::GetMoney() < row.price) continue;
            const TSkillLookup s = c->FindSkill(skill);
            if (s.found == 1 && s.level >= level) return true;
        }
    const TBuilding* tent = TBuildings::FindById(SkillTentId(skill));
    if (!tent || tent->GetEnabled() != 1) return false;
    const TUpgradeRow* next = UpgradeRowFrom(tent->GetType(), tent->GetLevel());
    return next && TCampState::GetMoney() >= next->price;
}

// The table's queued finds and worker, for either kind of work table; false for other objects.
bool TableOf(const TMapObject* o, int32_t skill, int32_t* count, int32_t* worker) {
    if (const TBrushingTable* t = skill == kSkillBrushing ? o->As<TBrushingTable>() : nullptr) {
        *count = t->GetItemCount();
        *worker = t->GetWorker();
        return true;
    }
    if (const TAnalyzingTable* t = skill == kSkillAnalyzing ? o->As<TAnalyzingTable>() : nullptr) {
        *count = t->GetItemCount();
        *worker = t->GetWorker();
        return true;
    }
    return false;
}

bool WorkableAt(const TMapObject* o, int32_t level) {
    if (const TBrushingTable* t = o->As<TBrushingTable>()) return t->ChooseItem(level, nullptr) != kNone;
    if (const TAnalyzingTable* t = o->As<TAnalyzingTable>()) return t->ChooseItem(level, nullptr) != kNone;
    return false;
}

int32_t SkillOfTable(const TMapObject* o) {
    if (o->As<TBrushingTable>()) return kSkillBrushing;
    if (o->As<TAnalyzingTable>()) return kSkillAnalyzing;
    return kNone;
}

}  // namespace

namespace {

// The level of LevelToTrainFor and how many workers at it the crew lacks.
int32_t TrainingNeed(int32_t buildingId, int32_t skill, int32_t* lacking) {
    if (skill != kSkillBrushing && skill != kSkillAnalyzing) return kNone;
    const TBuilding* b = TBuildings::FindById(buildingId);
    if (!b || b->GetEnabled() != 1) return kNone;
    // Phases run in task order; one before the building's current task is over.
    const int32_t current = TaskOfPuzzleStage(buildingId, b->GetState());
    for (int32_t p = 0; p < kPuzzlePhaseCount; ++p) {
        const int32_t task = kFirstPuzzlePhase + p;
        if (current >= kFirstPuzzlePhase && current < kFirstPuzzlePhase + kPuzzlePhaseCount && task < current) continue;
        const TPuzzleTask* work = PuzzleTaskOfState(task);
        if (!work || work->skill != skill) continue;
        const int32_t needed = GetPuzzleTaskWorkersNeeded(buildingId, task);
        const int32_t level = GetPuzzleTaskRequiredLevel(buildingId, task);
        const int32_t have = HiredAtLevel(skill, level);
        if (needed > have && !ATradeBringsTheLevel(skill, level)) {
            if (lacking) *lacking = needed - have;
            return level;
        }
    }
    return kNone;
}

// The crew in training for a level: as many as the phase lacks, the nearest to the level first
// (the first skill before a second, which gains more slowly), so that the few finds a phase
// leaves raise a level instead of being shared out below it.
bool InTraining(const TCharacter& c, int32_t skill, int32_t level, int32_t lacking) {
    std::vector<const TCharacter*> trainees;
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* d = TCharacters::Get(i);
        if (d->GetId() == kNone || d->IsHired() != 1 || d->GetNoWander() == 1) continue;
        const TSkillLookup own = d->FindSkill(skill);
        if (own.found == 1 && own.level < level) trainees.push_back(d);
    }
    std::stable_sort(trainees.begin(), trainees.end(), [skill](const TCharacter* a, const TCharacter* b) {
        const int32_t la = a->FindSkill(skill).level, lb = b->FindSkill(skill).level;
        if (la != lb) return la > lb;
        return (a->GetFirstSkillType() == skill) > (b->GetFirstSkillType() == skill);
    });
    for (size_t k = 0; k < trainees.size() && k < static_cast<size_t>(lacking); ++k)
        if (trainees[k] == &c) return true;
    return false;
}

}  // namespace

int32_t LevelToTrainFor(int32_t buildingId, int32_t skill) { return TrainingNeed(buildingId, skill, nullptr); }

int32_t TrainingTable(int32_t buildingId, const TCharacter& c) {
    if (c.GetId() == kNone || c.IsHired() != 1) return kNone;
    for (const int32_t skill : {kSkillBrushing, kSkillAnalyzing}) {
        const TSkillLookup own = c.FindSkill(skill);
        if (own.found != 1) continue;
        int32_t lacking = 0;
        const int32_t level = TrainingNeed(buildingId, skill, &lacking);
        if (level == kNone || own.level >= level || !InTraining(c, skill, level, lacking)) continue;
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            int32_t count = 0, worker = kNone;
            if (o->IsClosed() != 0 || o->IsEnabled() != 1 || !IsInCurrentZone(o->GetPosition(nullptr))) continue;
            if (!TableOf(o, skill, &count, &worker) || count == 0 || worker != kNone) continue;
            if (WorkableAt(o, own.level)) return i;
        }
    }
    return kNone;
}

bool LeftForTrainees(int32_t buildingId, const TCharacter& c, int32_t tableSlot) {
    const TMapObject* table = tableSlot >= 0 && tableSlot < TMapObjects::Count() ? TMapObjects::Get(tableSlot) : nullptr;
    const int32_t skill = table ? SkillOfTable(table) : kNone;
    if (skill == kNone) return false;
    int32_t lacking = 0;
    const int32_t level = TrainingNeed(buildingId, skill, &lacking);
    if (level == kNone || c.FindSkill(skill).found != 1 || InTraining(c, skill, level, lacking)) return false;
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* d = TCharacters::Get(i);
        if (d->GetId() == kNone || !InTraining(*d, skill, level, lacking)) continue;
        if (WorkableAt(table, d->FindSkill(skill).level)) return true;
    }
    return false;
}

}  // namespace story_bot
