/*
 * Adds a card picture and its text beside the pointer; the button and hot-zone versions wait for
 * enough hover frames, then pass on the last mouse position.
 */
#include "ui/Tooltip.h"

#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/Video.h"
#include "ui/Button.h"
#include "ui/HotZone.h"

void DrawTooltip(TSprite* sprite, TRenderList* list, int32_t textId, int32_t px, int32_t py) {
    const int32_t w = CurrentFrameWidth(sprite), h = CurrentFrameHeight(sprite);
    // With a card 200 wide, px 820 gives 823, while px 821 fails the test (1024 < 1024) and gives
    // 1024 - 200 = 824, so the card reaches the edge without a jump.
    const int32_t left = px + w + 3 < kFrameWidth ? px + 3 : kFrameWidth - w;
    const int32_t top = py + h + 3 < kFrameHeight ? py + 3 : kFrameHeight - h;
    list->AddSprite(sprite, left, top, 0);
    list->AddText(TLocalization::GetGlyphs(textId), left + w / 2, top + h / 2, kTooltipFont, 1, 1);
}

void DrawButtonTooltip(TRenderList* list, TButton* button, TSprite* sprite, int32_t textId) {
    if (button->GetHoverFrames() >= kTooltipDelayFrames)
        DrawTooltip(sprite, list, textId, button->GetLastMouseX(), button->GetLastMouseY());
}

void DrawHotZoneTooltip(TRenderList* list, THotZone* zone, TSprite* sprite, int32_t textId) {
    if (zone->GetHoverFrames() >= kTooltipDelayFrames)
        DrawTooltip(sprite, list, textId, zone->GetLastMouseX(), zone->GetLastMouseY());
}
