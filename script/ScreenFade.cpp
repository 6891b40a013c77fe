/*
 * Runs the cut-scene fade as a state machine over one static record. Start and Finish choose the
 * state and may hide or show the overlays at once; Step, once a frame, does the timed work: it
 * sets the alpha from the tick counter, hides or shows the overlays at set points and moves on
 * when a stage's length is reached. Draw uses the state and the alpha tile that Step left. Init
 * must come first, as it binds the card and gives the overlay its pixels.
 */
#include "script/ScreenFade.h"

#include "core/SaveArchive.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Sprite.h"
#include "engine/Surface.h"

namespace {

// The cover and the reveal move the alpha by this single-precision step a tick
// (5.099999904632568), so the card shows or hides over 51 ticks.
constexpr float kCardAlphaStep = 5.1f;

struct TFadeRecord {
    int32_t state = kFadeIdle;
    int32_t prevState = kFadeIdle;
    int32_t counter = 0;      // ticks spent in the state
    int32_t blackHold = 0;
    int32_t hold = 0;
    int32_t darken = 0;
    int32_t brighten = 0;
    int32_t lateHide = 0;
    int32_t restorePoint = 0;
    int32_t resume = 1;
    int32_t skipRequest = 0;
};

TFadeRecord g_fade;
TSprite g_card;
uint32_t g_overlayPixels[kFadeTileSize * kFadeTileSize];
TSurface g_overlay;
int32_t g_alpha = 0;
const TFadeOverlay* g_overlays = kFadeOverlays;

void HideOverlays() {
    for (int32_t i = 0; i < kFadeOverlayCount; ++i)
        if (g_overlays[i].hide) g_overlays[i].hide();
}

void ShowOverlays() {
    for (int32_t i = 0; i < kFadeOverlayCount; ++i)
        if (g_overlays[i].show) g_overlays[i].show();
}

// Every overlay pixel black with the alpha.
void Fill(int32_t alpha) {
    g_alpha = alpha;
    const uint32_t pixel = static_cast<uint32_t>(alpha & 0xFF) << 24;
    for (uint32_t& p : g_overlayPixels) p = pixel;
}

void GoTo(int32_t state) {
    g_fade.prevState = g_fade.state;
    g_fade.state = state;
    // A zero counter also marks the state as just entered, which GetState relies on.
    g_fade.counter = 0;
}

// The darkening: 255 / length a tick, in single precision, truncated.
int32_t DarkenAlpha(int32_t t, int32_t length) {
    // With length 30 the step is 8.5: t = 1 gives 8 and t = 30 gives 255. A length of 0 would
    // divide by zero and a negative one would run backwards, so both are black at once.
    if (length <= 0) return 255;
    return static_cast<int32_t>((255.0f / static_cast<float>(length)) * static_cast<float>(t));
}

int32_t BrightenAlpha(int32_t t, int32_t length) {
    if (length <= 0) return 0;
    // With length 30, t = 1 gives 246.5, cut to 246, and t = 30 gives 0.
    return static_cast<int32_t>(255.0f - (255.0f / static_cast<float>(length)) * static_cast<float>(t));
}

// 5.1f times 50 falls just short of 255, but single precision rounds the product up to 255; kept
// in a wider type it would be cut to 254.
int32_t CardAlpha(int32_t t) { return static_cast<int32_t>(static_cast<float>(t) * kCardAlphaStep); }

bool IsFadeState(int32_t state) { return state == kFadeIdle || (state >= 0 && state < kFadeStateCount); }

void AddOverlay(TRenderList* list) {
    for (int32_t r = 0; r < kFadeTilesDown; ++r)
        for (int32_t c = 0; c < kFadeTilesAcross; ++c) list->AddSurface(&g_overlay, kFadeTileSize * c, kFadeTileSize * r, 0);
}

}  // namespace

void TScreenFade::Init() {
    g_fade = TFadeRecord();
    g_card.Bind(kFadeCardAnimation, 0, nullptr, 0);
    g_overlay.Set(g_overlayPixels, kFadeTileSize, kFadeTileSize, 0, 0, nullptr);
    Fill(0);
}

void TScreenFade::Release() { g_card.Release(); }

void TScreenFade::Start(const TFadeParams& params) {
    g_fade.resume = params.resume;
    g_fade.blackHold = params.blackHold;
    g_fade.hold = params.hold;
    g_fade.darken = params.darken;
    g_fade.brighten = params.brighten;
    g_fade.lateHide = params.lateHide;
    g_fade.restorePoint = params.restorePoint;
    // A late hide waits for the first tick of the black hold, which start mode 1 leads to.
    if (g_fade.lateHide == 0) HideOverlays();
    GoTo(params.startMode == 1 ? kFadeDarken : kFadeCard);
}

void TScreenFade::Finish() {
    if (g_fade.resume == 1) {
        GoTo(kFadeCardCover);
    } else {
        ShowOverlays();
        GoTo(kFadeIdle);
    }
    g_fade.skipRequest = 0;
}

