// The 31 behaviour states of a character: one row of hooks per state.
#include "sim/Character.h"

const TStateHooks<TCharacter> TCharacter::kStates[kCharacterStateCount] = {};
