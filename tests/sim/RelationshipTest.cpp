// The relationship step: countdowns, the flower's delivery and its answer, pauses and guards;
// the pair event and a proposal over characters the camp drives.
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "sim/CampState.h"
#include "sim/Characters.h"
#include "sim/Items.h"
#include "sim/MapObjects.h"
#include "sim/Session.h"
#include "tests/sim/CampFixture.h"
#include "tests/sim/SimFixture.h"

namespace {

using test::SimTest;

// Fixture that sets up the moment of a flower's delivery by writing the state directly. Pair comes
// first, since it fills a_ and b_, which are null until then; Dropped then gives the initiator the
// states and the item a drop leaves behind. In a test that starts a new game for each row, Pair
// has to be called again after it.
class RelationshipTest : public SimTest {
protected:
    // An initiator in slot 0 thinking of a partner in slot 1, standing `apart` pixels from it.
    void Pair(int32_t apart) {
        a_ = Stage(0, 1, kSkillSurveying, 0);
        b_ = Stage(1, 2, kSkillSurveying, 0);
        // Both sides are set, each naming the other's slot, because an answer changes the
        // partner's relation along with the initiator's.
        a_->SetRelation(1, kRelationThinkingOf);
        b_->SetRelation(0, kRelationThoughtOf);
        a_->SetPos(1000, 2000);
        // The same y for both makes the distance exactly `apart`.
        b_->SetPos(static_cast<int16_t>(1000 + apart), 2000);
    }
    // As the drive leaves a character the player has just dropped.
    static void Dropped(TCharacter* c, int32_t carried) {
        // Delivery looks at both fields: the previous state has to be awaiting an order and the
        // current one has to have moved on from it.
        c->machine.prevState = kStateAwaitingOrder;
        c->machine.state = kStateWalking;
        c->carriedItem = carried;
    }
    static void Blossom(int32_t beds) {
        int32_t n = 0;
        for (int32_t i = 0; i < TMapObjects::Count() && n < beds; ++i) {
            // The cast gives null for objects of other types, so they are passed over and just the
            // beds are counted.
            if (TFlowerBed* bed = TMapObjects::Get(i)->As<TFlowerBed>()) {
                bed->JumpTo(kBedBlossoming);
                ++n;
            }
        }
    }

