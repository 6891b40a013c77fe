#pragma once
// Hover tooltips: a card picture with a text centred on it, placed just right of and below the
// pointer and pushed back inside the 1024 by 768 screen near its right and bottom edges.
#include <cstdint>

class TButton;
class THotZone;
class TRenderList;
class TSprite;

constexpr int32_t kTooltipDelayFrames = 25;   // frames of hovering before a tooltip shows
constexpr int32_t kTooltipFont = 3;           // Main14Black

// The card at (px + 3, py + 3), or ending exactly at x 1024 (y 768) where it would not fit, then
// the text centred on it.
void DrawTooltip(TSprite* sprite, TRenderList* list, int32_t textId, int32_t px, int32_t py);
// At the last pointer position once the button (zone) has been hovered kTooltipDelayFrames frames.
void DrawButtonTooltip(TRenderList* list, TButton* button, TSprite* sprite, int32_t textId);
void DrawHotZoneTooltip(TRenderList* list, THotZone* zone, TSprite* sprite, int32_t textId);
