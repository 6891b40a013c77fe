#pragma once
// Event sounds: the camp's sounds that answer events. The characters' voices when they are
// selected, picked up, put down or have a new thought; the dog's bark and whine while it shows a
// find or wants attention; the jingles of a puzzle opened or solved, a puzzle building's finds
// all placed, a skill level, a level granted and money; and two fountain loops that play while
// their puzzle building is finished. Initialised for a new world by the game screen and updated
// once a frame after the event detectors, from the game screen and the three puzzle screens:
// voices and the dog only in the camp with the world running, the rest everywhere. Main thread
// only.
#include <cstdint>

class TApplication;
class TSound;

constexpr int32_t kEventSoundEmitterCount = 2;
constexpr int32_t kDogCallTicks = 75;        // a dog call repeats this often while it lasts
constexpr int32_t kVoiceGroupCount = 32;     // character ids with a voice
constexpr int32_t kEmitterDistance = 1500;   // map pixels over which a fountain fades out

// The sound services the event sounds play through, by effect id: the engine's effects by
// default; tests hand in a layer that records each call.
struct TEventSoundLayer {
    int (*play)(int id, bool loop);  // an effect once (left alone when it plays already)
    int (*stop)(int id);             // an effect stopped at once
    TSound* (*find)(int id);         // an effect's sound, null when it is not registered
    void (*startLoop)(TSound* sound);  // full volume, no fade-in, looping
    void (*endLoop)(TSound* sound);    // no fade-out, not immediate
};

class TEventSounds {
public:
    // The fountains' sounds placed on the map (again each frame, for sounds registered anew);
    // both dog calls idle.
    static void Init();
    static void Update(TApplication* app);
    // Stops the voices, and with withDog 1 the dog's bark and whine as well.
    static void StopVoices(int32_t withDog);

    // The layer sounds go through; null gives back the engine's own.
    static void SetLayer(const TEventSoundLayer* layer);
    // 0 male, 1 female, none for an id without a voice.
    static int32_t GetVoiceGroup(int32_t characterId);
    // The dog calls' countdowns: -1 idle, else ticks until the call sounds again.
    static int32_t GetBarkCountdown();
    static int32_t GetWhineCountdown();
};
