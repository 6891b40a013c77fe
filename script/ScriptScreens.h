#pragma once
// The screens the scripts open or read that stand above the script layer: the message box, the
// text input and the journal. The camp's panels (a collection's notice, the fortune pop-up) open
// the message box through the same entry. The application hands their entry points in at start
// (app/ScriptScreenTable.h); tests hand in their own. An entry not handed in does nothing and
// answers 0 (the message box: none). Main thread only.
#include <cstdint>

class TApplication;
struct TScriptMessage;

// The text input's result callback: the typed text, ok 1 for "Ok", 0 for a cancel.
using TScriptTextCallback = int (*)(const char16_t* text, int32_t ok, TApplication* app);

struct TScriptScreens {
    // The message box: shows a script's record as a box (no callback), answers the shown
    // record's serial, or none when a box is up already.
    int32_t (*showMessage)(const TScriptMessage& message, TApplication* app);
    int32_t (*isMessageVisible)();
    int32_t (*getShownMessage)();  // the serial of the box shown last, none once it has closed
    // The text input (state 24).
    void (*openTextInput)(int32_t prompt, int32_t allowedKey, int32_t maximum, const char16_t* initial,
                          TScriptTextCallback callback, int32_t canCancel, TApplication* app);
    // The journal (state 12).
    void (*setJournalTab)(int32_t tab);
    void (*setJournalTabEnabled)(int32_t tab, int32_t flag);
    void (*unlockStoryPage)(int32_t page);
    int32_t (*getJournalTab)();
    int32_t (*wasStoryReplayed)(int32_t scriptKey);
    void (*clearJournalClick)();
    int32_t (*wasJournalClicked)();
};

// The table stays the caller's; null hands every entry back to doing nothing.
void UseScriptScreens(const TScriptScreens* screens);

// The entries as the scripts call them: nothing, 0, or none for the journal's tab, when the
// entry was not handed in.
int32_t ScreensShowMessage(const TScriptMessage& message, TApplication* app);
int32_t ScreensIsMessageVisible();
int32_t ScreensGetShownMessage();
void ScreensOpenTextInput(int32_t prompt, int32_t allowedKey, int32_t maximum, const char16_t* initial,
                          TScriptTextCallback callback, int32_t canCancel, TApplication* app);
void ScreensSetJournalTab(int32_t tab);
void ScreensSetJournalTabEnabled(int32_t tab, int32_t flag);
void ScreensUnlockStoryPage(int32_t page);
int32_t ScreensGetJournalTab();
int32_t ScreensWasStoryReplayed(int32_t scriptKey);
void ScreensClearJournalClick();
int32_t ScreensWasJournalClicked();
