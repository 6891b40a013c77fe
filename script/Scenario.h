#pragma once
// The built-in scenario: the storyline's scripts, built into the script store by Reset when the
// camp game screen is entered for a new or loaded game.
void BuildScenario();
