#pragma once
// The quit state's screen enter: shuts the engine down and destroys the main window, whose
// destruction posts the quit message that ends the main loop. The quit state is never left.
class TApplication;

void QuitStateEnter(TApplication* application);
