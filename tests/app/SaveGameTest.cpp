#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "app/Application.h"
#include "app/Profiles.h"
#include "app/SaveGame.h"
#include "core/Log.h"
#include "core/ProcessFlags.h"
#include "core/SaveArchive.h"
#include "engine/AnimationCache.h"
#include "platform/Files.h"
#include "sim/World.h"
#include "tests/support/TestSupport.h"
#include "ui/Notices.h"

namespace {

// 10:00 and 10:05 on one day, as file times in nanoseconds since 1970.
constexpr int64_t kTen = 1700000000LL * 1000000000LL;
constexpr int64_t kTenOhFive = kTen + 300LL * 1000000000LL;

// A bit-at-a-time CRC-64 (not the table form the game uses), to build containers independently.
uint64_t ReferenceCrc(const std::string& bytes) {
    uint64_t r = ~0ULL;
    for (unsigned char c : bytes) {
        r ^= static_cast<uint64_t>(c) << 56;
        for (int i = 0; i < 8; ++i) r = (r >> 63) ? (r << 1) ^ 0x42F0E1EBA9EA3693ULL : r << 1;
    }
    return ~r;
}

std::string Le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

std::string Le64(uint64_t v) {
    std::string s(8, '\0');
    for (int i = 0; i < 8; ++i) s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

const std::string kHeaderBytes("\x05\0\0\0\0\0\0\0", 8);
const std::string kTag = "58640e4c-7230-4e04-8696-5321b90f9b25";

// A container of the payload, with the length field given separately so that damaged ones can
// be built; the CRC covers the header, the length field and the payload.
std::string ContainerWithLength(const std::string& payload, uint32_t length) {
    std::string len = Le32(length);
    return kHeaderBytes + kTag + len + Le64(ReferenceCrc(kHeaderBytes + len + payload)) + payload;
}
std::string Container(const std::string& payload) {
    return ContainerWithLength(payload, static_cast<uint32_t>(payload.size()));
}

// Recording doubles for the section table: every save writes its section's version and one
// int32 (the section's index, or the running save number for the fast-speed row); every load
// reads the same and appends the index to the log of loads.
std::vector<int> g_saved;
std::vector<int> g_loaded;
int32_t g_saveNumber = 0;
int32_t g_lastLoadedNumber = 0;
std::vector<uint8_t> g_bigSection;  // written by the oversized row when not empty

template <int Index>
void RecordSave(TSaveArchive* a) {
    g_saved.push_back(Index);
    a->WriteInt(1);
    a->WriteInt(Index == kWorldFastSpeed ? g_saveNumber : Index);
    if (Index == kWorldBalloons && !g_bigSection.empty())
        a->Write(g_bigSection.data(), static_cast<int32_t>(g_bigSection.size()));
}
template <int Index>
void RecordLoad(TSaveArchive* a) {
    g_loaded.push_back(Index);
    a->SkipInt(1);
    int32_t value = 0;
    a->ReadInt(&value);
    if (Index == kWorldFastSpeed) g_lastLoadedNumber = value;
    if (Index == kWorldBalloons && !g_bigSection.empty()) {
        std::vector<uint8_t> skip(g_bigSection.size());
        a->Read(skip.data(), static_cast<int32_t>(skip.size()));
    }
}

// The doubles keep the game table's version gates, so that the gates the game really uses are
// the ones the version tests check.
#define ROW(i) {RecordSave<i>, RecordLoad<i>, 0}
TSaveSection g_recordingSections[kSaveSectionCount] = {
    ROW(0),  ROW(1),  ROW(2),  ROW(3),  ROW(4),  ROW(5),  ROW(6),  ROW(7),  ROW(8),  ROW(9),  ROW(10),
    ROW(11), ROW(12), ROW(13), ROW(14), ROW(15), ROW(16), ROW(17), ROW(18), ROW(19), ROW(20), ROW(21),
};
#undef ROW

void InstallRecordingSections() {
    TSaveGame::InstallSections(nullptr);
    const TSaveSection* game = TSaveGame::GetSections();
    for (int i = 0; i < kSaveSectionCount; ++i) g_recordingSections[i].minWorldVersion = game[i].minWorldVersion;
    TSaveGame::InstallSections(g_recordingSections);
}

std::vector<int> AllSections() {
    std::vector<int> all;
    for (int i = 0; i < kSaveSectionCount; ++i) all.push_back(i);
    return all;
}

class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A load lets the HUD and the notices bind their pictures again, once an earlier case's
        // camp has set them up: the game's archive is there, as it always is for the game.
        test::LinkArchive();
        TProfiles::Init();
        OpenAnimationPak();
        TProfiles::Select(0);
        folder_ = TProfiles::GetCurrentFolder();
        g_saved.clear();
        g_loaded.clear();
        g_saveNumber = 0;
        g_lastLoadedNumber = 0;
        g_bigSection.clear();
        // The notice log is saved with the world but outlives it; a game scene start empties it,
        // and these cases start no scene, so an earlier case's notices would be saved here.
        TNotices::Reset();
        InstallRecordingSections();
    }
    void TearDown() override {
        TSaveGame::FreeStream();
        TSaveGame::InstallSections(nullptr);
        TSaveGame::SetSearchHook(nullptr);
        ResetAnimationCache();
    }
    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }
    void Put(const std::string& name, const std::string& bytes, int64_t time) {
        test::WriteFile(PathOf(name), bytes);
        ASSERT_TRUE(SetFileWriteTime(PathOf(name).c_str(), time)) << name;
    }
    // Saves through the game's own path with the given save number; true when it reported success.
    bool SaveNumbered(int32_t number, const char* path = nullptr) {
        g_saveNumber = number;
        if (!TSaveGame::OpenForWrite(path)) return false;
        bool ok = TSaveGame::Save(&app_);
        TSaveGame::FreeStream();
        return ok;
    }
    // The save number held by a valid file, or -1 when the file is not valid.
    int32_t NumberIn(const std::string& name) {
        auto archive = std::make_unique<TSaveArchive>();
        if (TSaveGame::ReadContainer(PathOf(name).c_str(), archive.get()) != 1) return -1;
        // The fast-speed row's value is the payload's last int32.
        int32_t value;
        memcpy(&value, archive->GetData() + archive->GetSize() - 4, 4);
        return value;
    }
    // Bytes of the application section, which comes between the marker and the camp simulation.
    int32_t ApplicationBytes() {
        auto archive = std::make_unique<TSaveArchive>();
        app_.Save(archive.get());
        return archive->GetSize();
    }
    // Bytes of the camp simulation's whole-game block as the game's table writes it now.
    static int32_t CampBytes() {
        auto archive = std::make_unique<TSaveArchive>();
        TSaveGame::GetSections()[kSectionCampSimulation].save(archive.get());
        return archive->GetSize();
    }
    // Bytes the game's table writes for its rows first..last-1 as things stand.
    static int32_t RowBytes(int first, int last) {
        int32_t bytes = 0;
        for (int i = first; i < last; ++i) {
            if (!TSaveGame::GetSections()[i].save) continue;
            auto archive = std::make_unique<TSaveArchive>();
            TSaveGame::GetSections()[i].save(archive.get());
            bytes += archive->GetSize();
        }
        return bytes;
    }
    std::string folder_;
    TApplication app_;
};

