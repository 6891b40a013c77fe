#pragma once
// The current profile's saved games as the end of the storyline sees them. A leaf: any layer may
// include it, and it pulls in nothing of the application layer.

// Deletes every saved game of the current profile (TSaveGame::DeleteAll).
void DeleteAllSavedGames();
