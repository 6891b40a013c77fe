#pragma once
// The single-instance lock: an exclusive flock on a lock file named after the lock. The file
// lives in $XDG_RUNTIME_DIR, the account's own folder; without one it falls back to the system
// temporary folder ($TMPDIR, else /tmp), which every account shares, so there the name carries
// the user id ("<name>-<uid>.lock"): another account's copy never blocks this one. The file is
// opened without following a symbolic link, and a file that is not a regular file owned by this
// user is refused (the lock then fails, and the game goes on unprotected). The kernel releases
// the lock when the process ends, even after a crash.

enum TInstanceLockResult { kInstanceLockAcquired, kInstanceLockHeldElsewhere, kInstanceLockFailed };

// *handle receives the lock's descriptor (-1 when none).
TInstanceLockResult AcquireInstanceLock(const char* name, int* handle);
// As AcquireInstanceLock, as if the process ran under the given user id: tests stand in for
// another account with it.
TInstanceLockResult AcquireInstanceLockAsUser(const char* name, unsigned userId, int* handle);
void ReleaseInstanceLock(int handle);
