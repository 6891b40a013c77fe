// The storyline's prologue on the real camp: a new game played by the camp screen's own frames
// with the built-in scenario. The first tick's set-up (what it closes and holds back, by zone),
// the crew's arrival scenes (each skip takes its balloons and scene actors away and still brings
// its workers and their tents), the crew hired with their skills, and the prologue's end in the
// tutorial's first lesson, played through and skipped scene by scene.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/None.h"
#include "map/CampLayout.h"
#include "script/ScenarioTable.h"
#include "script/ScreenFade.h"
#include "script/ScriptStore.h"
#include "sim/Buildings.h"
#include "sim/Character.h"
#include "sim/Characters.h"
#include "sim/FoodStore.h"
#include "sim/LayoutRows.h"
#include "sim/MapObjects.h"
#include "sim/Session.h"
#include "tests/script/CampSceneFixture.h"
#include "ui/Balloons.h"
#include "ui/MapInput.h"

namespace {

// The crew's tents the set-up holds back until their workers come.
const int32_t kCrewTents[] = {0, 3, 5, 6, 9, 10, 17, 18};
// The work places of zone 0 it holds back with them.
const int32_t kCampWorkPlaces[] = {1, 2, 3, 4, 5, 17, 35, 90};

// A worker of the crew: its id, its skill (level 2, hired), and the scene whose start brings it.
struct TCrewRow {
    const char* name;
    int32_t id;
    int32_t skill;
    int32_t scene;
};
const TCrewRow kCrew[] = {
    {"the excavator", 4, kSkillExcavation, 85},   {"the brusher", 9, kSkillBrushing, 85},
    {"the analyst", 18, kSkillAnalyzing, 87},     {"the surveyor", 0, kSkillSurveying, 90},
    {"the cook's hand", 19, kSkillCooking, 91},
};

// The prologue's scenes in the order they play, each with its skip script and what it brings
// into the camp (tents enabled and unblocked, work places enabled) by the time its skip is done.
// The scene after a skip starts in the frame the skip ends and places its own actors at once:
// those are the only scene actors then (the opening's stay on for the second scene).
struct TSceneRow {
    const char* name;
    int32_t scene;
    int32_t skip;
    std::vector<int32_t> tents;
    std::vector<int32_t> places;
    std::set<int32_t> actorsAfter;
};
const TSceneRow kScenes[] = {
    {"the opening", 167, 168, {}, {}, {20, 21, 22}},
    {"the second scene", 169, 170, {}, {}, {20, 21, 22, 23}},
    {"the first evening", 81, 82, {9, 10}, {}, {20, 21, 22, 23}},
    {"the next morning", 83, 84, {}, {3, 4, 5, 17, 35, 90}, {20, 21, 22, 24}},
    {"the excavator and the brusher", 85, 86, {17, 5}, {1}, {}},
    {"the analyst", 87, 88, {0}, {2}, {}},
    {"the surveyor", 90, 89, {18}, {}, {}},
    {"the cook's hand", 91, 93, {6, 3}, {}, {}},
    {"the crew's scene", 195, 196, {}, {}, {}},
};

bool IsSceneActor(int32_t id) { return id >= 20 && id <= 24; }

// The camp screen's fixture, but with the built-in storyline in the store.
class StoryPrologueTest : public scene_test::CampSceneTest {
protected:
    void SetUp() override {
        screens_test::ScreenTest::SetUp();
        scenario_ = GetScenarioTable();
        ASSERT_NE(scenario_, nullptr) << "the built-in storyline";
        RequestNewGame();
        // The opening's caption box takes the screen in the camp's first frame. The ticks count
        // only once the request is taken: until then they are an earlier game's.
        auto started = [] { return TSession::IsNewGameRequested() == 0 && TSession::GetWorldTicks() >= 1; };
        for (int i = 0; i < 20 && !started(); ++i) Step();
        ASSERT_TRUE(started()) << "the new game's first tick";
    }

    static const TScript* Script(int32_t key) { return TScriptStore::FindByKey(key); }
    static bool Finished(int32_t key) { return Script(key) != nullptr && Script(key)->IsFinished() == 1; }
    static bool Running(int32_t key) { return Script(key) != nullptr && Script(key)->IsRunning() == 1; }

