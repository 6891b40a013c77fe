/*
 * Expands a compact table of names into one file path per effect id and passes the effects on to
 * the sound system to be registered, played, stopped and looked up. The paths are built once, on
 * first use, and stay in static storage, so a returned pointer is valid for the rest of the run.
 * RegisterAllSfx has to run before anything can be heard, because playing and stopping look an id
 * up and answer 0 when nothing is registered under it.
 */
#include "engine/Sfx.h"

#include <cstdio>

#include "engine/Sound.h"
#include "engine/SoundSystem.h"

namespace {
// A base name, or a numbered family: "prefix" + first..last, one id each, in order.
struct TSfxRun {
    const char* base;
    int first;
    int last;    // -1: a single name without a number
    int digits;  // width of the number
};

// The position in this table decides the id: a row takes last - first + 1 ids, so adding, removing
// or widening a row shifts the ids of the rows after it. The fourteen single names at the top take
// 0..13, which is why the next family starts at 14 and, with five files, ends at 18.
const TSfxRun kSfxRuns[] = {
    {"sfxEnvironmentFountain", 0, -1, 1},   // 0
    {"sfxEnvironmentFountain", 0, -1, 1},   // 1: the same file, a second sound
    {"sfxAchievement", 0, -1, 1},
    {"sfxKeyUse", 0, -1, 1},
    {"sfxMoney", 0, -1, 1},
    {"sfxSkillLevelUp", 0, -1, 1},          // 5
    {"sfxMirrorPut", 0, -1, 1},
    {"sfxMirrorMove", 0, -1, 1},
    {"sfxButtons", 0, -1, 1},
    {"sfxMessageBoxAlert", 0, -1, 1},
    {"sfxJournalOpen", 0, -1, 1},           // 10
    {"sfxHint", 0, -1, 1},
    {"sfxDogBark", 0, -1, 1},
    {"sfxDogWhine", 0, -1, 1},
    {"sfxOnSelectMale", 0, 4, 1},           // 14..18
    {"sfxOnSelectFemale", 0, 4, 1},         // 19..23
    {"sfxOnSelectNotHiredMale", 0, -1, 1},  // 24
    {"sfxOnSelectNotHiredFemale", 0, -1, 1},
    {"sfxOnPickUpMale", 0, -1, 1},
    {"sfxOnPickUpFemale", 0, -1, 1},
    {"sfxOnDropMale", 0, -1, 1},
    {"sfxOnDropFemale", 0, -1, 1},          // 29
    {"sfxOnAssignTaskMale", 0, 6, 1},       // 30..36
    {"sfxOnAssignTaskFemale", 0, 6, 1},     // 37..43
    {"sfxOnRefusalMale", 0, -1, 1},         // 44
    {"sfxOnRefusalFemale", 0, -1, 1},
    {"sfxOnSleepyMale", 0, -1, 1},
    {"sfxOnSleepyFemale", 0, -1, 1},
    {"sfxOnHungryMale", 0, 2, 1},           // 48..50
    {"sfxOnHungryFemale", 0, 2, 1},         // 51..53
    {"sfxOnSuccessMale", 0, 4, 1},          // 54..58
    {"sfxOnSuccessFemale", 0, 4, 1},        // 59..63
    {"sfxOnFrustratedMale", 0, 2, 1},       // 64..66
    {"sfxOnFrustratedFemale", 0, 2, 1},     // 67..69
    {"sfxSecondarySkillDiscovered", 0, -1, 1},  // 70
    {"sfxEnteringPuzzle", 0, 2, 1},         // 71..73
    {"sfxCompletePuzzle", 0, 4, 1},         // 74..78
    {"sfxCompletePuzzleTheme", 0, -1, 1},   // 79
    {"sfxPuzzleReady", 0, -1, 1},           // 80
    {"", 0, -1, 1},                         // 81
    {"sfxCutsceneTrack", 0, 52, 2},         // 82..134, two digits
    {"sfxCutsceneTrackStorm", 0, -1, 1},    // 135
    {"sfxCutsceneDiamond", 0, -1, 1},
    {"sfxCutsceneTrack", 53, 53, 2},        // 137
    {"sfxPansceneTrack", 0, 19, 2},         // 138..157, two digits
    {"sfxPansceneTrack4_add", 0, -1, 1},    // 158
    {"", 0, -1, 1},                         // 159
};

struct TSfxNames {
    char names[kSfxCount][64];
    TSfxNames() : names() {
        int id = 0;
        for (const TSfxRun& run : kSfxRuns) {
            int last = run.last < 0 ? run.first : run.last;
            // The bound on id keeps a table that grew past kSfxCount from writing beyond the
            // array; the surplus names are dropped.
            for (int n = run.first; n <= last && id < kSfxCount; ++n, ++id) {
                // The id still advances here, so an empty name uses up its id and leaves the
                // zeroed "" in place.
                if (!run.base[0]) continue;
                // The width comes from the row: in the family starting at id 82, n = 7 with two
                // digits gives sfxCutsceneTrack07.ogg at id 89.
                if (run.last < 0)
                    snprintf(names[id], sizeof names[id], "GameData/Sfx/%s.ogg", run.base);
                else
                    snprintf(names[id], sizeof names[id], "GameData/Sfx/%s%0*d.ogg", run.base, run.digits, n);
            }
        }
    }
};

const TSfxNames& Names() {
    static const TSfxNames names;
    return names;
}
}  // namespace

const char* GetSfxFileName(int id) {
    if (id < 0 || id >= kSfxCount) return "";
    return Names().names[id];
}

void RegisterAllSfx() {
    for (int id = 0; id < kSfxCount; ++id) {
        const char* name = GetSfxFileName(id);
        if (!name[0]) continue;
        // The desc can live on the stack, since the sound copies the file name and keeps nothing
        // else of it.
        TSoundDesc desc{kSoundKindEffect, name, id < kSfxFirstStreamed, id};
        TSoundSystem::RegisterSound(&desc);
    }
}

int PlaySfx(int id, bool loop) {
    TSound* sound = TSoundSystem::GetSound(kSoundKindEffect, id);
    if (!sound) return 0;
    // TSound::Play would stop and restart a playing sound, so it is not called; the loop argument
    // has no effect in this case either.
    if (sound->IsPlaying()) return 1;
    sound->Play(TSoundSystem::GetEffectsFactor(), false, loop);
    return 1;
}

int StopSfx(int id) {
    TSound* sound = TSoundSystem::GetSound(kSoundKindEffect, id);
    if (!sound) return 0;
    // An effect that is paused rather than playing loses its paused state here, so a later resume
    // leaves it silent.
    sound->Stop(false, false);
    return 1;
}

TSound* GetSfx(int id) { return TSoundSystem::GetSound(kSoundKindEffect, id); }
