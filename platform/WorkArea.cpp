/*
 * Grows a client rectangle by fixed frame sizes: (100, 100, 740, 580) becomes (99, 70, 741, 581).
 */
#include "platform/WorkArea.h"

TRect AdjustWindowRectForFrame(const TRect& client) {
    return TRect{client.left - kFrameSide, client.top - kFrameCaption, client.right + kFrameSide,
                 client.bottom + kFrameBottom};
}
