// The built-in storyline played chapter by chapter on the real camp, from New game to the
// credits, without input events: a driver does what a player's acts lead to. It skips each scene
// at its card (the skip request a click makes), closes tips and message boxes, names the dog,
// picks up and drops the free crew on the work the camp has (the selection's order functions a
// drop calls), hires and upgrades on the journal's buttons, and opens a restored building's puzzle
// and records it solved through the puzzles module. The camp's fast-work flag is on, so the work
// takes few frames; experience grows with the work done as at normal speed.
//
// Each chapter (a puzzle building, its puzzle, the zone its reward opens) is checked and printed:
// for every phase of the building the workers its definition asks (count at a skill level)
// against the hired crew's levels when the phase starts (short: the phase can only go on once
// work or a tent upgrade raises somebody, or a hire comes), the money against the hires and
// upgrades the chapter needs, the beds against the crew, and the chapter's end (the next zone,
// the throne's puzzle, the credits) within its frame budget. In every frame at most one scene
// runs: a script that begins a scene while another one's is not over is an overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/SaveGame.h"
#include "core/None.h"
#include "platform/KeyCodes.h"
#include "puzzles/Puzzles.h"
#include "app/ScriptScreenTable.h"
#include "screens/GameScreen.h"
#include "screens/MainMenu.h"
#include "screens/MessageBox.h"
#include "script/ScriptScreens.h"
#include "script/ScreenFade.h"
#include "script/ScriptOpcodes.h"
#include "script/ScriptStore.h"
#include "sim/Buildings.h"
#include "sim/CampState.h"
#include "sim/CharacterDeciders.h"
#include "sim/CharacterQueries.h"
#include "sim/Collections.h"
#include "sim/Characters.h"
#include "sim/CookingStation.h"
#include "sim/DigSite.h"
#include "sim/FoodStore.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/PuzzleBuilding.h"
#include "sim/SleepingTent.h"
#include "sim/Walkers.h"
#include "sim/WorkTables.h"
#include "tests/script/CampScriptFixture.h"
#include "tests/script/StoryQueries.h"
#include "ui/Camera.h"
#include "ui/Hud.h"
#include "ui/Journal.h"
#include "ui/JournalTables.h"
#include "ui/MapInput.h"
#include "ui/Selection.h"
#include "ui/TipBalloon.h"

namespace {

using script_test::CampScriptTest;
using story_test::HirePrice;

// A chapter: its puzzle building and puzzle, and what marks its end.
struct TChapterRow {
    const char* name;
    int32_t building;  // kNone: the ending
    int32_t puzzle;
    int32_t budget;    // frames from the previous chapter's end
};
// The throne's end is its puzzle solved and left; the ending's the credits.
const TChapterRow kChapters[] = {
    {"gate (tutorial)", 4, 0, 60000},   {"spring", 7, 1, 30000},      {"library", 8, 2, 30000},
    {"fountain", 11, 3, 30000},         {"right ziggurat", 12, 4, 30000}, {"left ziggurat", 13, 5, 30000},
    {"waterfall", 14, 6, 30000},        {"first chamber", 15, 7, 30000},  {"throne", 16, 8, 30000},
    {"ending", kNone, kNone, 5000},
};
constexpr int32_t kChapterCount = static_cast<int32_t>(sizeof kChapters / sizeof kChapters[0]);

constexpr int32_t kSkillOfPhase[kPuzzlePhaseCount] = {kSkillSurveying, kSkillExcavation, kSkillBrushing, kSkillAnalyzing};
const char* const kPhaseNames[kPuzzlePhaseCount] = {"survey", "excavation", "brushing", "analysis"};
constexpr int32_t kSleepingTentIds[] = {2, 9, 10};
// The tent that raises each phase's skill: the surveyors', the excavators', the brushing and the analyzing tent.
constexpr int32_t kSkillTentIdOf[kPuzzlePhaseCount] = {18, 17, 5, 0};
constexpr int32_t kJournalTabX[kJournalTabCount] = {164, 371, 578, 785};
constexpr int32_t kJournalTabY = 84;
constexpr int32_t kDrawnFrameEvery = 8;

// What the driver saw of a phase.
struct TPhaseLook {
    int32_t needed = 0, level = 0;
    int32_t startFrame = kNone;  // the first frame of the chapter with the phase current
    int32_t hiredAtStart = 0;    // hired workers at the level then
    int32_t metFrame = kNone;    // the first frame enough hired workers were at the level
};
struct TChapterLook {
    int32_t startFrame = 0, endFrame = kNone;
    int32_t moneyAtStart = 0, moneyIn = 0, hiresPaid = 0, upgradesPaid = 0;
    int32_t hires = 0, upgrades = 0;
    int32_t crewAtEnd = 0, bedsAtEnd = 0;
    int32_t collectionsDone = 0;  // completed collections (their grants paid) at the chapter's end
    int32_t tracking = 0;         // the camp tracks its collections then
    std::vector<int32_t> notHired;  // characters for hire left unhired at the chapter's end
    TPhaseLook phases[kPuzzlePhaseCount];
};

int32_t CountCompletedCollections() {
    int32_t n = 0;
    for (int32_t i = 0; i < TCollections::Count(); ++i) n += TCollections::Get(i)->IsCompleted();
    return n;
}
int32_t CountHired() {
    int32_t n = 0;
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (c && c->GetId() != kNone && c->IsHired() == 1) ++n;
    }
    return n;
}
int32_t HiredAtLevel(int32_t skill, int32_t level) {
    int32_t n = 0;
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (!c || c->GetId() == kNone || c->IsHired() == 0) continue;
        const TSkillLookup s = c->FindSkill(skill);
        if (s.found == 1 && s.level >= level) ++n;
    }
    return n;
}
// The characters of the hire rows that are in the camp and not hired, in the rows' order.
std::vector<TCharacter*> ForHire() {
    std::vector<TCharacter*> out;
    for (const THireRow& row : kHireRows)
        if (TCharacter* c = TCharacters::FindById(row.character); c && c->IsHired() == 0) out.push_back(c);
    return out;
}

