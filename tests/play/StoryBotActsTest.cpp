// The storyline bot's acts, each played on a new game reached through the front end and set up
// for it (a script waiting on the act, the characters and money the act needs): the act alone
// gives the input, and the world afterwards shows it done. Frames go to
// "<build>/play-frames/bot-*/".
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "puzzles/Puzzles.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptStore.h"
#include "script/Tutorial.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/CharacterQueries.h"
#include "sim/Characters.h"
#include "sim/FlowerBed.h"
#include "sim/FortuneTeller.h"
#include "sim/IdGroups.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/PickupSpot.h"
#include "sim/PuzzleBuilding.h"
#include "sim/Walkers.h"
#include "sim/WorkTables.h"
#include "tests/play/PlayProfile.h"
#include "tests/play/StoryBotActs.h"
#include "tests/support/PlayHarness.h"
#include "ui/Camera.h"
#include "ui/Hud.h"
#include "ui/Journal.h"
#include "ui/JournalTables.h"
#include "ui/Selection.h"
#include "ui/TipBalloon.h"
#include "ui/WorldOverlays.h"

namespace {

using play::TInputs;
using play::TPlayStep;

constexpr int kNewGameX = 870, kNewGameY = 348;
constexpr int32_t kWaitingScript = 990031;  // a key of the plays' own, apart from the storyline's
constexpr int32_t kSleepingTentId = 2;      // the first sleeping tent

const TPlayStep kToTheMenu = {"splashes and loading reach the main menu", play::Idle(),
                              play::InState(StateMainMenu), 100000, nullptr};
const TPlayStep kClose = {"closing the window ends the game", play::CloseWindow(), play::GameEnded(), 50, nullptr};

bool InTheCamp() {
    return g_application.GetState() == StateGame && g_application.GetNextState() == StateGame;
}
bool WaitingScriptDone(const play::TPlay&) { return TScriptStore::IsFinished(kWaitingScript) == 1; }

// The frames the last acting step took, printed with the play.
int g_actFrames = 0;

TPlayStep Acting(const char* name, play::TCondition until, int budget, std::function<TInputs()> act,
                 std::function<void()> check) {
    const play::TCondition timed = [until](const play::TPlay& p) {
        if (!until(p)) return false;
        g_actFrames = p.FramesWaited();
        return true;
    };
    TPlayStep s = {name, {}, timed, budget, std::move(check)};
    s.act = std::move(act);
    return s;
}

// New game, the camp set up for the act, a first frame of it; then the act's steps; the close.
void Play(const std::string& name, std::function<void()> setUp, std::vector<TPlayStep> acts) {
    play::WriteOneProfile();
    play::TPlay game("bot-" + name);
    std::vector<TPlayStep> steps = {
        kToTheMenu,
        {"New game opens the camp", play::ClickAt(kNewGameX, kNewGameY), play::InState(StateGame), 20, setUp},
        {"the camp as set up", play::Idle(2), play::AfterFrames(1), 3, nullptr},
    };
    steps.insert(steps.end(), acts.begin(), acts.end());
    steps.push_back(kClose);
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
    printf("%s: the act took %d frames\n", name.c_str(), g_actFrames);
}

TCharacter* MakeCharacter(int32_t id, int32_t hired, int32_t hunger = 0) {
    TCharacterSpec spec;
    spec.id = id;
    spec.startNode = 107;
    spec.firstSkillType = kSkillExcavation;
    spec.firstSkillLevel = 2;
    spec.hunger = hunger;
    spec.hired = hired;
    return TCharacters::Get(TCharacters::Create(spec));
}

void SetMoney(int32_t money) { TCampState::AddMoney(money - TCampState::GetMoney()); }

// The camera so far from the map point, to the side with more room, that the point is out of
// view.
void LookAway(int32_t x, int32_t y) {
    const int32_t left = x - 512 - TCamera::GetMinX(), right = TCamera::GetMaxX() - (x - 512);
    TCamera::SetX(left > right ? TCamera::GetMinX() : TCamera::GetMaxX());
    TCamera::SetY(y - 384);
}

// Whether any pixel of the screen hits the tip's balloon.
bool TipOnScreen() {
    for (int y = 0; y < 768; y += 8)
        for (int x = 0; x < 1024; x += 8)
            if (TTipBalloon::HitTest(x, y, &g_application) == 1) return true;
    return false;
}

// ---- A tip ----

struct TTipRow {
    const char* name;
    int32_t closable;
    bool anchoredOutOfView;  // centred on a map point the camera is turned away from
};
void PrintTo(const TTipRow& row, std::ostream* out) { *out << row.name; }

constexpr int32_t kTip = 22;
const TTipRow kTipRows[] = {
    {"closable_at_its_place", 1, false},
    {"closable_anchored_out_of_view", 1, true},
    {"unclosable_left_alone", 0, false},
};

class BotTipTest : public ::testing::TestWithParam<TTipRow> {};

// A script shows the tip and waits for it to be closed: the act's click closes it and the script
// ends; a tip that cannot be closed gets no click.
TEST_P(BotTipTest, AClosableTipIsClosedAndTheWaitingScriptEnds) {
    static TTipRow row;
    row = GetParam();
    const auto setUp = [] {
        int32_t point = 0, at = 0;
        if (row.anchoredOutOfView) {
            const int32_t x = TCamera::GetX() + 512, y = TCamera::GetY() + 384;
            point = (y << 16) | x;
            at = 1;
            LookAway(x, y);
        }
        TScriptStore::BeginScript(kWaitingScript);
        TScriptStore::AddAction(kActionShowTip, {kTip, kTipOnCamp, row.closable, 0, point, at, at});
        TScriptStore::AddAction(kActionWaitTipClosed);
        TScriptStore::EndScript();
    };
    const std::vector<TPlayStep> acts = {
        {"the tip is up", play::Idle(), [](const play::TPlay&) { return TTipBalloon::IsShown() == 1; }, 10,
         [] {
             EXPECT_EQ(TTipBalloon::GetCurrent(), kTip);
             EXPECT_EQ(TipOnScreen(), !row.anchoredOutOfView);
         }},
        row.closable == 1
            ? Acting("the act closes it", WaitingScriptDone, 300, story_bot::CloseTip,
                     [] {
                         EXPECT_EQ(TTipBalloon::IsShown(), 0);
                         EXPECT_EQ(TTipBalloon::WasShown(kTip), 1);
                     })
            : Acting("the act leaves it", play::AfterFrames(100), 110, story_bot::CloseTip,
                     [] {
                         EXPECT_EQ(TTipBalloon::IsShown(), 1);
                         EXPECT_EQ(TScriptStore::IsFinished(kWaitingScript), 0) << "the script still waits";
                         EXPECT_TRUE(story_bot::CloseTip().empty());
                     }),
    };
    Play(std::string("tip-") + row.name, setUp, acts);
}

INSTANTIATE_TEST_SUITE_P(Tips, BotTipTest, ::testing::ValuesIn(kTipRows),
                         [](const ::testing::TestParamInfo<TTipRow>& info) { return std::string(info.param.name); });

// ---- The dog ----

// A script waits for a click on the dog; the act finds it and clicks it:
// - out_of_view: the dog walks off the screen (to its waiting place), the camera scrolls to it;
// - at_the_maps_lower_edge: the dog waits at its place low on the screen and the camera cannot go
//   further down (as at the map's bottom edge): it is clicked where it stands, below the band
//   where orders are dropped, above the HUD's panels.
struct TDogRow {
    const char* name;
    int32_t startNode;
    bool pinnedLow;
};
void PrintTo(const TDogRow& row, std::ostream* out) { *out << row.name; }
const TDogRow kDogRows[] = {
    {"out_of_view", 107, false},
    {"at_the_maps_lower_edge", kDogWaitingNode, true},
};
class BotDogTest : public ::testing::TestWithParam<TDogRow> {};

TEST_P(BotDogTest, TheDogIsFoundAndClicked) {
    static TDogRow row;
    row = GetParam();
    const auto setUp = [] {
        TWalkerSpec dog;
        dog.id = kDogId;
        dog.parameter = 0;
        dog.startNode = row.startNode;
        ASSERT_EQ(TWalkers::Spawn(dog), 0);
        const TPackedPosition p = TWalkers::Get(0)->GetScreenPos();
        if (row.pinnedLow) {
            // The dog's feet 110 pixels above the screen's bottom, the camera held there.
            // (the limits are the map's edges the view stays within)
            TCamera::SetMinX(p.x - 500);
            TCamera::SetMaxX(p.x - 500 + 1024);
            TCamera::SetMinY(p.y - 658);
            TCamera::SetMaxY(p.y - 658 + 768);
            TCamera::SetX(p.x - 500);
            TCamera::SetY(p.y - 658);
        } else {
            LookAway(p.x, p.y);
        }
        TScriptStore::BeginScript(kWaitingScript);
        TScriptStore::AddAction(kActionWaitWalkerClicked, {0});
        TScriptStore::EndScript();
    };
    const std::vector<TPlayStep> acts = {
        {"the dog is where the row puts it", play::Idle(1), play::AfterFrames(1), 3,
         [] {
             const TPackedPosition p = TWalkers::Get(0)->GetScreenPos();
             const int32_t x = p.x - TCamera::GetX(), y = p.y - TCamera::GetY();
             if (row.pinnedLow) EXPECT_GT(y, 600) << "the dog's feet on the screen";
             else EXPECT_TRUE(x < 0 || x > 1024) << "the dog at " << x << " on the screen";
             EXPECT_EQ(TScriptStore::IsFinished(kWaitingScript), 0);
         }},
        Acting("the act clicks the dog", WaitingScriptDone, 600, story_bot::ClickDog, nullptr),
    };
    Play(std::string("dog-") + row.name, setUp, acts);
}

INSTANTIATE_TEST_SUITE_P(Dog, BotDogTest, ::testing::ValuesIn(kDogRows),
                         [](const ::testing::TestParamInfo<TDogRow>& info) { return std::string(info.param.name); });

// ---- The journal ----

// What a journal act starts from and what it must leave.
struct TJournalRow {
    const char* name;
    void (*setUp)();
    TInputs (*act)();
    bool (*done)();
    void (*check)();
};
void PrintTo(const TJournalRow& row, std::ostream* out) { *out << row.name; }

int32_t TentSlot() {
    int32_t slot = kNone;
    TBuildings::FindById(kSleepingTentId, &slot);
    return slot;
}
TBuilding* Tent() { return TBuildings::FindById(kSleepingTentId); }

// Beds for one hire, the money, and the characters of the first `rows` hire rows waiting.
void HireRowsWaiting(int32_t rows, int32_t money) {
    Tent()->SetLevel(1);
    SetMoney(money);
    for (int32_t k = 0; k < rows; ++k) MakeCharacter(kHireRows[k].character, 0, 990000);
}
int32_t HiredId() { return kHireRows[0].character; }
int32_t SecondPageId() { return kHireRows[kJournalHirePageRows].character; }

const TJournalRow kJournalRows[] = {
    {"hire_from_the_hud_button", [] { HireRowsWaiting(2, 1000); },
     [] { return story_bot::HireInJournal(HiredId()); },
     [] { return TCharacters::FindById(HiredId())->IsHired() == 1; },
     [] {
         EXPECT_EQ(TCampState::GetMoney(), 1000 - kHireRows[0].price);
         EXPECT_EQ(TCharacters::FindById(kHireRows[1].character)->IsHired(), 0) << "only the asked row";
     }},
    {"hire_a_row_of_the_second_page", [] { HireRowsWaiting(kJournalHirePageRows + 1, 1000); },
     [] { return story_bot::HireInJournal(SecondPageId()); },
     [] { return TCharacters::FindById(SecondPageId())->IsHired() == 1; },
     [] {
         EXPECT_EQ(TCampState::GetMoney(), 1000 - kHireRows[kJournalHirePageRows].price);
         EXPECT_EQ(TCharacters::FindById(HiredId())->IsHired(), 0);
     }},
    {"hire_from_the_goal_line",
     [] {
         HireRowsWaiting(1, 1000);
         THud::SetJournalButtonEnabled(0);
         TTutorial::SetCurrent(24);  // the hiring goal: its line opens the journal
     },
     [] { return story_bot::HireInJournal(HiredId()); },
     [] { return TCharacters::FindById(HiredId())->IsHired() == 1; },
     [] { EXPECT_EQ(TCampState::GetMoney(), 1000 - kHireRows[0].price); }},
    {"upgrade_a_tent_one_level",
     [] {
         Tent()->SetLevel(1);
         SetMoney(5000);
     },
     [] { return story_bot::UpgradeInJournal(TentSlot(), 2); }, [] { return Tent()->GetLevel() == 2; },
     [] { EXPECT_EQ(TCampState::GetMoney(), 5000 - 3000); }},
    {"upgrade_a_tent_two_levels_in_one_visit",
     [] {
         Tent()->SetLevel(1);
         SetMoney(10000);
     },
     [] { return story_bot::UpgradeInJournal(TentSlot(), 3); }, [] { return Tent()->GetLevel() == 3; },
     [] { EXPECT_EQ(TCampState::GetMoney(), 10000 - 3000 - 4000); }},
};

class BotJournalTest : public ::testing::TestWithParam<TJournalRow> {};

TEST_P(BotJournalTest, TheJournalIsOpenedTheTradeConfirmedAndTheJournalClosed) {
    static TJournalRow row;
    row = GetParam();
    static int32_t journalVisits = 0;
    journalVisits = 0;
    const std::vector<TPlayStep> acts = {
        Acting("the act trades in the journal and closes it",
               [](const play::TPlay&) {
                   if (g_application.GetState() == StateJournal) journalVisits = 1;
                   return row.done() && InTheCamp();
               },
               1500, row.act,
               [] {
                   EXPECT_EQ(journalVisits, 1) << "done in the journal";
                   row.check();
                   EXPECT_TRUE(row.act().empty()) << "nothing more to do";
               }),
    };
    Play(std::string("journal-") + row.name, row.setUp, acts);
}

INSTANTIATE_TEST_SUITE_P(Trades, BotJournalTest, ::testing::ValuesIn(kJournalRows),
                         [](const ::testing::TestParamInfo<TJournalRow>& info) { return std::string(info.param.name); });

// ---- The fortune flower ----

// A pickup spot of the first zone offers its flower: the act carries a hired worker onto it, and
// the worker takes it to the fortune teller, who tells the first fortune and pays 100.
TEST(BotFortuneFlowerTest, TheFlowerOfAPickupSpotIsBroughtToTheFortuneTeller) {
    static story_bot::TCarry carry;
    static int32_t money = 0, spot = kNone;
    const auto setUp = [] {
        MakeCharacter(9, 1);
        for (int32_t i = 0; i < TMapObjects::Count() && spot == kNone; ++i) {
            TMapObject* o = TMapObjects::Get(i);
            if (!o->As<TPickupSpot>() || o->IsClosed() || !IsInCurrentZone(o->GetPosition(nullptr))) continue;
            o->As<TPickupSpot>()->countdown = 1;  // its turn comes now
            spot = i;
        }
        ASSERT_NE(spot, kNone);
        money = TCampState::GetMoney();
    };
    const auto teller = [] {
        for (int32_t b = 0; b < TBuildings::Count(); ++b)
            if (const TFortuneTeller* t = TBuildings::Get(b)->As<TFortuneTeller>()) return t;
        return static_cast<const TFortuneTeller*>(nullptr);
    };
    const std::vector<TPlayStep> acts = {
        {"a spot offers the flower", play::Idle(),
         [](const play::TPlay&) {
             for (int32_t i = 0; i < TMapObjects::Count(); ++i)
                 if (const TPickupSpot* s = TMapObjects::Get(i)->As<TPickupSpot>(); s && s->IsOfferingUntaken()) return true;
             return false;
         },
         400, [] { EXPECT_EQ(story_bot::BringFortuneFlower(&carry).empty(), false) << "the act starts its order"; }},
        Acting("the act brings it to the fortune teller",
               [teller](const play::TPlay&) { return teller() && teller()->GetVisits() == 1; }, 8000,
               [] { return story_bot::BringFortuneFlower(&carry); },
               [teller] {
                   EXPECT_EQ(TSelection::GetLastOrderMapObject(), spot) << "a player's order onto the spot";
                   EXPECT_EQ(teller()->GetFortuneCount(), 1);
                   EXPECT_EQ(TCampState::GetMoney(), money + kFortuneVisitMoney);
                   EXPECT_EQ(IsCarryingPickupItem(*TCharacters::FindById(9)), 0);
               }),
    };
    Play("fortune-flower", setUp, acts);
}

// ---- The flower beds ----

// The first open flower bed of the first zone that has one, the zones opened up to it.
int32_t OpenZoneWithAFlowerBed() {
    for (int32_t zone = 0; zone < kCampZoneLimit; ++zone) {
        if (zone > TCampState::GetZone()) TCampState::OpenZone(zone);
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            if (o->As<TFlowerBed>() && o->IsEnabled() == 1 && o->IsClosed() == 0 && IsInCurrentZone(o->GetPosition(nullptr)))
                return i;
        }
    }
    return kNone;
}

