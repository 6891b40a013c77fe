/*
 * Passes WinMain's result to the system as the exit code.
 */
#include "app/WinMain.h"

int main() { return WinMain(); }
