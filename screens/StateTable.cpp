/*
 * Picks one handler from the current state's row through a member pointer, skipping bad states and
 * empty entries.
 */
#include "screens/StateTable.h"

#include "app/Application.h"

void RunStateHandler(const TStateHandlers* table, TStateHandler TStateHandlers::*handler, TApplication* application) {
    int32_t state = application->GetState();
    if (state < 0 || state >= kAppStateCount) return;
    TStateHandler run = table[state].*handler;
    if (run) run(application);
}
