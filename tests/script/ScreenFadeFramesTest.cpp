// A scene's fade as the player sees it: over a camp frame, from the start through the title card
// (where the player asks to skip), Finish, and back. A PNG of each state is written into
// $QUORVEL_FRAME_DIR when that is set, else into the test's folder (kept with
// QUORVEL_KEEP_TEST_FOLDERS=1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Profiles.h"
#include "engine/AnimationCache.h"
#include "engine/Blitter.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "engine/Video.h"
#include "platform/Window.h"
#include "platform/headless/HeadlessDisplay.h"
#include "script/ScreenFade.h"
#include "tests/engine/ArchiveFixture.h"
#include "tests/support/TestSupport.h"
#include "tools/data/ArchiveData.h"

namespace {

// Runs one whole screen fade over a small drawn camp and checks the frames a headless display ends
// up with. The camp draws its world list first, then a screen list holding the HUD and, after it,
// the fade, so each presented frame combines all three. The fade and the HUD are linked only
// through a shared flag: the fade's overlay hooks change it and the next camp frame reads it. The
// test steps the fade to chosen states, compares those frames with references taken before the
// start, ends the card itself, and expects the first picture back once the fade is idle.
constexpr int32_t kViewX = 1100, kViewY = 1500;
constexpr int kGroundColumns = 13;
// Parallel to kHudX and kHudY: entry i of all three describes one button, so they must change
// together.
const int kHudButtons[4] = {1955, 1971, 1951, 1957};
const int kHudX[4] = {0, 0, 765, 870}, kHudY[4] = {694, 620, 700, 700};

// The overlays of this camp: the HUD's buttons stand for all four.
bool g_hudShown = true;
// The hooks draw nothing themselves; a change shows only in the next TCamp::Draw, which reads the
// flag.
void HideHud() { g_hudShown = false; }
void ShowHud() { g_hudShown = true; }
const TFadeOverlay kOverlays[kFadeOverlayCount] = {
    {"character panel", nullptr, nullptr},
    {"HUD", HideHud, ShowHud},
    {"information pop-up", nullptr, nullptr},
    {"highlights", nullptr, nullptr},
};

// Tile ids run row by row from 15. With this view, columns 4 to 8 and rows 5 to 8 are touched,
// giving 20 ids from 15 + 5 * 13 + 4 = 84 up to 127. The 767 and 1023 are the last visible pixel
// offsets, so partly visible tiles count too.
std::vector<int> GroundInView() {
    std::vector<int> ids;
    for (int row = kViewY / 256; row <= (kViewY + 767) / 256; ++row)
        for (int col = kViewX / 256; col <= (kViewX + 1023) / 256; ++col) ids.push_back(15 + row * kGroundColumns + col);
    return ids;
}

// Owns the sprites; the render lists receive raw pointers to them. The lists are declared last and
// so are destroyed first, before the sprites they point to.
struct TCamp {
    std::vector<int> groundIds = GroundInView();
    std::vector<std::unique_ptr<TSprite>> ground, marks, hud;
    std::unique_ptr<TRenderList> world = std::make_unique<TRenderList>();
    std::unique_ptr<TRenderList> screen = std::make_unique<TRenderList>();

    TCamp() {
        for (int id : groundIds) {
            ground.push_back(std::make_unique<TSprite>());
            ground.back()->Bind(id, 1, nullptr, 0);
        }
        for (int i = 0; i < 12; ++i) {
            marks.push_back(std::make_unique<TSprite>());
            marks.back()->Bind(300 + i * 37, 1, nullptr, 0);
        }
        for (int id : kHudButtons) {
            hud.push_back(std::make_unique<TSprite>());
            hud.back()->Bind(id, 1, nullptr, 0);
        }
    }

