/*
 * Holds the state of a single tip and its balloon sprite for the three screens that can show it.
 * Show, or ShowAt on top of it, replaces the state and formats the text once; the owning screen
 * then draws it, tests presses against it and passes them to OnClick. Expiry is driven by Draw, so
 * time passes only while the tip's own screen is drawn. Both a replacement and Hide set the shown
 * flag of the tip that leaves. Init has to come first, since placing and hit testing need the
 * balloon's frame.
 */
#include "ui/TipBalloon.h"

#include "app/Application.h"
#include "core/SaveArchive.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sfx.h"
#include "engine/Sprite.h"
#include "platform/WideFormat.h"
#include "sim/Walkers.h"
#include "ui/Button.h"
#include "ui/Camera.h"

namespace {

constexpr int32_t kClickSound = 8;
constexpr int32_t kTextDx = 20, kTextDy = 37, kTextFont = 9;
constexpr int32_t kCloseDx = 160, kCloseDy = 150, kCloseFont = 19;

// Indexed by TTipScreen, so the order must match that enum.
const int32_t kScreenStates[kTipScreenCount] = {StateGame, StateJournal, StateMap};

struct TTipState {
    int32_t tip = kNone;
    int32_t screen = kNone;
    int32_t closable = 0;
    int32_t countdown = -1;              // draws left; -1 when the tip does not expire
    TPackedPosition position{kTipDefaultX, kTipDefaultY};
    int32_t anchored = 0;
    // Set when a tip leaves, not when it appears: a tip on display for the first time still reads
    // 0.
    int32_t shownOnce[kTipCount] = {};
    int32_t glyphs[kTipTextUnits + 1] = {};
};

TTipState g_tip;
TSprite g_balloon;

// The tip's text with the dog's name for every conversion: nothing else of the game is read.
void MakeText() {
    // Ending the glyphs first leaves an empty text when there is no tip. The name is read only
    // here, so a later change of it shows up at the next Show or Load.
    g_tip.glyphs[0] = kGlyphEnd;
    if (g_tip.tip == kNone) return;
    const char16_t* name = u"";
    if (TWalkers::Count() > 0)
        if (const TWalker* dog = TWalkers::Get(0)) name = dog->GetName();
    char16_t text[kTipTextUnits];
    FormatWide(text, kTipTextUnits, TLocalization::GetWideText(GetTipTextId(g_tip.tip)), {name, name, name});
    TLocalization::TextToGlyphs(g_tip.glyphs, text);
}

// A tip drawn on another screen is neither hit nor counted down, because HitTest and Draw both
// stop on this test.
int32_t IsOnCurrentScreen(TApplication* application) {
    if (g_tip.tip == kNone || g_tip.screen == kNone || !application) return 0;
    return application->GetState() == GetTipScreenState(g_tip.screen) ? 1 : 0;
}

}  // namespace

// Tips map onto two runs of text ids that alternate: 0..6 give 220..226, 7..11 give 307..311,
// 12..17 give 227..232 and 18..73 give 312..367. Tip 12, for example, is 227 + 0, directly after
// tip 6 at 226.
int32_t GetTipTextId(int32_t tip) {
    if (tip < 0 || tip >= kTipCount) return kNone;
    if (tip <= 6) return 220 + tip;           // the first instructions
    if (tip <= 11) return 307 + (tip - 7);    // tutorial messages 7..11
    if (tip <= 17) return 227 + (tip - 12);   // the later instructions
    return 312 + (tip - 18);                  // tutorial messages 18..73
}

int32_t GetTipScreenState(int32_t screen) {
    return screen >= 0 && screen < kTipScreenCount ? kScreenStates[screen] : kNone;
}

void TTipBalloon::Init() {
    g_tip = TTipState();
    g_balloon.Bind(kTipBalloonAnimation, 0, nullptr, 0);
    g_balloon.Tick();
}

void TTipBalloon::Show(int32_t tip, int32_t screen, int32_t closable, int32_t expires) {
    // Must run before the new tip is stored, as it marks the old one. Showing the same tip again
    // therefore marks it as well.
    if (g_tip.tip >= 0 && g_tip.tip < kTipCount) g_tip.shownOnce[g_tip.tip] = 1;
    // An id out of range becomes kNone, which nothing draws, though the click still plays.
    g_tip.tip = tip >= 0 && tip < kTipCount ? tip : kNone;
    g_tip.closable = closable;
    g_tip.screen = screen;
    g_tip.countdown = expires != 0 ? kTipLifeDraws : -1;
    g_tip.position = TPackedPosition(kTipDefaultX, kTipDefaultY);
    g_tip.anchored = 0;
    PlaySfx(kClickSound, false);
    MakeText();
}

void TTipBalloon::ShowAt(int32_t tip, int32_t screen, int32_t closable, int32_t expires, uint32_t point,
                         int32_t anchored) {
    // Show comes first because it resets the position and the anchor that are set below.
    Show(tip, screen, closable, expires);
    const TPackedPosition p = TPackedPosition::FromWord(point);
    // Half the current frame is taken off the point to get the corner: with a 200 by 160 frame,
    // point (500, 300) gives position (400, 220).
    g_tip.position = TPackedPosition(static_cast<int16_t>(p.x - CurrentFrameWidth(&g_balloon) / 2),
                                     static_cast<int16_t>(p.y - CurrentFrameHeight(&g_balloon) / 2));
    g_tip.anchored = anchored;
}

