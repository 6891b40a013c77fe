// The front end's part of the placeholder data: its pictures in the archive, the credits and the
// splash list in GameData, checked the way the game reads them.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/Profiles.h"
#include "core/None.h"
#include "engine/AnimationCache.h"
#include "engine/CreditedNames.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "screens/SplashScreens.h"
#include "tests/support/TestSupport.h"
#include "tools/data/ArchiveFrontEnd.h"
#include "tools/data/ArchivePuzzles.h"

namespace {

class FrontEndDataTest : public ::testing::Test {
protected:
    // The data and the archive are linked before the profiles start, and the tests then open
    // GameData by a relative path. The animation cache is reset here and again after each test, so
    // none depends on pictures an earlier one looked up.
    void SetUp() override {
        test::LinkGameData();
        test::LinkArchive();
        TProfiles::Init();
        ResetAnimationCache();
    }
    void TearDown() override { ResetAnimationCache(); }
};

TEST_F(FrontEndDataTest, PicturesHaveTheirSizes) {
    struct Case {
        const char* name;
        // The ids from first to last, both included, share one size and one frame count:
        // Continue's 1641 to 1644 are four pictures of 176 x 52.
        int first, last;
        int width, height, frames;
    };
    const Case kCases[] = {
        {"the menu", 1640, 1640, 1024, 768, 1},
        {"the dialog panel", 1769, 1769, 1024, 768, 1},
        {"the caption card", 828, 828, 1024, 768, 1},
        // Drawn at (184, 138): it stays on the card and above the caption's letters (y 414).
        {"the caption's portrait", 829, 829, 200, 250, 1},
        {"the credits' background", 1638, 1638, 1024, 768, 1},
        {"the dialog buttons", 1770, 1773, 140, 44, 1},
        {"the caption's close button", 1719, 1721, 150, 44, 1},
        {"the name field", 1874, 1874, 444, 170, 1},
        {"the profiles list", 1873, 1873, 258, 258, 1},
        {"delete and create", 1875, 1882, 160, 48, 1},
        {"the check boxes", 1767, 1768, 38, 38, 1},
        {"the slider track", 1730, 1730, 270, 28, 1},
        {"the slider bar", 1731, 1731, 270, 28, 11},
        {"Continue", 1641, 1644, 176, 52, 1},
        {"Profiles", 1653, 1656, 70, 24, 1},
        {"New game", 1661, 1664, 176, 52, 1},
    };
    for (const Case& c : kCases) {
        for (int id = c.first; id <= c.last; ++id) {
            // Asks the engine's own lookup and not the painter, so the sizes are those the game
            // gets from the linked archive.
            const TAnimInfo* info = GetAnimInfo(id);
            EXPECT_EQ(info->width, c.width) << c.name << " " << id;
            EXPECT_EQ(info->height, c.height) << c.name << " " << id;
            EXPECT_EQ(info->frameCount, c.frames) << c.name << " " << id;
        }
    }
}

// No other painter of the archive draws the front end's ids.
TEST_F(FrontEndDataTest, TheFrontEndsIdsAreItsOwn) {
    std::vector<int> ids = {828, 829, 1638, 1719, 1720, 1721, 1730, 1731};
    for (int id = 1640; id <= 1664; ++id) ids.push_back(id);
    for (int id = 1767; id <= 1773; ++id) ids.push_back(id);
    for (int id = 1873; id <= 1882; ++id) ids.push_back(id);
    for (int id : ids) {
        // One picture serves both calls: the front end's painter must accept the id and the
        // puzzles' painter must refuse it.
        TArchiveAnimation picture;
        EXPECT_TRUE(FrontEndPicture(id, &picture)) << id;
        EXPECT_FALSE(PuzzlePicture(id, &picture)) << id;
    }
}

// A button whose released picture loops never clicks.
TEST_F(FrontEndDataTest, NoButtonPictureLoops) {
    std::vector<int> buttons;
    for (int id = 1641; id <= 1664; ++id) buttons.push_back(id);
    for (int id : {1719, 1720, 1721, 1770, 1771, 1772, 1773}) buttons.push_back(id);
    for (int id = 1875; id <= 1882; ++id) buttons.push_back(id);
    // The game screen's and the puzzles' buttons.
    for (int id = 1282; id <= 1296; ++id) buttons.push_back(id);
    for (int id = 1949; id <= 1960; ++id) buttons.push_back(id);
    for (int id : {1966, 1967, 1968, 1969, 1970, 1971, 1972, 1974}) buttons.push_back(id);
    for (int id : buttons) {
        const TAnimInfo* info = GetAnimInfo(id);
        // The check goes through the engine's lookup, so it also covers buttons that the front
        // end's painter does not draw, such as those of the puzzles.
        EXPECT_EQ(info->loop, 0) << id;
        EXPECT_GE(info->frameCount, 1) << id;
    }
    // The intros last several seconds and do not loop, so a splash without a wait time ends.
    for (int id = 970; id <= 979; ++id) {
        const TAnimInfo* info = GetAnimInfo(id);
        EXPECT_EQ(info->loop, 0) << id;
        // An intro's length is the sum of its frames' durations, so a few long frames do as well
        // as many short ones. At 25 frames a second, 75 is three seconds.
        int total = 0;
        for (int f = 0; f < info->frameCount; ++f) total += info->durations[f];
        EXPECT_GE(total, 75) << id;
    }
}

TEST_F(FrontEndDataTest, CreditsNameEveryoneInKnownKeysAndFontsForAboutNinetySeconds) {
    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile("GameData/credits.xml"));
    const TiXmlElement* root = document.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->ValueStr(), "credits");
    int height = 0;
    std::vector<std::string> keys;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        ASSERT_EQ(e->ValueStr(), "text");
        const char* h = e->Attribute("height");
        // An element without a height counts as 30. Elements without text are added too, since an
        // empty line takes up room in the scroll as well.
        height += h ? atoi(h) : 30;
        if (const char* font = e->Attribute("font")) {
            EXPECT_NE(TFonts::FindByName(font), kNone) << font;
        }
        // The text of an element is a localization key, not the words to show. An element without
        // text is only a gap and needs neither a key nor an alignment.
        if (const char* key = e->GetText()) {
            EXPECT_NE(TLocalization::FindKey(key), kNone) << key;
            EXPECT_STREQ(e->Attribute("align"), "center") << key;
            keys.push_back(key);
        }
    }
    EXPECT_STREQ(root->FirstChildElement()->Attribute("font"), "CreditsHeader");
    // Looks the other way: the loop above shows that the keys in the file are known, and this one
    // that no credited name is absent from the file.
    for (const TCreditedName& n : kCreditedNames) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), n.key), keys.end()) << n.key;
    }
    // From y 800 at 2 pixels a frame until the last line has left the top, 25 frames a second.
    const double seconds = (800 + height) / 2 / 25.0;
    // The distance is halved in whole numbers before the division by 25. A total height of 3700
    // gives 4500 / 2 = 2250 frames, or 90 seconds. The two limits let the height run from 3202 to
    // 4199.
    EXPECT_GT(seconds, 80);
    EXPECT_LT(seconds, 100);
}

