#pragma once
// The camp's panels in a test: the build's GameData and placeholder archive linked, the texts and
// fonts loaded, a new world built from a fixed seed, an application standing in a chosen state,
// and helpers that stage characters and the dog, make mouse records and turn texts into glyphs.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Profiles.h"
#include "app/ScriptScreenTable.h"
#include "core/SaveArchive.h"
#include "engine/AnimationCache.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "platform/Random.h"
#include "sim/Characters.h"
#include "sim/Walkers.h"
#include "script/ScriptScreens.h"
#include "sim/World.h"
#include "tests/support/TestSupport.h"
#include "ui/Camera.h"
#include "ui/MouseState.h"
#include "ui/Selection.h"

namespace campui {

constexpr int32_t kCampMapWidth = 3263, kCampMapHeight = 3720;

// The camera over the whole camp map, its right and bottom limits as given, and nobody selected.
inline void ResetCameraAndSelection(int32_t maxX = kCampMapWidth, int32_t maxY = kCampMapHeight) {
    TCamera::Reset();
    TCamera::SetMapWidth(kCampMapWidth);
    TCamera::SetMapHeight(kCampMapHeight);
    TCamera::SetMaxX(maxX);
    TCamera::SetMaxY(maxY);
    TSelection::Reset();
}

class CampUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::LinkGameData();
        test::LinkArchive();
        TProfiles::Init();
        LoadLocalization();
        TFonts::Load();
        OpenAnimationPak();
        SeedGameRandom(20261219);
        TWorld::NewGame();
        EnterState(StateGame);
        // The message box the panels open, as the game hands it in at start.
        HandScreensToScripts();
    }
    void TearDown() override {
        UseScriptScreens(nullptr);
        TWorld::Clear();
        CloseAnimationPak();
        TFonts::Free();
    }

    // The application's current state becomes `state` (the previous one stays as it was).
    void EnterState(int32_t state) {
        app_.SetNextState(state);
        app_.SwitchState();
    }

    // A hired, active character of type `id` in `slot` with the given skills (second visible),
    // standing at (x, y); the pool's count raised to include it.
    static TCharacter* Stage(int32_t slot, int32_t id, int32_t firstType, int32_t firstLevel, int32_t secondType = kNone,
                             int32_t secondLevel = 0) {
        TCharacter* c = TCharacters::Get(slot);
        c->Init(slot);
        c->id = id;
        c->hired = 1;
        c->SetFirstSkill(firstType, firstLevel);
        c->SetSecondSkill(secondType, secondLevel, 0);
        if (TCharacters::Count() <= slot) TCharacters::SetCount(slot + 1);
        return c;
    }

    // The camp dog, named, on walk node `node`.
    static TWalker* SpawnDog(const char16_t* name, int32_t node = 107) {
        TWalkerSpec spec;
        spec.id = kDogId;
        spec.parameter = 0;
        spec.startNode = node;
        TWalker* dog = TWalkers::Get(TWalkers::Spawn(spec));
        dog->SetName(name);
        return dog;
    }

    // A mouse record at (x, y), inside the window.
    TMouseState Mouse(int32_t x, int32_t y, int32_t held = 0, int32_t clicked = 0, int32_t pressed = 0) {
        TMouseState m = {};
        m.x = x;
        m.y = y;
        m.inside = 1;
        m.leftHeld = held;
        m.leftClicked = clicked;
        m.leftPressed = pressed;
        m.application = &app_;
        return m;
    }

    TApplication app_;
};

// The glyph string of a UTF-16 text, as the panels draw it.
inline std::vector<int32_t> Glyphs(const char16_t* text) {
    std::vector<int32_t> out(std::char_traits<char16_t>::length(text) + 1);
    TLocalization::TextToGlyphs(out.data(), text);
    return out;
}

inline std::vector<int32_t> GlyphsOf(const int32_t* glyphs) {
    std::vector<int32_t> out;
    for (int32_t i = 0; glyphs[i] != kGlyphEnd; ++i) out.push_back(glyphs[i]);
    out.push_back(kGlyphEnd);
    return out;
}

// Writes a section with `save` into a fresh archive and gives it back, read position at 0.
inline std::unique_ptr<TSaveArchive> Saved(void (*save)(TSaveArchive*)) {
    std::unique_ptr<TSaveArchive> a(new TSaveArchive());
    save(a.get());
    return a;
}

// The bytes a section writes, for comparing two saves.
inline std::vector<uint8_t> SavedBytes(void (*save)(TSaveArchive*)) {
    std::unique_ptr<TSaveArchive> a = Saved(save);
    return std::vector<uint8_t>(a->GetData(), a->GetData() + a->GetSize());
}

// An archive holding the given int32 values, to be loaded.
inline std::unique_ptr<TSaveArchive> ArchiveOf(const std::vector<int32_t>& values) {
    std::unique_ptr<TSaveArchive> a(new TSaveArchive());
    for (int32_t v : values) a->WriteInt(v);
    return a;
}

}  // namespace campui
