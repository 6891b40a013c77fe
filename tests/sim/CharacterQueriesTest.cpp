// The camp queries and actions of the characters on the real camp: targets from nodes, the
// emptiest table, paths and their guards, finds and the view ellipse at their bounds, the zones.
#include <gtest/gtest.h>

#include "core/Folders.h"
#include "map/ZoneMask.h"
#include "platform/Random.h"
#include "sim/IdGroups.h"
#include "tests/sim/CampFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using test::CampTest;

class CampQueriesTest : public CampTest {
protected:
    TCharacter* At(int32_t node, int32_t skill = kSkillBrushing, int32_t level = 5) {
        return Add(TCharacters::Count(), node, skill, level);
    }
    // An item lying on the ground at a point of our choosing.
    static TItem* LyingAt(int32_t item, int16_t x, int16_t y) {
        TItem* i = TItems::Get(item);
        i->MoveTo(kItemLying, kNone);
        i->position = TPackedPosition(x, y);
        return i;
    }
};

TEST_F(CampQueriesTest, TargetsFromTheNodeReached) {
    struct Case { const char* name; int32_t node, mapObject, building; };
    const Case kCases[] = {
        {"a cooking station inside the cooking tent", 182, 14, 6},
        {"a food store's node", 107, kNone, 1},
        {"a dining table's second seat", 106, 3, kNone},
        {"dig site 30's second spot node", 231, 30, kNone},
        {"the sleeping tent's one node", 102, kNone, 2},
        {"a walkway node", 83, kNone, kNone},
    };
    for (const Case& k : kCases) {
        TCharacter* c = At(k.node);
        TargetMapObjectAtNode(*c);
        TargetBuildingAtNode(*c);
        EXPECT_EQ(c->GetTargetMapObject(), k.mapObject) << k.name;
        EXPECT_EQ(c->GetTargetBuilding(), k.building) << k.name;
    }
    TCharacter* nowhere = At(kNone);
    nowhere->SetTargetMapObject(3);
    TargetMapObjectAtNode(*nowhere);
    TargetBuildingAtNode(*nowhere);
    EXPECT_EQ(nowhere->GetTargetMapObject(), kNone);
    EXPECT_EQ(nowhere->GetTargetBuilding(), kNone);
    // Only the tent queries look at the node.
    TCharacter* cook = At(182);
    EXPECT_EQ(IsAtCookingTent(*cook), 1);
    EXPECT_EQ(IsTargetCookingTent(*cook), 0) << "no target yet";
    EXPECT_EQ(IsAtBrushingTent(*cook), 0);
}

TEST_F(CampQueriesTest, TheEmptiestBrushingTableTakesTheFirstOnATie) {
    TCampState::OpenZone(8);
    TCharacter* c = At(83);
    // Open and enabled at tent level 0: table 1 (free-standing) and table 8 (the tent's first).
    ASSERT_EQ(GoToEmptiestBrushingTable(*c), 1);
    EXPECT_EQ(c->path[c->pathLength - 1].node, 103) << "both empty: the first in slot order";
    TMapObjects::Get(1)->As<TBrushingTable>()->AddItem(18);
    ASSERT_EQ(GoToEmptiestBrushingTable(*c), 1);
    EXPECT_EQ(c->path[c->pathLength - 1].node, 177) << "strictly fewer";
    TMapObjects::Get(8)->As<TBrushingTable>()->AddItem(25);
    ASSERT_EQ(GoToEmptiestBrushingTable(*c), 1);
    EXPECT_EQ(c->path[c->pathLength - 1].node, 103) << "one each: the first again";
    TMapObjects::Get(1)->SetClosed(1);
    ASSERT_EQ(GoToEmptiestBrushingTable(*c), 1);
    EXPECT_EQ(c->path[c->pathLength - 1].node, 177) << "a closed table is passed over";
    TMapObjects::Get(8)->SetEnabled(0);
    const int32_t length = c->pathLength;
    EXPECT_EQ(GoToEmptiestBrushingTable(*c), 0) << "none open and enabled: no walk";
    EXPECT_EQ(c->pathLength, length);
}