TEST_F(FrontEndDataTest, SplashListHasThreeSplashesTheGameReads) {
    // The text is read once and given to both TinyXML and the game's parser, so the attributes
    // checked here and the splashes checked below come from the same content.
    const std::string text = test::ReadFile("GameData/SplashScreens.xml");
    TiXmlDocument document;
    document.Parse(text.c_str());
    ASSERT_FALSE(document.Error());
    const TiXmlElement* root = document.RootElement();
    // Reading stops at the first node that is not an element: there must be none.
    for (const TiXmlNode* n = root->FirstChild(); n; n = n->NextSibling()) EXPECT_NE(n->ToElement(), nullptr);
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* colour = e->Attribute("colour");
        // Fatal, because strlen below must not be given a null pointer.
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(strlen(colour), 6u) << "six digits: no alpha, so the fades are gradual";
    }
    TSplashScreens::Parse(text.c_str(), "GameData/SplashScreens.xml");
    // Fatal, because the checks below ask for splashes 0 to 2 by index.
    ASSERT_EQ(TSplashScreens::GetCount(), 3);
    const TSplash* first = TSplashScreens::GetSplash(0);
    EXPECT_EQ(first->skippable, 0);
    EXPECT_NE(first->playlist, kNone);
    // Counts the elements without a wait time, each comparison adding 1 or 0. Exactly one is
    // expected, the kind of splash that relies on its intro not looping.
    int withoutWait = 0;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        withoutWait += e->Attribute("waittime") == nullptr;
    EXPECT_EQ(withoutWait, 1);
    for (int i = 0; i < 3; ++i) {
        const TSplash* s = TSplashScreens::GetSplash(i);
        // At 25 frames a second the limits of 50 and 150 are two and six seconds. They apply to
        // the parsed splash, so the one without a wait time must get an end in this range too.
        EXPECT_GE(s->end, 50) << i << ": a few seconds";
        EXPECT_LE(s->end, 150) << i;
        EXPECT_GT(s->fade, 0) << i;
    }
}

}  // namespace
