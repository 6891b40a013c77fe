#pragma once
// Hands the scripts the entry points of the screens above their layer (the message box, the text
// input, the journal; script/ScriptScreens.h). The program's start calls it once; tests that run
// scripts through the real screens call it too.
void HandScreensToScripts();