bool OpenForWork(const TMapObject& o) {
    return o.IsClosed() == 0 && o.IsEnabled() == 1 && IsInCurrentZone(o.GetPosition(nullptr));
}
int32_t FirstBuildingOfType(int32_t type) {
    for (int32_t b = 0; b < TBuildings::Count(); ++b)
        if (TBuildings::Get(b)->GetType() == type && TBuildings::Get(b)->GetEnabled() == 1) return b;
    return kNone;
}

class StoryChaptersTest : public CampScriptTest {
protected:
    void SetUp() override {
        // The camp's fixture (its zone masks loaded), then New game again with the storyline
        // and the screens its actions talk to, as the program hands them over.
        CampScriptTest::SetUp();
        ASSERT_NE(scenario_, nullptr) << "the built-in storyline";
        HandScreensToScripts();
        InstallScenarioTable(scenario_);
        TCampState::SetFastWorkFlag(1);
        g_application.SetNextState(StateMainMenu);
        Step();
        SeedGameRandom(20261219);
        TMainMenu::StartNewGame(&g_application);
        // The opening's caption box may take the screen in the camp's first frame.
        for (int i = 0; i < 200 && g_application.GetState() != StateGame && g_application.GetState() != StateMessageBox; ++i)
            Step();
        for (int i = 0; i < 20 && TScriptStore::GetCount() == 0; ++i) Step();
        ASSERT_GT(TScriptStore::GetCount(), 0) << "the storyline in the store";
        lastOrder_.assign(64, -100000);
        sceneScripts_.assign(TScriptStore::GetCount(), kNone);
        idleWaits_.assign(TScriptStore::GetCount(), kNone);
        sceneEnds_.assign(TScriptStore::GetCount(), kNone);
        lastCurrent_.assign(TScriptStore::GetCount(), -1);
        lastFinished_.assign(TScriptStore::GetCount(), 0);
        for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
            const TScript* s = TScriptStore::GetScript(i);
            for (int32_t a = 0; a < s->GetActionCount(); ++a) {
                if (s->GetActionOpcode(a) == kActionBeginScene) sceneScripts_[i] = a;
                if (s->GetActionOpcode(a) == kActionWaitFadeIdle) idleWaits_[i] = a;
                if (s->GetActionOpcode(a) == kActionEndScene) sceneEnds_[i] = a;
            }
        }
    }
    void TearDown() override {
        TCampState::SetFastWorkFlag(0);
        UseScriptScreens(nullptr);
        CampScriptTest::TearDown();
    }

    static std::string NameOf(int32_t index) {
        const TScript* s = TScriptStore::GetScript(index);
        return s->GetKey() == kNoScriptKey ? "#" + std::to_string(index) : std::to_string(s->GetKey());
    }

    // One frame of the game, the driver's act before it; the scene check after it. The camp is
    // drawn and shown in one frame of kDrawnFrameEvery only: nobody looks at the pictures, and the
    // world, the scripts and the render lists (the tips' lives, the sprites' ticks) run the same
    // in an undrawn frame, as in the second pass of a fast-speed frame.
    void Frame() {
        Act();
        const bool drawn = frame_ % kDrawnFrameEvery == 0;
        if (!drawn) TGameScreen::DisableDrawing();
        Step();
        if (!drawn) TGameScreen::EnableDrawing();
        ++frame_;
        WatchScenes();
        if (frame_ % 1000 == 0) Progress();
    }
    // A line every thousand frames: where the play is (QUORVEL_STORY_PROGRESS set).
    void Progress() const {
        if (!std::getenv("QUORVEL_STORY_PROGRESS")) return;
        const int32_t building = kChapters[chapter_].building;
        const TBuilding* b = building == kNone ? nullptr : TBuildings::FindById(building);
        std::string running;
        for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
            const TScript* s = TScriptStore::GetScript(i);
            if (s->IsRunning()) running += NameOf(i) + ":" + std::to_string(s->GetCurrent()) + " ";
        }
        for (int32_t i = 0; i < TItems::Count(); ++i) {
            const TItem* item = TItems::Get(i);
            if (!b || item->GetOwnerBuilding() == kNone || TBuildings::Get(item->GetOwnerBuilding()) != b) continue;
            running += "\n   piece " + std::to_string(i) + " location " + std::to_string(item->GetLocationKind());
        }
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            const TDigSite* d = o->As<TDigSite>();
            if (!d || !IsInCurrentZone(o->GetPosition(nullptr)) || d->FirstPendingItem() == kNone) continue;
            const TItem* item = TItems::Get(d->FirstPendingItem());
            running += "\n   site " + std::to_string(o->GetId()) + " closed " + std::to_string(o->IsClosed()) + " enabled " +
                       std::to_string(o->IsEnabled()) + " discovered " + std::to_string(d->IsDiscovered()) + " item " +
                       std::to_string(d->FirstPendingItem()) + " group " + std::to_string(item->GetGroup()) + " owned " +
                       std::to_string(item->HasOwnerBuilding());
        }
        if (const TFoodStore* store = TBuildings::Get(1)->As<TFoodStore>())
            running += "\n   store st " + std::to_string(store->GetState()) + " portions " + std::to_string(store->GetPortions()) +
                       " enabled " + std::to_string(store->GetEnabled()) + " blocked " + std::to_string(store->GetBlocked());
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            if (o->GetType() == kObjectCookingStation)
                running += "\n   station " + std::to_string(o->GetId()) + " closed " + std::to_string(o->IsClosed()) + " enabled " +
                           std::to_string(o->IsEnabled()) + " inzone " + std::to_string(IsInCurrentZone(o->GetPosition(nullptr))) +
                           " free " + std::to_string(o->GetFreeNode());
        }
        for (int32_t i = 0; i < TCharacters::Count(); ++i) {
            const TCharacter* c = TCharacters::Get(i);
            if (c->GetId() == kNone) continue;
            running += "\n   id " + std::to_string(c->GetId()) + " st " + std::to_string(c->GetState()) + " th " +
                       std::to_string(c->GetThought()) + " obj " + std::to_string(c->GetTargetMapObject()) + " bld " +
                       std::to_string(c->GetTargetBuilding()) + " hunger " + std::to_string(c->GetHunger()) + " energy " +
                       std::to_string(c->GetEnergy()) + " at " + std::to_string(c->GetPos().x) + "," + std::to_string(c->GetPos().y);
        }
        std::fprintf(stderr, "frame %d %s: state %d fade %d zone %d money %d hired %d beds %d building %d orders %d; running %s\n", frame_,
                     kChapters[chapter_].name, g_application.GetState(), TScreenFade::GetState(), TCampState::GetZone(), TCampState::GetMoney(),
                     CountHired(), CountBeds(), b ? b->GetState() : -1, orders_, running.c_str());
    }

    // A scene is on from the frame its script passes its ActionBeginScene until the fade is idle
    // again or its end script has passed ActionEndScene (the fade going out is taken over by a
    // scene that waited for the last part); a second script passing its own in that time
    // overlaps it. The scripts are stepped in
    // store order, so the frame is gone through in that order: a script that passed its wait for
    // the idle fade in this frame saw the fade idle at that point (a scene that ends without
    // brightening hands the black screen to the next one in the same frame), and a scene begun
    // by a later script in that frame begins after the other one is over.
    void WatchScenes() {
        if (TScreenFade::GetState() == kFadeIdle && sceneOwner_ != kNone && frame_ > sceneBegan_ + 1) sceneOwner_ = kNone;
        for (int32_t i = 0; i < TScriptStore::GetCount(); ++i) {
            const TScript* s = TScriptStore::GetScript(i);
            const int32_t current = s->GetCurrent();
            const int32_t before = lastCurrent_[i];
            lastCurrent_[i] = current;
            const bool wasFinished = lastFinished_[i] != 0;
            lastFinished_[i] = s->IsFinished();
            // Moved past action a in this frame (a re-armed script starts again from the top).
            auto passed = [&](int32_t a) { return a != kNone && current > a && (before <= a || current < before); };
            if (passed(sceneScripts_[i])) {
                if (sceneOwner_ != kNone && sceneOwner_ != i) {
                    const std::string overlap = NameOf(sceneOwner_) + " and " + NameOf(i);
                    bool known = false;
                    for (const std::string& o : overlaps_) known = known || o.find(overlap) == 0;
                    if (!known) overlaps_.push_back(overlap + " (frame " + std::to_string(frame_) + ")");
                }
                sceneOwner_ = i;
                sceneBegan_ = frame_;
            } else if (passed(idleWaits_[i]) || (!wasFinished && s->IsFinished() && current == idleWaits_[i])) {
                // Past the wait, or ended on it as its last action.
                sceneOwner_ = kNone;
            } else if (passed(sceneEnds_[i])) {
                // Past the end of the scene: its fade goes out and its end script no longer acts
                // on it, so a scene that waited for the other's last part may take the fade over.
                sceneOwner_ = kNone;
            }
        }
    }

    // ---- The player's acts ----

    void Act() {
        const int32_t state = g_application.GetState();
        if (state != g_application.GetNextState()) return;
        // A message box, or a scene's caption box, is read and closed.
        if (state == StateMessageBox) {
            if (++boxFrames_ > 5) {
                TMessageBox::Dismiss();
                boxFrames_ = 0;
            }
            return;
        }
        const int32_t fade = TScreenFade::GetState();
        if (fade == kFadeCard) {
            TScreenFade::RequestSkip();
            return;
        }
        if (fade != kFadeIdle) return;
        if (state == StateTextInput) {
            Type(u"Pip");
            Key(kKeyEnter);
            return;
        }
        if (state == TPuzzles::GetScreenState(currentPuzzle_) && TPuzzles::HasCurrent()) {
            // Solved on its screen; the solved script closes it. Left by its exit when not.
            if (TPuzzles::IsCurrentSolved() == 0) TPuzzles::Finish(1, &g_application);
            else if (++puzzleFrames_ > 400) TPuzzles::Leave(&g_application);
            return;
        }
        if (state != StateGame) return;
        puzzleFrames_ = 0;
        // A tip that asks to be closed is closed after a look.
        if (TTipBalloon::IsShown() && TTipBalloon::IsClosable() && ++tipFrames_ > 30) {
            TMouseState m{};
            m.leftPressed = 1;
            TTipBalloon::OnClick(m);
            tipFrames_ = 0;
        }
        // The camera lesson: a look around.
        if (TScriptStore::IsFinished(171) && !TScriptStore::IsFinished(172) && frame_ - looked_ > 100) {
            looked_ = frame_;
            TCamera::ScrollX(200);
        }
        // The collections lesson: the pointer rests on the panel's first collection row.
        if (TScriptStore::IsRunning(124)) {
            TMouseState m{};
            m.x = m.prevX = 777;
            m.y = m.prevY = 31;
            m.inside = 1;
            THud::HandleMouse(m);
        }
        if (TMapInput::IsBlocked()) return;
        // The dog: clicked while it shows a find (the site is discovered: the buildings' pieces
        // are found so), and petted when it waits for attention.
        for (int32_t i = 0; i < TWalkers::Count(); ++i) {
            TWalker* dog = TWalkers::Get(i);
            if (dog && dog->GetId() == kDogId && (dog->GetState() == kWalkerFound || dog->GetState() == kWalkerNeedsAttention) &&
                frame_ % 10 == 0) {
                dog->OnClicked();
                ++dogClicks_;
            }
        }
        if (GoOnWithOrder()) return;
        if (frame_ % 50 == 0 && Trade()) return;
        if (frame_ % 5 == 0 && TryPuzzle()) return;
        if (frame_ % 3 == 0) ChooseWork();
    }

    // ---- Orders: picked up, carried to the target's point, dropped ----

    struct TOrder {
        int32_t slot = kNone;
        int32_t mapObject = kNone, building = kNone, item = kNone;
        TPackedPosition at;
        int32_t since = 0;
    };
    void Give(const TCharacter& c, int32_t mapObject, int32_t building, int32_t item, TPackedPosition at) {
        order_ = TOrder{c.GetSlot(), mapObject, building, item, at, frame_};
        lastOrder_[c.GetSlot()] = frame_;
        TSelection::SetSelected(c.GetSlot());
        TCharacters::Get(c.GetSlot())->RequestOrder();
        TSelection::StartPicking();
        ++orders_;
    }
    bool GoOnWithOrder() {
        if (order_.slot == kNone) return false;
        TCharacter* c = TCharacters::Get(order_.slot);
        if (!c || TSelection::IsPicking() == 0 || frame_ - order_.since > 20) {
            order_ = TOrder();
            return false;
        }
        if (c->GetState() != kStateAwaitingOrder) return true;
        c->SetPos(order_.at.x, order_.at.y);
        TSelection::OrderSelected(order_.mapObject, order_.building, order_.item);
        // Then a right click on the ground lets the worker go: the camp's panel closes.
        TSelection::SetSelected(kNone);
        TSelection::ClearFollowed();
        order_ = TOrder();
        return true;
    }
    static TPackedPosition BuildingPoint(int32_t slot) {
        const TBuilding* b = TBuildings::Get(slot);
        return b->GetPosition();
    }

    bool Free(const TCharacter& c) const {
        if (c.GetId() == kNone || c.IsHired() == 0 || c.GetNoWander() == 1) return false;
        if (c.GetState() != kStateIdle && c.GetState() != kStateWalking) return false;
        if (c.GetCarriedItem() != kNone) return false;
        return frame_ - lastOrder_[c.GetSlot()] > 150;
    }
    bool Targeted(int32_t mapObject, int32_t item) const {
        for (int32_t i = 0; i < TCharacters::Count(); ++i) {
            const TCharacter* c = TCharacters::Get(i);
            if (c->GetId() == kNone || frame_ - lastOrder_[i] > 150) continue;
            if (mapObject != kNone && c->GetTargetMapObject() == mapObject) return true;
            if (item != kNone && c->GetTargetItem() == item) return true;
        }
        return false;
    }

    bool Needs(const TCharacter& c) {
        if (c.HasTakenFood()) {
            for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
                const TMapObject* o = TMapObjects::Get(i);
                if (o->GetType() == kObjectDiningTable && OpenForWork(*o) && o->GetFreeNode() != kNone && !Targeted(i, kNone)) {
                    Give(c, i, kNone, kNone, o->GetPosition(nullptr));
                    return true;
                }
            }
            return false;
        }
        if (c.IsHungerMax()) {
            const int32_t store = FirstBuildingOfType(kBuildingFoodStore);
            if (store != kNone) {
                Give(c, kNone, store, kNone, BuildingPoint(store));
                return true;
            }
        }
        // Until the sleep lesson has seen a worker worn out, the tired work on.
        const bool lesson = TScriptStore::IsRunning(183) == 0 && TScriptStore::IsFinished(183) == 0;
        if ((c.IsExhausted() && !lesson) || (c.IsTired() && !lesson)) {
            for (int32_t id : kSleepingTentIds) {
                int32_t slot = kNone;
                const TBuilding* b = TBuildings::FindById(id, &slot);
                const TSleepingTent* t = b ? b->As<TSleepingTent>() : nullptr;
                if (t && b->GetEnabled() == 1 && b->GetBlocked() == 0 && t->GetFreeBeds() > 0) {
                    Give(c, kNone, slot, kNone, BuildingPoint(slot));
                    return true;
                }
            }
        }
        return false;
    }
    bool PuzzleWork(const TCharacter& c) {
        // Only the chapter's building: the later ones stand in zones not open yet.
        for (int32_t order = 0; order < kPuzzleCount; ++order) {
            const int32_t id = GetPuzzleBuildingByOrder(order);
            if (id != kChapters[chapter_].building) continue;
            int32_t slot = kNone;
            const TBuilding* b = TBuildings::FindById(id, &slot);
            if (!b || !b->GetEnabled() || b->GetBlocked()) continue;
            const int32_t task = TaskOfPuzzleStage(id, b->GetState());
            const TPuzzleTask* work = PuzzleTaskOfState(task);
            if (!work || GetPuzzleTaskWorkersNeeded(id, task) == 0) continue;
            if (CountQualifiedPuzzleWorkers(id, task) >= GetPuzzleTaskWorkersNeeded(id, task)) continue;
            const TSkillLookup s = c.FindSkill(work->skill);
            if (s.found == 0 || s.level < GetPuzzleTaskRequiredLevel(id, task)) continue;
            if (IsCharacterAtBuilding(&c, id)) continue;
            Give(c, kNone, slot, kNone, BuildingPoint(slot));
            return true;
        }
        return false;
    }
    // The site's next find is one the surveyor's level finds: a loose find, or a building's
    // piece once the gate's scene has told of pieces (the lessons before follow loose finds).
    static bool SurveyFind(const TDigSite& d, const TCharacter& c) {
        const int32_t level = c.GetFirstSkillLevel();
        return d.FirstPendingItemFor(level, 0) != kNone || (TScriptStore::IsFinished(136) && d.FirstPendingItemFor(level, 1) != kNone);
    }
    bool MapObjectWork(const TCharacter& c) {
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            if (!OpenForWork(*o) || Targeted(i, kNone)) continue;
            const TPackedPosition at = o->GetPosition(nullptr);
            if (const TDigSite* d = o->As<TDigSite>()) {
                if (d->IsSurveying() || d->IsBusy() || d->digger != kNone) continue;
                if (!d->IsDiscovered() && c.GetFirstSkillType() == kSkillSurveying && SurveyFind(*d, c)) {
                    Give(c, i, kNone, kNone, at);
                    return true;
                }
                if (d->IsDiscovered() && c.HasSkill(kSkillExcavation) &&
                    d->FirstPendingItemIfReachable(c.FindSkill(kSkillExcavation).level) != kNone) {
                    Give(c, i, kNone, kNone, at);
                    return true;
                }
            }
            if (const TBrushingTable* t = o->As<TBrushingTable>())
                if (c.HasSkill(kSkillBrushing) && !LeftForTrainees(c, *o, kSkillBrushing) && t->GetItemCount() > 0 && t->GetWorker() == kNone &&
                    t->ChooseItem(c.FindSkill(kSkillBrushing).level, nullptr) != kNone) {
                    Give(c, i, kNone, kNone, at);
                    return true;
                }
            if (const TAnalyzingTable* t = o->As<TAnalyzingTable>())
                if (c.HasSkill(kSkillAnalyzing) && !LeftForTrainees(c, *o, kSkillAnalyzing) && t->GetItemCount() > 0 && t->GetWorker() == kNone &&
                    t->ChooseItem(c.FindSkill(kSkillAnalyzing).level, nullptr) != kNone) {
                    Give(c, i, kNone, kNone, at);
                    return true;
                }
            if (o->As<TCookingStation>() && c.GetFirstSkillType() == kSkillCooking && o->GetFreeNode() != kNone) {
                Give(c, i, kNone, kNone, at);
                return true;
            }
        }
        return false;
    }
    bool CarryFinds(const TCharacter& c) {
        for (int32_t i = 0; i < TItems::Count(); ++i) {
            const TItem* item = TItems::Get(i);
            if (item->GetLocationKind() != kItemLying || !IsInCurrentZone(item->GetPosition(nullptr)) || Targeted(kNone, i))
                continue;
            Give(c, kNone, kNone, i, item->GetPosition(nullptr));
            return true;
        }
        return false;
    }
    // A surveyor with nothing found to survey looks around open ground by a site nobody has
    // found yet (a drop on no target).
    bool LookAround(const TCharacter& c) {
        if (c.GetFirstSkillType() != kSkillSurveying || frame_ - lastOrder_[c.GetSlot()] < 400) return false;
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            const TDigSite* d = o->As<TDigSite>();
            if (!d || d->IsDiscovered() || o->IsClosed() || !IsInCurrentZone(o->GetPosition(nullptr))) continue;
            if (!SurveyFind(*d, c)) continue;
            TPackedPosition at = o->GetPosition(nullptr);
            at.y = static_cast<int16_t>(at.y + 40);
            Give(c, kNone, kNone, kNone, at);
            return true;
        }
        return false;
    }
    // A phase of the chapter's building still short of hired workers at its level trains the
    // crew for it (the beds may be full when the phase comes, so no hire can make up for it):
    // as many workers below that level who have the skill as the phase lacks, the nearest to the
    // level first, take the table work of it before the others, and the others leave to them
    // the finds they can study, so the few finds left are not spread over many.
    struct TTraining {
        int32_t skill = kNone;
        std::vector<const TCharacter*> trainees;
    };
    TTraining Training() const {
        TTraining training;
        const int32_t building = kChapters[chapter_].building;
        if (building == kNone) return training;
        for (int32_t p = 0; p < kPuzzlePhaseCount; ++p) {
            const int32_t skill = kSkillOfPhase[p];
            if (skill != kSkillBrushing && skill != kSkillAnalyzing) continue;
            const int32_t level = GetPuzzleTaskRequiredLevel(building, kFirstPuzzlePhase + p);
            const int32_t lacking = GetPuzzleTaskWorkersNeeded(building, kFirstPuzzlePhase + p) - HiredAtLevel(skill, level);
            if (lacking <= 0) continue;
            std::vector<const TCharacter*> below;
            for (int32_t i = 0; i < TCharacters::Count(); ++i) {
                const TCharacter* c = TCharacters::Get(i);
                if (!c || c->GetId() == kNone || c->IsHired() == 0) continue;
                const TSkillLookup own = c->FindSkill(skill);
                if (own.found == 1 && own.level < level) below.push_back(c);
            }
            std::stable_sort(below.begin(), below.end(), [skill](const TCharacter* x, const TCharacter* y) {
                return x->FindSkill(skill).level > y->FindSkill(skill).level;
            });
            if (static_cast<int32_t>(below.size()) > lacking) below.resize(static_cast<size_t>(lacking));
            training.skill = skill;
            training.trainees = below;
            return training;
        }
        return training;
    }
    static bool TableReady(const TMapObject& o, int32_t skill, int32_t level) {
        auto ready = [level](const auto* t) {
            return t && t->GetItemCount() > 0 && t->GetWorker() == kNone && t->ChooseItem(level, nullptr) != kNone;
        };
        return skill == kSkillBrushing ? ready(o.As<TBrushingTable>()) : ready(o.As<TAnalyzingTable>());
    }
    // A table whose finds a trainee could study is left to the trainees.
    bool LeftForTrainees(const TCharacter& c, const TMapObject& o, int32_t skill) const {
        const TTraining& training = training_;
        if (training.skill != skill) return false;
        bool trainee = false, studiable = false;
        for (const TCharacter* t : training.trainees) {
            if (t == &c) trainee = true;
            if (TableReady(o, skill, t->FindSkill(skill).level)) studiable = true;
        }
        return !trainee && studiable;
    }
    bool TrainingWork(const TCharacter& c) {
        const TTraining& training = training_;
        if (std::find(training.trainees.begin(), training.trainees.end(), &c) == training.trainees.end()) return false;
        const int32_t level = c.FindSkill(training.skill).level;
        for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
            const TMapObject* o = TMapObjects::Get(i);
            if (!OpenForWork(*o) || Targeted(i, kNone)) continue;
            if (TableReady(*o, training.skill, level)) {
                Give(c, i, kNone, kNone, o->GetPosition(nullptr));
                return true;
            }
        }
        return false;
    }
    void ChooseWork() {
        training_ = Training();
        for (int32_t i = 0; i < TCharacters::Count(); ++i) {
            const TCharacter* c = TCharacters::Get(i);
            if (Free(*c) && !c->IsWornOut() && !c->HasTakenFood() && TrainingWork(*c)) return;
        }
        for (int32_t i = 0; i < TCharacters::Count(); ++i) {
            const TCharacter* c = TCharacters::Get(i);
            if (!Free(*c)) continue;
            if (Needs(*c) || PuzzleWork(*c) || MapObjectWork(*c) || CarryFinds(*c) || LookAround(*c)) return;
        }
    }

    // ---- The puzzle: opened by its button once the building is restored with its pieces ----

    bool TryPuzzle() {
        for (int32_t order = 0; order < kPuzzleCount; ++order) {
            if (TPuzzles::IsSolved(order)) continue;
            const TBuilding* b = TBuildings::FindById(GetPuzzleBuildingByOrder(order));
            if (!b || b->GetState() != kPuzzleRestored || b->GetEnabled() == 0 || b->GetBlocked()) continue;
            int32_t placed = 0, count = 0;
            if (const TPuzzleBuilding* p = b->As<TPuzzleBuilding>()) p->CountPlacedItems(&placed, &count);
            else if (const TPuzzleBuilding2* p = b->As<TPuzzleBuilding2>()) p->CountPlacedItems(&placed, &count);
            if (placed != count) continue;
            currentPuzzle_ = order;
            TPuzzles::Enter(order, &g_application);
            return true;
        }
        return false;
    }

    // ---- The journal: hires while there are money and beds, a bed more when a hire waits for
    // one, the upgrade the tutorial's lesson asks, a skill tent when a phase lacks a level ----

    bool Trade() {
        if (!TScriptStore::IsFinished(192)) return false;  // nobody for hire before the hiring lesson
        const std::vector<TCharacter*> waiting = ForHire();
        const int32_t money = TCampState::GetMoney();
        int32_t tab = kNone;
        if (!waiting.empty() && CountHired() < CountBeds() && money >= HirePrice(waiting[0]->GetId())) tab = kJournalHire;
        else if (NextUpgrade() != kNone) tab = kJournalUpgrade;
        if (tab == kNone) return false;
        g_application.SetNextState(StateJournal);
        if (!StepUntil(StateJournal, 20)) return false;
        PressAt(kJournalTabX[tab], kJournalTabY);
        Step(2);
        if (tab == kJournalHire) HireAll();
        else UpgradeOne();
        g_application.SetNextState(StateGame);
        StepUntil(StateGame, 20);
        return true;
    }
    void HireAll() {
        for (int guard = 0; guard < 16; ++guard) {
            // The most skilled first: the beds may not last for every offer.
            int32_t entry = kNone;
            for (int32_t e = 0; e < TJournal::GetHireEntryCount(); ++e)
                if (TJournal::GetHireButton(e)->IsDisabled() == 0 &&
                    (entry == kNone || TJournal::GetHireCharacter(e)->GetFirstSkillLevel() >
                                           TJournal::GetHireCharacter(entry)->GetFirstSkillLevel()))
                    entry = e;
            if (entry == kNone) return;
            while (entry > TJournal::GetHirePage().last) ClickButton(TJournal::GetTradeButton(kJournalHire, 1));
            while (entry < TJournal::GetHirePage().first) ClickButton(TJournal::GetTradeButton(kJournalHire, 0));
            const int32_t price = TJournal::GetHireRow(entry)->price;
            const int32_t before = CountHired();
            ClickButton(TJournal::GetHireButton(entry));
            ClickButton(TJournal::GetTradeButton(kJournalHire, 2));
            if (CountHired() == before) return;
            look_[chapter_].hiresPaid += price;
            ++look_[chapter_].hires;
        }
    }
    // The building the next upgrade is for; kNone when none is wanted or affordable.
    int32_t NextUpgrade() const {
        const int32_t money = TCampState::GetMoney();
        auto affordable = [money](int32_t id) {
            const TBuilding* b = TBuildings::FindById(id);
            if (!b || b->GetEnabled() != 1) return false;
            const TUpgradeRow* row = FindUpgradeRow(b->GetType(), b->GetLevel());
            return row && money >= row->price;
        };
        const bool lesson = TScriptStore::IsFinished(191) && !TScriptStore::IsFinished(152);
        const bool bedsShort = !ForHire().empty() && CountHired() >= CountBeds();
        if (lesson && affordable(2)) return 2;
        if (bedsShort)
            for (int32_t id : kSleepingTentIds)
                if (affordable(id)) return id;
        // A phase that lacks workers at its level, with nobody for hire who has it: its tent.
        const int32_t building = kChapters[chapter_].building;
        const TBuilding* b = building == kNone ? nullptr : TBuildings::FindById(building);
        if (!b) return kNone;
        const int32_t task = TaskOfPuzzleStage(building, b->GetState());
        const TPuzzleTask* work = PuzzleTaskOfState(task);
        if (!work || work->skill < 0 || work->skill >= kPuzzlePhaseCount) return kNone;
        const int32_t level = GetPuzzleTaskRequiredLevel(building, task);
        if (HiredAtLevel(work->skill, level) >= GetPuzzleTaskWorkersNeeded(building, task)) return kNone;
        for (const TCharacter* c : ForHire())
            if (c->FindSkill(work->skill).found == 1 && c->FindSkill(work->skill).level >= level && CountHired() < CountBeds())
                return kNone;
        return affordable(kSkillTentIdOf[work->skill]) ? kSkillTentIdOf[work->skill] : kNone;
    }
    void UpgradeOne() {
        const int32_t id = NextUpgrade();
        for (int32_t e = 0; e < TJournal::GetUpgradeEntryCount(); ++e) {
            if (TJournal::GetUpgradeBuilding(e)->GetId() != id) continue;
            while (e > TJournal::GetUpgradePage().last) ClickButton(TJournal::GetTradeButton(kJournalUpgrade, 1));
            while (e < TJournal::GetUpgradePage().first) ClickButton(TJournal::GetTradeButton(kJournalUpgrade, 0));
            const int32_t price = TJournal::GetUpgradeRow(e)->price;
            const int32_t level = TBuildings::FindById(id)->GetLevel();
            ClickButton(TJournal::GetUpgradeButton(e));
            ClickButton(TJournal::GetTradeButton(kJournalUpgrade, 2));
            if (TBuildings::FindById(id)->GetLevel() == level) return;
            look_[chapter_].upgradesPaid += price;
            ++look_[chapter_].upgrades;
            return;
        }
    }
    void ClickButton(TButton* button) {
        ASSERT_NE(button, nullptr);
        ClickAt(button->GetCenterX(), button->GetCenterY());
    }

    // ---- The chapters ----

    bool ChapterEnded(int32_t k) const {
        const TChapterRow& row = kChapters[k];
        if (row.building == kNone) return g_application.GetState() == StateCredits;
        if (row.puzzle + 1 < kCampZoneLimit && row.puzzle < 8) return TCampState::GetZone() >= row.puzzle + 1;
        return TPuzzles::IsSolved(row.puzzle) == 1 && g_application.GetState() == StateGame;
    }
    void WatchPhases(int32_t k) {
        const TChapterRow& row = kChapters[k];
        if (row.building == kNone) return;
        const TBuilding* b = TBuildings::FindById(row.building);
        if (!b) return;
        const int32_t task = TaskOfPuzzleStage(row.building, b->GetState());
        for (int32_t p = 0; p < kPuzzlePhaseCount; ++p) {
            TPhaseLook& look = look_[k].phases[p];
            look.needed = GetPuzzleTaskWorkersNeeded(row.building, kFirstPuzzlePhase + p);
            look.level = GetPuzzleTaskRequiredLevel(row.building, kFirstPuzzlePhase + p);
            const int32_t have = HiredAtLevel(kSkillOfPhase[p], look.level);
            if (task == kFirstPuzzlePhase + p && look.startFrame == kNone) {
                look.startFrame = frame_;
                look.hiredAtStart = have;
            }
            if (look.startFrame != kNone && look.metFrame == kNone && have >= look.needed) look.metFrame = frame_;
        }
    }
    // With QUORVEL_CHAPTER_SAVES naming a folder, each chapter's start is saved there as
    // "storyline-<chapter>.dat" (the play-through's names), so the input play can be started
    // at a late chapter while it is worked on.
    void KeepChapterStart(int32_t k) const {
        static const char* const kSaveNames[kChapterCount] = {"gate", "spring", "library", "fountain", "right_zikkurat",
                                                             "left_zikkurat", "waterfall", "first_chamber", "throne", "ending"};
        const char* folder = std::getenv("QUORVEL_CHAPTER_SAVES");
        if (!folder || !*folder) return;
        const std::string path = std::string(folder) + "/storyline-" + kSaveNames[k] + ".dat";
        EXPECT_TRUE(TSaveGame::OpenForWrite(path.c_str())) << path;
        EXPECT_TRUE(TSaveGame::Save(&g_application)) << path;
        TSaveGame::FreeStream();
    }
    // Plays chapter k to its end or its budget; true when it ended.
    bool PlayChapter(int32_t k) {
        chapter_ = k;
        KeepChapterStart(k);
        TChapterLook& look = look_[k];
        look.startFrame = frame_;
        look.moneyAtStart = TCampState::GetMoney();
        int32_t moneyBefore = look.moneyAtStart;
        while (frame_ - look.startFrame < kChapters[k].budget && !ChapterEnded(k)) {
            const int32_t spentBefore = look.hiresPaid + look.upgradesPaid;
            WatchPhases(k);
            Frame();
            const int32_t spent = look.hiresPaid + look.upgradesPaid - spentBefore;
            const int32_t gained = TCampState::GetMoney() - moneyBefore + spent;
            if (gained > 0) look.moneyIn += gained;
            moneyBefore = TCampState::GetMoney();
        }
        WatchPhases(k);
        look.crewAtEnd = CountHired();
        look.bedsAtEnd = CountBeds();
        look.collectionsDone = CountCompletedCollections();
        look.tracking = TCollections::IsTracking();
        for (const TCharacter* c : ForHire()) look.notHired.push_back(c->GetId());
        if (ChapterEnded(k)) look.endFrame = frame_;
        return look.endFrame != kNone;
    }

    void PrintTable(int32_t played) const {
        std::printf("%-16s %7s %7s  %-44s %6s %6s %6s %6s %9s %5s %s\n", "chapter", "frames", "end", "phases need@level: hired at start (met)",
                    "money", "in", "hires", "upgr.", "crew/beds", "coll.", "not hired");
        for (int32_t k = 0; k < played; ++k) {
            const TChapterLook& l = look_[k];
            std::string phases;
            for (int32_t p = 0; p < kPuzzlePhaseCount && kChapters[k].building != kNone; ++p) {
                const TPhaseLook& ph = l.phases[p];
                char part[48];
                if (ph.startFrame == kNone) std::snprintf(part, sizeof part, "%d@%d:- ", ph.needed, ph.level);
                else if (ph.metFrame == ph.startFrame) std::snprintf(part, sizeof part, "%d@%d:%d ", ph.needed, ph.level, ph.hiredAtStart);
                else if (ph.metFrame == kNone) std::snprintf(part, sizeof part, "%d@%d:%d(never) ", ph.needed, ph.level, ph.hiredAtStart);
                else std::snprintf(part, sizeof part, "%d@%d:%d(+%d) ", ph.needed, ph.level, ph.hiredAtStart, ph.metFrame - ph.startFrame);
                phases += part;
            }
            std::string notHired;
            for (int32_t id : l.notHired) notHired += std::to_string(id) + " ";
            std::printf("%-16s %7d %7s  %-44s %6d %6d %6d %6d %4d/%-4d %5d %s\n", kChapters[k].name,
                        (l.endFrame == kNone ? frame_ : l.endFrame) - l.startFrame, l.endFrame == kNone ? "BUDGET" : "ok", phases.c_str(),
                        l.moneyAtStart, l.moneyIn, l.hiresPaid, l.upgradesPaid, l.crewAtEnd, l.bedsAtEnd, l.collectionsDone,
                        notHired.c_str());
        }
        for (const std::string& o : overlaps_) std::printf("scenes overlap: %s\n", o.c_str());
        std::printf("orders given: %d, dog clicks: %d\n", orders_, dogClicks_);
    }

    int32_t frame_ = 0, chapter_ = 0, looked_ = -1000, orders_ = 0, dogClicks_ = 0;
    int32_t boxFrames_ = 0, tipFrames_ = 0, puzzleFrames_ = 0, currentPuzzle_ = 0;
    std::vector<int32_t> lastOrder_;
    TOrder order_;
    std::vector<int32_t> sceneScripts_, idleWaits_, sceneEnds_, lastCurrent_, lastFinished_;
    TTraining training_;  // the training of this frame's choice of work
    int32_t sceneOwner_ = kNone, sceneBegan_ = 0;
    std::vector<std::string> overlaps_;
    TChapterLook look_[kChapterCount];
};