TEST_F(CampQueriesTest, GoToNodeAndItsGuards) {
    TCharacter* c = At(107);
    ASSERT_EQ(GoToNode(*c, 82), 1);
    const int32_t length = c->pathLength;
    c->walking = 0;
    // Node 300 is a walkway of a later zone: blocked while zone 0 is open, so never reached.
    ASSERT_EQ(TNodeStates::GetState(300), kNodeBlocked);
    EXPECT_EQ(GoToNode(*c, 300), 0);
    EXPECT_EQ(GoToNode(*c, kNone), 0);
    EXPECT_EQ(GoToNode(*c, 536), 0);
    EXPECT_EQ(c->pathLength, length) << "nothing changes";
    EXPECT_EQ(c->walking, 0);
    // A character on no node starts from the open node nearest to its rounded position.
    TCharacter* d = At(kNone);
    d->SetPos(NodePoint(83).x + 3, NodePoint(83).y);
    ASSERT_EQ(GoToNode(*d, 82), 1);
    EXPECT_EQ(d->GetNode(), 83);
    EXPECT_EQ(d->path[0].node, 83);
    EXPECT_EQ(d->GetPos(), TPackedPosition(NodePoint(83).x + 3, NodePoint(83).y)) << "without moving it";
    // With every node blocked there is no open node: nothing happens.
    for (int32_t n = 0; n < kMaxWayNodes; ++n) TNodeStates::SetState(n, kNodeBlocked);
    TCharacter* e = At(kNone);
    EXPECT_EQ(NearestOpenNode(e->GetPos()), kNone);
    EXPECT_EQ(GoToNode(*e, 82), 0);
    EXPECT_EQ(e->GetNode(), kNone);
    EXPECT_EQ(e->pathLength, 0);
    EXPECT_EQ(GoToNearestPlainNode(*e), 0);
}

TEST_F(CampQueriesTest, TheNearestPlainNodeIsNoSpotNode) {
    TCharacter* c = At(107);  // a food store node: marked as a building's
    ASSERT_EQ(GoToNearestPlainNode(*c), 1);
    const int32_t target = c->path[c->pathLength - 1].node;
    EXPECT_EQ(TNodeStates::GetOwnerMark(target), 0);
    EXPECT_NE(TNodeStates::GetState(target), kNodeBlocked);
    // No plain open node is nearer by the float position.
    const TPackedPosition at = c->GetPos();
    const TPackedPosition best = NodePoint(target);
    const float bestD = static_cast<float>((best.x - at.x) * (best.x - at.x) + (best.y - at.y) * (best.y - at.y));
    for (int32_t n = 0; n < kMaxWayNodes; ++n) {
        if (TNodeStates::GetOwnerMark(n) != 0 || TNodeStates::GetState(n) == kNodeBlocked) continue;
        const TPackedPosition p = NodePoint(n);
        EXPECT_GE(static_cast<float>((p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y)), bestD) << n;
    }
}

TEST_F(CampQueriesTest, WanderPicksAFreeWanderNodeAndNeedsOne) {
    TCampState::OpenZone(8);  // every wander node reachable
    TCharacter* c = At(83);
    std::vector<int32_t> free;
    for (int32_t j = 0; j < TIdGroups::GetCount(kWanderIdGroup); ++j) {
        const int32_t n = TIdGroups::GetId(kWanderIdGroup, j);
        if (n != 83 && TNodeStates::GetState(n) == kNodeFree) free.push_back(n);
    }
    ASSERT_FALSE(free.empty());
    test::TReferenceRandom ref{GetGameRandomState()};
    const int32_t expected = free[ref.Next() % free.size()];
    ASSERT_EQ(Wander(*c), 1);
    EXPECT_EQ(c->path[c->pathLength - 1].node, expected) << "rand() % count over the free wander nodes in group order";
    for (int32_t n : free) TNodeStates::SetState(n, kNodeOccupied);
    const uint32_t before = GetGameRandomState();
    const int32_t length = c->pathLength;
    EXPECT_EQ(Wander(*c), 0);
    EXPECT_EQ(GetGameRandomState(), before) << "no draw among no candidates";
    EXPECT_EQ(c->pathLength, length);
}

