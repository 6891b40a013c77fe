#include "app/WinMain.h"

#include "app/Log.h"
#include "app/Profiles.h"
#include "platform/InstanceLock.h"

int WinMain() {
    int lock = -1;
    if (AcquireInstanceLock("Pelmora Mutex", &lock) == kInstanceLockHeldElsewhere) return 0;
    TProfiles::Init();
    WriteLog("Quorvel log file. Current application version is %s", "");
    ReleaseInstanceLock(lock);
    return 0;
}
