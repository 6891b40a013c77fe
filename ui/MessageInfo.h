#pragma once
// The record that describes one message box: its picture, text, portrait, kind, buttons,
// callback, countdown, fades and the key of the scripts a caption's close button cancels. Any
// module fills one with the setters and hands it to the message box (screens/MessageBox.h),
// which copies it when shown; the storyline's scripts keep theirs as action records. Main
// thread only.
#include <cstdint>

class TApplication;

constexpr int32_t kNoMessage = 2147483647;  // no record, no value
constexpr int32_t kMessageBoxImage = 1769;  // the dialog panel
constexpr int32_t kCaptionImage = 828;

// Kinds.
enum TMessageKind : int32_t { kMessageStandard = 0, kMessageCaption = 1, kMessageLayout = 2 };

// Button flags, read from bit 0 up, so the buttons always stand in this order.
enum TMessageButtons : int32_t {
    kMessageOk = 1,
    kMessageYes = 2,
    kMessageNo = 4,
    kMessageClose = 8,
};
// Button kinds, as the callback receives them.
enum TMessageResult : int32_t { kResultOk = 0, kResultYes = 1, kResultNo = 2, kResultClose = 3 };

using TMessageCallback = void (*)(int32_t buttonKind, TApplication* application);

// One message box, copied as a whole when shown. The serial is fixed at construction, so showing
// the same record twice is recognised as the same message.
struct TMessageInfo {
    TMessageInfo();

    int32_t image;        // animation of the box's picture
    int32_t imageX, imageY;
    int32_t text;         // text id, or kNoMessage for no text
    int32_t textX, textY;
    int32_t centreLines;  // the two centring flags of the text
    int32_t centreBlock;
    int32_t portrait;     // animation id, or kNoMessage
    int32_t portraitX, portraitY;
    int32_t callerState;  // set by Show
    int32_t sound;        // caption box: effect played while the card shows
    int32_t kind;         // TMessageKind, or kNoMessage
    int32_t buttons;      // TMessageButtons bits
    TMessageCallback callback;  // after the box has closed, for a clicked button only
    int32_t countdown;    // frames until the box closes by itself, or kNoMessage
    int32_t fadeFirst;    // caption box: darkens the caller's picture first (13 frames)
    int32_t fadeBack;     // caption box: brightens the empty backdrop afterwards (13 frames)
    int32_t serial;
    int32_t scriptKey;    // caption box: scripts cancelled when its button is clicked
    int32_t clickToClose; // caption box: 1 gives the close button and the prompt

    void SetText(int32_t textId);
    void SetTextWithPortrait(int32_t textId, int32_t portraitId, int32_t px, int32_t py);
    void SetTextAt(int32_t textId, int32_t x, int32_t y, int32_t lines, int32_t block);
    void SetTextAtWithPortrait(int32_t textId, int32_t x, int32_t y, int32_t portraitId, int32_t px, int32_t py);
    void SetQuestion(int32_t textId, int32_t buttonFlags, TMessageCallback onAnswer);
    void SetLayout(int32_t imageId, int32_t x, int32_t y, int32_t textId, int32_t tx, int32_t ty, int32_t portraitId,
                   int32_t px, int32_t py);
    void SetCaption(int32_t first, int32_t back, int32_t textId, int32_t tx, int32_t ty, int32_t portraitId, int32_t px,
                    int32_t py, int32_t close, int32_t frames, int32_t soundId, int32_t key);

private:
    void SetTextAndPortrait(int32_t textId, int32_t x, int32_t y, int32_t portraitId, int32_t px, int32_t py);
};