struct TFlowerRow {
    const char* name;
    bool blossoming;  // the bed blossoms already and a worker thinks of another
};
void PrintTo(const TFlowerRow& row, std::ostream* out) { *out << row.name; }

const TFlowerRow kFlowerRows[] = {{"a_bare_bed_is_tended_until_it_blossoms", false},
                                  {"a_lover_picks_the_blossom", true}};

class BotFlowerBedTest : public ::testing::TestWithParam<TFlowerRow> {};

// A worker stands by the bed (and, for the pick, a second one it thinks of): the act carries the
// grower onto the bare bed, or the lover onto the blossom, which it picks (the lesson waits on
// the bed going from blossoming back to growing).
TEST_P(BotFlowerBedTest, TheActTendsOrPicks) {
    static TFlowerRow row;
    static story_bot::TCarry carry;
    static int32_t bed = kNone;
    row = GetParam();
    const auto setUp = [] {
        bed = OpenZoneWithAFlowerBed();
        ASSERT_NE(bed, kNone);
        TFlowerBed* b = TMapObjects::Get(bed)->As<TFlowerBed>();
        TCampState::SetFastWorkFlag(1);
        TCharacterSpec spec;
        spec.id = 9;
        spec.startNode = b->GetNode();
        spec.firstSkillType = kSkillExcavation;
        spec.hunger = 0;
        spec.hired = 1;
        const int32_t lover = TCharacters::Create(spec);
        if (!row.blossoming) return;
        spec.id = 1;
        const int32_t partner = TCharacters::Create(spec);
        TCharacters::Get(lover)->SetRelation(partner, kRelationThinkingOf);
        TCharacters::Get(partner)->SetRelation(lover, kRelationThoughtOf);
        b->growth = kWorkComplete;  // it blossoms in the next tick
    };
    const auto bedState = [] { return TMapObjects::Get(bed)->GetState(); };
    std::vector<TPlayStep> acts;
    if (row.blossoming)
        acts.push_back({"the bed blossoms", play::Idle(), [bedState](const play::TPlay&) { return bedState() == kBedBlossoming; },
                        5, nullptr});
    acts.push_back(Acting(
        row.blossoming ? "the act sends the lover to pick it" : "the act sends the worker to grow a flower",
        [bedState](const play::TPlay&) {
            const TMapObject* o = TMapObjects::Get(bed);
            return row.blossoming ? o->As<TFlowerBed>()->GetPrevState() == kBedBlossoming && bedState() == kBedGrowing
                                  : bedState() == kBedBlossoming;
        },
        8000, [] { return story_bot::TendFlowerBeds(&carry); },
        [] {
            EXPECT_EQ(TSelection::GetLastOrderMapObject(), bed) << "a player's order onto the bed";
            const TCharacter* worker = TCharacters::FindById(9);
            if (row.blossoming) {
                EXPECT_EQ(worker->GetCarriedItem(), kFlowerItemId) << "the lover holds the flower";
            } else {
                EXPECT_EQ(worker->GetState(), kStateCelebrating) << "the grower is glad of it";
            }
        }));
    Play(std::string("flower-bed-") + (row.blossoming ? "pick" : "grow"), setUp, acts);
}

