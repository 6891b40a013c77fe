// Balloons: the picture by line count, one balloon per owner, the reaction and not-hired
// balloons, who is drawn during a cutscene, a full table, and the section of the save.
#include <gtest/gtest.h>

#include <memory>

#include "core/SaveArchive.h"
#include "map/WayGraph.h"
#include "sim/Characters.h"
#include "sim/Session.h"
#include "tests/ui/ViewFixture.h"
#include "ui/Balloons.h"
#include "ui/Selection.h"

namespace {

using views::Entries;
using views::TEntry;

// Puts balloons into the fixed table of TBalloons through its Show calls and checks which slot,
// text, picture and countdown each owner ends up with. An owner is a character, a walker, a point
// or a node, and its kind is part of what identifies it. TBalloons::Update raises thoughts, moves
// balloons along with their characters and runs the countdowns; drawing then picks by the pause
// and the selection. The table, the last thoughts, the selection and the pause are static, so the
// fixture resets them around each test.
constexpr int32_t kHungry = 948;    // "I'm hungry!", one line
// Having two lines to kHungry's one, it gets picture 1746 where kHungry gets 1747, so the picture
// tells which text a balloon was made for.
constexpr int32_t kLowSkill = 952;  // two lines
constexpr int32_t kHired = 967;

class BalloonsTest : public views::ViewTest {
protected:
    // The line count that picks the picture, and the pixels written into it, both come from the
    // real text.
    bool NeedsTexts() const override { return true; }
    // Balloons of the game's width, white, so the text shows in them.
    void Customize(std::map<int, TArchiveAnimation>* pictures) const override {
        for (int32_t id = 1741; id <= 1747; ++id) (*pictures)[id] = test::Solid(140, 40, {0xFFFFFFFFu}, {1});
    }
    void SetUp() override {
        ViewTest::SetUp();
        TBalloons::Clear();
        // Each character's last thought is kept apart from the balloon table, so it needs its own
        // reset.
        TBalloons::ResetThoughts();
        TSelection::Reset();
    }
    void TearDown() override {
        TBalloons::Clear();
        // The cutscene test ends with the world paused, which would change who is drawn in the
        // tests after it.
        TSession::SetWorldPaused(0);
        TCharacters::ClearAll();
        ViewTest::TearDown();
    }
    static TCharacter* Stage(int32_t slot, int32_t id, float x, float y, int32_t hired = 1) {
        TCharacter* c = TCharacters::Get(slot);
        c->Init(slot);
        c->id = id;
        c->hired = hired;
        c->machine.state = 1;
        // The clock stands at 100, so the hiring test can mark a hiring as happening in this very
        // tick by copying it to hireTick.
        c->machine.totalTicks = 100;
        c->position = TFloatPoint(x, y);
        if (TCharacters::Count() <= slot) TCharacters::SetCount(slot + 1);
        return c;
    }
    static int32_t Used() {
        int32_t n = 0;
        // All slots are looked at, since hiding a balloon frees its slot without moving the later
        // ones down.
        for (int32_t i = 0; i < kMaxBalloons; ++i) n += TBalloons::Get(i)->IsUsed();
        return n;
    }
};

TEST_F(BalloonsTest, PictureByLineCountAndTheTextInIt) {
    struct Case {
        const char* name;
        const char16_t* text;
        int32_t lineFeeds, picture;
    };
    // The picture is 1747 less the number of line feeds, but not below 1741: two line feeds give
    // 1745, six give 1741, and nine give 1741 too, not 1738. A null text counts as having no line
    // feeds.
    const Case kCases[] = {
        {"one line", u"Hello", 0, 1747}, {"two lines", u"a\nb", 1, 1746}, {"three lines", u"a\nb\nc", 2, 1745},
        {"seven lines", u"1\n2\n3\n4\n5\n6\n7", 6, 1741}, {"ten lines", u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 9, 1741},
        {"no text", nullptr, 0, 1747},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(CountLineFeeds(c.text), c.lineFeeds) << c.name;
        EXPECT_EQ(GetBalloonAnimation(c.lineFeeds), c.picture) << c.name;
    }
    TBalloons::ShowAtPoint(300, 400, kHungry, kNone);
    TBalloons::ShowAtPoint(500, 400, kLowSkill, kNone);
    const TBalloon* one = TBalloons::Get(0);
    EXPECT_EQ(one->sprite.GetAnimationId(), 1747);
    EXPECT_EQ(TBalloons::Get(1)->sprite.GetAnimationId(), 1746);
    // The text went into the balloon's own copy of its frame: it differs from the bare picture.
    TSprite bare;
    bare.Bind(1747, 1, nullptr, 0);
    // Get hands out a const balloon while GetSurface is not a const method, hence the cast.
    const TSurface* written = const_cast<TSprite&>(one->sprite).GetSurface();
    ASSERT_NE(written, nullptr);
    int changed = 0;
    for (int32_t i = 0; i < written->width * written->height; ++i) changed += written->pixels[i] != bare.GetSurface()->pixels[i];
    // Asking for more than 20 changed pixels makes sure that letters were drawn, not just a stray
    // dot.
    EXPECT_GT(changed, 20);
    // A balloon without a text has no picture and is drawn without a surface.
    TBalloons::ShowAtNode(7, kNone, kNone);
    EXPECT_EQ(TBalloons::Get(2)->sprite.GetAnimationId(), kNone);
}

TEST_F(BalloonsTest, OneBalloonPerOwner) {
    Stage(0, 3, 200.0f, 300.0f);
    TBalloons::ShowForCharacter(0, kHungry, 75);
    // The newer call wins as a whole: the countdown becomes 20 even though 75 was longer.
    TBalloons::ShowForCharacter(0, kLowSkill, 20);
    EXPECT_EQ(Used(), 1) << "the second text replaces the first";
    EXPECT_EQ(TBalloons::Get(0)->text, kLowSkill);
    EXPECT_EQ(TBalloons::Get(0)->countdown, 20);

    TBalloons::ShowAtPoint(10, 20, kHungry, kNone);
    TBalloons::ShowAtPoint(10, 20, kLowSkill, kNone);
    const TPackedPosition* node = TWayGraph::GetNodePoint(0, 7);
    // This balloon stands exactly where the one of node 7 will, yet both are kept because their
    // kinds differ. With the character and the point (10, 20) that makes four.
    TBalloons::ShowAtPoint(node->x, node->y, kHungry, kNone);
    TBalloons::ShowAtNode(7, kHungry, kNone);
    EXPECT_EQ(Used(), 4) << "two points at one place are one; a point never matches a node";
    EXPECT_EQ(TBalloons::Get(3)->x, node->x);
    EXPECT_EQ(TBalloons::Get(3)->key, 7);
    TBalloons::ShowAtNode(9999, kHungry, kNone);
    EXPECT_EQ(Used(), 4) << "a node the graph does not have";

    TBalloons::HideAtNode(8);
    // Walker 0 shares its number with character 0, whose balloon must survive this call.
    TBalloons::HideForWalker(0);
    EXPECT_EQ(Used(), 4) << "hiding what is not there does nothing";
    TBalloons::HideAtPoint(10, 20);
    TBalloons::HideForCharacter(0);
    // The point on the node and node 7 itself remain.
    EXPECT_EQ(Used(), 2);
    EXPECT_EQ(TBalloons::HasCharacterBalloon(0), 0);
}

TEST_F(BalloonsTest, AFullTableDropsANewOwner) {
    // Every slot gets its own owner, told apart by x, and no countdown, so none of them leaves by
    // itself.
    for (int32_t i = 0; i < kMaxBalloons; ++i) TBalloons::ShowAtPoint(i, 0, kHungry, kNone);
    // No slot is free, and the new owner is dropped; no older balloon is pushed out for it.
    TBalloons::ShowForWalker(0, kLowSkill, kNone);
    EXPECT_EQ(TBalloons::Find(kBalloonOfWalker, 0, 0, 0), kNone);
    for (int32_t i = 0; i < kMaxBalloons; ++i) {
        EXPECT_EQ(TBalloons::Get(i)->kind, kBalloonAtPoint) << i;
        EXPECT_EQ(TBalloons::Get(i)->x, i) << i;
    }
    TBalloons::ShowAtPoint(4, 0, kLowSkill, 10);
    EXPECT_EQ(TBalloons::Get(4)->text, kLowSkill) << "an owner with a balloon still speaks";
}

TEST_F(BalloonsTest, AThoughtShowsForSeventyFourFrames) {
    TCharacter* c = Stage(0, 3, 200.0f, 300.0f);
    c->SetThought(0);
    int frames = 0;
    do {
        // The character walks while it thinks, so the check below shows that the balloon follows
        // it on every update, rounded to the nearest whole pixel.
        c->position.x += 1.0f;
        TBalloons::Update();
        // Lowered by hand so that just the first update sees a newly raised thought.
        c->thoughtRaised = 0;
        ++frames;
        if (TBalloons::HasCharacterBalloon(0)) { EXPECT_EQ(TBalloons::Get(0)->x, static_cast<int32_t>(c->position.x + 0.5f)); }
    } while (TBalloons::HasCharacterBalloon(0) && frames < 200);
    EXPECT_EQ(frames, 75) << "drawn on 74 frames, freed by the 75th update";
    // The last thought is remembered after its balloon has gone.
    EXPECT_EQ(TBalloons::GetLastThought(0), 0);
}

TEST_F(BalloonsTest, TheNotHiredBalloonLeavesWithTheHiring) {
    TCharacter* c = Stage(0, 3, 200.0f, 300.0f, 0);
    Stage(1, 21, 300.0f, 300.0f, 0);  // a scene character says nothing of it
    TBalloons::Update();
    ASSERT_TRUE(TBalloons::HasCharacterBalloon(0));
    EXPECT_EQ(TBalloons::Get(0)->text, kNotHiredText);
    EXPECT_EQ(TBalloons::Get(0)->countdown, kNone);
    EXPECT_FALSE(TBalloons::HasCharacterBalloon(1));
    // Hired this tick, with the thanks raised in the same tick.
    c->hired = 1;
    c->hireTick = c->machine.totalTicks;
    c->SetThought(19);
    // One update has to remove the old balloon and show the thanks. As both belong to the same
    // owner, removing after showing would take the thanks away as well.
    TBalloons::Update();
    ASSERT_TRUE(TBalloons::HasCharacterBalloon(0));
    // Looked up by owner, because the thanks need not land in the slot of the balloon before.
    EXPECT_EQ(TBalloons::Get(TBalloons::Find(kBalloonOfCharacter, 0, 0, 0))->text, kHired);
}

TEST_F(BalloonsTest, WhoSpeaksDuringACutscene) {
    Stage(0, 3, 200.0f, 300.0f);   // camp character
    Stage(1, 20, 300.0f, 300.0f);  // scene character
    Stage(2, 4, 400.0f, 300.0f);   // the carried one
    TBalloons::ShowForCharacter(0, kHungry, kNone);
    TBalloons::ShowForCharacter(1, kHungry, kNone);
    TBalloons::ShowForCharacter(2, kHungry, kNone);
    TBalloons::ShowAtPoint(50, 60, kHungry, kNone);
    TBalloons::Update();
    TSelection::SetSelected(2);
    struct Case {
        const char* name;
        int32_t paused, skipSelected;
        std::vector<int32_t> xs;
    };
    // The x values name the speakers: 200 the camp character, 300 the scene character, 400 the
    // carried one, 50 the point. The pause swaps camp characters for scene characters, while the
    // point speaks in both.
    const Case kCases[] = {
        {"in camp", 0, 0, {200, 400, 50}},
        {"in camp, carrying", 0, 1, {200, 50}},
        {"in a cutscene", 1, 0, {300, 50}},
    };
    for (const Case& c : kCases) {
        TSession::SetWorldPaused(c.paused);
        list_.Clear();
        TBalloons::Draw(&list_, c.skipSelected);
        std::vector<int32_t> xs;
        for (const TEntry& e : Entries(list_)) xs.push_back(e.x);
        EXPECT_EQ(xs, c.xs) << c.name;
    }
    list_.Clear();
    TBalloons::DrawSelected(&list_);
    // The world is still paused from the last case, yet the carried character's balloon is drawn.
    // Its entry names no animation because the balloon is drawn from its own surface, which holds
    // the text.
    EXPECT_EQ(Entries(list_), (std::vector<TEntry>{{kNoAnimation, 400, 300, 0}}));
    // Paused, a camp balloon is not drawn but keeps counting down.
    TBalloons::ShowForCharacter(0, kHungry, 2);
    TBalloons::Update();
    TBalloons::Update();
    EXPECT_FALSE(TBalloons::HasCharacterBalloon(0));
}

TEST_F(BalloonsTest, SaveCompactsAndRendersAgain) {
    Stage(0, 3, 200.0f, 300.0f);
    TBalloons::ShowAtPoint(1, 1, kHungry, kNone);
    TBalloons::ShowAtPoint(2, 2, kHungry, kNone);
    TBalloons::ShowForCharacter(0, kLowSkill, 50);
    TBalloons::ShowAtNode(7, kHungry, 9);
    // Slots 0 and 1 become free while 2 and 3 stay used, which leaves a gap for the save to close.
    TBalloons::HideAtPoint(1, 1);
    TBalloons::HideAtPoint(2, 2);
    std::unique_ptr<TSaveArchive> a(new TSaveArchive());
    TBalloons::Save(a.get());
    const std::vector<int32_t> words = views::Words(*a);
    // Three single words (the version, the count of thoughts, the count of used slots), 25
    // thoughts, and seven words for each of two balloons: 42 in all. Free slots are not written.
    ASSERT_EQ(words.size(), 3u + 25u + 14u);
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 25);
    EXPECT_EQ(words[27], 2) << "two used slots";

