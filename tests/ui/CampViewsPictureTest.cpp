// The camp as the views draw it from the placeholder archive: a new game, a crew made as the
// storyline makes it and the dog, a few seconds of play, then the camp's passes composed at
// several places of the map. Checks that every view puts something on the screen; with
// QUORVEL_FRAME_DIR set, writes each frame as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Application.h"
#include "app/Profiles.h"
#include "engine/AnimationCache.h"
#include "engine/Blitter.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Video.h"
#include "platform/Random.h"
#include "platform/Window.h"
#include "platform/headless/HeadlessDisplay.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/Walkers.h"
#include "sim/World.h"
#include "tests/support/TestSupport.h"
#include "ui/Avatars.h"
#include "ui/Balloons.h"
#include "ui/BuildingViews.h"
#include "ui/Camera.h"
#include "ui/CampScenery.h"
#include "ui/ItemViews.h"
#include "ui/MapBackground.h"
#include "ui/MapObjectViews.h"
#include "ui/Selection.h"
#include "ui/StatusIcons.h"
#include "ui/WalkerAvatars.h"

namespace {

// Plays a short stretch of the camp without a real screen and checks that each kind of view leaves
// entries in the render list. The test creates the crew and the dog, stages some finds, then
// initialises the views and runs world ticks, each followed by the views' updates. Compose gathers
// the passes into one list, which is drawn and presented from several view origins on the headless
// display. The final counts sort the list's entries by animation id. World, views, camera and
// video are global state, so the fixture builds them in a fixed order and clears them after the
// test.
struct TCrewMember {
    int32_t id, node, first, second;
};
// Characters of the camp by their start nodes around the kitchen, the tents and the dig sites.
const TCrewMember kCrew[] = {
    {1, 107, kSkillCooking, kSkillBrushing},      {2, 220, kSkillExcavation, kSkillSurveying},
    {3, 170, kSkillAnalyzing, kSkillBrushing},    {5, 177, kSkillBrushing, kSkillAnalyzing},
    {6, 182, kSkillCooking, kSkillExcavation},    {7, 221, kSkillSurveying, kSkillExcavation},
    {8, 103, kSkillBrushing, kSkillCooking},      {10, 225, kSkillExcavation, kSkillAnalyzing},
};

// Owns the window and the application for one test; the rest of what it sets up is global and has
// to be undone in TearDown.
class CampViewsPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::LinkGameData();
        test::LinkArchive();
        TProfiles::Init();
        LoadLocalization();
        TFonts::Load();
        // Cache and display are reset before use, so nothing left by an earlier test in the same
        // process can show up in these frames.
        ResetAnimationCache();
        ASSERT_NE(OpenAnimationPak(), nullptr);
        ResetHeadlessDisplay();
        window_ = CreatePlatformWindow(u"camp", 0, 0, 1024, 768);
        // The display mode is set on the window, so the window has to be created first.
        TVideo::SetDisplayMode(&window_, kVideoWindowed);
        // The seed comes before NewGame, so random choices made while building the world repeat
        // from run to run as well as those made during play.
        SeedGameRandom(20261219);
        TWorld::NewGame();
        TCampState::OpenZone(2);
    }
    void TearDown() override {
        // The views are cleared while the world still exists, video shuts down before its window
        // is destroyed, and the animation cache goes last.
        TBalloons::Clear();
        TAvatars::Clear();
        TWalkerAvatars::Clear();
        TMapObjectViews::Clear();
        TBuildingViews::Clear();
        TItemViews::Clear();
        TCampScenery::Clear();
        TMapBackground::Free();
        TWorld::Clear();
        TFonts::Free();
        TVideo::Shutdown(1);
        DestroyPlatformWindow(window_);
        window_ = nullptr;
        ResetAnimationCache();
    }

    // The camp's passes in the game screen's order, the copies and the panels left out.
    void Compose(TRenderList* list) {
        // The same list is composed again for each place, so it has to start empty or the entries
        // would pile up.
        list->Clear();
        TMapBackground::Draw(list);
        TBuildingViews::DrawSeeThrough(list);
        list->BeginGroup();
        TCampScenery::DrawBack(list);
        list->EndGroup();
        list->BeginGroup();
        TBuildingViews::DrawParts(0, list);
        TMapObjectViews::Draw(0, list);
        list->EndGroup();
        TItemViews::Draw(list);
        // Opaque buildings, the objects of pass 1, the building parts of pass 1, late items and
        // the sorted scenery share one group, unlike the back scenery, which has a group to
        // itself.
        list->BeginGroup();
        TBuildingViews::DrawOpaque(list);
        TMapObjectViews::Draw(1, list);
        TBuildingViews::DrawParts(1, list);
        TItemViews::DrawLate(list);
        TCampScenery::DrawSorted(list);
        list->EndGroup();
        list->BeginGroup();
        TBuildingViews::DrawParts(2, list);
        list->EndGroup();
        list->BeginGroup();
        TMapObjectViews::DrawDigSites(0, list);
        list->EndGroup();
        // Shadows enter the list before the group that holds the figures, so they precede every
        // figure and not just their own.
        TAvatars::DrawShadows(list, 0);
        TWalkerAvatars::DrawShadows(list);
        list->BeginGroup();
        TAvatars::DrawAll(list, 0);
        TAvatars::DrawSelectionRing(list);
        TStatusIcons::DrawAll(list, 0);
        TWalkerAvatars::DrawAll(list);
        TMapObjectViews::DrawDigSites(1, list);
        list->EndGroup();
        // The front scenery follows the figures and the balloons follow it, so these two passes
        // end the list.
        list->BeginGroup();
        TCampScenery::DrawFront(list);
        list->EndGroup();
        TBalloons::Draw(list, 0);
    }

    TPlatformWindow* window_ = nullptr;
    TApplication app_;
};

