// The relationship step of a character: the countdowns of the relationship states, and the
// initiator's delivery of the flower to its partner (accepted or rejected by chance).
#include "platform/Random.h"
#include "sim/CampState.h"
#include "sim/Character.h"
#include "sim/Characters.h"
#include "sim/Items.h"
#include "sim/Session.h"

namespace {

// The player dropped the character and it has not changed state since.
bool JustDropped(const TCharacter& c) {
    return c.GetPrevState() == kStateAwaitingOrder && c.GetState() != kStateAwaitingOrder;
}

void Deliver(TCharacter& c, TCharacter& p) {
    const int32_t proposals = TCampState::GetProposalCount();
    TCampState::CountProposal();
    const float factor = GetBlossomFactor();
    const float r = static_cast<float>(GameRandom() / 32767.0);
    // The first proposal of a game is always accepted.
    if (factor > r || proposals == 0) {
        c.relationCountdown = kInLoveCountdown;
        c.relationChangeTick = c.GetTotalTicks();
        c.relationState = kRelationInLove;
        p.relationCountdown = kInLoveCountdown;
        p.relationState = kRelationInLove;
        p.relationChangeTick = p.GetTotalTicks();
        p.SetThought(kThoughtLoveAccepted);
    } else {
        c.relationState = kRelationBrokenhearted;
        c.relationCountdown = kBrokenheartedCountdown;
        c.relationChangeTick = c.GetTotalTicks();
        p.relationState = kRelationSingle;
        p.relationCountdown = 0;
        p.relationChangeTick = p.GetTotalTicks();
        p.SetThought(kThoughtLoveRejected);
    }
    c.ClearCarriedItem();  // the flower is given away
}

}  // namespace

void TCharacter::TickRelation() {
    if (relationState == kRelationSingle) return;
    if (relationPaused == 0) --relationCountdown;
    if (relationState == kRelationThinkingOf) {
        // A partner slot outside the pool (a script named an absent character) is never read.
        TCharacter* p = partner >= 0 && partner < kMaxCharacters ? TCharacters::Get(partner) : nullptr;
        if (p != nullptr && JustDropped(*this) && carriedItem == kFlowerItemId && IsNear(*p)) {
            Deliver(*this, *p);
            return;
        }
        if (relationCountdown <= 0) {
            relationState = kRelationSingle;
            partner = kNone;
            // Only the flower goes with the relationship; a find the character carries stays.
            if (carriedItem == kFlowerItemId) ClearCarriedItem();
            relationChangeTick = machine.totalTicks;
        }
        return;
    }
    if (relationCountdown <= 0) {
        relationState = kRelationSingle;
        relationChangeTick = machine.totalTicks;
    }
}