    // Camp frames until the script with the key has finished; false after the limit.
    bool StepUntilFinished(int32_t key, int limit = 3000) {
        for (int i = 0; i < limit && !Finished(key); ++i) Step();
        return Finished(key);
    }
    // Camp frames until the scene shows its card (the player may skip from then on).
    bool StepUntilCard(int32_t scene, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (Running(scene) && TScreenFade::GetState() == kFadeCard) return true;
            Step();
        }
        return false;
    }

    // The scene actors in the camp, each id once for each of its characters.
    static std::multiset<int32_t> SceneActors() {
        std::multiset<int32_t> ids;
        for (int32_t i = 0; i < TCharacters::Count(); ++i)
            if (const TCharacter* c = TCharacters::Get(i); c && IsSceneActor(c->GetId())) ids.insert(c->GetId());
        return ids;
    }
    // The scenes' balloons: a camp character's thought (the worn-out cook's, say) is the camp's own.
    static bool IsThought(int32_t text) {
        for (int32_t t = 0; t <= 36; ++t)
            if (GetThoughtTextId(t) == text) return true;
        return false;
    }
    static int32_t Balloons() {
        int32_t n = 0;
        for (int32_t i = 0; i < kMaxBalloons; ++i) {
            const TBalloon* b = TBalloons::Get(i);
            if (b && b->IsUsed() && !IsThought(b->text)) ++n;
        }
        return n;
    }
    static bool InCamp(int32_t building) {
        const TBuilding* b = TBuildings::FindById(building);
        return b && b->GetEnabled() == 1 && b->GetBlocked() == 0;
    }
    static bool Enabled(int32_t object) {
        const TMapObject* o = TMapObjects::FindById(object);
        return o && o->IsEnabled() == 1;
    }
    static bool Closed(int32_t object) {
        const TMapObject* o = TMapObjects::FindById(object);
        return o && o->IsClosed() == 1;
    }

    // What a scene's skip leaves in the frame it ends: no balloon, and no scene actor but those
    // the next scene has just placed.
    static void ExpectCleanedUp(const TSceneRow& row) {
        EXPECT_EQ(Balloons(), 0);
        const std::multiset<int32_t> actors = SceneActors();
        EXPECT_EQ(std::set<int32_t>(actors.begin(), actors.end()), row.actorsAfter);
        EXPECT_EQ(actors.size(), row.actorsAfter.size()) << "an actor twice";
    }

    // The prologue is over: the crew hired with its skills and free to work, every tent and work
    // place in the camp, the kitchen open, the camp view free, and the first lesson begun.
    void ExpectThePrologueEnded() {
        ASSERT_TRUE(StepUntilFinished(196));
        Step(2);
        EXPECT_EQ(Balloons(), 0);
        EXPECT_TRUE(SceneActors().empty());
        EXPECT_EQ(TSession::IsWorldPaused(), 0);
        EXPECT_EQ(TScreenFade::GetState(), kFadeIdle);
        for (const TCrewRow& row : kCrew) {
            SCOPED_TRACE(row.name);
            const TCharacter* c = TCharacters::FindById(row.id);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->IsHired(), 1);
            EXPECT_EQ(c->GetFirstSkillType(), row.skill);
            EXPECT_EQ(c->GetFirstSkillLevel(), 2);
            EXPECT_LT(c->GetState(), 26) << "still in a scene's pose";
            // The cook arrives worn out, the sleep lesson's worker; the others fresh.
            EXPECT_EQ(c->IsExhausted(), row.id == 19 ? 1 : 0);
        }
        for (int32_t tent : kCrewTents) EXPECT_TRUE(InCamp(tent)) << "tent " << tent;
        for (int32_t place : kCampWorkPlaces) EXPECT_TRUE(Enabled(place)) << "work place " << place;
        // The tents' first tables are open again by their tents' level; the later ones wait.
        for (int32_t table : {8, 11, 14}) EXPECT_FALSE(Closed(table)) << "table " << table;
        for (int32_t table : {9, 10, 12, 13, 15, 16}) EXPECT_TRUE(Closed(table)) << "table " << table;
        ASSERT_TRUE(InCamp(1)) << "the food store";
        EXPECT_NE(TBuildings::FindById(1)->GetState(), kFoodStoreClosed);
        EXPECT_EQ(TMapInput::IsBlocked(), 0);
        EXPECT_EQ(Script(171)->IsTriggered(), 1) << "the camera lesson";
    }
};

