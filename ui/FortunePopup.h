#pragma once
// The fortune teller's message: when a character's visit draws a new fortune (the fortune
// teller's count of fortunes drawn changes), the fortune is shown in a message box over the camp.
// Scripts can hold it back for a while; fortunes drawn meanwhile are not lost: the next frame
// without the hold shows the latest one. Module statics: reset when the game screen builds its
// scene, stopped when it tears it down, run by the game screen's frame while no fade runs, saved
// with the game. Main thread only.
#include <cstdint>

#include "core/None.h"

class TApplication;
class TSaveArchive;

constexpr int32_t kFortuneSaveVersion = 2;
constexpr int32_t kFortunePortrait = 1733;
constexpr int32_t kFortuneTextCount = 20;   // fortune indices 0..19

// The text id of fortune index 0..19 (seven straight ones, then thirteen drawn at random);
// kNone outside.
int32_t GetFortuneTextId(int32_t index);

class TFortunePopup {
public:
    // Nothing shown yet, not held back, the fortune teller not looked for yet.
    static void Reset();
    // Scene teardown: nothing shown, the fortune teller forgotten; the hold stays.
    static void Stop();
    static void SetSuppressed(int32_t flag);
    // Once a frame without a fade: finds the fortune teller (the first building of its type),
    // and when its count differs from the last one shown, shows the current fortune. While a
    // message box is up or requested the box cannot open: the count is left as it was, so the
    // fortune shows on a later frame.
    static void Frame(TApplication* application);

    // Version 2: the last count shown, the hold flag. Version 1 has no hold flag (0). A negative
    // count marks the archive damaged and keeps what was there.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);

    static int32_t GetLastCount();
    static int32_t IsSuppressed();
    static int32_t GetFortuneTeller();
};