TEST_F(CampQueriesTest, AFindIsTargetedUpToAHundredPixels) {
    struct Case { const char* name; int16_t dx, dy; int32_t found; };
    const Case kCases[] = {
        {"100 pixels along x", 100, 0, 1},
        {"60 and 80", 60, 80, 1},
        {"one past the bound", 100, 1, 0},
        {"101 pixels", 0, 101, 0},
    };
    for (const Case& k : kCases) {
        TWorld::NewGame();
        TCharacter* c = At(83);
        c->SetPos(1000, 2000);
        c->machine.prevState = kStateExcavating;
        LyingAt(6, static_cast<int16_t>(1000 + k.dx), static_cast<int16_t>(2000 + k.dy));
        TargetNearestFind(*c);
        EXPECT_EQ(c->GetTargetItem(), k.found ? 6 : kNone) << k.name;
        EXPECT_EQ(IsFreshFindNear(*c), k.found) << k.name;
    }
    TWorld::NewGame();
    TCharacter* c = At(83);
    c->SetPos(1000, 2000);
    c->machine.prevState = kStateExcavating;
    LyingAt(6, 1080, 2000);
    LyingAt(18, 1000, 2050);
    LyingAt(25, 1050, 2000);
    TargetNearestFind(*c);
    EXPECT_EQ(c->GetTargetItem(), 18) << "the nearest";
    PickUpTargetItem(*c);
    EXPECT_EQ(c->GetCarriedItem(), 18);
    EXPECT_EQ(TItems::Get(18)->GetLocationKind(), kItemCarried);
    EXPECT_EQ(TItems::Get(18)->IsAnalysed(), 0);
    c->machine.prevState = kStateIdle;
    EXPECT_EQ(IsFreshFindNear(*c), 0) << "only right after excavating";
}

TEST_F(CampQueriesTest, TheViewEllipseOnItsAxes) {
    struct Case { const char* name; int16_t dx, dy; int32_t inView; };
    const Case kCases[] = {
        {"240 to the right", 240, 0, 1}, {"241", 241, 0, 0},      {"240 to the left", -240, 0, 1},
        {"139 down", 0, 139, 1},         {"140 down", 0, 140, 0}, {"139 up", 0, -139, 1},
        {"the centre", 0, 0, 1},         {"170 and 98 (just inside)", 170, 98, 1}, {"170 and 99", 170, 99, 0},
    };
    TCharacter* c = At(83);
    c->SetPos(1500, 2500);
    for (const Case& k : kCases) {
        EXPECT_EQ(IsPointInView(*c, TPackedPosition(static_cast<int16_t>(1500 + k.dx), static_cast<int16_t>(2500 + k.dy))),
                  k.inView)
            << k.name;
    }
    // Another surveyor's ellipse covers this character: 200 pixels beside it, not 250.
    TCharacter* other = At(82, kSkillSurveying, 3);
    other->SetPos(1700, 2500);
    other->ForceState(kStateSurveying);
    EXPECT_EQ(IsOtherSurveyorInView(*c), 1);
    other->SetPos(1750, 2500);
    EXPECT_EQ(IsOtherSurveyorInView(*c), 0);
    other->SetPos(1700, 2500);
    other->ForceState(kStateIdle);
    EXPECT_EQ(IsOtherSurveyorInView(*c), 0) << "only a surveying character counts";
    c->ForceState(kStateSurveying);
    EXPECT_EQ(IsOtherSurveyorInView(*c), 0) << "never itself";
}

