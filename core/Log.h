#pragma once
// The program's log "Quorvel.log" in the program folder: created empty at start-up, then one
// line per event, each "dd/mm/yyyy hh:mm:ss " in UTC, the message and a newline. Every line
// opens, appends and closes the file, so nothing is lost on a crash and a deleted log comes
// back with the next line. Main thread only (the buffers are static).

// Builds the log path from the program folder and creates the file empty. Called once by
// TProfiles::Init after the program folder exists.
int OpenLog();
const char* GetLogPath();
// Writes one line; printf-style. Returns 0 when the file could not be opened, else fclose's result.
// A message longer than the 4,096-byte buffer is cut to fit.
int WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