TEST_F(SaveGameTest, Crc64CheckValueAndChaining) {
    EXPECT_EQ(TSaveGame::Crc64("123456789", 9, 0), 0x62EC59E3F1A4F00AULL);
    // Fed back in, a result continues the CRC over both runs, wherever the split falls.
    std::string text = "The quick brown fox jumps over the lazy dog, twice over.";
    uint64_t whole = TSaveGame::Crc64(text.data(), static_cast<int32_t>(text.size()), 0);
    EXPECT_EQ(whole, ReferenceCrc(text));
    for (size_t split : {size_t{0}, size_t{1}, size_t{8}, size_t{31}, text.size()}) {
        uint64_t first = TSaveGame::Crc64(text.data(), static_cast<int32_t>(split), 0);
        uint64_t both = TSaveGame::Crc64(text.data() + split, static_cast<int32_t>(text.size() - split), first);
        EXPECT_EQ(both, whole) << "split at " << split;
    }
}

TEST_F(SaveGameTest, FourBytePayloadContainerIsExact) {
    // Exact bytes of the container of the payload 01 00 00 00.
    const std::string expected = kHeaderBytes + kTag + std::string("\x04\0\0\0", 4) +
                                 std::string("\xd0\x33\x90\x86\x1c\xe4\xd8\x16", 8) + std::string("\x01\0\0\0", 4);
    ASSERT_EQ(expected.size(), 60u);
    EXPECT_EQ(Container(std::string("\x01\0\0\0", 4)), expected);
    uint64_t crc = TSaveGame::Crc64(kHeaderBytes.data(), 8, 0);
    crc = TSaveGame::Crc64("\x04\0\0\0", 4, crc);
    crc = TSaveGame::Crc64("\x01\0\0\0", 4, crc);
    EXPECT_EQ(crc, 0x16D8E41C869033D0ULL);

    Put("profile.dat", expected, kTen);
    auto archive = std::make_unique<TSaveArchive>();
    ASSERT_EQ(TSaveGame::ReadContainer(PathOf("profile.dat").c_str(), archive.get()), 1);
    ASSERT_EQ(archive->GetSize(), 4);
    EXPECT_EQ(memcmp(archive->GetData(), "\x01\0\0\0", 4), 0);
}

TEST_F(SaveGameTest, SavedFileIsTheContainerOfThePayload) {
    ASSERT_TRUE(TSaveGame::OpenForWrite(nullptr));
    ASSERT_TRUE(TSaveGame::Save(&app_));
    TSaveArchive* held = TSaveGame::GetArchive();
    ASSERT_NE(held, nullptr);  // the archive stays held until FreeStream
    std::string payload(reinterpret_cast<const char*>(held->GetData()), static_cast<size_t>(held->GetSize()));
    TSaveGame::FreeStream();
    EXPECT_EQ(TSaveGame::GetArchive(), nullptr);
    EXPECT_EQ(test::ReadFile(PathOf("profile.dat")), Container(payload));
    EXPECT_FALSE(test::Exists(PathOf("profile.dat.tmp")));
}