TEST_F(CampViewsPictureTest, ACrewAtWorkInTheCamp) {
    for (const TCrewMember& m : kCrew) {
        TCharacterSpec spec;
        spec.id = m.id;
        spec.startNode = m.node;
        spec.firstSkillType = m.first;
        spec.firstSkillLevel = 3;
        spec.secondSkillType = m.second;
        spec.secondSkillLevel = 1;
        // Character 10 is left unhired, which puts a figure waiting to be hired among the seven
        // hired ones.
        spec.hired = m.id != 10 ? 1 : 0;
        ASSERT_NE(TCharacters::Create(spec), kNone) << m.id;
    }
    TWalkerSpec dog;
    dog.id = kDogId;
    dog.parameter = 0;
    dog.startNode = 7;
    ASSERT_NE(TWalkers::Spawn(dog), kNone);
    // Two finds discovered at their sites, one lying out, a thought and a tired character.
    TMapObjects::Get(0)->GetDigSite()->SetDiscovered(1, kDiscoveredByLooking);
    TMapObjects::Get(21)->GetDigSite()->SetDiscovered(1, kDiscoveredByLooking);
    TItems::Get(2)->MoveTo(kItemLying, 21);
    TItems::Get(2)->SetAnalysed(1);
    // Energy runs to 1000000, so this leaves the character at 10 %.
    TCharacters::Get(1)->SetEnergy(100000);

    TCamera::Reset();
    TCamera::SetMapWidth(3263);
    TCamera::SetMapHeight(3720);
    // The views are initialised after the crew, the dog and the finds are in place, so they start
    // from the staged camp.
    TItemViews::Init();
    TMapBackground::Init();
    TBuildingViews::Init();
    TAvatars::Init();
    TWalkerAvatars::Init();
    TBalloons::ResetThoughts();
    TMapObjectViews::Init();
    TCampScenery::Init();
    for (int frame = 0; frame < 250; ++frame) {
        // The world ticks first, so the updates below work from this frame's state and not the
        // last one's.
        TWorld::Tick(&app_);
        // Setting the thought at frame 240 leaves ten balloon updates, frames 240 to 249, before
        // the camp is drawn.
        if (frame == 240) TCharacters::Get(0)->SetThought(0);
        TAvatars::Update();
        TWalkerAvatars::Update();
        TMapBackground::Update();
        TStatusIcons::UpdateAll();
        TBalloons::Update();
        TMapObjectViews::Update();
        TItemViews::Update();
        TCampScenery::Update();
        TBuildingViews::Update();
    }
    // Somebody has to be selected for the selection ring pass in Compose to have a subject.
    TSelection::SetSelected(2);

    struct Place {
        const char* name;
        int32_t x, y;
    };
    const Place kPlaces[] = {
        {"camp-kitchen", 1400, 2650}, {"camp-tents", 2250, 1800}, {"camp-west", 0, 2350}, {"camp-ruins", 500, 700},
    };
    auto list = std::make_unique<TRenderList>();
    for (const Place& p : kPlaces) {
        Compose(list.get());
        // Nothing ticks between the places, so the pictures show one moment of the camp from
        // different origins.
        TVideo::SetViewOrigin(p.x, p.y);
        DrawRenderList(list.get(), kDrawWorld, nullptr, nullptr);
        TVideo::Present(&window_);
        const std::vector<uint32_t>& frame = HeadlessLastFrame();
        // WritePng is told 1024 by 768 pixels, so the buffer must hold that many before its
        // pointer is handed over.
        ASSERT_EQ(frame.size(), 1024u * 768u);
        if (const char* dir = getenv("QUORVEL_FRAME_DIR")) {
            ASSERT_TRUE(test::WritePng(std::string(dir) + "/" + p.name + ".png", frame.data(), 1024, 768, false)) << p.name;
        }
    }
    // Every view put something in the list.
    Compose(list.get());
    int32_t figures = 0, buildings = 0, objects = 0, dogs = 0;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        // The ranges do not overlap, so an entry counts towards one kind at most: id 250 is a
        // building, id 900 an object. Each comparison adds 0 or 1.
        const int32_t id = list->GetEntry(i).animationId;
        figures += id >= 259 && id <= 826;
        buildings += (id >= 217 && id <= 257) || (id >= 1201 && id <= 1269);
        objects += id >= 887 && id <= 961;
        dogs += id >= 0 && id <= 14;
    }
    EXPECT_GE(figures, 7) << "the hired crew and the one waiting to be hired";
    EXPECT_GE(buildings, 19);
    EXPECT_GE(objects, 40);
    // The dog's count is exact where the others are lower bounds, so a second entry in its id
    // range fails the test too.
    EXPECT_EQ(dogs, 1);
}

}  // namespace
