#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/SaveArchive.h"

TEST(SaveArchive, WriteIntStoresLittleEndian) {
    auto a = std::make_unique<TSaveArchive>();
    a->WriteInt(7);
    EXPECT_EQ(a->GetSize(), 4);
    EXPECT_EQ(a->GetData()[0], 7);
    EXPECT_EQ(a->GetData()[1], 0);
    int32_t v = 0;
    a->Read(&v, 4);
    EXPECT_EQ(v, 7);
    a->WriteInt(-2);
    EXPECT_EQ(a->GetData()[4], 0xFE);
    EXPECT_EQ(a->GetData()[7], 0xFF);
}

TEST(SaveArchive, AssignKeepsReadPosition) {
    auto a = std::make_unique<TSaveArchive>();
    a->WriteInt(1);
    a->WriteInt(2);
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
    b->Read(pair, 8);  // half past the end
    EXPECT_EQ(pair[0], 0x01020304);
    EXPECT_EQ(pair[1], 0);
    EXPECT_TRUE(b->IsOverrun());
    int32_t after = -1;
    b->Read(&after, 4);
    EXPECT_EQ(after, 0);
}

TEST(SaveArchive, OddCountsStayInside) {
    struct Case { const char* name; void (*run)(TSaveArchive*); int32_t size; int32_t readPos; bool overrun; };
    static const uint8_t kSource[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const Case kCases[] = {
        {"negative write", [](TSaveArchive* a) { a->Write(kSource, -5); }, 0, 0, false},
        {"zero write", [](TSaveArchive* a) { a->Write(kSource, 0); }, 0, 0, false},
        {"negative read", [](TSaveArchive* a) { uint8_t b[4]; a->WriteInt(3); a->Read(b, -4); }, 4, 0, false},
        {"skip past the end", [](TSaveArchive* a) { a->SkipInt(1); }, 0, 4, true},
        {"skip ignores its argument", [](TSaveArchive* a) { a->WriteInt(9); a->SkipInt(-77); }, 4, 4, false},
        {"negative assign", [](TSaveArchive* a) { a->Assign(kSource, -1); }, 0, 0, false},
        {"assign keeps read position", [](TSaveArchive* a) { a->WriteInt(1); a->SkipInt(1); a->Assign(kSource, 16); }, 16, 4, false},
    };
    for (const Case& c : kCases) {
        auto a = std::make_unique<TSaveArchive>();
        c.run(a.get());
        EXPECT_EQ(a->GetSize(), c.size) << c.name;
        EXPECT_EQ(a->GetReadPos(), c.readPos) << c.name;
        EXPECT_EQ(a->IsOverrun(), c.overrun) << c.name;
    }
}

TEST(SaveArchive, ReadsNeverPassTheCapacity) {
    auto a = std::make_unique<TSaveArchive>();
    std::vector<uint8_t> full(kSaveArchiveCapacity, 0x5A);
    a->Assign(full.data(), kSaveArchiveCapacity);
    EXPECT_FALSE(a->IsOverrun());
    std::vector<uint8_t> out(kSaveArchiveCapacity - 2);
    a->Read(out.data(), static_cast<int32_t>(out.size()));
    int32_t tail = -1;
    a->Read(&tail, 4);  // two bytes left, two past the end
    EXPECT_EQ(tail, 0x00005A5A);
    EXPECT_TRUE(a->IsOverrun());
    a->Read(&tail, 4);
    EXPECT_EQ(tail, 0);
    EXPECT_EQ(a->GetReadPos(), kSaveArchiveCapacity);

    // A payload larger than the capacity keeps only what fits.
    std::vector<uint8_t> larger(kSaveArchiveCapacity + 10, 1);
    auto b = std::make_unique<TSaveArchive>();
    b->Assign(larger.data(), static_cast<int32_t>(larger.size()));
    EXPECT_EQ(b->GetSize(), kSaveArchiveCapacity);
    EXPECT_TRUE(b->IsOverrun());
}
