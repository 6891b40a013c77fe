/*
 * Checks the save archive's byte layout, its separate read position and its limits; writes append
 * while reads advance on their own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/SaveArchive.h"

TEST(SaveArchive, WriteIntStoresLittleEndian) {
    auto a = std::make_unique<TSaveArchive>();
    a->WriteInt(7);
    EXPECT_EQ(a->GetSize(), 4);
    EXPECT_EQ(a->GetData()[0], 7);
    EXPECT_EQ(a->GetData()[1], 0);
    int32_t v = 0;
    a->Read(&v, 4);
    EXPECT_EQ(v, 7);
    // -2 is FE FF FF FF in little-endian order, stored after the first four bytes.
    a->WriteInt(-2);
    EXPECT_EQ(a->GetData()[4], 0xFE);
    EXPECT_EQ(a->GetData()[7], 0xFF);
}

TEST(SaveArchive, AssignKeepsReadPosition) {
    auto a = std::make_unique<TSaveArchive>();
    a->WriteInt(1);
    a->WriteInt(2);
    // Skipping moves four bytes on; the argument 99 differs from the stored 1 and does not matter.
    a->SkipInt(99);
    EXPECT_EQ(a->GetReadPos(), 4);
    uint8_t data[100] = {};
    a->Assign(data, 100);
    EXPECT_EQ(a->GetReadPos(), 4);
    EXPECT_EQ(a->GetSize(), 100);
}

TEST(SaveArchive, BoundsAreNeverPassed) {
    auto a = std::make_unique<TSaveArchive>();
    std::vector<uint8_t> big(kSaveArchiveCapacity - 2, 0xAB);
    a->Write(big.data(), static_cast<int32_t>(big.size()));
    EXPECT_FALSE(a->IsOverrun());
    a->WriteInt(5);  // four bytes do not fit in the last two
    EXPECT_TRUE(a->IsOverrun());
    EXPECT_EQ(a->GetSize(), kSaveArchiveCapacity - 2);

    auto b = std::make_unique<TSaveArchive>();
    b->WriteInt(0x01020304);
    int32_t pair[2] = {-1, -1};
    // The four bytes present are delivered and the rest is zeroed, so the -1 does not survive.
    b->Read(pair, 8);  // half past the end
    EXPECT_EQ(pair[0], 0x01020304);
    EXPECT_EQ(pair[1], 0);
    EXPECT_TRUE(b->IsOverrun());
    int32_t after = -1;
    b->Read(&after, 4);
    EXPECT_EQ(after, 0);
}
