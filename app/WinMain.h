#pragma once
// The program's entry: start-up, the window and the main loop. Returns the process exit code.
int WinMain();
