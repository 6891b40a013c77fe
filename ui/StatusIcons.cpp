/*
 * Keeps one icon record per character slot in a shared array and serves it in two passes. The
 * update pass turns a character's state into animation ids through the Choose functions, rebinds
 * the sprites whose choice changed, advances them and counts the visible needs. The draw pass
 * picks what appears from those sprites and that count, so a change in the character shows only
 * after the next update. Effects come from outside through SetEffect and stay until they are
 * replaced, cleared or the whole array is reset.
 */
#include "ui/StatusIcons.h"

#include <initializer_list>

#include "engine/RenderList.h"
#include "map/PackedPosition.h"
#include "sim/Character.h"
#include "sim/Characters.h"
#include "sim/Session.h"
#include "ui/Balloons.h"
#include "ui/ItemViews.h"
#include "ui/Selection.h"

namespace {

constexpr int32_t kExhaustedIcon = 1763;
constexpr int32_t kTiredIcon = 1766;
constexpr int32_t kHasFoodIcon = 1754;
constexpr int32_t kStarvingIcon = 1750;
constexpr int32_t kLevelUpIcon = 1748;
constexpr int32_t kLevelGrantedIcon = 1764;
// By relationship state 0..4: single, thinking of someone, thought of, in love, brokenhearted.
const int32_t kRelationIcons[5] = {kNone, 1760, kNone, 1749, 1758};

TStatusIconRecord g_records[kMaxStatusIcons];

// An unchanged id returns early, because a new Bind on every update would keep throwing the
// running animation back to its first frame. Passing kNone only releases the sprite, which hides
// the icon.
void Rebind(TSprite& sprite, int32_t next) {
    if (next == sprite.GetAnimationId()) return;
    sprite.Release();
    if (next != kNone) sprite.Bind(next, 0, nullptr, 0);
}

void TickIfBound(TSprite& sprite) {
    if (sprite.GetAnimationId() != kNone) sprite.Tick();
}

// A need icon acts only when its choice changes: none hides it, an icon shows while the
// condition holds.
void ChooseNeed(TNeedIcon& icon, int32_t* remembered, int32_t choice) {
    // The choice is remembered apart from the sprite, so an icon released by its countdown stays
    // hidden while the same choice persists.
    if (choice == *remembered) return;
    *remembered = choice;
    Rebind(icon.sprite, choice);
    icon.countdown = kNone;
}

void Add(TRenderList* list, TSprite& sprite, TPackedPosition at, int32_t dx) {
    list->AddSprite(&sprite, at.x + dx, at.y, 0);
}

}  // namespace

int32_t ChooseTirednessIcon(const TCharacter& c) {
    // Tested first so that exhaustion wins when both conditions hold.
    if (c.IsExhausted()) return kExhaustedIcon;
    if (c.IsTired()) return kTiredIcon;
    return kNone;
}

int32_t ChooseHungerIcon(const TCharacter& c) {
    // A portion already taken outranks starvation, so the two never compete for the single hunger
    // slot.
    if (c.HasTakenFood()) return kHasFoodIcon;
    if (c.IsHungerMax()) return kStarvingIcon;
    return kNone;
}

int32_t ChooseLevelUpIcon(const TCharacter& c) {
    if (c.AnySkillLevelledUp()) return kLevelUpIcon;
    if (c.WasLevelGranted()) return kLevelGrantedIcon;
    return kNone;
}

int32_t ChooseRelationIcon(int32_t relationState) {
    return relationState >= 0 && relationState < 5 ? kRelationIcons[relationState] : kNone;
}

int32_t ChooseCarriedIcon(int32_t carriedItem) { return carriedItem == kNone ? kNone : GetItemCarriedIcon(carriedItem); }

// Two icons stand 20 pixels to either side of the character's x; a lone one sits on it, whichever
// need it shows.
int32_t GetNeedIconOffsetX(int32_t count, int32_t k) {
    if (count == 2) return k == 0 ? -20 : 20;
    return 0;
}

void TStatusIconRecord::Update(const TCharacter& c) {
    Rebind(carried, ChooseCarriedIcon(c.GetCarriedItem()));
    ChooseNeed(needs[0], &tirednessChoice, ChooseTirednessIcon(c));
    ChooseNeed(needs[1], &hungerChoice, ChooseHungerIcon(c));
    const int32_t level = ChooseLevelUpIcon(c);
    // While the condition holds, each update sets the countdown back to 75 and the block below
    // takes it to 74. Once the condition ends, the icon is released by the 74th further update.
    if (level != kNone) {
        Rebind(levelUp, level);
        levelUpCountdown = kLevelUpFrames;
    }
    Rebind(relation, ChooseRelationIcon(c.GetRelationState()));

    TickIfBound(effect);
    TickIfBound(relation);
    TickIfBound(carried);
    shownNeeds = 0;
    for (TNeedIcon& icon : needs) {
        if (icon.sprite.GetAnimationId() == kNone) continue;
        icon.sprite.Tick();
        // An icon without a countdown counts as shown for as long as it is bound; one whose
        // countdown runs out here is released and left out of the count.
        if (icon.countdown == kNone) {
            ++shownNeeds;
        } else if (--icon.countdown <= 0) {
            icon.sprite.Release();
            icon.countdown = kNone;
        } else {
            ++shownNeeds;
        }
    }
    if (levelUp.GetAnimationId() != kNone) {
        levelUp.Tick();
        if (levelUpCountdown != kNone && --levelUpCountdown <= 0) {
            levelUp.Release();
            levelUpCountdown = kNone;
        }
    }
}

