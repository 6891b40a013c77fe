// Whole-game plays of the camp: New game from the main menu reaches the camp and writes the
// profile save on its first frame, the autosaves rotate, Continue lays the newest save over a
// new world, the fast speed runs two world ticks a frame, and one frame of a seeded new game
// matches its reference picture. Each play writes its checkpoint frames into
// "<build>/play-frames/<play>/".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/SaveGame.h"
#include "core/ProcessFlags.h"
#include "engine/ImageCodec.h"
#include "engine/RenderList.h"
#include "engine/Video.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessDisplay.h"
#include "screens/GameScreen.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Session.h"
#include "sim/Walkers.h"
#include "tests/play/PlayProfile.h"
#include "tests/support/PlayHarness.h"
#include "tests/support/TestSupport.h"
#include "ui/Camera.h"
#include "ui/WalkerAvatars.h"

namespace {

using play::ProfileFile;
using play::TPlayStep;

constexpr int kNewGameX = 870, kNewGameY = 348;
constexpr int kContinueX = 850, kContinueY = 272;

const TPlayStep kToTheMenu = {"splashes and loading reach the main menu", play::Idle(),
                              play::InState(StateMainMenu), 100000, nullptr};
const TPlayStep kNewGame = {"New game opens the camp", play::ClickAt(kNewGameX, kNewGameY), play::InState(StateGame),
                            20, nullptr};
play::TCondition FileExists(const char* name) {
    return [name](const play::TPlay&) { return test::Exists(ProfileFile(name)); };
}

// A crew of five hired workers by the food store and the dog, made as the storyline makes them.
void HireCrew() {
    const int32_t kNodes[] = {107, 108, 82, 83, 234};
    for (int32_t k = 0; k < 5; ++k) {
        TCharacterSpec spec;
        spec.id = k;
        spec.startNode = kNodes[k];
        spec.firstSkillType = k;
        spec.firstSkillLevel = 2;
        spec.hired = 1;
        TCharacters::Create(spec);
    }
    TWalkerSpec dog;
    dog.id = kDogId;
    dog.parameter = 0;
    dog.startNode = 107;
    TWalkers::Spawn(dog);
    // The view onto the food store where they stand.
    TCamera::SetX(1300);
    TCamera::SetY(2650);
}

const TPlayStep kClose = {"closing the window ends the game", play::CloseWindow(), play::GameEnded(), 50, nullptr};

TEST(GamePlayTest, NewGameReachesTheCampAndWritesTheProfileSave) {
    play::WriteOneProfile();
    play::TPlay game("new-game");
    const std::vector<TPlayStep> steps = {
        kToTheMenu,
        {"New game opens the camp", play::ClickAt(kNewGameX, kNewGameY), play::InState(StateGame), 20,
         [] {
             EXPECT_EQ(TCamera::GetX(), kCampStartX);
             EXPECT_EQ(TCamera::GetY(), kCampStartY);
             EXPECT_EQ(TCampState::GetZone(), 0);
         }},
        {"the first frame writes profile.dat", play::Idle(1), play::AfterFrames(1), 3,
         [] {
             EXPECT_TRUE(test::Exists(ProfileFile("profile.dat")));
             EXPECT_EQ(TGameScreen::GetProfileSavePending(), 0);
             EXPECT_FALSE(test::Exists(ProfileFile("autosave0.dat")));
         }},
        {"the crew and the dog arrive", play::Idle(1), play::AfterFrames(1), 3, HireCrew},
        {"the camp a few seconds later", play::Idle(), play::AfterFrames(50), 55,
         [] {
             EXPECT_EQ(g_application.GetState(), StateGame);
             EXPECT_EQ(TCharacters::Count(), 5);
             EXPECT_EQ(TWalkers::Count(), 1);
             EXPECT_GT(TSession::GetWorldTicks(), 50);
             EXPECT_GT(TGameScreen::GetWorldList()->GetCount(), 195) << "the ground and the scenery";
             // The dog is in the world's list with the picture of its state and direction.
             const TWalkerAvatar* dog = TWalkerAvatars::Get(0);
             ASSERT_EQ(TWalkerAvatars::GetCount(), 1);
             ASSERT_NE(dog->sprite.GetAnimationId(), kNone);
             EXPECT_EQ(dog->sprite.GetAnimationId(),
                       ChooseWalkerAnimation(kDogId, TWalkers::Get(0)->GetState(), dog->direction));
             const TRenderList* world = TGameScreen::GetWorldList();
             bool drawn = false;
             for (int32_t i = 0; i < world->GetCount(); ++i) {
                 const TRenderEntry& e = world->GetEntry(i);
                 drawn |= e.animationId == dog->sprite.GetAnimationId() && e.x == dog->position.x && e.y == dog->position.y;
             }
             EXPECT_TRUE(drawn) << "the dog at its position";
         }},
        kClose,
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

TEST(GamePlayTest, AutosavesRotate) {
    play::WriteOneProfile();
    play::TPlay game("autosave");
    const std::vector<TPlayStep> steps = {
        kToTheMenu,
        kNewGame,
        // The counter goes on from program start: 1,500 frames of play write the first autosave.
        {"1,500 frames of play", play::Idle(), play::AfterFrames(1500), 1505,
         [] {
             EXPECT_TRUE(test::Exists(ProfileFile("autosave0.dat")));
             EXPECT_FALSE(test::Exists(ProfileFile("autosave1.dat")));
             EXPECT_EQ(TGameScreen::GetAutosaveCounter(), kAutosaveFrames);
             TCampState::AddMoney(1000);
         }},
        {"1,500 more", play::Idle(), FileExists("autosave1.dat"), 1505,
         [&game] {
             EXPECT_GE(game.FramesWaited(), 1495);
             // The newest is autosave0, with the money added after the first.
             ASSERT_EQ(TSaveGame::LoadNewest(1), 1);
             EXPECT_NE(test::ReadFile(ProfileFile("autosave0.dat")), test::ReadFile(ProfileFile("autosave1.dat")));
             TSaveGame::FreeStream();
         }},
        kClose,
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

TEST(GamePlayTest, ContinueRestoresTheWorldAndTheCamera) {
    play::WriteOneProfile();
    play::TPlay game("continue");
    static int32_t money = 0;
    const std::vector<TPlayStep> steps = {
        kToTheMenu,
        {"New game opens the camp", play::ClickAt(kNewGameX, kNewGameY), play::InState(StateGame), 20,
         [] {
             // The player moves the view and earns some money; an autosave is due next frame.
             TCamera::SetX(1200);
             TCamera::SetY(1700);
             TCampState::AddMoney(4321);
             money = TCampState::GetMoney();
             TGameScreen::SetAutosaveCounter(1);
         }},
        {"the autosave", play::Idle(2), play::AfterFrames(1), 5,
         [] {
             EXPECT_TRUE(test::Exists(ProfileFile("autosave0.dat")));
             // Leaving for the main menu, as the in-game menu's button does.
             g_application.SetNextState(StateMainMenu);
         }},
        {"the main menu", play::Idle(), play::InState(StateMainMenu), 10,
         [] {
             EXPECT_EQ(TCampState::GetZone(), kNone) << "the world was cleared";
         }},
        {"Continue opens the saved camp", play::ClickAt(kContinueX, kContinueY), play::InState(StateGame), 20,
         [] {
             EXPECT_EQ(TCamera::GetX(), 1200);
             EXPECT_EQ(TCamera::GetY(), 1700);
             EXPECT_EQ(TCampState::GetMoney(), money);
             EXPECT_EQ(TCampState::GetZone(), 0);
             EXPECT_EQ(g_application.GetContinueFlag(), 0);
         }},
        {"the camp goes on", play::Idle(), play::AfterFrames(10), 12,
         [] { EXPECT_EQ(g_application.GetState(), StateGame); }},
        kClose,
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

TEST(GamePlayTest, FastSpeedRunsTwoTicksAFrameAndDrawsOne) {
    play::WriteOneProfile();
    play::TPlay game("fast-speed");
    static int32_t ticks = 0, presents = 0;
    const std::vector<TPlayStep> steps = {
        kToTheMenu,
        {"New game opens the camp", play::ClickAt(kNewGameX, kNewGameY), play::InState(StateGame), 20,
         [] { SetFastSpeed(1); }},
        {"one frame to settle", play::Idle(1), play::AfterFrames(1), 3,
         [] {
             ticks = TSession::GetWorldTicks();
             presents = TVideo::GetPresentCount();
         }},
        {"fifty fast frames", play::Idle(), play::AfterFrames(50), 52,
         [] {
             const int32_t drawn = TVideo::GetPresentCount() - presents;
             EXPECT_GE(drawn, 49);
             EXPECT_EQ(TSession::GetWorldTicks() - ticks, 2 * drawn) << "two ticks for every frame drawn";
             EXPECT_EQ(TGameScreen::IsDrawingEnabled(), 1);
             SetFastSpeed(0);
             ticks = TSession::GetWorldTicks();
             presents = TVideo::GetPresentCount();
         }},
        {"ten normal frames", play::Idle(), play::AfterFrames(10), 12,
         [] { EXPECT_EQ(TSession::GetWorldTicks() - ticks, TVideo::GetPresentCount() - presents); }},
        kClose,
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

// The reference picture of one camp frame. When the camp's look changes on purpose, write it
// again with `tools/run.sh golden` and look at the new picture before committing it.
std::string GoldenFramePath() { return test::SourceDir() + "/tests/play/golden/new-game-camp.png"; }

// Compares the last presented frame with the reference (colour only; the screen has no alpha).
// A differing frame is written beside the play's frames with a picture of where it differs.
void ExpectGoldenFrame(const play::TPlay& game) {
    const std::vector<uint32_t>& frame = HeadlessLastFrame();
    ASSERT_EQ(frame.size(), 1024u * 768u);
    if (getenv("QUORVEL_UPDATE_GOLDEN")) {
        ASSERT_TRUE(test::WritePng(GoldenFramePath(), frame.data(), 1024, 768, false));
        printf("reference frame written: %s\n", GoldenFramePath().c_str());
        return;
    }
    const std::string bytes = test::ReadFile(GoldenFramePath());
    ASSERT_FALSE(bytes.empty()) << "no reference frame; write it with tools/run.sh golden";
    uint32_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    ASSERT_TRUE(DecodePngPixels(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()),
                                pixels, width, height));
    std::vector<uint32_t> reference(pixels, pixels + static_cast<size_t>(width) * height);
    ReleaseImagePixels(pixels);
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 768);
    std::vector<uint32_t> diff(frame.size());
    size_t differing = 0;
    for (size_t i = 0; i < frame.size(); ++i) {
        const bool same = ((frame[i] ^ reference[i]) & 0x00FFFFFFu) == 0;
        differing += same ? 0 : 1;
        diff[i] = same ? (frame[i] >> 2 & 0x3F3F3F) : 0xFF00FFu;
    }
    if (differing != 0) {
        game.SaveFrame("golden-actual");
        test::WritePng(game.FrameFolder() + "/golden-diff.png", diff.data(), 1024, 768, false);
    }
    EXPECT_EQ(differing, 0u) << "pixels differ from " << GoldenFramePath() << "; see " << game.FrameFolder()
                             << "/golden-diff.png (magenta), and if the change is meant, run tools/run.sh golden";
}

// A seeded new game: the same clicks, the same crew and dog and the same number of frames give
// the same picture, whatever time the loading took.
TEST(GamePlayTest, OneGoldenFrameOfANewGame) {
    play::WriteOneProfile();
    play::TPlay game("golden-frame");
    const std::vector<TPlayStep> steps = {
        {"splashes and loading reach the main menu", play::Idle(), play::InState(StateMainMenu), 100000,
         [] { SeedGameRandom(20261219); }},
        kNewGame,
        {"the crew and the dog arrive", play::Idle(1), play::AfterFrames(1), 3, HireCrew},
        {"the crew sets to work", play::Idle(), play::AfterFrames(40), 42,
         [] {
             ASSERT_EQ(TWalkers::Count(), 1);
             // The view onto the dog, wherever it went.
             const TPackedPosition dog = TWalkers::Get(0)->GetScreenPos();
             TCamera::SetX(dog.x - 512);
             TCamera::SetY(dog.y - 480);
         }},
        {"the golden frame", play::Idle(1), play::AfterFrames(1), 3, [&game] { ExpectGoldenFrame(game); }},
        kClose,
    };
    EXPECT_EQ(game.Run(steps), 0);
    EXPECT_TRUE(game.AllPassed()) << game.Report();
}

}  // namespace
