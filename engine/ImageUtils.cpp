#include "engine/ImageUtils.h"

int CopyWideString(char16_t* dst, int capacity, const char16_t* src) {
    int copied = 0;
    while (copied < capacity - 1 && src[copied] != 0) {
        dst[copied] = src[copied];
        ++copied;
    }
    dst[copied] = 0;
    return copied;
}