void TScreenFade::Step() {
    // A request made by this frame's input has been seen by this frame's scripts.
    g_fade.skipRequest = 0;
    // Each timed stage works with t before the increment, so a length of n takes n + 1 steps: a
    // hold of 10 runs t = 0 to 10. The returns on a change of state skip the increment and leave
    // the new state's counter at 0.
    const int32_t t = g_fade.counter;
    switch (g_fade.state) {
        case kFadeDarken:
            Fill(DarkenAlpha(t, g_fade.darken));
            if (t >= g_fade.darken) return GoTo(kFadeBlackHold);
            break;
        case kFadeBlackHold:
            if (t == 0 && g_fade.lateHide == 1) HideOverlays();
            // Filled on each tick although the value does not change: the alpha is not saved, so
            // after a load this is what blackens the overlay again.
            Fill(255);
            if (t >= g_fade.blackHold) {
                g_card.Seek(0);
                return GoTo(kFadeCardReveal);
            }
            break;
        case kFadeCardReveal:
            // The reveal runs the cover's ramp backwards: 255 at t = 0, 0 at t = 50.
            Fill(255 - CardAlpha(t));
            g_card.Tick();
            if (t >= kFadeCardSteps) return GoTo(kFadeCard);
            break;
        // There is no exit by time here: the card stays until Finish or a new Start changes the
        // state.
        case kFadeCard:
            g_card.Tick();
            break;
        case kFadeCardCover:
            Fill(CardAlpha(t));
            g_card.Tick();
            if (t >= kFadeCardSteps) return GoTo(kFadeHold);
            break;
        case kFadeHold:
            Fill(255);
            if (t >= g_fade.hold) {
                if (g_fade.restorePoint == 1) ShowOverlays();
                return GoTo(kFadeBrighten);
            }
            break;
        case kFadeBrighten:
            Fill(BrightenAlpha(t, g_fade.brighten));
            if (t >= g_fade.brighten) {
                if (g_fade.restorePoint == 0) ShowOverlays();
                return GoTo(kFadeIdle);
            }
            break;
        default:  // idle
            return;
    }
    // The card may stay up for as long as the scene's script wants.
    if (g_fade.counter < kNone) ++g_fade.counter;
}

void TScreenFade::Draw(TRenderList* list) {
    switch (g_fade.state) {
        case kFadeDarken:
        case kFadeBlackHold:
        case kFadeHold:
        case kFadeBrighten:
            AddOverlay(list);
            break;
        case kFadeCardReveal:
        case kFadeCardCover:
            list->AddSprite(&g_card, 0, 0, 0);
            AddOverlay(list);
            break;
        case kFadeCard:
            list->AddSprite(&g_card, 0, 0, 0);
            list->AddText(TLocalization::GetGlyphs(kFadeSkipText), kFadeSkipTextX, kFadeSkipTextY, kFadeSkipTextFont, 0, 0);
            break;
        default:
            break;
    }
}

int32_t TScreenFade::GetState() {
    // After Step goes from state 0 to 1, the next frame's scripts still get 0; the step after them
    // raises the counter, and from then on they get 1. Idle is exempt and is reported at once.
    if (g_fade.state != kFadeIdle && g_fade.counter == 0) return g_fade.prevState;
    return g_fade.state;
}

void TScreenFade::RequestSkip() { g_fade.skipRequest = 1; }
int32_t TScreenFade::IsSkipRequested() { return g_fade.skipRequest; }

void TScreenFade::Save(TSaveArchive* archive) {
    archive->WriteInt(kFadeSectionVersion);
    archive->WriteInt(g_fade.state);
    archive->WriteInt(g_fade.prevState);
    archive->WriteInt(g_fade.counter);
    archive->WriteInt(g_fade.blackHold);
    archive->WriteInt(g_fade.hold);
    archive->WriteInt(g_fade.darken);
    archive->WriteInt(g_fade.brighten);
    archive->WriteInt(g_fade.lateHide);
    archive->WriteInt(g_fade.restorePoint);
    archive->WriteInt(g_fade.resume);
    archive->WriteInt(g_fade.skipRequest);
}

void TScreenFade::Load(TSaveArchive* archive) {
    if (archive->IsDamaged()) return;
    archive->SkipInt(kFadeSectionVersion);
    TFadeRecord f;
    archive->ReadInt(&f.state);
    archive->ReadInt(&f.prevState);
    archive->ReadInt(&f.counter);
    archive->ReadInt(&f.blackHold);
    archive->ReadInt(&f.hold);
    archive->ReadInt(&f.darken);
    archive->ReadInt(&f.brighten);
    archive->ReadInt(&f.lateHide);
    archive->ReadInt(&f.restorePoint);
    archive->ReadInt(&f.resume);
    archive->ReadInt(&f.skipRequest);
    if (!IsFadeState(f.state)) return archive->MarkDamaged("screen fade state", f.state);
    if (!IsFadeState(f.prevState)) return archive->MarkDamaged("screen fade previous state", f.prevState);
    if (f.counter < 0) return archive->MarkDamaged("screen fade counter", f.counter);
    if (archive->IsOverrun()) return archive->MarkDamaged("screen fade", archive->GetReadPos());
    g_fade = f;
}

int32_t TScreenFade::GetRawState() { return g_fade.state; }
int32_t TScreenFade::GetPrevState() { return g_fade.prevState; }
int32_t TScreenFade::GetCounter() { return g_fade.counter; }
int32_t TScreenFade::GetAlpha() { return g_alpha; }

// The table is kept by pointer and must outlive its use; hiding and showing read kFadeOverlayCount
// rows of it.
void TScreenFade::UseOverlays(const TFadeOverlay* table) { g_overlays = table ? table : kFadeOverlays; }
