#pragma once
// Event sounds: the camp's sounds that answer events (voices of the characters, the dog's calls,
// the sounds of places). Initialised for a new world by the game screen and updated once a frame
// after the event detectors, from the game screen and the three puzzle screens. Main thread only.
//
// Not built yet: every operation does nothing.
#include <cstdint>

class TApplication;

class TEventSounds {
public:
    static void Init();
    static void Update(TApplication* app);
    // Stops the voices, and with withDog 1 the dog's bark and whine as well.
    static void StopVoices(int32_t withDog);
};