TEST_F(SaveGameTest, ValidityOfContainers) {
    const std::string payload = "sixteen bytes ok";
    const std::string good = Container(payload);
    auto flipped = [&](size_t at) {
        std::string s = good;
        s[at] = static_cast<char>(s[at] ^ 0x20);
        return s;
    };
    struct Case {
        const char* name;
        std::string bytes;
        int valid;
    };
    const Case cases[] = {
        {"intact", good, 1},
        {"header first byte", flipped(0), 0},
        {"header second int", flipped(4), 0},
        {"header last byte", flipped(7), 0},
        {"tag first byte", flipped(8), 0},
        {"tag last byte", flipped(43), 0},
        {"length low byte", flipped(44), 0},
        {"length high byte", flipped(47), 0},
        {"crc first byte", flipped(48), 0},
        {"crc last byte", flipped(55), 0},
        {"payload first byte", flipped(56), 0},
        {"payload last byte", flipped(good.size() - 1), 0},
        {"cut by one byte", good.substr(0, good.size() - 1), 0},
        {"cut inside the crc", good.substr(0, 50), 0},
        {"cut inside the tag", good.substr(0, 20), 0},
        {"empty file", "", 0},
        {"trailing bytes", good + "more bytes after", 1},
        {"empty payload with its crc", Container(""), 0},
        {"length above the file", ContainerWithLength(payload, 17), 0},
        {"length of four gigabytes", ContainerWithLength(payload, 0xFFFFFFFFu), 0},
    };
    for (const Case& c : cases) {
        Put("case.dat", c.bytes, kTen);
        auto archive = std::make_unique<TSaveArchive>();
        archive->WriteInt(77);  // an invalid file must leave the archive as it was
        EXPECT_EQ(TSaveGame::ReadContainer(PathOf("case.dat").c_str(), archive.get()), c.valid) << c.name;
        EXPECT_EQ(TSaveGame::ReadContainer(PathOf("case.dat").c_str(), nullptr), c.valid) << c.name;
        if (c.valid) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(archive->GetData()), 16), payload) << c.name;
        } else {
            EXPECT_EQ(archive->GetSize(), 4) << c.name;
        }
    }
    EXPECT_EQ(TSaveGame::ReadContainer(PathOf("missing.dat").c_str(), nullptr), 0);
}

// The same container as Container builds, with the game's table CRC (checked against the
// bit-at-a-time one above), which is fast enough for payloads of the archive's whole capacity.
std::string LargeContainer(const std::string& payload) {
    std::string len = Le32(static_cast<uint32_t>(payload.size()));
    uint64_t crc = TSaveGame::Crc64(kHeaderBytes.data(), 8, 0);
    crc = TSaveGame::Crc64(len.data(), 4, crc);
    crc = TSaveGame::Crc64(payload.data(), static_cast<int32_t>(payload.size()), crc);
    return kHeaderBytes + kTag + len + Le64(crc) + payload;
}

TEST_F(SaveGameTest, LengthAboveTheArchiveCapacityIsInvalid) {
    std::string full(static_cast<size_t>(kSaveArchiveCapacity), 'x');
    Put("full.dat", LargeContainer(full), kTen);
    auto archive = std::make_unique<TSaveArchive>();
    EXPECT_EQ(TSaveGame::ReadContainer(PathOf("full.dat").c_str(), archive.get()), 1);
    EXPECT_EQ(archive->GetSize(), kSaveArchiveCapacity);
    EXPECT_FALSE(archive->IsOverrun());

    full.push_back('x');  // one byte more than the archive holds, with a matching CRC
    Put("over.dat", LargeContainer(full), kTen);
    archive->Reset();
    EXPECT_EQ(TSaveGame::ReadContainer(PathOf("over.dat").c_str(), archive.get()), 0);
    EXPECT_EQ(archive->GetSize(), 0);
}

TEST_F(SaveGameTest, NewestValidFileWins) {
    const std::string a = Container("payload of profile");
    const std::string b = Container("payload of the autosave");
    std::string damaged = b;
    damaged[60] = 'X';
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // name, bytes
        std::vector<int64_t> times;
        const char* expected;  // null: no valid file
    };
    const Case cases[] = {
        {"newer autosave", {{"profile.dat", a}, {"autosave0.dat", b}}, {kTen, kTenOhFive}, "autosave0.dat"},
        {"newer profile", {{"profile.dat", a}, {"autosave0.dat", b}}, {kTenOhFive, kTen}, "profile.dat"},
        {"damaged newer is passed over", {{"profile.dat", a}, {"autosave0.dat", damaged}}, {kTen, kTenOhFive},
         "profile.dat"},
        {"any name matching *.dat", {{"profile.dat", a}, {"Other.DAT", b}}, {kTen, kTenOhFive}, "Other.DAT"},
        {"temporary file is ignored", {{"profile.dat", a}, {"profile.dat.tmp", b}}, {kTen, kTenOhFive},
         "profile.dat"},
        {"autosave dated at the clock's start", {{"autosave0.dat", b}}, {0}, "autosave0.dat"},
        {"only damaged files", {{"profile.dat", damaged}, {"autosave1.dat", "short"}}, {kTen, kTenOhFive}, nullptr},
        {"no files", {}, {}, nullptr},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        for (size_t i = 0; i < c.files.size(); ++i) Put(c.files[i].first, c.files[i].second, c.times[i]);
        char found[kSavePathBytes];
        int result = TSaveGame::FindNewest("*.dat", found, "profile.dat");
        EXPECT_EQ(result, c.expected ? 1 : 0) << c.name;
        if (c.expected) {
            EXPECT_EQ(std::string(found), PathOf(c.expected)) << c.name;
        }

        for (int checkOnly : {1, 0}) {
            EXPECT_EQ(TSaveGame::LoadNewest(checkOnly), c.expected ? 1 : 0) << c.name << " check-only " << checkOnly;
            TSaveArchive* held = TSaveGame::GetArchive();
            ASSERT_NE(held, nullptr) << c.name;
            int expectedSize = (c.expected && !checkOnly) ? static_cast<int>(test::ReadFile(found).size()) - 56 : 0;
            EXPECT_EQ(held->GetSize(), expectedSize) << c.name << " check-only " << checkOnly;
            TSaveGame::FreeStream();
        }
    }
}

