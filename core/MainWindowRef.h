#pragma once
// Where the main window handle and the module instance are kept for the whole run. The start-up
// stores the handle right after the window is made; the video device, the input and the screens
// read it through these pointers.
struct TPlatformWindow;

TPlatformWindow** GetMainWindowRef();
// The program's instance; on Linux nothing is loaded through it, it is kept for the callers
// that pass it on.
void** GetInstanceRef();