INSTANTIATE_TEST_SUITE_P(Beds, BotFlowerBedTest, ::testing::ValuesIn(kFlowerRows),
                         [](const ::testing::TestParamInfo<TFlowerRow>& info) { return std::string(info.param.name); });

// ---- A puzzle ----

struct TPuzzleRow {
    const char* name;
    int32_t puzzle;
    int32_t zone;  // the zone its building stands in
    // The camera at its top limit with the button just under the top panel, above the band
    // where orders are dropped (as a building near the open zone's top edge stands).
    bool buttonNearTheTop;
};
void PrintTo(const TPuzzleRow& row, std::ostream* out) { *out << row.name; }

const TPuzzleRow kPuzzleRows[] = {
    {"riddle0", 0, 0, false},
    {"shuffle0", 1, 1, false},
    {"mirrors0", 2, 2, false},
    {"riddle0_button_near_the_top", 0, 0, true},
};

// The camera so that the Puzzle button of building `slot` shows 115 pixels from the screen's
// top, and held from going higher.
void ButtonUnderTheTopPanel(int32_t slot) {
    for (int32_t record = 0; record < kMaxWorldButtons; ++record) {
        if (TWorldOverlays::GetButtonKey(record) != slot) continue;
        TButton* button = TWorldOverlays::GetButton(record);
        TCamera::SetMinY(button->GetCenterY() - 115);
        TCamera::SetY(button->GetCenterY() - 115);
        TCamera::SetX(button->GetCenterX() - 512);
        return;
    }
    ADD_FAILURE() << "no Puzzle button for building " << slot;
}

