/*
 * Passes each call on to a table of function pointers held in one shared pointer, and answers a
 * neutral value when the table lacks that entry. The shared pointer is never null, so the
 * functions test only the entry they need.
 */
#include "script/ScriptScreens.h"

#include "core/None.h"

namespace {
// The empty braces set each entry to null, so calls made before a table is handed in take their
// fallback.
const TScriptScreens kNoScreens = {};
const TScriptScreens* g_screens = &kNoScreens;
}  // namespace

// Only the pointer is kept, so the table must live as long as it is in use here.
void UseScriptScreens(const TScriptScreens* screens) { g_screens = screens ? screens : &kNoScreens; }

int32_t ScreensShowMessage(const TScriptMessage& message, TApplication* app) {
    return g_screens->showMessage ? g_screens->showMessage(message, app) : kNone;
}
int32_t ScreensIsMessageVisible() { return g_screens->isMessageVisible ? g_screens->isMessageVisible() : 0; }
int32_t ScreensGetShownMessage() { return g_screens->getShownMessage ? g_screens->getShownMessage() : kNone; }

void ScreensOpenTextInput(int32_t prompt, int32_t allowedKey, int32_t maximum, const char16_t* initial,
                          TScriptTextCallback callback, int32_t canCancel, TApplication* app) {
    // Without the entry the callback is not called either, so no result reaches the caller.
    if (g_screens->openTextInput) g_screens->openTextInput(prompt, allowedKey, maximum, initial, callback, canCancel, app);
}

void ScreensSetJournalTab(int32_t tab) {
    if (g_screens->setJournalTab) g_screens->setJournalTab(tab);
}
void ScreensSetJournalTabEnabled(int32_t tab, int32_t flag) {
    if (g_screens->setJournalTabEnabled) g_screens->setJournalTabEnabled(tab, flag);
}
void ScreensUnlockStoryPage(int32_t page) {
    if (g_screens->unlockStoryPage) g_screens->unlockStoryPage(page);
}
int32_t ScreensGetJournalTab() { return g_screens->getJournalTab ? g_screens->getJournalTab() : kNone; }
int32_t ScreensWasStoryReplayed(int32_t scriptKey) {
    return g_screens->wasStoryReplayed ? g_screens->wasStoryReplayed(scriptKey) : 0;
}
void ScreensClearJournalClick() {
    if (g_screens->clearJournalClick) g_screens->clearJournalClick();
}
int32_t ScreensWasJournalClicked() { return g_screens->wasJournalClicked ? g_screens->wasJournalClicked() : 0; }
