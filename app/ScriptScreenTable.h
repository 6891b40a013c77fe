#pragma once
#include <cstdint>

// Hands the scripts the entry points of the screens above their layer (the message box, the text
// input, the journal; script/ScriptScreens.h). The program's start calls it once; tests that run
// scripts through the real screens call it too.
void HandScreensToScripts();

class TApplication;
struct TScriptMessage;
// The message box's entry for the scripts: shows a script's message record as the box's own.
int32_t ShowScriptMessage(const TScriptMessage& message, TApplication* app);