TEST_F(SaveGameTest, FolderNamedLikeASaveIsPassedOver) {
    Put("profile.dat", Container("old"), kTen);
    std::filesystem::create_directory(PathOf("zz.dat"));
    ASSERT_TRUE(SetFileWriteTime(PathOf("zz.dat").c_str(), kTenOhFive));
    char found[kSavePathBytes];
    EXPECT_EQ(TSaveGame::FindNewest("*.dat", found, "profile.dat"), 1);
    EXPECT_EQ(std::string(found), PathOf("profile.dat"));
}

// Damages the file the search chose, between the search and the read.
void DamageFoundFile(const char* path) { test::WriteFile(path, "changed meanwhile"); }

TEST_F(SaveGameTest, LoadNewestReportsItsOwnReRead) {
    Put("profile.dat", Container("a good payload"), kTen);
    TSaveGame::SetSearchHook(DamageFoundFile);
    EXPECT_EQ(TSaveGame::LoadNewest(0), 0);
    ASSERT_NE(TSaveGame::GetArchive(), nullptr);
    EXPECT_EQ(TSaveGame::GetArchive()->GetSize(), 0);
}

TEST_F(SaveGameTest, SaveAndLoadRunTheSectionsInFileOrder) {
    ASSERT_TRUE(SaveNumbered(42));
    EXPECT_EQ(g_saved, AllSections());

    // Top level: the marker 1, the camp simulation, the input states, then the world version 4
    // ahead of the twenty subsections.
    ASSERT_EQ(TSaveGame::LoadNewest(0), 1);
    const uint8_t* p = TSaveGame::GetArchive()->GetData();
    auto at = [&](int offset) {
        int32_t v;
        memcpy(&v, p + offset, 4);
        return v;
    };
    const int app = ApplicationBytes();
    EXPECT_EQ(TSaveGame::GetArchive()->GetSize(), 4 + app + 2 * 8 + 4 + 20 * 8);
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(at(app + 8), kSectionCampSimulation);
    EXPECT_EQ(at(app + 16), kSectionInputStates);
    EXPECT_EQ(at(app + 20), kWorldSectionVersion);
    EXPECT_EQ(at(app + 28), kWorldAvatars);

    TSaveGame::Load(&app_);
    EXPECT_EQ(g_loaded, AllSections());
    EXPECT_EQ(g_lastLoadedNumber, 42);
    EXPECT_EQ(TSaveGame::GetArchive()->GetReadPos(), TSaveGame::GetArchive()->GetSize());
    EXPECT_FALSE(TSaveGame::GetArchive()->IsOverrun());
}

TEST_F(SaveGameTest, MarkerIsNotTested) {
    ASSERT_TRUE(SaveNumbered(7));
    std::string bytes = test::ReadFile(PathOf("profile.dat"));
    std::string payload = bytes.substr(56);
    payload[0] = 9;
    Put("profile.dat", Container(payload), kTen);
    ASSERT_EQ(TSaveGame::LoadNewest(0), 1);
    TSaveGame::Load(&app_);
    EXPECT_EQ(g_loaded, AllSections());
    EXPECT_EQ(g_lastLoadedNumber, 7);
}

TEST_F(SaveGameTest, OlderWorldVersionsSkipTheirMissingSubsections) {
    struct Case {
        int32_t version;
        std::vector<int> absent;
    };
    const Case cases[] = {
        {4, {}},
        {3, {kWorldJournal}},
        {2, {kWorldJournal, kWorldMapSpots}},
        {1, {kWorldJournal, kWorldMapSpots, kWorldCharPanel}},
    };
    for (const Case& c : cases) {
        // A world section as an older game wrote it: the absent subsections are not in it.
        auto archive = std::make_unique<TSaveArchive>();
        archive->WriteInt(c.version);
        std::vector<int> expected;
        for (int i = kFirstWorldSection; i < kSaveSectionCount; ++i) {
            bool absent = false;
            for (int a : c.absent) absent = absent || a == i;
            if (absent) continue;
            expected.push_back(i);
            archive->WriteInt(1);
            archive->WriteInt(i);
        }
        g_loaded.clear();
        TSaveGame::LoadWorld(archive.get());
        EXPECT_EQ(g_loaded, expected) << "world version " << c.version;
        EXPECT_EQ(archive->GetReadPos(), archive->GetSize()) << "world version " << c.version;
    }
}

TEST_F(SaveGameTest, GameTableSavesTheFastSpeedFlag) {
    TSaveGame::InstallSections(nullptr);
    // The game's table holds the camp's whole-game block, which a game in play saves.
    TWorld::NewGame();
    SetFastSpeed(1);
    ASSERT_TRUE(TSaveGame::OpenForWrite(nullptr));
    ASSERT_TRUE(TSaveGame::Save(&app_));
    TSaveGame::FreeStream();
    SetFastSpeed(0);
    ASSERT_EQ(TSaveGame::LoadNewest(0), 1);
    // The fast-speed subsection is the payload's last: its version 1, then the flag.
    const TSaveArchive* held = TSaveGame::GetArchive();
    ASSERT_GE(held->GetSize(), 8);
    int32_t tail[2];
    memcpy(tail, held->GetData() + held->GetSize() - 8, 8);
    EXPECT_EQ(tail[0], 1);
    EXPECT_EQ(tail[1], 1);
    TSaveGame::Load(&app_);
    EXPECT_EQ(GetFastSpeed(), 1);
    EXPECT_EQ(TSaveGame::GetArchive()->GetReadPos(), TSaveGame::GetArchive()->GetSize());
}

