// The balloons' level data: the picture by the number of line feeds of the text, and the text
// of each thought a character's decision raises.
#include "ui/Balloons.h"

namespace {

// By line feeds 0..6: the taller the text, the taller the balloon.
const int32_t kPictures[kBalloonPictureCount] = {1747, 1746, 1745, 1744, 1743, 1742, 1741};

}  // namespace

int32_t GetBalloonAnimation(int32_t lineFeeds) {
    if (lineFeeds < 0) lineFeeds = 0;
    if (lineFeeds >= kBalloonPictureCount) lineFeeds = kBalloonPictureCount - 1;
    return kPictures[lineFeeds];
}

int32_t CountLineFeeds(const char16_t* text) {
    int32_t n = 0;
    for (const char16_t* p = text; p && *p; ++p)
        if (*p == u'\n') ++n;
    return n;
}

// Thought t shows text 948 + t ("CharacterReactionIsHungry" to "CharacterReactionEmpty").
int32_t GetThoughtTextId(int32_t thought) {
    return thought >= 0 && thought < kBalloonThoughtTexts ? kFirstThoughtText + thought : kNone;
}
