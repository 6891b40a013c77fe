/*
 * Pins down the save archive's byte layout and its behaviour at the limits. Writes append at the
 * size while reads advance a separate position, so the two can be mixed on one archive. Passing a
 * limit raises the overrun flag instead of failing the call: a write that does not fit is dropped
 * whole, and a read past the end fills the rest with zeros. The damage mark is a separate flag
 * that callers set themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/Folders.h"
#include "core/Log.h"
#include "core/SaveArchive.h"
#include "tests/support/TestSupport.h"

TEST(SaveArchive, WriteIntStoresLittleEndian) {
    auto a = std::make_unique<TSaveArchive>();
    a->WriteInt(7);
    EXPECT_EQ(a->GetSize(), 4);
    EXPECT_EQ(a->GetData()[0], 7);
    EXPECT_EQ(a->GetData()[1], 0);
    int32_t v = 0;
    a->Read(&v, 4);
    EXPECT_EQ(v, 7);
    // Lands at offset 4, after the first int, because the read in between moved the read position
    // and not the size. -2 is stored as FE FF FF FF.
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
    // Replaces contents and size but not the read position, so the next read would start at byte 4
    // of the new data, not at byte 0.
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
    // The int is refused as a whole; the two free bytes stay unused.
    EXPECT_EQ(a->GetSize(), kSaveArchiveCapacity - 2);

    auto b = std::make_unique<TSaveArchive>();
    b->WriteInt(0x01020304);
    // Starting from -1 shows that the zeros found later were written by Read() and not left over.
    int32_t pair[2] = {-1, -1};
    b->Read(pair, 8);  // half past the end
    // The archive holds 4 of the 8 bytes asked for: the first int is real, the second is filled
    // with zeros.
    EXPECT_EQ(pair[0], 0x01020304);
    EXPECT_EQ(pair[1], 0);
    EXPECT_TRUE(b->IsOverrun());
    int32_t after = -1;
    b->Read(&after, 4);
    EXPECT_EQ(after, 0);
}

TEST(SaveArchive, OddCountsStayInside) {
    struct Case { const char* name; void (*run)(TSaveArchive*); int32_t size; int32_t readPos; bool overrun; };
    // Static, so that the lambdas can use it without a capture; with one they would not convert to
    // the plain function pointers in Case.
    static const uint8_t kSource[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Zero and negative counts do nothing and are not an overrun. A skip moves four bytes whatever
    // its argument, and does so even on an empty archive: the position becomes 4 with a size of 0,
    // and the overrun flag is what reports it.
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
    // Filling the archive exactly to its capacity still counts as fitting.
    EXPECT_FALSE(a->IsOverrun());
    std::vector<uint8_t> out(kSaveArchiveCapacity - 2);
    a->Read(out.data(), static_cast<int32_t>(out.size()));
    int32_t tail = -1;
    a->Read(&tail, 4);  // two bytes left, two past the end
    // The last two 5A bytes become the low half of the int and the missing two become zeros.
    EXPECT_EQ(tail, 0x00005A5A);
    EXPECT_TRUE(a->IsOverrun());
    a->Read(&tail, 4);
    EXPECT_EQ(tail, 0);
    // Neither of the two reads past the end moved the position beyond the capacity.
    EXPECT_EQ(a->GetReadPos(), kSaveArchiveCapacity);

    // A payload larger than the capacity keeps only what fits.
    std::vector<uint8_t> larger(kSaveArchiveCapacity + 10, 1);
    auto b = std::make_unique<TSaveArchive>();
    b->Assign(larger.data(), static_cast<int32_t>(larger.size()));
    // Unlike Write(), which drops a block that does not fit, Assign() keeps the front part: 10
    // bytes are cut off here and the flag is raised.
    EXPECT_EQ(b->GetSize(), kSaveArchiveCapacity);
    EXPECT_TRUE(b->IsOverrun());
}

namespace {
// Copies from the start up to the size, whatever the read position.
std::vector<uint8_t> Bytes(const TSaveArchive& a) { return std::vector<uint8_t>(a.GetData(), a.GetData() + a.GetSize()); }
}  // namespace

TEST(SaveArchive, TypedValuesAreTheirLittleEndianBytes) {
    struct Case { const char* name; void (*write)(TSaveArchive*); std::vector<uint8_t> bytes; };
    // Floats appear as their IEEE bits, low byte first: 1.0f is 0x3F800000, so 00 00 80 3F. Text
    // is counted in 16-bit units, not characters, so U+1F600 takes two, D83D and DE00. No length
    // or terminator is stored, as the empty "no units" row shows.
    const Case kCases[] = {
        {"int 7", [](TSaveArchive* a) { a->WriteInt(7); }, {7, 0, 0, 0}},
        {"int -2", [](TSaveArchive* a) { a->WriteInt(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"int none", [](TSaveArchive* a) { a->WriteInt(2147483647); }, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"float 1", [](TSaveArchive* a) { a->WriteFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"float -0", [](TSaveArchive* a) { a->WriteFloat(-0.0f); }, {0x00, 0x00, 0x00, 0x80}},
        {"float 0.1", [](TSaveArchive* a) { a->WriteFloat(0.1f); }, {0xCD, 0xCC, 0xCC, 0x3D}},
        {"smallest denormal", [](TSaveArchive* a) { a->WriteFloat(1.4e-45f); }, {0x01, 0x00, 0x00, 0x00}},
        {"units", [](TSaveArchive* a) { a->WriteUnits(u"A\u20AC", 2); }, {0x41, 0x00, 0xAC, 0x20}},
        {"surrogate pair", [](TSaveArchive* a) { a->WriteUnits(u"\U0001F600", 2); }, {0x3D, 0xD8, 0x00, 0xDE}},
        {"no units", [](TSaveArchive* a) { a->WriteUnits(u"abc", 0); }, {}},
    };
    for (const Case& c : kCases) {
        auto a = std::make_unique<TSaveArchive>();
        c.write(a.get());
        EXPECT_EQ(Bytes(*a), c.bytes) << c.name;
        EXPECT_FALSE(a->IsOverrun()) << c.name;
    }
}

// Nothing in the data marks types or lengths, so the reads must repeat the writes in the same
// order and with the same counts. Here that is 4 bytes of int, 20 of floats, 12 of text and 4 of
// NaN, 40 in all.
TEST(SaveArchive, TypedReadsGiveBackWhatWasWritten) {
    auto a = std::make_unique<TSaveArchive>();
    const float kFloats[] = {1.0f, -0.0f, 3.4028235e38f, 1.4e-45f, -123.456f};
    a->WriteInt(-5);
    for (float f : kFloats) a->WriteFloat(f);
    a->WriteUnits(u"K\u00F6ln\U0001F600", 6);
    // A NaN keeps its payload bits: floats are stored as bits, never converted.
    const uint8_t kNan[4] = {0x01, 0x00, 0xC0, 0x7F};
    a->Write(kNan, 4);

    int32_t i = 0;
    a->ReadInt(&i);
    EXPECT_EQ(i, -5);
    for (float expected : kFloats) {
        float f = 0;
        a->ReadFloat(&f);
        // Compares bits because -0.0f == 0.0f holds, and a lost sign would pass unnoticed.
        EXPECT_EQ(memcmp(&f, &expected, 4), 0) << expected;
    }
    char16_t units[6];
    a->ReadUnits(units, 6);
    EXPECT_EQ(std::u16string(units, 6), u"K\u00F6ln\U0001F600");
    float nan = 0;
    a->ReadFloat(&nan);
    // A NaN is unequal even to itself, so only its bits can be checked: 01 00 C0 7F read low byte
    // first is 0x7FC00001.
    uint32_t bits;
    memcpy(&bits, &nan, 4);
    EXPECT_EQ(bits, 0x7FC00001u);
    // Ending exactly at the size without an overrun shows that the reads took as many bytes as the
    // writes stored.
    EXPECT_EQ(a->GetReadPos(), a->GetSize());
    EXPECT_FALSE(a->IsOverrun());
}

TEST(SaveArchive, TypedReadsPastTheEndGiveZeros) {
    struct Case { const char* name; void (*read)(TSaveArchive*); };
    const Case kCases[] = {
        {"int", [](TSaveArchive* a) { int32_t v = -1; a->ReadInt(&v); EXPECT_EQ(v, 0); }},
        {"float", [](TSaveArchive* a) { float v = -1; a->ReadFloat(&v); EXPECT_EQ(v, 0.0f); }},
        {"units", [](TSaveArchive* a) { char16_t u[3] = {1, 1, 1}; a->ReadUnits(u, 3); EXPECT_EQ(std::u16string(u, 3), std::u16string(3, u'\0')); }},
    };
    for (const Case& c : kCases) {
        auto a = std::make_unique<TSaveArchive>();
        a->WriteInt(1);
        // Leaves the position at 4 with a size of 4, so the read under test starts right at the
        // end and finds no byte at all.
        a->SkipInt(1);
        c.read(a.get());
        EXPECT_TRUE(a->IsOverrun()) << c.name;
    }
    // Two bytes of an int left: the int holds them and zeros.
    auto b = std::make_unique<TSaveArchive>();
    const uint8_t two[2] = {0x34, 0x12};
    b->Write(two, 2);
    int32_t v = -1;
    b->ReadInt(&v);
    EXPECT_EQ(v, 0x1234);
    EXPECT_TRUE(b->IsOverrun());
    // Units that do not fit are not written at all.
    auto c = std::make_unique<TSaveArchive>();
    // Three bytes stay free and the two units need four. The first unit alone would fit, but a
    // part is not written either.
    std::vector<uint8_t> big(kSaveArchiveCapacity - 3, 0);
    c->Write(big.data(), static_cast<int32_t>(big.size()));
    c->WriteUnits(u"ab", 2);
    EXPECT_EQ(c->GetSize(), kSaveArchiveCapacity - 3);
    EXPECT_TRUE(c->IsOverrun());
}

TEST(SaveArchive, DamageIsMarkedAndLoggedOnce) {
    InitFolders();
    OpenLog();
    auto a = std::make_unique<TSaveArchive>();
    EXPECT_FALSE(a->IsDamaged());
    a->MarkDamaged("walk node state", 7);
    // The second mark has a different name so that the log shows which of the two was written; the
    // flag itself stays set.
    a->MarkDamaged("music history count", 9);
    EXPECT_TRUE(a->IsDamaged());
    const std::string log = test::ReadFile(GetLogPath());
    EXPECT_NE(log.find("walk node state holds 7"), std::string::npos) << log;
    EXPECT_EQ(log.find("music history count"), std::string::npos) << "only the first mark is logged";
    // Clears the damage mark, so the same archive object can be used again for another save.
    a->Reset();
    EXPECT_FALSE(a->IsDamaged());
}