    TBalloons::Load(a.get());
    EXPECT_FALSE(a->IsDamaged());
    EXPECT_EQ(TBalloons::Get(0)->kind, kBalloonOfCharacter) << "compacted, in the old order";
    EXPECT_EQ(TBalloons::Get(0)->sprite.GetAnimationId(), 1746) << "the picture rebuilt";
    EXPECT_EQ(TBalloons::Get(1)->kind, kBalloonAtNode);
    EXPECT_EQ(TBalloons::Get(1)->countdown, 9);
    EXPECT_FALSE(TBalloons::Get(2)->IsUsed());
    std::unique_ptr<TSaveArchive> again(new TSaveArchive());
    TBalloons::Save(again.get());
    EXPECT_EQ(views::Words(*again), words);

    std::vector<int32_t> old = {1, 25};
    old.resize(27, kNone);
    // After the count of 1 comes the slot: its version 1, kind 2, key -1, the place 70 and 80, the
    // extra 99, then text and countdown. Reading it as a newer slot would take 99 for the text.
    old.insert(old.end(), {1, 1, 2, -1, 70, 80, 99, kHungry, kNone});  // a version-1 slot has one more value
    std::unique_ptr<TSaveArchive> in(new TSaveArchive());
    for (int32_t w : old) in->WriteInt(w);
    TBalloons::Load(in.get());
    EXPECT_FALSE(in->IsDamaged());
    EXPECT_EQ(TBalloons::Get(0)->x, 70);
    EXPECT_EQ(TBalloons::Get(0)->text, kHungry);

    struct Case {
        const char* name;
        int32_t at, value;
    };
    // Each case changes one word of a good section. Word 1 is the count of thoughts, word 27 the
    // count of used slots, and word 29 the kind of the first balloon, whose words begin at 28.
    const Case kCases[] = {{"a thought count of 24", 1, 24}, {"26 used slots", 27, 26}, {"an owner kind of 4", 29, 4}};
    for (const Case& c : kCases) {
        std::vector<int32_t> bad = words;
        bad[static_cast<size_t>(c.at)] = c.value;
        std::unique_ptr<TSaveArchive> b(new TSaveArchive());
        for (int32_t w : bad) b->WriteInt(w);
        TBalloons::Load(b.get());
        EXPECT_TRUE(b->IsDamaged()) << c.name;
        EXPECT_EQ(TBalloons::Find(kBalloonOfCharacter, 0, 0, 0), kNone) << c.name << ": nothing half-read stays";
    }
}

}  // namespace
