#pragma once
// The argument record of the message and caption actions (1 and 136): the 22 32-bit fields of
// the message box's record (screens/MessageBox.h, TMessageInfo) in the same order, with the
// callback's place held by an int that is always 0 (a script's box reports to no callback).
// The setters fill the fields exactly as the box's own setters do; the serial is drawn from the
// counter the box's records share, once, when the record is made, so a box shown by a script is
// recognised as the same message however often its action is stepped.
#include <cstdint>

constexpr int32_t kScriptMessageNone = 2147483647;
constexpr int32_t kScriptMessageBoxImage = 1769;  // the dialog panel
constexpr int32_t kScriptCaptionImage = 828;

// The next serial of a message record; every record, the box's and the scripts', takes one.
int32_t DrawMessageSerial();

struct TScriptMessage {
    TScriptMessage();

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
    int32_t kind;     // 0 standard, 1 caption, 2 layout, none
    int32_t buttons;  // 1 ok, 8 close
    int32_t noCallback;
    int32_t countdown;
    int32_t fadeFirst;
    int32_t fadeBack;
    int32_t serial;
    int32_t scriptKey;
    int32_t clickToClose;

    void SetText(int32_t textId);
    void SetTextWithPortrait(int32_t textId, int32_t portraitId, int32_t px, int32_t py);
    void SetTextAt(int32_t textId, int32_t x, int32_t y, int32_t lines, int32_t block);
    void SetTextAtWithPortrait(int32_t textId, int32_t x, int32_t y, int32_t portraitId, int32_t px, int32_t py);
    void SetLayout(int32_t imageId, int32_t x, int32_t y, int32_t textId, int32_t tx, int32_t ty, int32_t portraitId,
                   int32_t px, int32_t py);
    void SetCaption(int32_t first, int32_t back, int32_t textId, int32_t tx, int32_t ty, int32_t portraitId, int32_t px,
                    int32_t py, int32_t close, int32_t frames, int32_t soundId, int32_t key);

private:
    void SetTextAndPortrait(int32_t textId, int32_t x, int32_t y, int32_t portraitId, int32_t px, int32_t py);
};
constexpr int32_t kScriptMessageValueCount = 22;
static_assert(sizeof(TScriptMessage) == kScriptMessageValueCount * 4, "a message record is 22 32-bit fields");