// Position, anchor and glyphs stay as they were; the next Show overwrites them.
void TTipBalloon::Hide() {
    if (g_tip.tip >= 0 && g_tip.tip < kTipCount) g_tip.shownOnce[g_tip.tip] = 1;
    g_tip.tip = kNone;
    g_tip.screen = kNone;
    g_tip.closable = 0;
    g_tip.countdown = -1;
}

int32_t TTipBalloon::IsShown() { return g_tip.tip != kNone ? 1 : 0; }
int32_t TTipBalloon::IsAnchored() { return g_tip.anchored; }
int32_t TTipBalloon::GetCurrent() { return g_tip.tip; }
int32_t TTipBalloon::GetScreen() { return g_tip.screen; }
int32_t TTipBalloon::WasShown(int32_t tip) { return tip >= 0 && tip < kTipCount ? g_tip.shownOnce[tip] : 0; }
int32_t TTipBalloon::GetCountdown() { return g_tip.countdown; }
int32_t TTipBalloon::IsClosable() { return g_tip.closable; }
TPackedPosition TTipBalloon::GetPosition() { return g_tip.position; }
const int32_t* TTipBalloon::GetGlyphs() { return g_tip.glyphs; }
TSprite* TTipBalloon::GetSprite() { return &g_balloon; }

int32_t TTipBalloon::HitTest(int32_t px, int32_t py, TApplication* application) {
    if (!IsOnCurrentScreen(application)) return 0;
    const TSurface* frame = g_balloon.GetSurface();
    if (!frame) return 0;
    // Measures the point from the frame's corner, which lies at the position plus the frame's hot
    // offset. For an anchored tip the position is in map pixels, so adding the camera brings the
    // screen point into the same space.
    int32_t dx = px - frame->hotX - g_tip.position.x;
    int32_t dy = py - frame->hotY - g_tip.position.y;
    if (g_tip.anchored) {
        dx += TCamera::GetX();
        dy += TCamera::GetY();
    }
    return dx >= 0 && dx <= frame->width && dy >= 0 && dy <= frame->height ? 1 : 0;
}

void TTipBalloon::OnClick(const TMouseState& mouse) {
    if (!mouse.leftPressed || g_tip.closable != 1) return;
    PlaySfx(kClickSound, false);
    Hide();
}

void TTipBalloon::Draw(TRenderList* list, TApplication* application) {
    if (!IsOnCurrentScreen(application)) return;
    const int32_t x = g_tip.position.x, y = g_tip.position.y;
    list->AddSprite(&g_balloon, x, y, 0);
    list->AddText(g_tip.glyphs, x + kTextDx, y + kTextDy, kTextFont, 0, 0);
    if (g_tip.closable == 1) list->AddText(TLocalization::GetGlyphs(kTipCloseText), x + kCloseDx, y + kCloseDy, kCloseFont, 1, 0);
    // The value -1 means no expiry and must not be decremented. An expiring tip goes from 1500 to
    // 1499 in its first draw, reaches 0 in the 1,500th and is hidden in the 1,501st, after that
    // draw has already queued it.
    if (g_tip.countdown != -1) {
        --g_tip.countdown;
        if (g_tip.countdown == -1) Hide();
    }
}

void TTipBalloon::Tick() { g_balloon.Tick(); }

void TTipBalloon::Release() { g_balloon.Release(); }

// Load reads these values in the same order, so a change to the sequence needs a new version and a
// matching branch there.
void TTipBalloon::Save(TSaveArchive* archive) {
    archive->WriteInt(kTipSaveVersion);
    archive->WriteInt(static_cast<int32_t>(g_tip.position.ToWord()));
    archive->WriteInt(g_tip.anchored);
    archive->WriteInt(g_tip.tip);
    archive->WriteInt(g_tip.closable);
    archive->WriteInt(g_tip.countdown);
    archive->WriteInt(kTipCount);
    for (int32_t i = 0; i < kTipCount; ++i) archive->WriteInt(g_tip.shownOnce[i]);
}

void TTipBalloon::Load(TSaveArchive* archive) {
    // Everything is read into a copy, so each early return below leaves the live tip untouched.
    TTipState loaded = g_tip;
    int32_t version = 0, position = 0;
    archive->ReadInt(&version);
    archive->ReadInt(&position);
    archive->ReadInt(&loaded.anchored);
    archive->ReadInt(&loaded.tip);
    archive->ReadInt(&loaded.closable);
    archive->ReadInt(&loaded.countdown);
    loaded.position = TPackedPosition::FromWord(static_cast<uint32_t>(position));
    if (loaded.tip != kNone && (loaded.tip < 0 || loaded.tip >= kTipCount)) {
        archive->MarkDamaged("tip balloon tip", loaded.tip);
        return;
    }
    if (loaded.countdown < -1 || loaded.countdown > kTipLifeDraws) {
        archive->MarkDamaged("tip balloon countdown", loaded.countdown);
        return;
    }
    // Older versions carry no flags, and a shorter count fills only the first ones; the rest keep
    // their current values. The upper limit on the count keeps the reads inside the array.
    if (version >= 2) {
        int32_t count = 0;
        archive->ReadInt(&count);
        if (count < 0 || count > kTipCount) {
            archive->MarkDamaged("tip balloon flag count", count);
            return;
        }
        for (int32_t i = 0; i < count; ++i) archive->ReadInt(&loaded.shownOnce[i]);
    }
    // The screen is not stored: a tip that was up belongs to the camp, where it can be closed
    // or run out.
    loaded.screen = loaded.tip != kNone ? kTipOnCamp : kNone;
    g_tip = loaded;
    // Glyphs are not saved, and MakeText works from g_tip, so it has to follow the assignment.
    MakeText();
}