    TCharacter* a_ = nullptr;
    TCharacter* b_ = nullptr;
};

TEST_F(RelationshipTest, TheFirstProposalOfAGameIsAcceptedWithoutABlossom) {
    // The largest whole distance that still counts as near; 50 is already too far.
    Pair(49);
    Dropped(a_, kFlowerItemId);
    // Two different totals, so the checks below can tell that each character notes the change on
    // its own clock.
    a_->machine.totalTicks = 300;
    b_->machine.totalTicks = 200;
    a_->TickRelation();
    EXPECT_EQ(a_->GetRelationState(), kRelationInLove);
    EXPECT_EQ(b_->GetRelationState(), kRelationInLove);
    EXPECT_EQ(a_->GetRelationCountdown(), kInLoveCountdown);
    EXPECT_EQ(b_->GetRelationCountdown(), kInLoveCountdown);
    EXPECT_EQ(a_->relationChangeTick, 300);
    EXPECT_EQ(b_->relationChangeTick, 200);
    EXPECT_EQ(b_->GetThought(), kThoughtLoveAccepted);
    EXPECT_EQ(b_->HasNewThought(), 1);
    EXPECT_EQ(a_->GetCarriedItem(), kNone) << "the flower is given away";
    EXPECT_EQ(TCampState::GetProposalCount(), 1);
}

TEST_F(RelationshipTest, LaterProposalsAreAnsweredByTheBlossomFactor) {
    struct Case { const char* name; int32_t beds; int32_t accepted; };
    // The number of beds in blossom sets the chance: up to two give nothing and five make it
    // certain, so none of these rows depends on the random draw.
    const Case kCases[] = {
        {"no blossom: rejected", 0, 0},
        {"two blossoms count for nothing", 2, 0},
        {"five blossoms: always accepted", 5, 1},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        // Counts one proposal in advance. Otherwise the first one of a new game would be accepted
        // whatever the blossoms are.
        TCampState::CountProposal();
        Blossom(c.beds);
        Pair(10);
        Dropped(a_, kFlowerItemId);
        a_->TickRelation();
        if (c.accepted) {
            EXPECT_EQ(a_->GetRelationState(), kRelationInLove) << c.name;
            EXPECT_EQ(b_->GetThought(), kThoughtLoveAccepted) << c.name;
        } else {
            EXPECT_EQ(a_->GetRelationState(), kRelationBrokenhearted) << c.name;
            EXPECT_EQ(a_->GetRelationCountdown(), kBrokenheartedCountdown) << c.name;
            // A rejection treats the two differently: the initiator stays brokenhearted for a
            // countdown, while the partner is single right away with no countdown left.
            EXPECT_EQ(b_->GetRelationState(), kRelationSingle) << c.name << ": single at once";
            EXPECT_EQ(b_->GetRelationCountdown(), 0) << c.name;
            EXPECT_EQ(b_->GetThought(), kThoughtLoveRejected) << c.name;
        }
        // The flower is gone after either answer.
        EXPECT_EQ(a_->GetCarriedItem(), kNone) << c.name;
        EXPECT_EQ(TCampState::GetProposalCount(), 2) << c.name;
    }
}

TEST_F(RelationshipTest, ThreeBlossomsDrawAgainstSevenTenths) {
    // The draw: rand() / 32767.0 in single precision against 0.7.
    for (uint32_t seed : {1000u, 50000u, 123456u, 99999999u}) {  // draws 0.10, 0.98, 0.30, 0.76
        TWorld::NewGame();
        TCampState::CountProposal();
        Blossom(3);
        Pair(10);
        Dropped(a_, kFlowerItemId);
        // Seeded after all the setup, so that the proposal's draw is the first one from this seed
        // and matches the reference.
        SeedGameRandom(seed);
        test::TReferenceRandom ref{seed};
        // The division is done in double and then narrowed to float. The comparison has to use the
        // same precision as the game, or a draw close to 0.7 could fall on the other side.
        const float r = static_cast<float>(ref.Next() / 32767.0);
        a_->TickRelation();
        EXPECT_EQ(a_->GetRelationState(), 0.7f > r ? kRelationInLove : kRelationBrokenhearted) << seed;
    }
}

TEST_F(RelationshipTest, NoDeliveryWithoutTheDropTheFlowerOrTheNearness) {
    struct Case { const char* name; int32_t apart, prev, carried, partnerSlot; };
    // Each row breaks a single condition of the delivery and keeps the others as they should be,
    // so a failure points to the check that is missing.
    const Case kCases[] = {
        {"walked up on its own: the previous state is not 3", 10, kStateIdle, kFlowerItemId, 1},
        {"carrying a find, not the flower", 10, kStateAwaitingOrder, 18, 1},
        {"50 pixels apart", 50, kStateAwaitingOrder, kFlowerItemId, 1},
        {"a partner named by a script that is absent", 10, kStateAwaitingOrder, kFlowerItemId, kNone},
        {"a partner slot beyond the pool", 10, kStateAwaitingOrder, kFlowerItemId, 25},
    };
    for (const Case& c : kCases) {
        TWorld::NewGame();
        Pair(c.apart);
        Dropped(a_, c.carried);
        // Has to come after Dropped, which sets the previous state itself; the same goes for the
        // partner, which Pair has set.
        a_->machine.prevState = c.prev;
        a_->partner = c.partnerSlot;
        a_->TickRelation();
        EXPECT_EQ(a_->GetRelationState(), kRelationThinkingOf) << c.name;
        // Without a delivery the tick is an ordinary one: the countdown falls by one, and nothing
        // else about the pair changes.
        EXPECT_EQ(a_->GetRelationCountdown(), kRelationCountdown - 1) << c.name;
        EXPECT_EQ(a_->GetCarriedItem(), c.carried) << c.name;
        EXPECT_EQ(b_->GetRelationState(), kRelationThoughtOf) << c.name;
        EXPECT_EQ(TCampState::GetProposalCount(), 0) << c.name;
    }
    // Still in the awaiting state (not dropped yet): nothing either.
    TWorld::NewGame();
    Pair(10);
    Dropped(a_, kFlowerItemId);
    a_->machine.state = kStateAwaitingOrder;
    a_->TickRelation();
    EXPECT_EQ(a_->GetRelationState(), kRelationThinkingOf);
}

TEST_F(RelationshipTest, EveryStateEndsWhenItsCountdownReachesZeroOrBelow) {
    struct Case { const char* name; int32_t state, countdown, carried, carriedAfter, partnerAfter; };
    // Thinking of someone is the one state whose end clears the partner and takes the flower,
    // while another carried item stays. The other states keep both. The rows with -5 and 0 need
    // the end to be tested as zero or below; a test for exactly zero would miss them.
    const Case kCases[] = {
        {"thinking of: the flower is lost", kRelationThinkingOf, 1, kFlowerItemId, kNone, kNone},
        {"thinking of: a carried find stays", kRelationThinkingOf, 1, 18, 18, kNone},
        {"thinking of, a countdown already below zero", kRelationThinkingOf, -5, kNone, kNone, kNone},
        {"being thought of: the partner is kept", kRelationThoughtOf, 1, kFlowerItemId, kFlowerItemId, 1},
        {"in love", kRelationInLove, 1, kNone, kNone, 1},
        {"brokenhearted", kRelationBrokenhearted, 0, kNone, kNone, 1},
    };
    for (const Case& c : kCases) {
        TCharacter* ch = Stage(0, 1, kSkillSurveying, 0);
        ch->SetRelation(1, c.state);
        // Written after SetRelation, which puts in a starting countdown of its own.
        ch->relationCountdown = c.countdown;
        ch->carriedItem = c.carried;
        // A value that is easy to recognise as the tick of the change.
        ch->machine.totalTicks = 77;
        ch->TickRelation();
        EXPECT_EQ(ch->GetRelationState(), kRelationSingle) << c.name;
        EXPECT_EQ(ch->relationChangeTick, 77) << c.name;
        EXPECT_EQ(ch->RelationJustChanged(), 1) << c.name;
        EXPECT_EQ(ch->GetCarriedItem(), c.carriedAfter) << c.name;
        EXPECT_EQ(ch->GetPartner(), c.partnerAfter) << c.name;
    }
}

TEST_F(RelationshipTest, APausedRelationshipNeverEndsAndASingleOneIsLeftAlone) {
    TCharacter* ch = Stage(0, 1, kSkillSurveying, 0);
    ch->SetRelation(1, kRelationInLove);
    ch->relationCountdown = 1;
    ch->SetRelationPaused(1);
    // A countdown of 1 would end on the first of these ticks; the pause keeps it at 1 through all
    // ten.
    for (int32_t i = 0; i < 10; ++i) ch->TickRelation();
    EXPECT_EQ(ch->GetRelationState(), kRelationInLove);
    EXPECT_EQ(ch->GetRelationCountdown(), 1);
    ch->SetRelationPaused(0);
    ch->TickRelation();
    EXPECT_EQ(ch->GetRelationState(), kRelationSingle);
    // A single character with a countdown left over must not have it run down, or a tick could end
    // a relation that does not exist.
    ch->relationCountdown = 5;
    ch->TickRelation();
    EXPECT_EQ(ch->GetRelationCountdown(), 5) << "single: no countdown";
}

TEST_F(RelationshipTest, NearnessUsesTheRoundedPositions) {
    struct Case { const char* name; float ax, ay, bx, by; int32_t near; };
    // Near means strictly less than 50 pixels in a straight line: offsets of 30 and 40 make
    // exactly 50 and fail. Positions are rounded before they are compared, so 49.6 counts as 50
    // while 49.4 counts as 49.
    const Case kCases[] = {
        {"49 apart", 0, 0, 49, 0, 1},
        {"50 apart", 0, 0, 50, 0, 0},
        {"30 and 40: 50 apart", 0, 0, 30, 40, 0},
        {"49.6 rounds to 50", 0, 0, 49.6f, 0, 0},
        {"49.4 rounds to 49", 0, 0, 49.4f, 0, 1},
    };
    for (const Case& c : kCases) {
        TCharacter a, b;
        a.position = TFloatPoint(c.ax, c.ay);
        b.position = TFloatPoint(c.bx, c.by);
        EXPECT_EQ(a.IsNear(b), c.near) << c.name;
    }
}

}  // namespace

