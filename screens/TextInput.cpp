#include "screens/TextInput.h"

// The text-input screen itself is not there yet: typed characters are taken and dropped.
void TTextInput::OnChar(char16_t) {}
