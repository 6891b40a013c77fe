// The event sounds: the jingles and voices that answer the fired events, the dog's calls while
// the dog is in a state, and the two fountains at their places on the map.
#include "script/EventSounds.h"

#include "app/Application.h"
#include "core/None.h"
#include "engine/Sfx.h"
#include "engine/Sound.h"
#include "platform/Random.h"
#include "script/Hints.h"
#include "sim/Buildings.h"
#include "sim/Characters.h"
#include "sim/Session.h"
#include "sim/Walkers.h"

namespace {

// The effect ids the event sounds play.
enum TEventEffect : int32_t {
    kSfxMoney = 4,
    kSfxSkillLevelUp = 5,
    kSfxDogBark = 12,
    kSfxDogWhine = 13,
    kSfxFirstVoice = 14,
    kSfxLastVoice = 69,
    kSfxLevelGranted = 70,
    kSfxFirstEnteringPuzzle = 71,
    kSfxLastEnteringPuzzle = 73,
    kSfxFirstCompletePuzzle = 74,
    kSfxLastCompletePuzzle = 78,
    kSfxCompletePuzzleTheme = 79,
    kSfxPuzzleReady = 80,
};

// The events the sounds answer.
enum TSoundEvent : int32_t {
    kEventSkillLevelledUp = 17,
    kEventLevelGranted = 18,
    kEventPuzzleItemsPlaced = 22,
    kEventPuzzleOpened = 34,
    kEventPuzzleSolved = 35,
    kEventMoneyRose = 41,
};

constexpr int32_t kWalkerShowsFind = 6;
constexpr int32_t kWalkerWantsAttention = 7;
constexpr int32_t kFinishedPuzzleBuilding = 6;

// A fountain. Its sound is asked of the sound system each frame, never kept: the system frees
// its sounds when it shuts down, and one registered again is a new sound without a place.
struct TEmitter {
    int16_t point[2];  // on the camp map; the sound keeps a pointer to it
    int32_t buildingId;
    int32_t effect;
};

TEmitter g_emitters[kEventSoundEmitterCount] = {
    {{1807, 1990}, 11, 0},
    {{362, 171}, 14, 1},
};

int32_t g_barkCountdown = -1;
int32_t g_whineCountdown = -1;

// 0 male, 1 female, by character id.
constexpr int8_t kVoiceGroups[kVoiceGroupCount] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0,
                                                   0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
static_assert(sizeof kVoiceGroups == kVoiceGroupCount, "a voice group for every voiced id");

// A voice: the event it answers, whether it plays only on a 15 % draw, and the effects of each
// group as a range (first = last for a single line). Hired characters and others differ only
// on selection: notHired* are their effects there, none elsewhere.
struct TVoiceRow {
    int32_t event;
    bool chance;
    int32_t maleFirst, maleLast, femaleFirst, femaleLast;
    int32_t notHiredMale, notHiredFemale;
};

const TVoiceRow kVoiceRows[] = {
    /* selected        */ {25, true, 14, 18, 19, 23, 24, 25},
    /* picked up       */ {26, true, 26, 26, 27, 27, kNone, kNone},
    /* put down        */ {27, true, 28, 28, 29, 29, kNone, kNone},
    /* a new task      */ {28, true, 30, 36, 37, 43, kNone, kNone},
    /* refused         */ {29, false, 44, 44, 45, 45, kNone, kNone},
    /* done            */ {30, false, 54, 58, 59, 63, kNone, kNone},
    /* hungry          */ {32, false, 48, 50, 51, 53, kNone, kNone},
    /* frustrated      */ {33, false, 64, 66, 67, 69, kNone, kNone},
    /* sleepy          */ {31, false, 46, 46, 47, 47, kNone, kNone},
};

int DefaultPlay(int id, bool loop) { return PlaySfx(id, loop); }
int DefaultStop(int id) { return StopSfx(id); }
TSound* DefaultFind(int id) { return GetSfx(id); }
void DefaultStartLoop(TSound* s) { s->Play(1.0f, false, true); }
void DefaultEndLoop(TSound* s) { s->Stop(false, false); }

const TEventSoundLayer kEngineLayer = {DefaultPlay, DefaultStop, DefaultFind, DefaultStartLoop, DefaultEndLoop};
const TEventSoundLayer* g_layer = &kEngineLayer;

// A draw in [first, last]; no draw when the range is one effect.
int32_t Pick(int32_t first, int32_t last) { return first == last ? first : first + GameRandom() % (last - first + 1); }

// 15 %: the draw as a fraction of the generator's range, in single precision.
bool Chance15() { return static_cast<float>(GameRandom() / 32767.0) < 0.15f; }

bool AnyWalkerIn(int32_t state) {
    for (int32_t i = 0; i < TWalkers::Count(); ++i) {
        const TWalker* w = TWalkers::Get(i);
        if (w && w->GetId() != kNone && w->GetState() == state) return true;
    }
    return false;
}

// A call sounds at once when its state begins, then every kDogCallTicks ticks while it lasts.
void UpdateDogCall(int32_t* countdown, int32_t state, int32_t effect) {
    if (!AnyWalkerIn(state)) {
        *countdown = -1;
        return;
    }
    if (*countdown == -1) *countdown = 0;
    if (*countdown == 0) {
        g_layer->play(effect, false);
        *countdown = kDogCallTicks;
    }
    --*countdown;
}

void PlayVoices() {
    if (!THints::AnyFired()) return;
    for (const TVoiceRow& row : kVoiceRows) {
        if (!THints::Fired(row.event)) continue;
        if (row.chance && !Chance15()) continue;
        const TCharacter* c = TCharacters::Get(THints::GetParam(row.event));
        if (!c) continue;
        const int32_t group = TEventSounds::GetVoiceGroup(c->GetId());
        if (group == kNone) continue;
        const bool male = group == 0;
        int32_t effect;
        if (row.notHiredMale != kNone && !c->IsHired()) effect = male ? row.notHiredMale : row.notHiredFemale;
        else effect = male ? Pick(row.maleFirst, row.maleLast) : Pick(row.femaleFirst, row.femaleLast);
        g_layer->play(effect, false);
    }
}

bool IsFinished(int32_t buildingId) {
    const TBuilding* b = TBuildings::FindById(buildingId);
    if (!b) return false;
    if (const TPuzzleBuilding* p = b->As<TPuzzleBuilding>()) return p->GetState() == kFinishedPuzzleBuilding;
    if (const TPuzzleBuilding2* p = b->As<TPuzzleBuilding2>()) return p->GetState() == kFinishedPuzzleBuilding;
    return false;
}

// The effects of the events that fired on the last evaluation.
void PlayEventEffects() {
    if (THints::Fired(kEventPuzzleOpened)) {
        TEventSounds::StopVoices(1);
        g_layer->play(Pick(kSfxFirstEnteringPuzzle, kSfxLastEnteringPuzzle), false);
    }
    if (THints::Fired(kEventPuzzleSolved)) {
        TEventSounds::StopVoices(1);
        g_layer->play(Pick(kSfxFirstCompletePuzzle, kSfxLastCompletePuzzle), false);
        g_layer->play(kSfxCompletePuzzleTheme, false);
    }
    if (THints::Fired(kEventPuzzleItemsPlaced)) g_layer->play(kSfxPuzzleReady, false);
    if (THints::Fired(kEventSkillLevelledUp)) g_layer->play(kSfxSkillLevelUp, false);
    if (THints::Fired(kEventLevelGranted)) g_layer->play(kSfxLevelGranted, false);
    if (THints::Fired(kEventMoneyRose)) g_layer->play(kSfxMoney, false);
}

void UpdateEmitters() {
    for (TEmitter& e : g_emitters) {
        TSound* sound = g_layer->find(e.effect);
        if (!sound) continue;
        sound->SetSource(e.point, kEmitterDistance);
        const bool finished = IsFinished(e.buildingId);
        const bool playing = sound->IsPlaying();
        if (!playing && finished) g_layer->startLoop(sound);
        else if (playing && !finished) g_layer->endLoop(sound);
    }
}

}  // namespace

