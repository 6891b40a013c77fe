#include <cmath>

#include "platform/InputDevice.h"

void MapWindowPointToGame(int32_t windowX, int32_t windowY, int32_t pictureX, int32_t pictureY,
                          float pictureScale, int32_t* gameX, int32_t* gameY) {
    double scale = pictureScale > 0.0f ? pictureScale : 1.0;
    // Floor, not truncation: a point in the left band half a game pixel from the picture must
    // land at -1, outside the picture, not at 0.
    *gameX = static_cast<int32_t>(std::floor((static_cast<double>(windowX) - pictureX) / scale));
    *gameY = static_cast<int32_t>(std::floor((static_cast<double>(windowY) - pictureY) / scale));
}