// The set-up of the first tick: every work place of the later zones that no tent owns is closed
// until its zone opens (each in the zone its place lies in), none of zone 0; the crew's tents
// are not drawn and blocked, their first tables closed with them, zone 0's work places held.
TEST_F(StoryPrologueTest, TheFirstTickClosesTheLaterZonesAndHoldsTheCrewsCamp) {
    std::set<int32_t> owned;
    for (const TLayoutBuildingRow& b : kLayoutBuildings)
        for (int32_t j = 0; j < b.attachedCount; ++j) owned.insert(b.attached[j]);
    auto zoneOf = [](const TLayoutObjectRow& row) {
        for (int32_t p = 0; p < kCampZonePlaceCount; ++p)
            if (kCampZonePlaces[p].x == row.x && kCampZonePlaces[p].y == row.y) return kCampZonePlaces[p].zone;
        return kNone;
    };
    std::vector<int32_t> closedByZone(kCampZoneCount, 0);
    for (const TLayoutObjectRow& row : kLayoutObjectRows) {
        const int32_t zone = zoneOf(row);
        SCOPED_TRACE("object " + std::to_string(row.id) + " zone " + std::to_string(zone));
        ASSERT_NE(zone, kNone);
        if (owned.count(row.id)) continue;
        EXPECT_EQ(Closed(row.id), zone > 0);
        if (Closed(row.id)) ++closedByZone[zone];
    }
    // Zones 6 and 7 hold only dig sites.
    EXPECT_EQ(closedByZone, (std::vector<int32_t>{0, 3, 5, 2, 1, 3, 0, 0, 3}));
    for (int32_t tent : kCrewTents) {
        SCOPED_TRACE("tent " + std::to_string(tent));
        EXPECT_EQ(TBuildings::FindById(tent)->GetEnabled(), 0);
        EXPECT_EQ(TBuildings::FindById(tent)->GetBlocked(), 1);
        for (int32_t j = 0; j < TBuildings::FindById(tent)->GetAttachedCount(); ++j)
            EXPECT_EQ(TMapObjects::Get(TBuildings::FindById(tent)->GetAttached(j))->IsClosed(), 1);
    }
    for (int32_t place : kCampWorkPlaces) EXPECT_FALSE(Enabled(place)) << "work place " << place;
    // The guide's first sleeping tent and the food store stand from the start.
    EXPECT_EQ(TBuildings::FindById(2)->GetEnabled(), 1);
    EXPECT_EQ(TBuildings::FindById(1)->GetEnabled(), 1);
    EXPECT_EQ(TCharacters::FindById(0), nullptr) << "no worker before the arrivals";
}

// Played through without a skip: each scene's skip still runs when the scene ends, cleans up and
// brings what the scene brings; the prologue ends in the camera lesson.
TEST_F(StoryPrologueTest, PlayedThroughEachSceneEndsCleanAndTheLessonsBegin) {
    for (const TSceneRow& row : kScenes) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(StepUntilFinished(row.skip)) << "skip " << row.skip;
        EXPECT_EQ(Script(row.scene)->IsFinished(), 1);
        ExpectCleanedUp(row);
        for (int32_t tent : row.tents) EXPECT_TRUE(InCamp(tent)) << "tent " << tent;
        for (int32_t place : row.places) EXPECT_TRUE(Enabled(place)) << "work place " << place;
    }
    ExpectThePrologueEnded();
}

// Skipped at each title card: the skip cancels its scene at once, takes its balloons and actors
// away, and the scene's workers and tents are in the camp all the same.
TEST_F(StoryPrologueTest, EachSceneSkippedAtItsCardCleansUpAndKeepsItsConsequences) {
    for (const TSceneRow& row : kScenes) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(StepUntilCard(row.scene)) << "scene " << row.scene;
        TScreenFade::RequestSkip();
        Step();
        EXPECT_EQ(Running(row.scene), false) << "cancelled by its skip";
        ASSERT_TRUE(StepUntilFinished(row.skip, 600));
        ExpectCleanedUp(row);
        for (int32_t tent : row.tents) EXPECT_TRUE(InCamp(tent)) << "tent " << tent;
        for (int32_t place : row.places) EXPECT_TRUE(Enabled(place)) << "work place " << place;
        for (const TCrewRow& crew : kCrew)
            if (crew.scene == row.scene) {
                EXPECT_NE(TCharacters::FindById(crew.id), nullptr) << crew.name;
            }
    }
    ExpectThePrologueEnded();
}

}  // namespace
