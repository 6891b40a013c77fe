#pragma once
// Starting a helper program and waiting for its end (the start-up runs the data unpacker so).

enum TProcessResult {
    kProcessExited,       // the program ran and ended; *exitCode holds its exit code
    kProcessCannotStart,  // no such program, not executable, or no process could be made
    kProcessNoExitCode,   // it ran, but its end gave no exit code (killed by a signal, lost)
};

// Runs the program at path (relative paths are taken from the working folder; the search path
// is not used) with no arguments and the program's own environment, and waits for it without
// a time-out. A signal that interrupts the wait does not end it, and a SIGCHLD that the program
// was started with ignored does not hide the exit code.
TProcessResult RunProcessAndWait(const char* path, int* exitCode);