TEST_F(CampQueriesTest, DigSitesInReachAndInView) {
    TCampState::OpenZone(8);
    // Site 32 at (2486, 1849): items of groups 0, 1, 2, 10, owned by no building.
    TCharacter* c = At(233, kSkillSurveying, 0);
    c->SetPos(2486, 1900);
    EXPECT_EQ(IsDigSiteInReach(*c), 1);
    TargetNearestDigSiteInReach(*c);
    EXPECT_EQ(c->GetTargetMapObject(), 32);
    EXPECT_EQ(IsDigSiteInReach(*c), 0) << "only without targets";
    EXPECT_EQ(IsDigSiteInView(*c), 1);
    EXPECT_EQ(DiscoverDigSiteInView(*c), 1);
    EXPECT_EQ(TMapObjects::Get(32)->GetDigSite()->IsDiscovered(), 1);
    EXPECT_EQ(TMapObjects::Get(32)->GetDigSite()->GetDiscoveredBy(), kDiscoveredByLooking);
    EXPECT_EQ(IsDigSiteInView(*c), 0) << "a discovered site is known";

    // Site 32's first item is now one of group 1: in view at level 10, not discovered at level 0.
    TDigSite* site = TMapObjects::Get(32)->GetDigSite();
    site->entries[0].item = kNone;
    site->SetDiscovered(0, kNone);
    EXPECT_EQ(IsDigSiteInView(*c), 1);
    EXPECT_EQ(DiscoverDigSiteInView(*c), 0);
    EXPECT_EQ(site->IsDiscovered(), 0);
    c->SetFirstSkill(kSkillCooking, 5);
    EXPECT_EQ(DiscoverDigSiteInView(*c), 0) << "without the survey skill nothing is discovered";

    // Out of the ellipse: nothing.
    TCharacter* far = At(83, kSkillSurveying, 10);
    far->SetPos(2486, 2100);
    EXPECT_EQ(IsDigSiteInReach(*far), 0);
    TargetNearestDigSiteInReach(*far);
    EXPECT_EQ(far->GetTargetMapObject(), kNone);
}

TEST_F(CampQueriesTest, AnItemBroughtToABusyTableGoesToAnEmptyOneOfItsTent) {
    struct Case { const char* name; int32_t tentLevel; bool busy; int32_t table; };
    const Case kCases[] = {
        {"an empty target table takes it", 0, false, 8},
        {"busy, the tent's next table is empty", 2, true, 9},
        {"busy and no other table usable: the target table still takes it", 0, true, 8},
    };
    for (const Case& k : kCases) {
        TWorld::NewGame();
        TCampState::OpenZone(8);
        TBuildings::Get(5)->SetLevel(k.tentLevel);
        if (k.busy) TMapObjects::Get(8)->As<TBrushingTable>()->AddItem(25);
        TCharacter* c = At(177);
        c->SetTargetMapObject(8);
        c->SetCarriedItem(18);
        TItems::Get(18)->MoveTo(kItemCarried, kNone);
        PutItemOnBrushingTable(*c);
        EXPECT_EQ(c->GetCarriedItem(), kNone) << k.name;
        const TBrushingTable* t = TMapObjects::Get(k.table)->As<TBrushingTable>();
        EXPECT_EQ(t->GetItem(t->GetItemCount() - 1), 18) << k.name;
        EXPECT_EQ(TItems::Get(18)->GetLocationKind(), kItemBrushing) << k.name;
    }
    // A free-standing table takes what it is brought, however busy.
    TCharacter* c = At(103);
    TMapObjects::Get(1)->As<TBrushingTable>()->AddItem(25);
    c->SetTargetMapObject(1);
    c->SetCarriedItem(6);
    PutItemOnBrushingTable(*c);
    EXPECT_EQ(TMapObjects::Get(1)->As<TBrushingTable>()->GetItemCount(), 2);
}