// From New game to the credits, chapter by chapter: each ends within its budget, every phase of
// its building is staffed by hired workers at its level, the chapter's characters for hire are
// hired with its money and beds, and no scene begins while another runs.
TEST_F(StoryChaptersTest, EachChapterFromTheGateToTheCreditsCanBeFinished) {
    int32_t played = 0;
    for (int32_t k = 0; k < kChapterCount; ++k) {
        ++played;
        const bool ended = PlayChapter(k);
        EXPECT_TRUE(ended) << kChapters[k].name << " does not end within " << kChapters[k].budget << " frames";
        if (!ended) break;
    }
    PrintTable(played);
    for (int32_t k = 0; k < played; ++k) {
        SCOPED_TRACE(kChapters[k].name);
        const TChapterLook& l = look_[k];
        for (int32_t p = 0; p < kPuzzlePhaseCount && kChapters[k].building != kNone; ++p) {
            if (l.phases[p].startFrame == kNone) continue;
            EXPECT_NE(l.phases[p].metFrame, kNone) << kPhaseNames[p] << ": " << l.phases[p].needed << " workers at level "
                                                   << l.phases[p].level << " never hired";
        }
        EXPECT_LE(l.crewAtEnd, l.bedsAtEnd) << "beds for the crew";
    }
    // The crew's finds complete collections, and their grants are paid, from the tutorial on.
    EXPECT_EQ(look_[0].tracking, 1) << "the tutorial leaves the collections tracked";
    int32_t completed = 0;
    for (int32_t k = 0; k < played; ++k) completed = std::max(completed, look_[k].collectionsDone);
    EXPECT_GT(completed, look_[0].collectionsDone) << "collections completed after the tutorial";
    for (const std::string& o : overlaps_) ADD_FAILURE() << "scenes overlap: " << o;
}

}  // namespace