// The game's own sections over a payload whose one value is out of range (or which is cut inside
// a section): the load is refused as a whole, the game is left as it was before the load, a log
// line names the section and the value, and the file stays as it is.
TEST_F(SaveGameTest, DamagedSectionRefusesTheWholeLoad) {
    TSaveGame::InstallSections(nullptr);
    SetFastSpeed(1);
    app_.SetContinueFlag(1);
    ASSERT_TRUE(TSaveGame::OpenForWrite(nullptr));
    ASSERT_TRUE(TSaveGame::Save(&app_));
    TSaveGame::FreeStream();
    const std::string good = test::ReadFile(PathOf("profile.dat")).substr(kSaveContainerHeaderBytes);
    // marker, application section, camp block, input states (36 bytes), world version, then the
    // world rows in their order; each row starts where the rows before it end.
    const int app = ApplicationBytes();
    const int inputs = 4 + app + CampBytes(), world = inputs + 36;
    auto at = [&](int row) { return world + 4 + RowBytes(kFirstWorldSection, row); };
    const int avatars = at(kWorldAvatars), spots = at(kWorldMapSpots), screen = at(kWorldGameScreen);
    // The event detectors' reported list comes 804 bytes into their section.
    const int detectors = at(kWorldEventDetectors), reported = detectors + 804;
    const int fade = at(kWorldScreenFade), journal = at(kWorldJournal), camera = at(kWorldCamera), music = at(kWorldMusic);
    const int tutorial = at(kWorldTutorial), hints = at(kWorldHintsEnabled);
    const int store = at(kWorldScriptStore), balloons = at(kWorldBalloons);
    const int fast = at(kWorldFastSpeed);
    ASSERT_EQ(static_cast<int>(good.size()), fast + 8);

    struct Case { const char* name; int offset; int32_t value; int cut; const char* logged; };
    const Case kCases[] = {
        {"nothing wrong", 0, 1, 0, nullptr},
        {"current state past the table", 4 + 8, 26, 0, "application state holds 26"},
        {"negative next state", 4 + 12, -1, 0, "application state holds -1"},
        {"input states from a later game", inputs, 3, 0, "input states holds 3"},
        {"world version from a later game", world, kWorldSectionVersion + 1, 0, "world section version holds 5"},
        {"world version 0", world, 0, 0, "world section version holds 0"},
        {"avatars from a later game", avatars, 3, 0, "avatars version holds 3"},
        {"a selected character beyond the pool", avatars + 4, 25, 0, "selected character holds 25"},
        {"more map spots than the list holds", spots + 4, 10001, 0, "map spots count holds 10001"},
        {"detectors for another number of events", detectors + 4, 51, 0, "event detector count holds 51"},
        {"a detector's result neither 0 nor 1", detectors + 12, 2, 0, "event detector current holds 2"},
        {"more reported buildings than the list holds", reported, 17, 0, "event reported buildings holds 17"},
        {"a goal seen past the goals", reported + 4, 49, 0, "event goal seen holds 49"},
        {"more queued goals seen than the list holds", reported + 8, 7, 0, "event queued goals holds 7"},
        {"a selection seen past the pool", reported + 16, 25, 0, "event selection seen holds 25"},
        {"game screen from a later game", screen, 3, 0, "game screen version holds 3"},
        {"game screen's pending flag 2", screen + 8, 2, 0, "game screen flags holds 2"},
        {"fade state past its states", fade + 4, 9, 0, "screen fade state holds 9"},
        {"tutorial goal past the table", tutorial + 4, 49, 0, "tutorial goal holds 49"},
        {"tutorial queue longer than it holds", tutorial + 8, 16, 0, "tutorial queue count holds 16"},
        {"hints flag neither 0 nor 1", hints + 4, 2, 0, "hints flag holds 2"},
        {"journal from a later game", journal, 3, 0, "journal version holds 3"},
        {"a story page flag of 2", journal + 12, 2, 0, "journal story page flag holds 2"},
        {"camera scroll direction 9", camera + 80, 9, 0, "camera scroll direction holds 9"},
        {"music history count above five", music + 28, 6, 0, "music history count holds 6"},
        {"a script saved that the game does not build", store + 4, 1, 0, "script count holds 1"},
        {"more balloons than slots", balloons + 108, 26, 0, "balloon count holds 26"},
        {"fast speed neither 0 nor 1", fast + 4, 7, 0, "fast speed holds 7"},
        {"payload cut inside the last section", 0, 1, 4, "end inside a section"},
    };
    for (const Case& c : kCases) {
        std::string payload = good.substr(0, good.size() - static_cast<size_t>(c.cut));
        for (int b = 0; b < 4; ++b) payload[static_cast<size_t>(c.offset + b)] = static_cast<char>(c.value >> (8 * b));
        const std::string file = Container(payload);
        Put("profile.dat", file, kTen);
        OpenLog();
        // The game the load starts from.
        SetFastSpeed(0);
        app_.Init();
        ASSERT_EQ(TSaveGame::LoadNewest(0), 1) << c.name;

        const bool loaded = TSaveGame::Load(&app_);

        EXPECT_EQ(loaded, c.logged == nullptr) << c.name;
        const std::string log = test::ReadFile(GetLogPath());
        if (c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << "\n" << log;
            EXPECT_NE(log.find(PathOf("profile.dat") + " refused"), std::string::npos) << c.name << "\n" << log;
            EXPECT_EQ(GetFastSpeed(), 0) << c.name << ": the game before the load is left";
            EXPECT_EQ(app_.GetContinueFlag(), 0) << c.name;
            EXPECT_EQ(app_.GetState(), kNoAppState) << c.name;
        } else {
            EXPECT_EQ(log.find("refused"), std::string::npos) << c.name << "\n" << log;
            EXPECT_EQ(GetFastSpeed(), 1) << c.name;
            EXPECT_EQ(app_.GetContinueFlag(), 1) << c.name;
        }
        EXPECT_EQ(test::ReadFile(PathOf("profile.dat")), file) << c.name << ": the file is untouched";
        TSaveGame::FreeStream();
    }
    SetFastSpeed(0);
}