void TEventSounds::Init() {
    for (TEmitter& e : g_emitters)
        if (TSound* sound = g_layer->find(e.effect)) sound->SetSource(e.point, kEmitterDistance);
    g_barkCountdown = -1;
    g_whineCountdown = -1;
}

void TEventSounds::Update(TApplication* app) {
    if (!TSession::IsWorldPaused() && app && app->GetState() == StateGame) {
        UpdateDogCall(&g_barkCountdown, kWalkerShowsFind, kSfxDogBark);
        UpdateDogCall(&g_whineCountdown, kWalkerWantsAttention, kSfxDogWhine);
        PlayVoices();
    }
    if (THints::AnyFired()) PlayEventEffects();
    UpdateEmitters();
}

void TEventSounds::StopVoices(int32_t withDog) {
    for (int32_t id = kSfxFirstVoice; id <= kSfxLastVoice; ++id) g_layer->stop(id);
    if (withDog == 1) {
        g_layer->stop(kSfxDogBark);
        g_layer->stop(kSfxDogWhine);
    }
}

void TEventSounds::SetLayer(const TEventSoundLayer* layer) { g_layer = layer ? layer : &kEngineLayer; }

int32_t TEventSounds::GetVoiceGroup(int32_t characterId) {
    return characterId >= 0 && characterId < kVoiceGroupCount ? kVoiceGroups[characterId] : kNone;
}

int32_t TEventSounds::GetBarkCountdown() { return g_barkCountdown; }
int32_t TEventSounds::GetWhineCountdown() { return g_whineCountdown; }
