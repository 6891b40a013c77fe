/*
 * Fills a message box record through setters that build on one another, so a caller names only
 * what differs. SetText, SetTextWithPortrait and SetTextAt all end in SetTextAtWithPortrait, which
 * sets the standard panel and an OK button; that setter, SetLayout and SetCaption place text and
 * portrait through SetTextAndPortrait. Fields a setter leaves out keep their old value, so a
 * reused record can still carry an earlier callback or countdown.
 */
#include "ui/MessageInfo.h"

namespace {
// The serial of the last record made.
int32_t g_recordCounter = 0;
}  // namespace

// Serials start at 1, since the counter is raised before it is read; a copied record keeps its
// source's serial because only this constructor draws a new one.
TMessageInfo::TMessageInfo()
    : image(kNoMessage),
      imageX(0),
      imageY(0),
      text(kNoMessage),
      textX(0),
      textY(0),
      centreLines(0),
      centreBlock(0),
      portrait(kNoMessage),
      portraitX(0),
      portraitY(0),
      callerState(kNoMessage),
      sound(kNoMessage),
      kind(kNoMessage),
      buttons(0),
      callback(nullptr),
      countdown(kNoMessage),
      fadeFirst(0),
      fadeBack(0),
      serial(++g_recordCounter),
      scriptKey(kNoMessage),
      clickToClose(1) {}

void TMessageInfo::SetTextAndPortrait(int32_t textId, int32_t x, int32_t y, int32_t portraitId, int32_t px,
                                      int32_t py) {
    text = textId;
    textX = x;
    textY = y;
    portrait = portraitId;
    portraitX = px;
    portraitY = py;
}

void TMessageInfo::SetText(int32_t textId) { SetTextWithPortrait(textId, kNoMessage, 0, 0); }

void TMessageInfo::SetTextWithPortrait(int32_t textId, int32_t portraitId, int32_t px, int32_t py) {
    // With a portrait the text stands lower, at y 400 instead of 290.
    SetTextAtWithPortrait(textId, 512, portraitId != kNoMessage ? 400 : 290, portraitId, px, py);
    centreLines = 1;
    centreBlock = 0;
}

void TMessageInfo::SetTextAt(int32_t textId, int32_t x, int32_t y, int32_t lines, int32_t block) {
    SetTextAtWithPortrait(textId, x, y, kNoMessage, 0, 0);
    centreLines = lines;
    centreBlock = block;
}

void TMessageInfo::SetTextAtWithPortrait(int32_t textId, int32_t x, int32_t y, int32_t portraitId, int32_t px,
                                         int32_t py) {
    image = kMessageBoxImage;
    imageX = imageY = 0;
    kind = kMessageStandard;
    SetTextAndPortrait(textId, x, y, portraitId, px, py);
    buttons = kMessageOk;
}

void TMessageInfo::SetQuestion(int32_t textId, int32_t buttonFlags, TMessageCallback onAnswer) {
    SetText(textId);
    // After SetText, which has just put the OK button in; set earlier, these flags would be lost.
    buttons = buttonFlags;
    callback = onAnswer;
}

void TMessageInfo::SetLayout(int32_t imageId, int32_t x, int32_t y, int32_t textId, int32_t tx, int32_t ty,
                             int32_t portraitId, int32_t px, int32_t py) {
    image = imageId;
    imageX = x;
    imageY = y;
    SetTextAndPortrait(textId, tx, ty, portraitId, px, py);
    kind = kMessageLayout;
    buttons = 0;
}

void TMessageInfo::SetCaption(int32_t first, int32_t back, int32_t textId, int32_t tx, int32_t ty, int32_t portraitId,
                              int32_t px, int32_t py, int32_t close, int32_t frames, int32_t soundId, int32_t key) {
    image = kCaptionImage;
    imageX = imageY = 0;
    kind = kMessageCaption;
    fadeFirst = first;
    fadeBack = back;
    SetTextAndPortrait(textId, tx, ty, portraitId, px, py);
    clickToClose = close;
    countdown = frames;
    sound = soundId;
    scriptKey = key;
    // Any other value leaves buttons as it was, 0 in a fresh record.
    if (close == 1) buttons = kMessageClose;
}