TEST_F(CampQueriesTest, SnappingIntoTheOpenZone) {
    const TZoneMask* mask = GetZoneMask(0);
    TCharacter* c = At(83);
    c->SetPos(1500, 400);
    ASSERT_EQ(IsInCurrentZone(c->GetPos()), 0);
    const TPackedPosition nearest = mask->NearestPoint(c->GetPos());
    SnapIntoZone(*c);
    EXPECT_EQ(c->GetPos(), nearest);
    EXPECT_EQ(IsInCurrentZone(c->GetPos()), 1);
    EXPECT_EQ(c->GetNode(), 83) << "its node stays";
    c->SetPos(NodePoint(83).x + 1, NodePoint(83).y);
    SnapIntoZone(*c);
    EXPECT_EQ(c->GetPos(), TPackedPosition(NodePoint(83).x + 1, NodePoint(83).y)) << "inside: not moved";
    // No zone open: no move, answer 0.
    TCampState::ClearZone();
    c->SetPos(1500, 400);
    SnapIntoZone(*c);
    EXPECT_EQ(c->GetPos(), TPackedPosition(1500, 400));
    EXPECT_EQ(IsInCurrentZone(NodePoint(83)), 0);
}

TEST_F(CampQueriesTest, AZoneMaskNotLoadedOrWithoutPointsMovesNobody) {
    TCharacter* c = At(83);
    c->SetPos(1500, 400);
    GetZoneMask(0)->Free();
    SnapIntoZone(*c);
    EXPECT_EQ(c->GetPos(), TPackedPosition(1500, 400));
    EXPECT_EQ(IsInCurrentZone(NodePoint(83)), 0);
    // A mask that holds the whole map but lists no point to snap to counts for nothing either.
    const int32_t all = 3263 * 3720;
    int32_t* block = new int32_t[7]{3263, 3720, 1, 0, all, all, 0};
    ASSERT_EQ(GetZoneMask(0)->Parse(block, 7), "");
    ASSERT_EQ(GetZoneMask(0)->Contains(TPackedPosition(1500, 400)), 1);
    SnapIntoZone(*c);
    EXPECT_EQ(c->GetPos(), TPackedPosition(1500, 400));
    EXPECT_EQ(IsInCurrentZone(NodePoint(83)), 0);
    // Read from this case's own folder: the working folder formed by an earlier case is gone.
    InitFolders();
    if (!test::Exists(test::TestFolder() + "/GameData")) test::LinkGameData();
    LoadMaskFile(GetZoneMask(0), "GameData/Mask1.bin");
    EXPECT_EQ(IsInCurrentZone(NodePoint(83)), 1);
}

// These tests never look for the working folder, as the profiles do at the game's start: a mask
// is then read beside the program's current folder, not from the root of the file system.
// Outside the camp fixture, which forms the folders first: this case needs the start-up state.
TEST(ZoneMaskFileTest, WithoutAWorkingFolderAMaskIsReadFromTheCurrentFolder) {
    if (GetWorkingFolder()[0] != 0) GTEST_SKIP() << "an earlier test of this process found the working folder";
    test::WriteFile(test::TestFolder() + "/camp-mask.bin", test::ReadFile(test::BuildDir() + "/GameData/Mask1.bin"));
    TZoneMask mask;
    EXPECT_EQ(TryLoadMaskFile(&mask, "camp-mask.bin"), "");
    EXPECT_EQ(mask.IsLoaded(), 1);
}

