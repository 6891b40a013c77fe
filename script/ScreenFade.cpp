#include "script/ScreenFade.h"

namespace {
int32_t g_state = kFadeIdle;
int32_t g_skip = 0;
}  // namespace

void TScreenFade::Init() {
    g_state = kFadeIdle;
    g_skip = 0;
}
void TScreenFade::Release() {}
void TScreenFade::Start(const TFadeParams& params) { g_state = params.startMode == 1 ? kFadeDarken : kFadeCard; }
void TScreenFade::Finish() {
    g_state = kFadeIdle;
    g_skip = 0;
}
void TScreenFade::Step() { g_skip = 0; }
void TScreenFade::Draw(TRenderList*) {}
int32_t TScreenFade::GetState() { return g_state; }
void TScreenFade::RequestSkip() {
    if (g_state == kFadeCard) g_skip = 1;
}
int32_t TScreenFade::IsSkipRequested() { return g_skip; }
