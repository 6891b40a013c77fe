#pragma once
// Real sounds for the tests of the window's reactions and the quit state: the headless audio
// device with the placeholder data's button click looping as an effect and the menu theme
// playing as music. The test's working folder must link GameData (test::LinkGameData). The
// destructor frees the sounds.
#include "engine/Music.h"
#include "engine/SoundSystem.h"
#include "platform/headless/HeadlessAudio.h"

namespace test {

struct TPlayingSounds {
    TSound* effect = nullptr;
    TSound* music = nullptr;

    // True when both play.
    bool Start() {
        SetHeadlessAudioAvailable(true);
        if (!TSoundSystem::Init(nullptr)) return false;
        TMusic::Init();
        TSoundDesc desc{kSoundKindEffect, "GameData/Sfx/sfxButtons.ogg", true, 8};
        effect = TSoundSystem::RegisterSound(&desc);
        if (effect) effect->Play(1.0f, false, true);
        TMusic::SwitchTo(0);
        music = TMusic::GetTrack(0);
        return effect && effect->IsPlaying() && music && music->IsPlaying();
    }
    ~TPlayingSounds() { TSoundSystem::Shutdown(); }
};

}  // namespace test
