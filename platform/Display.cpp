/*
 * Computes the scaled, centred picture rectangle, or the unscaled picture at the origin when the
 * output has no area.
 */
#include "platform/Display.h"

TPictureFit FitPicture(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return TPictureFit{0, 0, kDisplayWidth, kDisplayHeight, 1.0f};
    const float scaleX = static_cast<float>(outputWidth) / kDisplayWidth;
    const float scaleY = static_cast<float>(outputHeight) / kDisplayHeight;
    // The smaller ratio makes both sides fit: 1920 by 1080 gives 1.40625, so 1440 by 1080 at x
    // 240.
    const float scale = scaleX < scaleY ? scaleX : scaleY;
    TPictureFit fit;
    fit.scale = scale;
    fit.width = static_cast<int>(kDisplayWidth * scale + 0.5f);
    fit.height = static_cast<int>(kDisplayHeight * scale + 0.5f);
    fit.x = (outputWidth - fit.width) / 2;
    fit.y = (outputHeight - fit.height) / 2;
    return fit;
}