template <class TRecord>
void ForceRestored(TRecord* record) {
    record->SetPendingState(kPuzzleRestored);
    record->SwitchState();
    for (int32_t i = 0; i < record->GetItemCount(); ++i) TItems::Get(record->GetItem(i))->locationKind = kItemStored;
}

class BotPuzzleTest : public ::testing::TestWithParam<TPuzzleRow> {};

// The building restored, the camp's view elsewhere: the act finds its Puzzle button, opens the
// puzzle and solves it; the solve pays its points and finishes the building.
TEST_P(BotPuzzleTest, OpenedByItsButtonAndSolved) {
    static TPuzzleRow row;
    static std::unique_ptr<story_bot::TPuzzlePlay> solver;
    static int32_t points = 0;
    row = GetParam();
    const auto building = [] { return TBuildings::FindById(GetPuzzleBuildingByOrder(row.puzzle)); };
    const auto setUp = [building] {
        for (int32_t zone = 1; zone <= row.zone; ++zone) TCampState::OpenZone(zone);
        if (TPuzzleBuilding* b = building()->As<TPuzzleBuilding>()) ForceRestored(b);
        if (TPuzzleBuilding2* b = building()->As<TPuzzleBuilding2>()) ForceRestored(b);
        // Made in the camp: a shuffle's search runs before its screen is open.
        solver = std::make_unique<story_bot::TPuzzlePlay>(row.puzzle);
        ASSERT_TRUE(solver->HasMoves());
        points = TCampState::GetPoints();
    };
    std::vector<TPlayStep> acts;
    if (row.buttonNearTheTop)
        acts.push_back({"the button just under the top panel", play::Idle(2), play::AfterFrames(1), 3, [] {
                            int32_t slot = kNone;
                            TBuildings::FindById(GetPuzzleBuildingByOrder(row.puzzle), &slot);
                            ButtonUnderTheTopPanel(slot);
                        }});
    acts.push_back(
        Acting("the act opens the puzzle and solves it",
               [](const play::TPlay&) { return TPuzzles::IsSolved(row.puzzle) == 1; }, 6000,
               [] { return solver->Next(); },
               [building] {
                   EXPECT_TRUE(solver->Played() || TPuzzles::IsSolved(row.puzzle) == 1);
                   EXPECT_EQ(TCampState::GetPoints(), points + kPuzzleSolvePoints);
                   EXPECT_EQ(building()->GetState(), kPuzzleFinished);
                   EXPECT_EQ(TPuzzles::GetAttempts(row.puzzle), 0) << "solved in its first visit";
               }));
    Play(std::string("puzzle-") + row.name, setUp, acts);
}

