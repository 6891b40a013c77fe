// Conditions on the player's selection: who is selected, and whether the selection changed
// since the script last looked (the selection latch remembers what it saw).
#include "core/None.h"
#include "script/ConditionHandlers.h"
#include "script/ScriptConditions.h"
#include "script/ScriptTables.h"
#include "sim/Characters.h"
#include "ui/Selection.h"

// {character id}: that character is the selected one; an id that names nobody answers 0.
int32_t CondCharacterSelected(int32_t, TApplication*, const void* record) {
    const TCharacter* c = TCharacters::FindById(RecordValue(record, 0));
    return c && TSelection::GetSelected() == c->GetSlot();
}

int32_t CondNothingSelected(int32_t, TApplication*, const void*) { return TSelection::GetSelected() == kNone; }

// 1 on the evaluation that finds a selection other than the one last seen, which it then keeps.
int32_t CondSelectionTest(int32_t, TApplication*, const void*) {
    const int32_t selected = TSelection::GetSelected();
    if (selected == TScriptConditions::GetSelectionLatch()) return 0;
    TScriptConditions::SetSelectionLatch(selected);
    return 1;
}