    // One frame: the camp, the HUD while it is shown, then the fade over both.
    void Draw(TPlatformWindow** window) {
        TVideo::SetViewOrigin(kViewX, kViewY);
        world->Clear();
        // Undoes the id formula of GroundInView: id 84 gives tile 69, thus column 4 and row 5,
        // placed at world (1024, 1280). ground[i] belongs to groundIds[i].
        for (size_t i = 0; i < groundIds.size(); ++i) {
            const int tile = groundIds[i] - 15;
            world->AddSprite(ground[i].get(), (tile % kGroundColumns) * 256, (tile / kGroundColumns) * 256, 0);
        }
        // Spreads the marks over the view in world coordinates; the modulo keeps their vertical
        // offset between 200 and 499 pixels below the view's top.
        for (size_t i = 0; i < marks.size(); ++i)
            world->AddSprite(marks[i].get(), kViewX + 80 + static_cast<int>(i) * 77, kViewY + 200 + (static_cast<int>(i) * 53) % 300, 0);
        DrawRenderList(world.get(), kDrawWorld, nullptr, nullptr);
        screen->Clear();
        if (g_hudShown)
            for (size_t i = 0; i < hud.size(); ++i) screen->AddSprite(hud[i].get(), kHudX[i], kHudY[i], 0);
        // Added after the buttons in the same list, so that the fade covers the HUD as well as the
        // world.
        TScreenFade::Draw(screen.get());
        DrawRenderList(screen.get(), kDrawScreen, nullptr, nullptr);
        TVideo::Present(window);
    }
};

uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// Every sampled pixel of the darkened frame is the camp's pixel times (255 - alpha) / 255.
void ExpectEvenDarkening(const std::vector<uint32_t>& camp, const std::vector<uint32_t>& dark, int32_t alpha,
                         const char* name) {
    int off = 0;
    // A stride of 997 shares no factor with the width of 1024, so the samples wander over all
    // columns instead of staying in a few.
    for (size_t i = 0; i < camp.size(); i += 997) {
        for (int shift : {0, 8, 16}) {
            // For example, a channel of 200 at alpha 116 gives 200 * 139 / 255 = 109 after
            // truncation; two levels either way are allowed for rounding in the blend.
            const int expected = static_cast<int>(Channel(camp[i], shift)) * (255 - alpha) / 255;
            const int got = static_cast<int>(Channel(dark[i], shift));
            if (got < expected - 2 || got > expected + 2) ++off;
        }
    }
    EXPECT_EQ(off, 0) << name << " at alpha " << alpha;
}

// Pixels in the HUD's first button's place that differ between two frames.
int HudDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int differ = 0;
    for (int y = kHudY[0]; y < kHudY[0] + 40; ++y)
        for (int x = kHudX[0]; x < kHudX[0] + 44; ++x)
            if (a[static_cast<size_t>(y) * 1024 + x] != b[static_cast<size_t>(y) * 1024 + x]) ++differ;
    return differ;
}

