#pragma once
// Save sections as lists of int32 values: what an archive holds, and an archive holding a list.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/SaveArchive.h"

namespace test {

using Ints = std::vector<int32_t>;

inline Ints ReadInts(const TSaveArchive& a) {
    Ints out(static_cast<size_t>(a.GetSize() / 4));
    for (size_t i = 0; i < out.size(); ++i) {
        const uint8_t* b = a.GetData() + 4 * i;
        out[i] = static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
    }
    return out;
}

inline std::unique_ptr<TSaveArchive> ArchiveHolding(const Ints& values) {
    auto a = std::make_unique<TSaveArchive>();
    for (int32_t v : values) a->WriteInt(v);
    return a;
}

// What a section's save writes, as values.
inline Ints SavedInts(void (*save)(TSaveArchive*)) {
    auto a = std::make_unique<TSaveArchive>();
    save(a.get());
    return ReadInts(*a);
}

}  // namespace test
