#pragma once
// The sound system (the calls the window and the quit state make).
class TSoundSystem {
public:
    static void PauseEffects();
    static void ResumeEffects();
    static void StopAll();
};
