#pragma once
// Save sections as lists of int32 values: what a section's save writes, with the simulation
// tests' readers of an archive's words.
#include <cstdint>
#include <vector>

#include "core/SaveArchive.h"
#include "tests/sim/SimFixture.h"

namespace test {

using Ints = std::vector<int32_t>;

inline Ints SavedInts(void (*save)(TSaveArchive*)) {
    std::unique_ptr<TSaveArchive> a = NewArchive();
    save(a.get());
    return Words(*a);
}

}  // namespace test