// A shuffle left after a few moves (Exit, Yes): its next visit builds the level anew, and the
// act plays the moves over from the first.
constexpr int32_t kPuzzle = 1;  // the first shuffle

TEST(BotPuzzleLeftTest, AShuffleLeftMidwayIsSolvedFromTheStartAtTheNextVisit) {
    static std::unique_ptr<story_bot::TPuzzlePlay> solver;
    const auto setUp = [] {
        TCampState::OpenZone(1);
        TBuilding* building = TBuildings::FindById(GetPuzzleBuildingByOrder(kPuzzle));
        if (TPuzzleBuilding* b = building->As<TPuzzleBuilding>()) ForceRestored(b);
        if (TPuzzleBuilding2* b = building->As<TPuzzleBuilding2>()) ForceRestored(b);
        solver = std::make_unique<story_bot::TPuzzlePlay>(kPuzzle);
    };
    const auto act = [] { return solver->Next(); };
    const std::vector<TPlayStep> acts = {
        Acting("the act opens the puzzle and plays three moves",
               [](const play::TPlay&) { return solver->PlayedMoves() == 3; }, 1000, act, nullptr),
        {"Exit asks", play::Idle(3) + play::ClickAt(puzzle_points::kExitX, puzzle_points::kExitY),
         play::InState(StateMessageBox), 20, nullptr},
        {"Yes leaves it unsolved", play::ClickAt(puzzle_points::kYesX, puzzle_points::kYesY), play::InState(StateGame),
         20, [] { EXPECT_EQ(TPuzzles::IsSolved(kPuzzle), 0); }},
        Acting("the act opens it again and solves it", [](const play::TPlay&) { return TPuzzles::IsSolved(kPuzzle) == 1; },
               6000, act, [] { EXPECT_EQ(TPuzzles::GetAttempts(kPuzzle), 1) << "the first visit counted"; }),
    };
    Play("puzzle-left-midway", setUp, acts);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, BotPuzzleTest, ::testing::ValuesIn(kPuzzleRows),
                         [](const ::testing::TestParamInfo<TPuzzleRow>& info) { return std::string(info.param.name); });

