#include "script/ScriptMessage.h"

namespace {
int32_t g_serials = 0;
}

int32_t DrawMessageSerial() { return ++g_serials; }

TScriptMessage::TScriptMessage()
    : image(kScriptMessageNone),
      imageX(0),
      imageY(0),
      text(kScriptMessageNone),
      textX(0),
      textY(0),
      centreLines(0),
      centreBlock(0),
      portrait(kScriptMessageNone),
      portraitX(0),
      portraitY(0),
      callerState(kScriptMessageNone),
      sound(kScriptMessageNone),
      kind(kScriptMessageNone),
      buttons(0),
      noCallback(0),
      countdown(kScriptMessageNone),
      fadeFirst(0),
      fadeBack(0),
      serial(DrawMessageSerial()),
      scriptKey(kScriptMessageNone),
      clickToClose(1) {}

void TScriptMessage::SetTextAndPortrait(int32_t textId, int32_t x, int32_t y, int32_t portraitId, int32_t px,
                                        int32_t py) {
    text = textId;
    textX = x;
    textY = y;
    portrait = portraitId;
    portraitX = px;
    portraitY = py;
}

void TScriptMessage::SetText(int32_t textId) { SetTextWithPortrait(textId, kScriptMessageNone, 0, 0); }

void TScriptMessage::SetTextWithPortrait(int32_t textId, int32_t portraitId, int32_t px, int32_t py) {
    SetTextAtWithPortrait(textId, 512, portraitId != kScriptMessageNone ? 400 : 290, portraitId, px, py);
    centreLines = 1;
    centreBlock = 0;
}

void TScriptMessage::SetTextAt(int32_t textId, int32_t x, int32_t y, int32_t lines, int32_t block) {
    SetTextAtWithPortrait(textId, x, y, kScriptMessageNone, 0, 0);
    centreLines = lines;
    centreBlock = block;
}

void TScriptMessage::SetTextAtWithPortrait(int32_t textId, int32_t x, int32_t y, int32_t portraitId, int32_t px,
                                           int32_t py) {
    image = kScriptMessageBoxImage;
    imageX = imageY = 0;
    kind = 0;
    SetTextAndPortrait(textId, x, y, portraitId, px, py);
    buttons = 1;
}

void TScriptMessage::SetLayout(int32_t imageId, int32_t x, int32_t y, int32_t textId, int32_t tx, int32_t ty,
                               int32_t portraitId, int32_t px, int32_t py) {
    image = imageId;
    imageX = x;
    imageY = y;
    SetTextAndPortrait(textId, tx, ty, portraitId, px, py);
    kind = 2;
    buttons = 0;
}

void TScriptMessage::SetCaption(int32_t first, int32_t back, int32_t textId, int32_t tx, int32_t ty,
                                int32_t portraitId, int32_t px, int32_t py, int32_t close, int32_t frames,
                                int32_t soundId, int32_t key) {
    image = kScriptCaptionImage;
    imageX = imageY = 0;
    kind = 1;
    fadeFirst = first;
    fadeBack = back;
    SetTextAndPortrait(textId, tx, ty, portraitId, px, py);
    clickToClose = close;
    countdown = frames;
    sound = soundId;
    scriptKey = key;
    if (close == 1) buttons = 8;
}