// An effect replaces everything else. Otherwise the carried item is drawn, together with at most
// one kind of news: level first, then needs, then relationship.
void TStatusIconRecord::Draw(TRenderList* list, const TCharacter& c) {
    if (!c.IsActive() || c.GetState() == kCharacterSleepingState) return;
    const TPackedPosition at = c.GetScreenPos();
    if (effect.GetAnimationId() != kNone) {
        Add(list, effect, at, 0);
        return;
    }
    if (carried.GetAnimationId() != kNone) Add(list, carried, at, 0);
    if (levelUp.GetAnimationId() != kNone) {
        Add(list, levelUp, at, 0);
    } else if (shownNeeds > 0) {
        // k counts bound icons rather than slots, so hunger alone gets k 0 of 1 and offset 0, not
        // the right-hand place.
        int32_t k = 0;
        for (TNeedIcon& icon : needs)
            if (icon.sprite.GetAnimationId() != kNone) Add(list, icon.sprite, at, GetNeedIconOffsetX(shownNeeds, k++));
    } else if (relation.GetAnimationId() != kNone) {
        Add(list, relation, at, 0);
    }
}

void TStatusIcons::UpdateAll() {
    // A record passed over by the pause test is not ticked, so its animations and countdowns
    // resume where they stopped.
    const int32_t paused = TSession::IsWorldPaused();
    const int32_t n = TCharacters::Count();
    for (int32_t i = 0; i < n && i < kMaxStatusIcons; ++i) {
        const TCharacter* c = TCharacters::Get(i);
        if (!c) continue;
        // During a cutscene the scene characters live and the camp stands still.
        if ((IsSceneCharacterType(c->GetId()) != 0) == (paused != 0)) g_records[i].Update(*c);
    }
}

void TStatusIcons::DrawAll(TRenderList* list, int32_t skipSelected) {
    const int32_t paused = TSession::IsWorldPaused();
    const int32_t selected = TSelection::GetSelected();
    const int32_t n = TCharacters::Count();
    for (int32_t i = 0; i < n && i < kMaxStatusIcons; ++i) {
        if (skipSelected == 1 && i == selected) continue;
        const TCharacter* c = TCharacters::Get(i);
        if (!c) continue;
        const bool scene = IsSceneCharacterType(c->GetId()) != 0;
        // A balloon hides the icons of ordinary characters only; scene characters keep theirs
        // while the world is paused.
        if (scene ? !paused : (paused || TBalloons::HasCharacterBalloon(i))) continue;
        g_records[i].Draw(list, *c);
    }
}

void TStatusIcons::DrawSelected(TRenderList* list) {
    const int32_t selected = TSelection::GetSelected();
    // A selection outside 0 to 24 gives no character, which also keeps the array index below in
    // range.
    const TCharacter* c = selected >= 0 && selected < kMaxStatusIcons ? TCharacters::Get(selected) : nullptr;
    if (!c) return;
    if (TBalloons::HasCharacterBalloon(selected) && !IsSceneCharacterType(c->GetId())) return;
    g_records[selected].Draw(list, *c);
}

void TStatusIcons::SetEffect(int32_t i, int32_t animation) {
    if (i < 0 || i >= kMaxStatusIcons) return;
    TSprite& effect = g_records[i].effect;
    // Released even when the same animation is asked for again, so a repeated effect restarts,
    // unlike the icons that go through Rebind.
    effect.Release();
    if (animation != kNone) effect.Bind(animation, 0, nullptr, 0);
}

void TStatusIcons::ClearEffect(int32_t i) {
    if (i >= 0 && i < kMaxStatusIcons) g_records[i].effect.Release();
}

void TStatusIcons::Clear() {
    for (TStatusIconRecord& r : g_records) {
        for (TSprite* sprite : {&r.carried, &r.effect, &r.relation, &r.levelUp}) sprite->Release();
        for (TNeedIcon& need : r.needs) {
            need.sprite.Release();
            need.countdown = kNone;
        }
        r.shownNeeds = 0;
        // The remembered choices must be reset along with the sprites; otherwise ChooseNeed would
        // find the next character's choice unchanged and leave its icon unbound.
        r.tirednessChoice = kNone;
        r.hungerChoice = kNone;
        r.levelUpCountdown = kNone;
    }
}

TStatusIconRecord* TStatusIcons::Get(int32_t i) { return i >= 0 && i < kMaxStatusIcons ? &g_records[i] : nullptr; }