TEST_F(SaveGameTest, SixAutosavesRotate) {
    for (int32_t n = 1; n <= 6; ++n) {
        g_saveNumber = n;
        TSaveGame::Autosave(&app_);
        EXPECT_EQ(TSaveGame::GetArchive(), nullptr);
        if (n == 1) {
            EXPECT_EQ(NumberIn("autosave0.dat"), 1);
            EXPECT_FALSE(test::Exists(PathOf("autosave1.dat")));
        }
    }
    struct Case {
        const char* name;
        int32_t number;
    };
    const Case cases[] = {{"autosave0.dat", 6}, {"autosave1.dat", 5}, {"autosave2.dat", 4},
                          {"autosave3.dat", 3}, {"autosave4.dat", 2}};
    for (const Case& c : cases) EXPECT_EQ(NumberIn(c.name), c.number) << c.name;
    EXPECT_FALSE(test::Exists(PathOf("autosave5.dat")));
    EXPECT_FALSE(test::Exists(PathOf("autosave0.dat.tmp")));
}

TEST_F(SaveGameTest, RotationNeverMovesOverAnExistingFile) {
    for (int32_t n = 1; n <= 4; ++n) {
        g_saveNumber = n;
        TSaveGame::Autosave(&app_);
    }
    // A folder where the oldest autosave goes cannot be deleted, so every move finds its target
    // taken and leaves its file where it is; only "autosave0.dat" is replaced.
    std::filesystem::create_directory(PathOf("autosave4.dat"));
    g_saveNumber = 5;
    TSaveGame::Autosave(&app_);
    struct Case {
        const char* name;
        int32_t number;
    };
    const Case cases[] = {{"autosave0.dat", 5}, {"autosave1.dat", 3}, {"autosave2.dat", 2}, {"autosave3.dat", 1}};
    for (const Case& c : cases) EXPECT_EQ(NumberIn(c.name), c.number) << c.name;
    EXPECT_TRUE(IsFolder(PathOf("autosave4.dat").c_str()));
}

TEST_F(SaveGameTest, WriteTimesAreThoseOfTheSaves) {
    // A save gets the time it was written; the rotation keeps each older file's own time.
    ASSERT_TRUE(SaveNumbered(1));
    Put("autosave0.dat", test::ReadFile(PathOf("profile.dat")), kTen);
    int64_t before = 0;
    ASSERT_TRUE(GetFileWriteTime(PathOf("profile.dat").c_str(), &before));
    ASSERT_TRUE(SetFileWriteTime(PathOf("profile.dat").c_str(), kTen));

    TSaveGame::Autosave(&app_);
    ASSERT_TRUE(SaveNumbered(2));
    int64_t moved = 0, fresh = 0, profile = 0;
    ASSERT_TRUE(GetFileWriteTime(PathOf("autosave1.dat").c_str(), &moved));
    ASSERT_TRUE(GetFileWriteTime(PathOf("autosave0.dat").c_str(), &fresh));
    ASSERT_TRUE(GetFileWriteTime(PathOf("profile.dat").c_str(), &profile));
    EXPECT_EQ(moved, kTen);
    EXPECT_GE(fresh, before);
    EXPECT_GE(profile, before);
}

TEST_F(SaveGameTest, DeleteAllRemovesOnlySaveFiles) {
    const char* gone[] = {"profile.dat", "autosave0.dat", "autosave4.dat", "Other.DAT"};
    const char* kept[] = {"settings.xml", "notes.txt", "profile.dat.tmp", "dat", "x.dat.bak"};
    for (const char* name : gone) Put(name, Container("x"), kTen);
    for (const char* name : kept) Put(name, "keep", kTen);
    std::filesystem::create_directories(PathOf("folder.dat"));
    std::filesystem::create_directories(PathOf("sub"));
    test::WriteFile(PathOf("folder.dat/inner.dat"), "keep");
    test::WriteFile(PathOf("sub/inner.dat"), "keep");

    TSaveGame::DeleteAll();
    for (const char* name : gone) EXPECT_FALSE(test::Exists(PathOf(name))) << name;
    for (const char* name : kept) EXPECT_TRUE(test::Exists(PathOf(name))) << name;
    EXPECT_TRUE(test::Exists(PathOf("folder.dat/inner.dat")));
    EXPECT_TRUE(test::Exists(PathOf("sub/inner.dat")));
}

// Lowers the file-size limit so that writes fail as on a full disk (EFBIG instead of a signal).
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_;
    void (*old_handler_)(int);
};

TEST_F(SaveGameTest, FailedWriteKeepsTheOldSave) {
    ASSERT_TRUE(SaveNumbered(1));
    for (int i = 0; i < 5; ++i) {
        g_saveNumber = 10 + i;
        TSaveGame::Autosave(&app_);
    }
    const std::string profile = test::ReadFile(PathOf("profile.dat"));
    std::vector<std::string> autosaves;
    for (int i = 0; i < 5; ++i) autosaves.push_back(test::ReadFile(PathOf("autosave" + std::to_string(i) + ".dat")));

    g_bigSection.assign(65536, 0x5A);  // the new payload is larger than the disk allows
    {
        FullDisk disk(16384);
        EXPECT_FALSE(SaveNumbered(2));
        for (int i = 0; i < 6; ++i) {
            g_saveNumber = 20 + i;
            TSaveGame::Autosave(&app_);
        }
    }
    EXPECT_EQ(test::ReadFile(PathOf("profile.dat")), profile);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(test::ReadFile(PathOf("autosave" + std::to_string(i) + ".dat")), autosaves[i]) << i;
    EXPECT_FALSE(test::Exists(PathOf("profile.dat.tmp")));
    EXPECT_FALSE(test::Exists(PathOf("autosave0.dat.tmp")));
    std::string log = test::ReadFile(GetLogPath());
    EXPECT_NE(log.find("profile.dat failed"), std::string::npos) << log;
    EXPECT_NE(log.find("autosave0.dat failed"), std::string::npos) << log;
}

