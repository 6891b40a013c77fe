#include "script/Scenario.h"

// The storyline's scripts are not written yet: the store stays empty, and every query by key
// answers 0 or none.
void BuildScenario() {}
