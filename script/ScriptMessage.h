#pragma once
// The argument record of the message and caption actions (1 and 136): the 22 32-bit fields of
// the message box's record (screens/MessageBox.h, TMessageInfo) in the same order, with the
// callback's place held by an int that is always 0 (a script's box reports to no callback).
// Both records are filled by the setters below, so a script's box is laid out exactly as the
// box's own; the serial is drawn from one counter that both records share, once, when the
// record is made, so a box shown by a script is recognised as the same message however often
// its action is stepped.
#include <cstdint>

constexpr int32_t kScriptMessageNone = 2147483647;
constexpr int32_t kScriptMessageBoxImage = 1769;  // the dialog panel
constexpr int32_t kScriptCaptionImage = 828;
// Kinds and the buttons the setters give.
constexpr int32_t kScriptMessageStandard = 0, kScriptMessageCaption = 1, kScriptMessageLayout = 2;
constexpr int32_t kScriptMessageOk = 1, kScriptMessageClose = 8;

// The next serial of a message record; every record, the box's and the scripts', takes one.
int32_t DrawMessageSerial();

// The setters of a message record, for either record type (the fields have the same names).
namespace message_record {

template <typename R>
void Defaults(R& m) {
    m.image = kScriptMessageNone;
    m.imageX = m.imageY = 0;
    m.text = kScriptMessageNone;
    m.textX = m.textY = 0;
    m.centreLines = m.centreBlock = 0;
    m.portrait = kScriptMessageNone;
    m.portraitX = m.portraitY = 0;
    m.callerState = kScriptMessageNone;
    m.sound = kScriptMessageNone;
    m.kind = kScriptMessageNone;
    m.buttons = 0;
    m.countdown = kScriptMessageNone;
    m.fadeFirst = m.fadeBack = 0;
    m.serial = DrawMessageSerial();
    m.scriptKey = kScriptMessageNone;
    m.clickToClose = 1;
}

template <typename R>
void TextAndPortrait(R& m, int32_t textId, int32_t x, int32_t y, int32_t portraitId, int32_t px, int32_t py) {
    m.text = textId;
    m.textX = x;
    m.textY = y;
    m.portrait = portraitId;
    m.portraitX = px;
    m.portraitY = py;
}

template <typename R>
void SetTextAtWithPortrait(R& m, int32_t textId, int32_t x, int32_t y, int32_t portraitId, int32_t px, int32_t py) {
    m.image = kScriptMessageBoxImage;
    m.imageX = m.imageY = 0;
    m.kind = kScriptMessageStandard;
    TextAndPortrait(m, textId, x, y, portraitId, px, py);
    m.buttons = kScriptMessageOk;
}

template <typename R>
void SetTextWithPortrait(R& m, int32_t textId, int32_t portraitId, int32_t px, int32_t py) {
    SetTextAtWithPortrait(m, textId, 512, portraitId != kScriptMessageNone ? 400 : 290, portraitId, px, py);
    m.centreLines = 1;
    m.centreBlock = 0;
}

template <typename R>
void SetText(R& m, int32_t textId) {
    SetTextWithPortrait(m, textId, kScriptMessageNone, 0, 0);
}

template <typename R>
void SetTextAt(R& m, int32_t textId, int32_t x, int32_t y, int32_t lines, int32_t block) {
    SetTextAtWithPortrait(m, textId, x, y, kScriptMessageNone, 0, 0);
    m.centreLines = lines;
    m.centreBlock = block;
}

template <typename R>
void SetLayout(R& m, int32_t imageId, int32_t x, int32_t y, int32_t textId, int32_t tx, int32_t ty, int32_t portraitId,
               int32_t px, int32_t py) {
    m.image = imageId;
    m.imageX = x;
    m.imageY = y;
    TextAndPortrait(m, textId, tx, ty, portraitId, px, py);
    m.kind = kScriptMessageLayout;
    m.buttons = 0;
}

template <typename R>
void SetCaption(R& m, int32_t first, int32_t back, int32_t textId, int32_t tx, int32_t ty, int32_t portraitId,
                int32_t px, int32_t py, int32_t close, int32_t frames, int32_t soundId, int32_t key) {
    m.image = kScriptCaptionImage;
    m.imageX = m.imageY = 0;
    m.kind = kScriptMessageCaption;
    m.fadeFirst = first;
    m.fadeBack = back;
    TextAndPortrait(m, textId, tx, ty, portraitId, px, py);
    m.clickToClose = close;
    m.countdown = frames;
    m.sound = soundId;
    m.scriptKey = key;
    if (close == 1) m.buttons = kScriptMessageClose;
}

}  // namespace message_record

struct TScriptMessage {
    TScriptMessage() { message_record::Defaults(*this); }

    int32_t image;
    int32_t imageX, imageY;
    int32_t text;
    int32_t textX, textY;
    int32_t centreLines;
    int32_t centreBlock;
    int32_t portrait;
    int32_t portraitX, portraitY;
    int32_t callerState;
    int32_t sound;
    int32_t kind;
    int32_t buttons;
    int32_t noCallback = 0;
    int32_t countdown;
    int32_t fadeFirst;
    int32_t fadeBack;
    int32_t serial;
    int32_t scriptKey;
    int32_t clickToClose;
};
constexpr int32_t kScriptMessageValueCount = 22;
static_assert(sizeof(TScriptMessage) == kScriptMessageValueCount * 4, "a message record is 22 32-bit fields");
