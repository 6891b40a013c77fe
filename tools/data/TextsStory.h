#pragma once
// The placeholder localization's story: the sentences of every text the storyline shows, in
// the order a player meets them.

// The story's sentence for a text key; null for a key the story never shows.
const char* FindStoryText(const char* key);
