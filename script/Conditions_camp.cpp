// Conditions on the camp.
#include "script/ConditionHandlers.h"
#include "script/ScriptConditions.h"
#include "script/ScriptOpcodes.h"

int32_t CompareCount(int32_t count, int32_t op, int32_t n) {
    switch (op) {
        case 0: return count == n;
        case 1: return count != n;
        case 2: return count < n;
        case 3: return count <= n;
        case 4: return count > n;
        case 5: return count >= n;
        default: return 0;
    }
}

// The character test behind these two is passed by no character: "nobody passes it" always
// holds, and the one-shot "somebody passed it" never fires.
int32_t CondByTestE(int32_t, TApplication*, const void*) { return 1; }

static int32_t NobodyPassesTestE(TApplication*) { return 0; }

int32_t CondByTestE2(int32_t, TApplication* app, const void*) {
    return TScriptConditions::FireOnce(kCondByTestE2, NobodyPassesTestE, app);
}