TEST(ScreenFadeFrames, ASceneDarkensShowsItsCardTakesASkipAndComesBack) {
    test::LinkGameData();
    TProfiles::Init();
    LoadLocalization();
    TFonts::Load();
    // Holds an entry for each animation the camp or the card binds. The archive has to be written
    // before OpenAnimationPak opens it.
    std::map<int, TArchiveAnimation> art;
    for (int id : GroundInView()) art[id] = PlaceholderAnimation(id);
    for (int i = 0; i < 12; ++i) art[300 + i * 37] = PlaceholderAnimation(300 + i * 37);
    for (int id : kHudButtons) art[id] = PlaceholderAnimation(id);
    art[kFadeCardAnimation] = PlaceholderAnimation(kFadeCardAnimation);
    test::WriteArchive(art);
    ASSERT_NE(OpenAnimationPak(), nullptr);
    ResetHeadlessDisplay();
    TPlatformWindow* window = CreatePlatformWindow(u"fade", 0, 0, 1024, 768);
    TVideo::SetDisplayMode(&window, kVideoWindowed);
    const char* dir = getenv("QUORVEL_FRAME_DIR");
    const std::string folder = dir ? dir : test::TestFolder();

    g_hudShown = true;
    // The table must be in place before Start, because with a late-hide value of 0 Start itself
    // calls the hide hooks.
    TScreenFade::UseOverlays(kOverlays);
    TScreenFade::Init();
    {
        TCamp camp;
        camp.Draw(&window);
        const std::vector<uint32_t> before = HeadlessLastFrame();
        EXPECT_TRUE(test::WritePng(folder + "/fade-0-camp.png", before.data(), 1024, 768, false));
        // The camp without its HUD, to tell the darkening of the camp alone.
        g_hudShown = false;
        camp.Draw(&window);
        const std::vector<uint32_t> bare = HeadlessLastFrame();
        g_hudShown = true;

        // Darkening and brightening take 24 ticks each, with holds of 10. The two final zeros hide
        // the overlays at once and restore them only after the brightening, so no shot below
        // contains the HUD.
        TScreenFade::Start({1, 1, 10, 10, 24, 24, 0, 0});
        EXPECT_FALSE(g_hudShown);
        struct TShot {
            const char* name;
            int32_t state;
            int32_t counter;  // taken after the step that leaves this counter
        };
        // Listed in the order the fade passes through them: the loop only steps forward, so a shot
        // out of order would never be reached.
        const TShot kShots[] = {
            {"fade-1-darken", kFadeDarken, 12},   {"fade-2-black", kFadeBlackHold, 5},
            {"fade-3-reveal", kFadeCardReveal, 25}, {"fade-4-card", kFadeCard, 30},
            {"fade-5-cover", kFadeCardCover, 25}, {"fade-6-hold", kFadeHold, 5},
            {"fade-7-brighten", kFadeBrighten, 12},
        };
        std::vector<uint32_t> card;
        int frames = 0;
        for (const TShot& shot : kShots) {
            while (!(TScreenFade::GetRawState() == shot.state && TScreenFade::GetCounter() == shot.counter)) {
                // The count runs on through all shots and the closing loop, so 1000 bounds the
                // whole fade and a stuck state fails instead of hanging.
                ASSERT_LT(++frames, 1000) << shot.name;
                TScreenFade::Step();
            }
            camp.Draw(&window);
            const std::vector<uint32_t>& shown = HeadlessLastFrame();
            EXPECT_TRUE(test::WritePng(folder + "/" + shot.name + ".png", shown.data(), 1024, 768, false));
            // Only these two states show the camp through the fade. The reference is the frame
            // without the HUD, since the overlay is hidden by now.
            if (shot.state == kFadeDarken || shot.state == kFadeBrighten)
                ExpectEvenDarkening(bare, shown, TScreenFade::GetAlpha(), shot.name);
            if (shot.state == kFadeBlackHold || shot.state == kFadeHold) {
                // The mask leaves out the top byte, so only the three colour channels must be
                // zero.
                for (size_t i = 0; i < shown.size(); i += 613) ASSERT_EQ(shown[i] & 0xFFFFFF, 0u) << shot.name;
            }
            if (shot.state == kFadeCard) {
                // Copied because the comparison with the plain card comes after the loop, when
                // further frames have been presented.
                card = shown;
                // The player asks to skip; the scene's script ends the card.
                TScreenFade::RequestSkip();
                // Checked before Finish, which clears the request.
                EXPECT_EQ(TScreenFade::IsSkipRequested(), 1);
                // Moves the fade from the card to its cover with the counter at 0; the card does
                // not end by itself, so the next shot depends on this call.
                TScreenFade::Finish();
            }
        }
        // The card shows the "click to skip" text in its bottom band.
        std::unique_ptr<TRenderList> list = std::make_unique<TRenderList>();
        TSprite cardOnly;
        cardOnly.Bind(kFadeCardAnimation, 1, nullptr, 0);
        list->AddSprite(&cardOnly, 0, 0, 0);
        // Draws the card's art without the fade, so pixels that differ from the saved card frame
        // come from what the fade puts on top.
        DrawRenderList(list.get(), kDrawScreen, nullptr, nullptr);
        TVideo::Present(&window);
        const std::vector<uint32_t> plain = HeadlessLastFrame();
        int ink = 0;
        for (int y = 680; y < 730; ++y)
            for (int x = 740; x < 1024; ++x)
                if (card[static_cast<size_t>(y) * 1024 + x] != plain[static_cast<size_t>(y) * 1024 + x]) ++ink;
        EXPECT_GT(ink, 100);
        cardOnly.Release();

        // The last shot was taken midway through the brightening; the remaining steps reach idle,
        // and the show hook runs on the way.
        while (TScreenFade::GetRawState() != kFadeIdle) {
            ASSERT_LT(++frames, 1000);
            TScreenFade::Step();
        }
        EXPECT_TRUE(g_hudShown);
        camp.Draw(&window);
        const std::vector<uint32_t> after = HeadlessLastFrame();
        EXPECT_TRUE(test::WritePng(folder + "/fade-8-back.png", after.data(), 1024, 768, false));
        // Whole frames must match exactly, so any leftover darkening or a missing button fails.
        EXPECT_EQ(after, before);
        // Proves the match above says something about the HUD: of the 44 by 40 = 1760 pixels at
        // the first button, more than 500 must change when it is hidden.
        EXPECT_GT(HudDifference(before, bare), 500);
    }
    TScreenFade::Release();
    // Detaches this test's table, so that later fades in the same process do not call its hooks.
    TScreenFade::UseOverlays(nullptr);
    TVideo::Shutdown(1);
    DestroyPlatformWindow(window);
    TFonts::Free();
    TLocalization::Reset();
    ResetAnimationCache();
}

}  // namespace