// The save numbers held by the profile's autosaves, the fresh one included.
std::vector<int32_t> AutosaveNumbersIn(const std::string& folder) {
    std::vector<int32_t> numbers;
    std::vector<TFolderEntry> entries;
    ListFolder(folder.c_str(), "autosave*.dat", &entries);
    for (const TFolderEntry& e : entries) {
        auto archive = std::make_unique<TSaveArchive>();
        if (TSaveGame::ReadContainer((folder + "/" + e.name).c_str(), archive.get()) != 1) continue;
        int32_t value;
        memcpy(&value, archive->GetData() + archive->GetSize() - 4, 4);
        numbers.push_back(value);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// A kill at any moment of an autosave: in a child process the file system's changes are
// counted and the child ends at the k-th, before it happens. Whatever step it was, the newest
// complete save is found, at most the oldest autosave is gone, and the next autosave puts the
// rotation right.
int g_changesLeft = 0;
int EndAtChange(TFileChange, const char*) {
    if (--g_changesLeft == 0) _exit(0);
    return 0;
}

TEST_F(SaveGameTest, AutosaveKilledAtAnyStepKeepsTheNewestSave) {
    // A full rotation makes seven changes: the fresh name, the oldest dropped, four moves, and
    // autosave 0; the kills come before each of them and after the last.
    for (int kill = 1; kill <= 8; ++kill) {
        TSaveGame::DeleteAll();
        for (int32_t n = 1; n <= 5; ++n) {
            g_saveNumber = n;
            TSaveGame::Autosave(&app_);
            ASSERT_TRUE(SetFileWriteTime(PathOf("autosave0.dat").c_str(), kTen + n * 1000000000LL));
        }
        ASSERT_EQ(AutosaveNumbersIn(folder_), (std::vector<int32_t>{1, 2, 3, 4, 5}));
        fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            g_saveNumber = 6;
            g_changesLeft = kill;
            SetFileChangeHook(EndAtChange);
            TSaveGame::Autosave(&app_);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << kill;

        // The new save counts once it has its searchable name (the first change).
        const int32_t newest = kill >= 2 ? 6 : 5;
        ASSERT_EQ(TSaveGame::LoadNewest(0), 1) << "kill " << kill;
        TSaveGame::Load(&app_);
        EXPECT_EQ(g_lastLoadedNumber, newest) << "kill " << kill;
        TSaveGame::FreeStream();
        const std::vector<int32_t> left = AutosaveNumbersIn(folder_);
        for (int32_t n = 2; n <= newest; ++n)
            EXPECT_NE(std::find(left.begin(), left.end(), n), left.end()) << "kill " << kill << " lost " << n;

        // The next start's autosave finishes the rotation: the five newest, in their places.
        g_saveNumber = 7;
        TSaveGame::Autosave(&app_);
        EXPECT_FALSE(test::Exists(PathOf(kFreshAutosaveName))) << "kill " << kill;
        EXPECT_FALSE(test::Exists(PathOf("autosave0.dat.tmp"))) << "kill " << kill;
        for (int i = 0; i < kAutosaveCount; ++i)
            EXPECT_EQ(NumberIn("autosave" + std::to_string(i) + ".dat"), 7 - i - (newest == 5 && i > 0 ? 1 : 0))
                << "kill " << kill << ", autosave" << i;
    }
}

// The log line of a failed save comes after its temporary is gone: on a full disk the line
// needs the room the temporary took. The file system's change hook sees the log as it stands
// when the temporary is removed.
std::string g_logWhenTempRemoved;
int NoteLogAtTempRemoval(TFileChange change, const char* path) {
    const std::string p = path;
    if (change == kFileChangeDelete && p.size() > 4 && p.compare(p.size() - 4, 4, ".tmp") == 0)
        g_logWhenTempRemoved = test::ReadFile(GetLogPath());
    return 0;
}

TEST_F(SaveGameTest, FullDiskIsLoggedAfterTheTemporaryIsRemoved) {
    ASSERT_TRUE(SaveNumbered(1));
    const std::string profile = test::ReadFile(PathOf("profile.dat"));
    g_bigSection.assign(65536, 0x5A);
    g_logWhenTempRemoved = "not removed";
    SetFileChangeHook(NoteLogAtTempRemoval);
    {
        FullDisk disk(16384);
        EXPECT_FALSE(SaveNumbered(2));
    }
    SetFileChangeHook(nullptr);
    EXPECT_EQ(g_logWhenTempRemoved.find("profile.dat failed"), std::string::npos) << g_logWhenTempRemoved;
    EXPECT_NE(g_logWhenTempRemoved, "not removed");
    EXPECT_NE(test::ReadFile(GetLogPath()).find("profile.dat failed"), std::string::npos);
    EXPECT_EQ(test::ReadFile(PathOf("profile.dat")), profile);
    EXPECT_FALSE(test::Exists(PathOf("profile.dat.tmp")));
}

// Under a file-size limit the game's start-up has the limit's signal ignored, so a save that
// passes the limit fails and is logged while the game goes on (in a child, with the signal's
// default action to begin with).
TEST_F(SaveGameTest, FileSizeLimitFailsTheSaveNotTheGame) {
    ASSERT_TRUE(SaveNumbered(1));
    g_bigSection.assign(65536, 0x5A);
    fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_DFL);
        IgnoreFileSizeSignal();
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 16384;
        setrlimit(RLIMIT_FSIZE, &small);
        const bool saved = SaveNumbered(2);
        _exit(saved ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    EXPECT_EQ(NumberIn("profile.dat"), 1);
    EXPECT_NE(test::ReadFile(GetLogPath()).find("profile.dat failed: File too large"), std::string::npos);
}

TEST_F(SaveGameTest, PayloadTooLargeForTheArchiveIsNotSaved) {
    ASSERT_TRUE(SaveNumbered(1));
    const std::string profile = test::ReadFile(PathOf("profile.dat"));
    g_bigSection.assign(static_cast<size_t>(kSaveArchiveCapacity) - 100, 0);
    EXPECT_FALSE(SaveNumbered(2));
    EXPECT_EQ(test::ReadFile(PathOf("profile.dat")), profile);
    EXPECT_FALSE(test::Exists(PathOf("profile.dat.tmp")));
}

TEST_F(SaveGameTest, CrashDuringASaveLosesNothing) {
    ASSERT_TRUE(SaveNumbered(1));
    ASSERT_TRUE(SetFileWriteTime(PathOf("profile.dat").c_str(), kTen));
    // What a crash halfway through the next save leaves: a newer, cut temporary file.
    std::string half = test::ReadFile(PathOf("profile.dat"));
    Put("profile.dat.tmp", half.substr(0, half.size() / 2), kTenOhFive);
    ASSERT_EQ(TSaveGame::LoadNewest(0), 1);
    TSaveGame::Load(&app_);
    EXPECT_EQ(g_lastLoadedNumber, 1);
    TSaveGame::FreeStream();

    // Opening a save and dropping it unsaved leaves the old file too; the next save completes.
    ASSERT_TRUE(TSaveGame::OpenForWrite(nullptr));
    TSaveGame::FreeStream();
    EXPECT_EQ(NumberIn("profile.dat"), 1);
    ASSERT_TRUE(SaveNumbered(2));
    EXPECT_EQ(NumberIn("profile.dat"), 2);
    EXPECT_FALSE(test::Exists(PathOf("profile.dat.tmp")));
}

TEST_F(SaveGameTest, SavePathsTooLongAreNeverCut) {
    // A data folder of 2030 bytes: a profile folder under it would be 2040 bytes, where
    // "/profile.dat" and "/autosave0.dat" no longer fit a save path and, cut at 2047 bytes,
    // would name "profil" and "autosa" (one file for all five autosaves). The program folder
    // moves beside the game instead, so every save path is whole and nothing is written under
    // the long folder.
    std::string appData = test::TestFolder() + "/long";
    while (2030 - appData.size() > 250) appData += "/" + std::string(200, 'd');
    appData += "/" + std::string(2030 - appData.size() - 1, 'e');
    ASSERT_EQ(appData.size(), 2030u);
    std::filesystem::create_directories(appData);
    setenv("XDG_DATA_HOME", appData.c_str(), 1);
    TProfiles::Init();
    TProfiles::Select(0);
    const std::string folder = TProfiles::GetCurrentFolder();
    EXPECT_EQ(folder, "./Quorvel/0");
    ASSERT_TRUE(IsFolder(folder.c_str()));
    folder_ = folder;

    ASSERT_TRUE(SaveNumbered(7));
    EXPECT_EQ(NumberIn("profile.dat"), 7);
    TSaveGame::Autosave(&app_);
    EXPECT_TRUE(test::Exists(folder + "/autosave0.dat"));
    EXPECT_FALSE(test::Exists(folder + "/autosa"));

    std::vector<TFolderEntry> entries;
    ASSERT_TRUE(ListFolder(appData.c_str(), "*", &entries));
    EXPECT_TRUE(entries.empty()) << "nothing under the long data folder";
}

TEST_F(SaveGameTest, SaveAfterALoadStartsFromAnEmptyArchive) {
    ASSERT_TRUE(SaveNumbered(1));
    const std::string first = test::ReadFile(PathOf("profile.dat"));
    // A loaded payload still held must not end up in front of the next save's payload.
    ASSERT_EQ(TSaveGame::LoadNewest(0), 1);
    TSaveGame::Load(&app_);
    ASSERT_TRUE(TSaveGame::OpenForWrite(nullptr));
    ASSERT_NE(TSaveGame::GetArchive(), nullptr);
    EXPECT_EQ(TSaveGame::GetArchive()->GetSize(), 0);
    EXPECT_EQ(TSaveGame::GetArchive()->GetReadPos(), 0);
    ASSERT_TRUE(TSaveGame::Save(&app_));
    TSaveGame::FreeStream();
    EXPECT_EQ(test::ReadFile(PathOf("profile.dat")), first);
}

TEST_F(SaveGameTest, OpenForWriteFailsWithoutAFolder) {
    ASSERT_TRUE(TSaveGame::LoadNewest(1) == 0);
    ASSERT_NE(TSaveGame::GetArchive(), nullptr);
    std::string path = folder_ + "/missing/profile.dat";
    EXPECT_FALSE(TSaveGame::OpenForWrite(path.c_str()));
    EXPECT_EQ(TSaveGame::GetArchive(), nullptr);
    EXPECT_FALSE(TSaveGame::Save(&app_));
}

}  // namespace
