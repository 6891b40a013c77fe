/*
 * Keeps the values of a running game that belong to no single object: the pause flag, the pending
 * requests, the world tick count and the countdown to the next pair event. A request for another
 * application state is only stored when made and is handed to the application by EndWorldTick. The
 * pair event picks two free characters of different pair groups, with a chance set by the number
 * of blossoming flower beds. The save and load methods handle one value each, so their caller
 * fixes the order.
 */
#include "sim/Session.h"

#include "app/Application.h"
#include "core/SaveArchive.h"
#include "platform/Random.h"
#include "sim/Characters.h"
#include "sim/FlowerBed.h"
#include "sim/MapObjects.h"
#include "sim/SaveChecks.h"
#include "sim/World.h"

namespace {

int32_t g_worldPaused = 0;
int32_t g_newGameRequested = 0;
int32_t g_pairCountdown = 0;
int32_t g_requestFlag = 0;
int32_t g_requestedState = kNone;
int32_t g_worldTicks = 0;

// Candidate slots of the pair event (not saved).
int32_t g_candidates[kMaxCharacters];

// The result runs from the base up to base plus spread minus 1.
int32_t DrawPairCountdown() { return kPairCountdownBase + GameRandom() % kPairCountdownSpread; }

bool MayPairNow(const TCharacter& c) {
    return c.GetId() != kNone && c.IsHired() == 1 && c.IsActive() == 1 && c.GetRelationState() == kRelationSingle &&
           c.MayPair() == 1;
}

// Candidates in slot order; with a group given, only those of another pair group.
int32_t CollectCandidates(int32_t otherThanGroup) {
    int32_t n = 0;
    for (int32_t i = 0; i < TCharacters::Count(); ++i) {
        const TCharacter& c = *TCharacters::Get(i);
        if (!MayPairNow(c)) continue;
        // The initiator belongs to the group being excluded, so this test also keeps him from
        // becoming his own partner.
        if (otherThanGroup != kNone && GetCharacterPairGroup(c.GetId()) == otherThanGroup) continue;
        g_candidates[n++] = i;
    }
    return n;
}

}  // namespace

void TSession::OnLeaveGame(TApplication* application) {
    const int32_t next = application->GetNextState();
    // Any other next state leaves the world in place, so the game can be taken up again.
    if (next == StateQuit || next == StateMainMenu || next == StateCredits) TWorld::Clear();
}

void TSession::SetWorldPaused(int32_t flag) { g_worldPaused = flag; }
int32_t TSession::IsWorldPaused() { return g_worldPaused; }

void TSession::RequestAppState(int32_t flag, int32_t state) {
    g_requestFlag = flag;
    g_requestedState = state;
}

int32_t TSession::GetAppStateRequestFlag() { return g_requestFlag; }
int32_t TSession::GetRequestedAppState() { return g_requestedState; }
void TSession::RequestNewGame() { g_newGameRequested = 1; }
int32_t TSession::IsNewGameRequested() { return g_newGameRequested; }

// Reading clears the request, so one request starts at most one new game.
int32_t TSession::TakeNewGameRequest() {
    const int32_t requested = g_newGameRequested;
    g_newGameRequested = 0;
    return requested;
}

int32_t TSession::GetWorldTicks() { return g_worldTicks; }
int32_t TSession::GetPairCountdown() { return g_pairCountdown; }

void TSession::StartNewGame() {
    // The new-game request is not among the values reset; TakeNewGameRequest clears it.
    ResetRunValues();
    g_worldTicks = 0;
    g_pairCountdown = DrawPairCountdown();
}

void TSession::ResetRunValues() {
    g_worldPaused = 0;
    g_requestFlag = 0;
    g_requestedState = kNone;
}

void TSession::EndWorldTick(TApplication* application) {
    if (g_requestFlag == 1) {
        // The flag is cleared so that one request is passed on once; the requested state itself
        // keeps its value.
        g_requestFlag = 0;
        application->SetNextState(g_requestedState);
    }
    ++g_worldTicks;
}

void TSession::TickPairEvent() {
    --g_pairCountdown;
    if (g_pairCountdown > 0) return;
    const int32_t initiators = CollectCandidates(kNone);
    if (initiators > 0) {
        // The initiator has to be picked before the second collection, which overwrites the same
        // candidate array.
        const int32_t initiator = g_candidates[GameRandom() % initiators];
        const int32_t group = GetCharacterPairGroup(TCharacters::Get(initiator)->GetId());
        const int32_t partners = CollectCandidates(group);
        const float factor = GetBlossomFactor();
        if (partners > 0) {
            const int32_t r = GameRandom();
            // A factor of 0 lets no draw through, so fewer than three blossoming beds means no
            // pair. With 0.7, draws up to 22936 pass.
            if (r / 32767.0 < factor) {
                const int32_t partner = g_candidates[GameRandom() % partners];
                // The two sides get different relations, so which of them was drawn first matters.
                TCharacters::Get(initiator)->SetRelation(partner, kRelationThinkingOf);
                TCharacters::Get(partner)->SetRelation(initiator, kRelationThoughtOf);
            }
        }
    }
    // The countdown starts again whether or not a pair was formed, so a failed draw waits a full
    // interval too.
    g_pairCountdown = DrawPairCountdown();
}

void TSession::SaveHoldFlag(TSaveArchive* a) { a->WriteInt(g_worldPaused); }
void TSession::LoadHoldFlag(TSaveArchive* a) { a->ReadInt(&g_worldPaused); }
void TSession::SavePairCountdown(TSaveArchive* a) { a->WriteInt(g_pairCountdown); }
void TSession::LoadPairCountdown(TSaveArchive* a) { a->ReadInt(&g_pairCountdown); }
void TSession::SaveRequestFlag(TSaveArchive* a) { a->WriteInt(g_requestFlag); }
void TSession::LoadRequestFlag(TSaveArchive* a) { a->ReadInt(&g_requestFlag); }
void TSession::SaveRequestedState(TSaveArchive* a) { a->WriteInt(g_requestedState); }

void TSession::LoadRequestedState(TSaveArchive* a, int32_t wholeGameVersion) {
    // For these versions nothing is read from the archive, and the main menu stands in as the
    // requested state.
    if (wholeGameVersion <= 1) {
        g_requestedState = StateMainMenu;
        return;
    }
    // The state is handed to the application: it must be one of its states, or none.
    ReadIndexOrNone(a, &g_requestedState, kAppStateCount, "requested application state");
}

void TSession::SaveWorldTicks(TSaveArchive* a) { a->WriteInt(g_worldTicks); }
void TSession::LoadWorldTicks(TSaveArchive* a) { a->ReadInt(&g_worldTicks); }

float GetBlossomFactor() {
    int32_t n = 0;
    for (int32_t i = 0; i < TMapObjects::Count(); ++i) {
        const TMapObject* o = TMapObjects::Get(i);
        // A bed counts only if it is enabled, not closed and in blossom, all at once.
        if (o->GetType() == kObjectFlowerBed && o->IsEnabled() == 1 && o->IsClosed() == 0 &&
            o->GetState() == kBedBlossoming) {
            ++n;
        }
    }
    if (n < 3) return 0.0f;
    return n < 5 ? 0.7f : 1.0f;
}