TEST_F(CampQueriesTest, DiningSeatsFoodAndBeds) {
    TCampState::OpenZone(8);
    TCharacter* c = At(83);
    EXPECT_EQ(IsAnyDiningTableFree(), 1);
    ASSERT_EQ(GoToFreeDiningTable(*c), 1);
    EXPECT_EQ(c->path[c->pathLength - 1].node, 105) << "the first free seat of the camp";
    // Every dining table closed, but one seat freed by hand (a script may): it still counts.
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        if (TMapObjects::Get(i)->GetType() == kObjectDiningTable) TMapObjects::Get(i)->SetClosed(1);
    }
    EXPECT_EQ(IsAnyDiningTableFree(), 0);
    TNodeStates::SetState(162, kNodeFree);
    EXPECT_EQ(IsAnyDiningTableFree(), 1) << "a closed table's free seat counts";

    EXPECT_EQ(CountBeds(), 0) << "three sleeping tents at level 0";
    TBuildings::Get(2)->SetLevel(1);
    TBuildings::Get(9)->SetLevel(3);
    EXPECT_EQ(CountBeds(), 9);
    c->SetTargetBuilding(2);
    EXPECT_EQ(HasFreeBed(*c), 1);
    c->SetTargetBuilding(10);
    EXPECT_EQ(HasFreeBed(*c), 0) << "level 0 has no bed";
    c->SetTargetBuilding(1);
    EXPECT_EQ(HasFoodInStore(*c), 1) << "a new store holds two portions";
    TBuildings::Get(1)->As<TFoodStore>()->portions = 0;
    EXPECT_EQ(HasFoodInStore(*c), 0);
    EXPECT_EQ(HasFreeBed(*c), 0) << "a food store has no beds";
}

TEST_F(CampQueriesTest, PuzzleWorkersCountTheCharacterOnceItIsThere) {
    TCampState::OpenZone(8);
    // Building 7 surveys with one worker of level 1.
    TCharacter* c = At(184, kSkillSurveying, 1);
    EXPECT_EQ(HasEnoughPuzzleWorkers(7, kStateSurveyingAtPuzzle), 0);
    c->SetTargetBuilding(7);
    EXPECT_EQ(IsCharacterAtBuilding(c, 7), 1);
    EXPECT_EQ(HasEnoughPuzzleWorkers(7, kStateSurveyingAtPuzzle), 1);
    EXPECT_EQ(HasEnoughPuzzleWorkers(7, kStateExcavatingAtPuzzle), 0) << "excavation needs two";
    EXPECT_EQ(IsPuzzleBuilding2Free(*c), 1);
    EXPECT_EQ(IsPuzzleBuildingFree(*c), 0) << "building 7 is of the second kind";
    EXPECT_EQ(IsTargetPuzzle2Stage(*c, kPuzzleWaitingForSurvey), 1);
    EXPECT_EQ(IsTargetPuzzleStage(*c, kPuzzleWaitingForSurvey), 0);
}

TEST_F(CampQueriesTest, GoingToATentsPlace) {
    TCampState::OpenZone(8);
    TBuildings::Get(6)->SetLevel(1);  // cooking stations 14 and 15 open
    TCharacter* c = At(165, kSkillCooking, 3);
    EXPECT_EQ(GoToFreeCookingStation(*c), 0) << "no target tent";
    c->SetTargetBuilding(6);
    TNodeStates::SetState(182, kNodeOccupied);
    ASSERT_EQ(HasFreeCookingStation(*c), 1);
    ASSERT_EQ(GoToFreeCookingStation(*c), 1);
    EXPECT_EQ(c->path[c->pathLength - 1].node, 183) << "the first attached station with a free node";
    // A brushing tent's table is workable with an item within the level and a free node.
    TBuildings::Get(5)->SetLevel(1);
    TCharacter* b = At(176, kSkillBrushing, 0);
    b->SetTargetBuilding(5);
    EXPECT_EQ(HasWorkableBrushingTable(*b), 0) << "empty tables";
    TMapObjects::Get(8)->As<TBrushingTable>()->AddItem(18);  // group 1
    EXPECT_EQ(HasWorkableBrushingTable(*b), 0) << "above its level";
    TMapObjects::Get(9)->As<TBrushingTable>()->AddItem(6);  // group 0
    ASSERT_EQ(GoToWorkableBrushingTable(*b), 1);
    EXPECT_EQ(b->path[b->pathLength - 1].node, 175);
}

}  // namespace