// ---- Training for a puzzle phase ----

// The last chapter's camp as it stalled: the throne's analysis phase asks 4 analysts at level 6,
// the crew has 3 and one at level 5, the beds are full, the analyzing tent is at its top level
// and an analyzing table holds a find the level-5 analyst can study. Training is the act then,
// and only then: a free bed for somebody for hire with the level, or a tent level the money
// pays, comes first.
constexpr int32_t kTrainingPuzzle = 8;      // the throne
constexpr int32_t kAnalyzingTentId = 0;
constexpr int32_t kSkilledIds[] = {10, 11, 12};
constexpr int32_t kTraineeId = 13, kForHireId = 17;
constexpr int32_t kSleepingTentIds[] = {2, 9, 10};

struct TTrainingRow {
    const char* name;
    int32_t skilled;     // analysts at the phase's level
    int32_t beds;        // sleeping tents' level (0: no bed, 3: beds to spare)
    int32_t tentLevel;   // the analyzing tent's
    int32_t money;
    int32_t findAbove;   // the queued find asks this much more than the trainee's level
    bool trains;         // the trainee is sent to the table, the skilled ones leave its find
};
void PrintTo(const TTrainingRow& row, std::ostream* out) { *out << row.name; }

const TTrainingRow kTrainingRows[] = {
    {"beds_full_and_the_tent_at_its_top_the_trainee_studies", 3, 0, 2, 47500, 0, true},
    {"a_free_bed_for_an_analyst_for_hire_hires_first", 3, 3, 2, 47500, 0, false},
    {"the_tents_next_level_paid_upgrades_first", 3, 0, 1, 47500, 0, false},
    {"the_crew_has_the_level_no_training", 4, 0, 2, 47500, 0, false},
    {"a_find_above_the_trainees_level_no_training", 3, 0, 2, 47500, 1, false},
};

