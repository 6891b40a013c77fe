/*
 * Drives the static TProfiles state through real files under a test data folder, then checks both
 * what memory holds and what the next Init reads back. Most tests call Init, change slots with
 * Rename, Select or Delete, and look at profiles.xml, the slot folders or the crash reporter's
 * recorded state. The state, the XDG_DATA_HOME variable and the headless settings belong to the
 * whole process, so a test that redirects one of them puts it back before it ends. A file must be
 * in place before Init, since Init is what reads it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Profiles.h"
#include "core/Log.h"
#include "core/ProcessFlags.h"
#include "core/SaveArchive.h"
#include "platform/CrashReporter.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/headless/Headless.h"
#include "tests/support/TestSupport.h"

namespace {
// Built from the usual test data folder and not from XDG_DATA_HOME, so tests that point the
// variable elsewhere compare with their own path or with GetProgramFolder().
std::string ProgramFolder() { return test::AppDataDir() + "/Quorvel"; }

// Makes the folder itself because it runs before Init, which would otherwise be the one to create
// it.
void StartWith(const std::string& profilesXml) {
    MakeFolder(ProgramFolder().c_str());
    test::WriteFile(ProgramFolder() + "/profiles.xml", profilesXml);
    TProfiles::Init();
}

// Names are UTF-16 in memory; converting them lets the tables below use plain literals and keeps
// failure messages readable.
std::string Name(int slot) { return WideToUtf8(TProfiles::GetName(slot)); }

// Collects the slots in index order, empty ones included, so one comparison also catches a name
// that landed in the wrong slot.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < kProfileSlots; ++i) names.push_back(Name(i));
    return names;
}

// The order counts, as the result is compared as a whole vector. Six save files follow the given
// folder, while the log stays in the program folder whichever slot is current.
std::vector<std::string> ExpectedAttachments(const std::string& folder) {
    return {folder + "/profile.dat",   folder + "/autosave0.dat", folder + "/autosave1.dat",
            folder + "/autosave2.dat", folder + "/autosave3.dat", folder + "/autosave4.dat",
            ProgramFolder() + "/Quorvel.log"};
}

// One empty string per slot; the size must equal kProfileSlots or comparisons with Names() fail.
const std::vector<std::string> kNoNames(7, "");
}  // namespace

// A child element's slot comes from its position among the child elements, not from its id or
// element name. Comments and text do not take a position: in the case with leading text, X is slot
// 0 and Y slot 1. A list that does not parse, or has another root, gives no names and no current
// slot.
TEST(Profiles, ReadingRules) {
    struct Case {
        const char* name;
        const char* xml;   // null: no file
        int32_t current;
        std::vector<std::string> names;
    };
    // In the last case 14 letters and one emoji make 16 UTF-16 units. A cut at 15 would leave half
    // of the surrogate pair, so the whole emoji goes and 14 units remain.
    const Case kCases[] = {
        {"no file", nullptr, kNoSlot, kNoNames},
        {"broken file", "<profiles current_slot=\"1\"><profile name=\"A\"", kNoSlot, kNoNames},
        {"other root", "<players current_slot=\"1\"><profile name=\"A\"/></players>", kNoSlot, kNoNames},
        {"comment before the first child",
         "<profiles current_slot=\"0\"><!-- c --><profile name=\"Ann\" id=\"0\"/></profiles>", 0,
         {"Ann", "", "", "", "", "", ""}},
        {"eighth child ignored",
         "<profiles current_slot=\"6\"><p name=\"a\"/><p name=\"b\"/><p name=\"c\"/><p name=\"d\"/>"
         "<p name=\"e\"/><p name=\"f\"/><p name=\"g\"/><p name=\"h\"/></profiles>",
         6, {"a", "b", "c", "d", "e", "f", "g"}},
        {"any element name, text passed over",
         "<profiles current_slot=\"1\">text<player name=\"X\"/><profile name=\"Y\"/></profiles>", 1,
         {"X", "Y", "", "", "", "", ""}},
        {"missing name uses its slot",
         "<profiles current_slot=\"2\"><profile id=\"0\"/><profile name=\"B\"/></profiles>", 2,
         {"", "B", "", "", "", "", ""}},
        {"ids ignored",
         "<profiles current_slot=\"3\"><profile name=\"s0\" id=\"6\"/><profile name=\"s1\" id=\"5\"/>"
         "<profile name=\"s2\" id=\"4\"/><profile name=\"s3\" id=\"3\"/><profile name=\"s4\" id=\"2\"/>"
         "<profile name=\"s5\" id=\"1\"/><profile name=\"s6\" id=\"0\"/></profiles>",
         3, {"s0", "s1", "s2", "s3", "s4", "s5", "s6"}},
        {"utf-8 name", "<profiles current_slot=\"0\"><profile name=\"Jos\xC3\xA9\"/></profiles>", 0,
         {"Jos\xC3\xA9", "", "", "", "", "", ""}},
        {"long name cut to 15 units",
         "<profiles current_slot=\"0\"><profile name=\"ABCDEFGHIJKLMNOPQRST\"/></profiles>", 0,
         {"ABCDEFGHIJKLMNO", "", "", "", "", "", ""}},
        {"long name cut before a pair",
         "<profiles current_slot=\"0\"><profile name=\"ABCDEFGHIJKLMN\xF0\x9F\x98\x80\"/></profiles>", 0,
         {"ABCDEFGHIJKLMN", "", "", "", "", "", ""}},
    };
    for (const Case& c : kCases) {
        // Removes the list of the previous case; without this a null case would read that one
        // instead of meeting a missing file.
        DeleteFilePath((ProgramFolder() + "/profiles.xml").c_str());
        if (c.xml) StartWith(c.xml);
        else TProfiles::Init();
        EXPECT_EQ(TProfiles::GetCurrent(), c.current) << c.name;
        EXPECT_EQ(Names(), c.names) << c.name;
    }
}

// A list cut inside a multi-byte character does not parse: it reads as no list at all.
TEST(Profiles, ListEndingInsideACharacterReadsAsNoList) {
    struct Case { const char* name; const char* xml; };
    // Each literal stops partway through a UTF-8 sequence: \xC3 needs one more byte, \xF0\x9F\x98
    // one more, \xE2\x82 one more and \xE2 two more. Complete profiles ahead of the break are
    // dropped too, and so is the current slot.
    const Case kCases[] = {
        {"in a name, two-byte lead", "<profiles current_slot=\"1\"><profile name=\"Ann\"/><profile name=\"Bj\xC3"},
        {"in a name, three bytes of four", "<profiles current_slot=\"1\"><profile name=\"\xF0\x9F\x98"},
        {"after the last profile", "<profiles current_slot=\"0\"><profile name=\"Ann\"/>\xE2\x82"},
        {"in an element name", "<profiles current_slot=\"0\"><profile name=\"Ann\"/><\xE2"},
    };
    for (const Case& c : kCases) {
        StartWith(c.xml);
        EXPECT_EQ(Names(), kNoNames) << c.name;
        EXPECT_EQ(TProfiles::GetCurrent(), kNoSlot) << c.name;
    }
}

// The number is read from the leading digits after blanks and a sign, so "2x" gives 2 and "abc"
// gives 0, which is a real slot. Results outside 0 to 6 become kNoSlot, as does 99999999999, which
// does not fit 32 bits.
TEST(Profiles, CurrentSlotValues) {
    struct Case { const char* name; const char* attribute; int32_t current; };
    const Case kCases[] = {
        {"slot", " current_slot=\"4\"", 4},
        {"blanks and sign", " current_slot=\" +5\"", 5},
        {"digits then text", " current_slot=\"2x\"", 2},
        {"no digits reads as 0", " current_slot=\"abc\"", 0},
        {"none", " current_slot=\"2147483647\"", kNoSlot},
        {"seven", " current_slot=\"7\"", kNoSlot},
        {"negative", " current_slot=\"-1\"", kNoSlot},
        {"huge", " current_slot=\"99999999999\"", kNoSlot},
        {"missing", "", kNoSlot},
    };
    for (const Case& c : kCases) {
        // Only slot 0 has a name here, so the cases giving 4, 5 and 2 also show that an empty slot
        // may be current.
        StartWith(std::string("<profiles") + c.attribute + "><profile name=\"A\"/></profiles>");
        EXPECT_EQ(TProfiles::GetCurrent(), c.current) << c.name;
        // With no current slot the folder falls back to the program folder; otherwise it is the
        // sub-folder named by the slot number, such as "/4".
        std::string expectedFolder =
            c.current == kNoSlot ? ProgramFolder() : ProgramFolder() + "/" + std::to_string(c.current);
        EXPECT_EQ(TProfiles::GetCurrentFolder(), expectedFolder) << c.name;
    }
}

TEST(Profiles, InitMakesFoldersAndTheLog) {
    // Several levels are missing at once, so Init has to create the parents as well as the last
    // folder.
    std::string deep = test::TestFolder() + "/fresh/.local/share";
    setenv("XDG_DATA_HOME", deep.c_str(), 1);  // nothing of it exists yet
    TProfiles::Init();
    EXPECT_EQ(std::string(GetProgramFolder()), deep + "/Quorvel");
    for (int i = 0; i < kProfileSlots; ++i)
        EXPECT_TRUE(IsFolder((deep + "/Quorvel/" + std::to_string(i)).c_str())) << i;
    EXPECT_TRUE(FileExists((deep + "/Quorvel/Quorvel.log").c_str()));
    // Init must leave the working folder alone, because relative paths depend on it.
    EXPECT_EQ(std::string(GetWorkingFolder()), test::TestFolder());
    // The environment outlives the test; left as it was, a later Init would use the fresh folder.
    setenv("XDG_DATA_HOME", test::AppDataDir().c_str(), 1);
}

TEST(Profiles, SaveWritesSevenProfileElements) {
    TProfiles::Init();
    TProfiles::Rename(1, u"Ann");
    TProfiles::Rename(4, u"Bo\u00e9");
    // There is no call to Save here: Select has to write the list itself, or current_slot would
    // not be 4 below.
    TProfiles::Select(4);

    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(TProfiles::GetProfilesPath()));
    TiXmlElement* root = doc.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "profiles");
    EXPECT_STREQ(root->Attribute("current_slot"), "4");
    int i = 0;
    // Counts the elements while checking them, so i is both the expected id and, after the loop,
    // the total. Empty slots are written too, which keeps position and slot equal when the list is
    // read back.
    for (TiXmlElement* p = root->FirstChildElement(); p; p = p->NextSiblingElement(), ++i) {
        EXPECT_STREQ(p->Value(), "profile");
        const char* expected = i == 1 ? "Ann" : i == 4 ? "Bo\xC3\xA9" : "";
        EXPECT_STREQ(p->Attribute("name"), expected) << i;
        EXPECT_STREQ(p->Attribute("id"), std::to_string(i).c_str()) << i;
        EXPECT_STREQ(p->FirstAttribute()->Name(), "name") << "name comes before id";
    }
    EXPECT_EQ(i, 7);
    std::string text = test::ReadFile(TProfiles::GetProfilesPath());
    // rfind with position 0 can match only at the very start, so anything ahead of the root
    // element fails the check.
    EXPECT_EQ(text.rfind("<profiles", 0), 0u) << "no declaration, no byte-order mark";

    std::vector<TFolderEntry> entries;
    ListFolder(GetProgramFolder(), "*tmp*", &entries);
    EXPECT_TRUE(entries.empty()) << "the temporary file is renamed over the list";

    TProfiles::Init();  // read back as the next start does
    EXPECT_EQ(TProfiles::GetCurrent(), 4);
    EXPECT_EQ(Name(4), "Bo\xC3\xA9");
}

// kNoSlot is stored as a plain number instead of leaving the attribute out. CurrentSlotValues
// shows the same number reading back as no slot.
TEST(Profiles, NoneWrittenAsItsNumber) {
    TProfiles::Init();
    TProfiles::Save();
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(TProfiles::GetProfilesPath()));
    EXPECT_STREQ(doc.RootElement()->Attribute("current_slot"), "2147483647");
}

// Two limits apply at different times: 15 UTF-16 units when the name is stored in memory, then the
// byte limit when it is written. A name can therefore be shorter after a restart than just after
// Rename.
TEST(Profiles, RenameCutsAtFifteenUnits) {
    // The file holds at most 31 bytes of UTF-8 per name, cut between characters.
    struct Case { const char* name; std::u16string given; std::u16string stored; std::u16string readBack; };
    // Twelve euro signs are 12 units, so memory keeps them, but 36 bytes in UTF-8; ten of them
    // take 30 bytes and an eleventh would need 33. In "pair before the cut" 13 letters and a pair
    // fill exactly 15 units, so only the Z is lost.
    const Case kCases[] = {
        {"short", u"Mia", u"Mia", u"Mia"},
        {"exactly 15", u"ABCDEFGHIJKLMNO", u"ABCDEFGHIJKLMNO", u"ABCDEFGHIJKLMNO"},
        {"20 units", u"ABCDEFGHIJKLMNOPQRST", u"ABCDEFGHIJKLMNO", u"ABCDEFGHIJKLMNO"},
        {"pair across the cut", u"ABCDEFGHIJKLMN\U0001F600", u"ABCDEFGHIJKLMN", u"ABCDEFGHIJKLMN"},
        {"pair before the cut", u"ABCDEFGHIJKLM\U0001F600Z", u"ABCDEFGHIJKLM\U0001F600",
         u"ABCDEFGHIJKLM\U0001F600"},
        {"three-byte letters past 31 bytes", u"\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC",
         u"\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC",
         u"\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC"},
        {"empty", u"", u"", u""},
    };
    TProfiles::Init();
    for (const Case& c : kCases) {
        TProfiles::Rename(2, c.given.c_str());
        EXPECT_EQ(std::u16string(TProfiles::GetName(2)), c.stored) << c.name;
        // Init replaces the names in memory with those of the file, so the next check sees what
        // was really written.
        TProfiles::Init();
        EXPECT_EQ(std::u16string(TProfiles::GetName(2)), c.readBack) << c.name << " (read back)";
    }
}

// Deleting clears the name and the files directly in the slot's folder. The current slot becomes
// kNoSlot only if it was the one deleted.
TEST(Profiles, DeleteEmptiesTheSlotButKeepsItsFolder) {
    struct Case { const char* name; int selected; int deleted; int32_t currentAfter; };
    const Case kCases[] = {
        {"current slot", 3, 3, kNoSlot},
        {"another slot", 3, 5, 3},
    };
    for (const Case& c : kCases) {
        TProfiles::Init();
        TProfiles::Rename(c.deleted, u"Gone");
        TProfiles::Select(c.selected);
        std::string folder = TProfiles::GetSlotFolder(c.deleted);
        test::WriteFile(folder + "/profile.dat", "save");
        test::WriteFile(folder + "/settings.xml", "<settings/>");
        // A sub-folder with a file in it shows that the removal does not go down into folders.
        MakeFolder((folder + "/keep").c_str());
        test::WriteFile(folder + "/keep/inner.txt", "x");

        TProfiles::Delete(c.deleted);
        EXPECT_EQ(TProfiles::GetCurrent(), c.currentAfter) << c.name;
        EXPECT_EQ(Name(c.deleted), "") << c.name;
        EXPECT_TRUE(IsFolder(folder.c_str())) << c.name;
        EXPECT_FALSE(FileExists((folder + "/profile.dat").c_str())) << c.name;
        EXPECT_FALSE(FileExists((folder + "/settings.xml").c_str())) << c.name;
        EXPECT_TRUE(FileExists((folder + "/keep/inner.txt").c_str())) << c.name << ": sub-folders untouched";
        // Reading again proves that Delete saved the list; otherwise the old name and selection
        // would return at the next start.
        TProfiles::Init();
        EXPECT_EQ(TProfiles::GetCurrent(), c.currentAfter) << c.name << " (read back)";
        EXPECT_EQ(Name(c.deleted), "") << c.name << " (read back)";
    }
}

TEST(Profiles, DeletingAProfileUnderALongDataHomeRemovesItsFiles) {
    // The long home makes the full paths of the slot's files well over 300 characters, so a path
    // cut short in the removal would leave files behind.
    const std::string home = test::MakeLongFolder("home", 300);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    TProfiles::Init();
    TProfiles::Rename(2, u"Gone");
    TProfiles::Select(2);
    const std::string folder = TProfiles::GetSlotFolder(2);
    // Checks first that the slot folder is the long one and not the fallback, as the rest would
    // prove nothing about long paths otherwise.
    EXPECT_EQ(folder, home + "/Quorvel/2");
    const char* kFiles[] = {"profile.dat", "autosave0.dat", "settings.xml"};
    for (const char* name : kFiles) test::WriteFile(folder + "/" + name, "old player's");
    TProfiles::Delete(2);
    for (const char* name : kFiles) EXPECT_FALSE(FileExists((folder + "/" + name).c_str())) << name;
    EXPECT_EQ(Name(2), "");
    setenv("XDG_DATA_HOME", test::AppDataDir().c_str(), 1);
}

// Slots run from 0 to 6, so -1 and 7 are the nearest bad values on either side. GetName must still
// return a readable empty string for them, since the test builds a string from its result.
TEST(Profiles, BadSlotArgumentsChangeNothing) {
    TProfiles::Init();
    TProfiles::Select(1);
    const int kBad[] = {-1, 7, 1000};
    for (int slot : kBad) {
        TProfiles::Select(slot);
        TProfiles::Rename(slot, u"x");
        TProfiles::Delete(slot);
        EXPECT_EQ(TProfiles::GetCurrent(), 1) << slot;
        EXPECT_EQ(std::u16string(TProfiles::GetName(slot)), u"") << slot;
    }
}

TEST(Profiles, CrashReporterCallOrder) {
    // The log files are cleared before new ones are added, and the seven AddLogFile calls match
    // the seven paths of ExpectedAttachments.
    const std::vector<TCrashCall> kSetUp = {
        kCrashCallClearLogFiles,   kCrashCallInstallHandler, kCrashCallSetAppName,
        kCrashCallSetSupportEMail, kCrashCallSetFlags,       kCrashCallSetActivityType,
        kCrashCallSetReportFormat, kCrashCallAddLogFile,     kCrashCallAddLogFile,
        kCrashCallAddLogFile,      kCrashCallAddLogFile,     kCrashCallAddLogFile,
        kCrashCallAddLogFile,      kCrashCallAddLogFile};
    struct Case { const char* name; void (*run)(); std::vector<TCrashCall> calls; };
    // The cases run in this order on shared state. Init, Select and Load set the reporter up in
    // full; Rename and Delete must not call it at all, hence their empty lists.
    const Case kCases[] = {
        {"start-up", [] { TProfiles::Init(); }, kSetUp},
        {"select", [] { TProfiles::Select(3); }, kSetUp},
        {"rename", [] { TProfiles::Rename(3, u"Ida"); }, {}},
        {"delete", [] { TProfiles::Delete(3); }, {}},
        {"load", [] { TProfiles::Load(); }, kSetUp},
    };
    for (const Case& c : kCases) {
        // Drops the calls of the case before, so each comparison covers one operation only.
        ResetCrashCallLog();
        c.run();
        EXPECT_EQ(GetCrashReporterState().calls, c.calls) << c.name;
    }
}

TEST(Profiles, CrashReporterSetUpWithAndWithoutAProfile) {
    TProfiles::Init();
    // Keeps a copy of the state after a start without a profile, before the selections below
    // change the reporter.
    TCrashReporterState s = GetCrashReporterState();
    EXPECT_TRUE(s.handlerInstalled);
    EXPECT_EQ(s.appName, "Quorvel");
    EXPECT_EQ(s.supportEMail, QUORVEL_SUPPORT_EMAIL);
    EXPECT_EQ(s.flags, 15);
    EXPECT_EQ(s.activityType, 1);
    EXPECT_EQ(s.reportFormat, 2);
    EXPECT_EQ(s.reportFolder, ProgramFolder());
    EXPECT_EQ(s.attachments, ExpectedAttachments(ProgramFolder())) << "no profile: the program folder";

    // Two selections in a row: if the old files were not cleared, the second list would hold 14
    // paths instead of 7.
    TProfiles::Select(2);
    EXPECT_EQ(GetCrashReporterState().attachments, ExpectedAttachments(ProgramFolder() + "/2"))
        << "the list is cleared before the new files are attached";
    TProfiles::Select(6);
    EXPECT_EQ(GetCrashReporterState().attachments, ExpectedAttachments(ProgramFolder() + "/6"));

    // Deleting does not set the reporter up again: the files stay those of the deleted slot.
    TProfiles::Delete(6);
    EXPECT_EQ(GetCrashReporterState().attachments, ExpectedAttachments(ProgramFolder() + "/6"));
}

TEST(Profiles, WorkAreaFit) {
    // Works out the outer window size for a 1024 by 768 client area. The frame adds to both sides,
    // so a work area of exactly 1024 by 768 would be too small.
    TRect window = AdjustWindowRectForFrame(TRect{0, 0, 1024, 768});
    const int w = window.right - window.left, h = window.bottom - window.top;
    EXPECT_GT(w, 1024);
    EXPECT_GT(h, 768);
    struct Case { const char* name; int width, height; bool fits; };
    const Case kCases[] = {
        {"exact fit", w, h, true},
        {"one pixel narrower", w - 1, h, false},
        {"one pixel lower", w, h - 1, false},
        {"larger", w + 500, h + 300, true},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(FitsWorkArea(c.width, c.height), c.fits) << c.name;
        // The offset of 100 and 50 shows that the size of the area counts, not its right and
        // bottom edges.
        SetHeadlessWorkArea(TRect{100, 50, 100 + c.width, 50 + c.height}, true);
        // Init takes in the new work area, so it must run after the area is set and before
        // CanRunWindowed is asked.
        TProfiles::Init();
        EXPECT_EQ(CanRunWindowed(), c.fits) << c.name;
    }
    // Puts the fallback area back for the tests that follow.
    SetHeadlessWorkArea(TRect{0, 0, kFallbackWorkWidth, kFallbackWorkHeight}, false);
}

// "profiles.xml" is written through one fixed temporary beside it: a write cut off by a kill
// leaves only that one, which the next write replaces, so no temporary piles up.
int EndAtRename(TFileChange change, const char*) {
    // The hook runs before the replacement takes place, so the temporary is complete but still
    // beside the list. _exit ends the process without destructors or flushing, much as a kill
    // would; its code 0 tells the parent that this point was reached.
    if (change == kFileChangeReplace) _exit(0);
    return 0;
}

std::vector<std::string> ProgramFolderEntries() {
    std::vector<TFolderEntry> entries;
    // The pattern leaves out the log and the slot folders, so only the list and its temporary can
    // show up.
    ListFolder(ProgramFolder().c_str(), "profiles*", &entries);
    std::vector<std::string> names;
    for (const TFolderEntry& e : entries) names.push_back(e.name);
    // The order of a folder listing is not fixed, so it is sorted before being compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Profiles, AnInterruptedListWriteLeavesOneTemporaryThatTheNextWriteReplaces) {
    TProfiles::Init();
    TProfiles::Rename(0, u"Ann");
    // Three cut writes in a row must leave the same two entries each time; a temporary with a
    // varying name would add one per run.
    for (int run = 0; run < 3; ++run) {
        // fork copies unwritten stdio buffers; emptying them first keeps the same output from
        // appearing twice.
        fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            // Set in the child only, so the parent's own Rename further down can finish normally.
            SetFileChangeHook(EndAtRename);
            TProfiles::Rename(1, u"Bo");
            // Reached only if Rename returned without attempting the replacement; code 1 then
            // fails the assertion in the parent.
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run;
        EXPECT_EQ(ProgramFolderEntries(), (std::vector<std::string>{"profiles.xml", "profiles.xml.tmp"})) << run;
    }
    // The child's Rename changed only its own memory. Reading the file again shows that the list
    // on disk was not touched by the cut write either.
    TProfiles::Init();
    EXPECT_EQ(Name(0), "Ann") << "the list before the cut write";
    EXPECT_EQ(Name(1), "");
    // A write that completes renames the leftover temporary over the list, so one entry remains.
    TProfiles::Rename(1, u"Bo");
    EXPECT_EQ(ProgramFolderEntries(), (std::vector<std::string>{"profiles.xml"}));
    TProfiles::Init();
    EXPECT_EQ(Name(1), "Bo");
}

TEST(Profiles, FastSpeedSection) {
    auto archive = std::make_unique<TSaveArchive>();
    SetFastSpeed(1);
    SaveFastSpeed(archive.get());
    ASSERT_EQ(archive->GetSize(), 8);
    // Two 32-bit little-endian values, both 1. Being equal, they do not show which one carries the
    // speed.
    const uint8_t kBytes[8] = {1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(archive->GetData(), archive->GetData() + 8),
              std::vector<uint8_t>(kBytes, kBytes + 8));

    SetFastSpeed(0);  // as entering the game screen does
    LoadFastSpeed(archive.get());
    EXPECT_EQ(GetFastSpeed(), 1);
    // Loading must consume all 8 bytes, or whatever follows this section in an archive would be
    // read from the wrong place.
    EXPECT_EQ(archive->GetReadPos(), 8);
    SetFastSpeed(0);
}

TEST(Profiles, FlagsStartAsDocumented) {
    // Only flags no other test in this program changes.
    EXPECT_EQ(IsWindowActive(), 1);
    // Before anything sets it, this flag holds the same large number as kNoSlot, so a plain true
    // or false test would take it for set.
    EXPECT_EQ(GetWindowedFlag(), kNoSlot);
    EXPECT_EQ(GetWindowShown(), 1);
}

TEST(Profiles, FailedWriteIsLogged) {
    TProfiles::Init();
    // A non-empty folder where the list should be: renaming the temporary file over it fails.
    const std::string list = TProfiles::GetProfilesPath();
    // The name must be free before a folder can take it.
    DeleteFilePath(list.c_str());
    ASSERT_TRUE(MakeFolder(list.c_str()));
    test::WriteFile(list + "/inside", "x");

    // Rename starts the write; the failure shows only in the log, which is read straight after and
    // so must already be on disk.
    TProfiles::Rename(1, u"Lost");
    const std::string log = test::ReadFile(GetLogPath());
    EXPECT_NE(log.find("Could not write " + list), std::string::npos) << log;
    EXPECT_EQ(test::ReadFile(list + "/inside"), "x") << "nothing replaced what was there";
    std::vector<TFolderEntry> entries;
    ListFolder(GetProgramFolder(), "*tmp*", &entries);
    EXPECT_TRUE(entries.empty()) << "the temporary file is removed";
}

// When the data folder does not fit, the game uses "./Quorvel" under the working folder instead of
// a shortened path, and the folders, log and list all go there.
TEST(Profiles, DataFolderTooLongForThePaths) {
    std::string deep = test::AppDataDir();
    while (deep.size() < kFolderPathBytes + 10) deep += "/abcdefghijklmnopqrstuvwxyz";
    setenv("XDG_DATA_HOME", deep.c_str(), 1);
    TProfiles::Init();
    // Init has already formed its paths, so the variable can be restored before the checks without
    // changing their result.
    setenv("XDG_DATA_HOME", test::AppDataDir().c_str(), 1);
    EXPECT_STREQ(GetProgramFolder(), "./Quorvel");
    EXPECT_TRUE(IsFolder((test::TestFolder() + "/Quorvel/6").c_str()));
    EXPECT_TRUE(FileExists((test::TestFolder() + "/Quorvel/Quorvel.log").c_str()));
    TProfiles::Select(6);
    EXPECT_TRUE(FileExists((test::TestFolder() + "/Quorvel/profiles.xml").c_str()));
}

TEST(Profiles, ProgramFolderRule) {
    const std::string share = test::AppDataDir();
    const std::string tooLong = "/" + std::string(kFolderPathBytes, 'x');
    std::string nearLimit = share;
    // The longest program folder leaves kProgramFolderRoom characters for the names under it.
    const size_t longest = kFolderPathBytes - 1 - kProgramFolderRoom;
    while (nearLimit.size() < longest - 8) nearLimit += "/abc";
    // "/Quorvel" is 8 characters, so this data folder gives a program folder of exactly the
    // longest length. Adding one "y" tips it over into the fallback.
    nearLimit.resize(longest - 8);   // with "/Quorvel", the longest program folder
    struct Case { const char* name; std::string xdg; std::string expected; };
    const Case kCases[] = {
        {"under the data folder", share, share + "/Quorvel"},
        {"exactly at the limit", nearLimit, nearLimit + "/Quorvel"},
        {"one character more", nearLimit + "y", "./Quorvel"},
        {"no data folder that fits", tooLong, "./Quorvel"},
    };
    for (const Case& c : kCases) {
        setenv("XDG_DATA_HOME", c.xdg.c_str(), 1);
        char out[kFolderPathBytes];
        // Calls the rule directly without Init, so none of these folders has to exist.
        FormProgramFolder(out, sizeof out);
        EXPECT_EQ(std::string(out), c.expected) << c.name;
    }
    setenv("XDG_DATA_HOME", share.c_str(), 1);
}

// A data folder whose path nearly fills the buffers: every path the game forms under the program
// folder (the list, the log, the slot folders and their save files) must still be whole, never
// empty, which would put them at the root ("/profile.dat").
TEST(Profiles, PathsUnderTheProgramFolderAlwaysFit) {
    const std::string share = test::AppDataDir();
    // Tries the 20 longest program paths that fit the buffer with their terminator, which covers
    // the range where adding a name could overflow.
    for (size_t programLength = kFolderPathBytes - 20; programLength < kFolderPathBytes; ++programLength) {
        std::string xdg = share;
        while (xdg.size() < programLength - 8) xdg += "/abc";
        xdg.resize(programLength - 8);   // with "/Quorvel", programLength characters
        // The resize can stop right after a slash, and joining "/Quorvel" to that would double it.
        // Swapping the last character keeps the length exact.
        if (xdg.back() == '/') xdg.back() = 'z';
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        TProfiles::Init();
        // Asks for the folder really in use, because lengths beyond the limit switch to
        // "./Quorvel".
        const std::string program = GetProgramFolder();
        EXPECT_FALSE(std::string(TProfiles::GetProfilesPath()).empty()) << programLength;
        EXPECT_FALSE(std::string(GetLogPath()).empty()) << programLength;
        for (int i = 0; i < kProfileSlots; ++i) {
            const std::string slot = TProfiles::GetSlotFolder(i);
            EXPECT_EQ(slot, program + "/" + std::to_string(i)) << programLength;
            // "/autosave0.dat" adds 14 characters, more than "/profile.dat" with 12; the 1 taken
            // off is for the terminator.
            EXPECT_LE(slot.size() + std::string("/autosave0.dat").size(), static_cast<size_t>(kFolderPathBytes - 1))
                << programLength;
        }
    }
    setenv("XDG_DATA_HOME", share.c_str(), 1);
}

TEST(Profiles, FolderInPlaceOfTheListReadsAsNoFile) {
    // A folder named "profiles.xml" opens as a stream on Linux; reading it must not be tried.
    ASSERT_TRUE(MakeFolder(ProgramFolder().c_str()));
    ASSERT_TRUE(MakeFolder((ProgramFolder() + "/profiles.xml").c_str()));
    // The result must equal that of a missing file: empty names, no current slot and the program
    // folder as current folder.
    TProfiles::Init();
    EXPECT_EQ(Names(), kNoNames);
    EXPECT_EQ(TProfiles::GetCurrent(), kNoSlot);
    EXPECT_EQ(TProfiles::GetCurrentFolder(), std::string(GetProgramFolder()));
}