namespace {

// Runs on whole camp ticks instead of calling the relationship step directly, so the states that a
// delivery needs come from real orders and drops.
class PairEventTest : public test::CampTest {};

// The pair event over characters the camp drives: a pair forms, the initiator picks a flower where
// the player drops it and is dropped beside its partner, who accepts the first proposal.
TEST_F(PairEventTest, APairFormsAFlowerIsPickedAndBroughtAndTheyFallInLove) {
    TCampState::OpenZone(8);
    TCharacter* a = Add(1, 83, kSkillSurveying, 2);  // pair group 1
    TCharacter* b = Add(2, 82, kSkillBrushing, 2);   // pair group 0
    a->hunger = 0;
    b->hunger = 0;
    // Five beds in blossom bring the factor to 1, which the assertion after the loop confirms. The
    // loop stops at five and leaves the other beds as they are.
    int32_t beds = 0;
    for (int32_t i = 0; i < TMapObjects::Count() && beds < 5; ++i) {
        if (TFlowerBed* bed = TMapObjects::Get(i)->As<TFlowerBed>()) {
            bed->JumpTo(kBedBlossoming);
            bed->blossom = 1;
            ++beds;
        }
    }
    ASSERT_EQ(GetBlossomFactor(), 1.0f);
    Ticks(3);
    // Loads a saved countdown of 1, so that the pair event happens on the very next tick and not
    // after a long random wait.
    auto one = test::ArchiveOf({1});
    TSession::LoadPairCountdown(one.get());
    Ticks(1);
    // Either of the two may become the initiator, so the roles are read from the result and not
    // assumed.
    TCharacter* initiator = a->GetRelationState() == kRelationThinkingOf ? a : b;
    TCharacter* partner = initiator == a ? b : a;
    ASSERT_EQ(initiator->GetRelationState(), kRelationThinkingOf);
    ASSERT_EQ(partner->GetRelationState(), kRelationThoughtOf);
    EXPECT_EQ(initiator->GetPartner(), partner->GetSlot());
    EXPECT_EQ(partner->GetPartner(), initiator->GetSlot());
    EXPECT_GE(TSession::GetPairCountdown(), kPairCountdownBase) << "drawn anew";

    // Dropped on a blossoming bed, the initiator picks its flower.
    Drop(initiator, TMapObjects::Get(91)->GetPosition(nullptr), 91, kNone, kNone);
    EXPECT_EQ(initiator->GetState(), kStateCelebrating);
    EXPECT_EQ(initiator->GetCarriedItem(), kFlowerItemId);
    EXPECT_EQ(initiator->GetRelationState(), kRelationThinkingOf);
    // Dropped beside the partner, it proposes; the first proposal of a game is accepted.
    initiator->RequestOrder();
    Ticks(1);
    ASSERT_EQ(initiator->GetState(), kStateAwaitingOrder);
    const TPackedPosition at = partner->GetPos();
    // Ten pixels to the side is well within the 50 that count as near.
    initiator->SetPos(static_cast<int16_t>(at.x + 10), at.y);
    // The order names no target, so the character is simply let go where it stands.
    initiator->GiveOrder(kNone, kNone, kNone);
    Ticks(1);
    EXPECT_EQ(initiator->GetRelationState(), kRelationInLove);
    EXPECT_EQ(partner->GetRelationState(), kRelationInLove);
    EXPECT_EQ(initiator->GetRelationCountdown(), kInLoveCountdown);
    EXPECT_EQ(partner->GetThought(), kThoughtLoveAccepted);
    EXPECT_EQ(partner->HasNewThought(), 1);
    EXPECT_EQ(initiator->GetCarriedItem(), kNone) << "the flower is given";
    EXPECT_EQ(initiator->RelationJustChanged(), 1);
    EXPECT_EQ(TCampState::GetProposalCount(), 1);
    // In love, neither takes part in the next pair event.
    auto again = test::ArchiveOf({1});
    // The same shortened countdown again: the event comes up on the next tick, finds both in love
    // and must leave them so.
    TSession::LoadPairCountdown(again.get());
    Ticks(1);
    EXPECT_EQ(initiator->GetRelationState(), kRelationInLove);
    EXPECT_EQ(partner->GetRelationState(), kRelationInLove);
}

}  // namespace