int32_t g_trainingTable = kNone;

// The first analyzing table of the analyzing tent, opened in the camp's zone, with one find
// queued whose group is `group`.
int32_t AnalyzingTableWithAFind(int32_t group) {
    int32_t item = kNone;
    for (int32_t i = 0; i < kItemCount && item == kNone; ++i)
        if (TItems::Get(i)->GetGroup() == group) item = i;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        TMapObject* o = TMapObjects::Get(i);
        TAnalyzingTable* t = o->As<TAnalyzingTable>();
        if (!t || !IsInCurrentZone(o->GetPosition(nullptr))) continue;
        o->SetEnabled(1);
        o->SetClosed(0);
        if (item != kNone) t->AddItem(item);
        return i;
    }
    return kNone;
}

class BotTrainingTest : public ::testing::TestWithParam<TTrainingRow> {};

TEST_P(BotTrainingTest, AnAnalystBelowThePhasesLevelStudiesWhenNoTradeBringsIt) {
    static TTrainingRow row;
    row = GetParam();
    const auto setUp = [] {
        const int32_t building = GetPuzzleBuildingByOrder(kTrainingPuzzle);
        const int32_t task = kFirstPuzzlePhase + 3;  // the analysis phase
        const int32_t level = GetPuzzleTaskRequiredLevel(building, task);
        ASSERT_EQ(level, 6);
        ASSERT_EQ(GetPuzzleTaskWorkersNeeded(building, task), 4);
        TBuildings::FindById(building)->SetEnabled(1);
        for (const int32_t id : kSleepingTentIds) TBuildings::FindById(id)->SetLevel(row.beds);
        TBuildings::FindById(kAnalyzingTentId)->SetLevel(row.tentLevel);
        SetMoney(row.money);
        for (int32_t k = 0; k < row.skilled; ++k)
            MakeCharacter(k < 3 ? kSkilledIds[k] : kTraineeId + 1, 1)->SetFirstSkill(kSkillAnalyzing, level);
        MakeCharacter(kTraineeId, 1)->SetFirstSkill(kSkillAnalyzing, level - 1);
        MakeCharacter(kForHireId, 0, 990000)->SetFirstSkill(kSkillAnalyzing, level);
        g_trainingTable = AnalyzingTableWithAFind(level - 1 + row.findAbove);
    };
    const std::vector<TPlayStep> acts = {
        {"the camp runs a frame", play::Idle(1), play::AfterFrames(1), 3,
         [] {
             ASSERT_NE(g_trainingTable, kNone) << "an analyzing table in the camp's zone";
             const int32_t building = GetPuzzleBuildingByOrder(kTrainingPuzzle);
             const TCharacter* trainee = TCharacters::FindById(kTraineeId);
             const TCharacter* skilled = TCharacters::FindById(kSkilledIds[0]);
             EXPECT_EQ(story_bot::LevelToTrainFor(building, kSkillAnalyzing), row.trains || row.findAbove ? 6 : kNone);
             EXPECT_EQ(story_bot::TrainingTable(building, *trainee), row.trains ? g_trainingTable : kNone);
             EXPECT_EQ(story_bot::LeftForTrainees(building, *skilled, g_trainingTable), row.trains);
             EXPECT_EQ(story_bot::TrainingTable(building, *skilled), kNone) << "the level reached needs no training";
             EXPECT_EQ(story_bot::LevelToTrainFor(building, kSkillCooking), kNone) << "table skills only";
         }},
    };
    Play(std::string("training-") + row.name, setUp, acts);
}

INSTANTIATE_TEST_SUITE_P(Phases, BotTrainingTest, ::testing::ValuesIn(kTrainingRows),
                         [](const ::testing::TestParamInfo<TTrainingRow>& info) { return std::string(info.param.name); });

}  // namespace
