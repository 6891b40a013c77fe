#pragma once
// The single-instance lock: an exclusive flock on a lock file named after the lock in
// $XDG_RUNTIME_DIR (else the system temporary folder). The kernel releases it when the process
// ends, even after a crash.

enum TInstanceLockResult { kInstanceLockAcquired, kInstanceLockHeldElsewhere, kInstanceLockFailed };

// *handle receives the lock's descriptor (-1 when none).
TInstanceLockResult AcquireInstanceLock(const char* name, int* handle);
void ReleaseInstanceLock(int handle);
