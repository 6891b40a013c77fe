// Empty bodies of the camp views' draws, updates and scene steps, so that the game screen links
// before the views are built. The views' own files replace every function here: this file goes
// when they land.
#include "ui/Avatars.h"
#include "ui/Balloons.h"
#include "ui/BuildingViews.h"
#include "ui/ItemViews.h"
#include "ui/MapObjectViews.h"
#include "ui/StatusIcons.h"
#include "ui/WalkerAvatars.h"

void DrawSurveyMarker(TRenderList*) {}
void DrawTargetMarker(TRenderList*) {}
void TAvatars::Init() {}
void TAvatars::Clear() {}
void TAvatars::Update() {}
void TAvatars::DrawAll(TRenderList*, int32_t) {}
void TAvatars::DrawSelected(TRenderList*) {}
void TAvatars::DrawSelectionRing(TRenderList*) {}
void TAvatars::DrawShadows(TRenderList*, int32_t) {}
void TBalloons::Update() {}
void TBalloons::Draw(TRenderList*, int32_t) {}
void TBalloons::DrawSelected(TRenderList*) {}
void TBalloons::Clear() {}
void TBalloons::ResetThoughts() {}
void TBuildingViews::Init() {}
void TBuildingViews::Clear() {}
void TBuildingViews::Update() {}
void TBuildingViews::DrawOpaque(TRenderList*) {}
void TBuildingViews::DrawSeeThrough(TRenderList*) {}
void TBuildingViews::DrawParts(int32_t, TRenderList*) {}
void TStatusIcons::UpdateAll() {}
void TStatusIcons::DrawAll(TRenderList*, int32_t) {}
void TStatusIcons::DrawSelected(TRenderList*) {}
