#pragma once
// Event detectors and hint notices. A fixed set of kEventCount detectors looks at the world once
// a frame; an event fires on the frame its detector turns from 0 to 1 and carries a parameter
// (the character, building, item, ... it concerns). The hints turn events into notices in the
// panel while they are enabled. The game screen initialises both for a new world and runs them
// every frame before the scripts; the puzzle screens evaluate the events but post no notice.
// Both are saved with the game. Main thread only.
//
// Not built yet: the hint notices do nothing (Enable, SetEnabled, Update and their section).
#include <cstdint>

class TApplication;
class TSaveArchive;

constexpr int32_t kEventCount = 52;

class THints {
public:
    // Event detectors.
    static void Init();
    static void EvaluateEvents(TApplication* app);
    static int32_t Fired(int32_t event);
    static int32_t GetParam(int32_t event);
    static void SaveDetectors(TSaveArchive* archive);
    static void LoadDetectors(TSaveArchive* archive);

    // Hint notices.
    static void Enable();
    static void SetEnabled(int32_t flag);
    static void Update();
    static void SaveEnabled(TSaveArchive* archive);
    static void LoadEnabled(TSaveArchive* archive);
};
