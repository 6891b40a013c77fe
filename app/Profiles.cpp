/*
 * Holds the player slots in fixed static arrays, names and folder paths indexed by slot number,
 * and mirrors the names and the current slot in an XML file. Init must run before the rest,
 * because it builds the paths that Load, Save and the folder getters use. Changes go to the arrays
 * first and are then written out whole by Save. The current slot decides which folder
 * GetCurrentFolder returns, and so which saves the crash reporter attaches. Out-of-range slot
 * numbers are ignored by the setters and give an empty string from the getters.
 */
#include "app/Profiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/ProcessFlags.h"
#include "core/XmlFile.h"
#include "engine/ImageUtils.h"
#include "platform/CrashReporter.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/WorkArea.h"

namespace {
char g_profilesPath[kFolderPathBytes];
char g_slotFolders[kProfileSlots][kFolderPathBytes];
char16_t g_names[kProfileSlots][kProfileNameUnits];
int32_t g_currentSlot = kNoSlot;

bool IsSlot(int slot) { return slot >= 0 && slot < kProfileSlots; }

// Reads the current slot as a signed decimal (leading blanks and a sign accepted, digits up to the
// first non-digit, no digits giving 0); anything that is not a slot or the none value reads as none.
int32_t ParseCurrentSlot(const char* text) {
    if (!text) return kNoSlot;
    // A number too large for strtoll is clamped to the limit of its type, so it fails the range
    // test as well: "6" gives slot 6, "7" and "-1" give none.
    long long value = strtoll(text, nullptr, 10);
    if (value >= 0 && value < kProfileSlots) return static_cast<int32_t>(value);
    return kNoSlot;
}
}  // namespace

void TProfiles::Init() {
    TRect work;
    GetDesktopWorkArea(&work);
    SetCanRunWindowed(FitsWorkArea(work.right - work.left, work.bottom - work.top));

    InitFolders();
    CrashSetReportFolder(GetProgramFolder());

    OpenLog();

    JoinPath(g_profilesPath, sizeof g_profilesPath, GetProgramFolder(), "profiles.xml");
    // Load leaves alone whatever the file does not mention, so the slot and the names are emptied
    // before it runs.
    g_currentSlot = kNoSlot;
    for (int i = 0; i < kProfileSlots; ++i) {
        g_names[i][0] = 0;
        // One character is enough while there are at most ten slots: slot 3 gives "3".
        const char digit[2] = {static_cast<char>('0' + i), 0};
        JoinPath(g_slotFolders[i], sizeof g_slotFolders[i], GetProgramFolder(), digit);
        if (g_slotFolders[i][0]) MakeFolder(g_slotFolders[i]);
    }
    Load();
}

void TProfiles::Load() {
    TiXmlDocument doc;
    // A file that does not parse is read as no file at all: TinyXML keeps the part it read
    // before the error, which must not fill slots.
    bool parsed = LoadXmlFile(&doc, g_profilesPath, TIXML_ENCODING_UTF8);
    TiXmlElement* root = parsed ? doc.FirstChildElement("profiles") : nullptr;
    if (root) {
        g_currentSlot = ParseCurrentSlot(root->Attribute("current_slot"));
        int slot = 0;
        // Slots are filled by position among the children; the "id" that Save writes is not read
        // back. Elements beyond the last slot are ignored.
        for (TiXmlElement* child = root->FirstChildElement(); child && slot < kProfileSlots;
             child = child->NextSiblingElement()) {
            const char* name = child->Attribute("name");
            if (name) Utf8ToUtf16(name, g_names[slot], kProfileNameUnits);
            // A child without a name still uses up its slot, so later names keep their places.
            ++slot;
        }
    }
    SetupCrashReporter();
}

void TProfiles::Save() {
    TiXmlDocument doc;
    TiXmlElement* root = new TiXmlElement("profiles");
    // The document owns linked elements and frees them with itself, so nothing here is deleted.
    doc.LinkEndChild(root);
    root->SetAttribute("current_slot", g_currentSlot);
    // Empty slots are written too, since Load relies on position.
    for (int i = 0; i < kProfileSlots; ++i) {
        TiXmlElement* profile = new TiXmlElement("profile");
        root->LinkEndChild(profile);
        char name[32] = {};
        Utf16ToUtf8(g_names[i], name, sizeof name);
        profile->SetAttribute("name", name);
        profile->SetAttribute("id", i);
    }
    TiXmlPrinter printer;
    doc.Accept(&printer);
    const std::string& text = printer.Str();
    // A failed write is only logged; the arrays keep the new values.
    if (!WriteFileAtomically(g_profilesPath, text.data(), text.size()))
        WriteLog("Could not write %s", g_profilesPath);
}

int32_t TProfiles::GetCurrent() { return g_currentSlot; }

const char16_t* TProfiles::GetName(int slot) {
    static const char16_t kEmpty[1] = {0};
    return IsSlot(slot) ? g_names[slot] : kEmpty;
}

void TProfiles::Rename(int slot, const char16_t* name) {
    if (!IsSlot(slot)) return;
    int units = CopyWideString(g_names[slot], kProfileNameUnits, name);
    // A cut through a surrogate pair would leave half a character: drop the lone half.
    if (units > 0 && g_names[slot][units - 1] >= 0xD800 && g_names[slot][units - 1] <= 0xDBFF)
        g_names[slot][units - 1] = 0;
    Save();
}

void TProfiles::Select(int slot) {
    if (!IsSlot(slot)) return;
    g_currentSlot = slot;
    Save();
    // The attached save paths depend on the current slot, so they are registered again.
    SetupCrashReporter();
}

void TProfiles::Delete(int slot) {
    if (!IsSlot(slot)) return;
    DeleteFolderFiles(g_slotFolders[slot]);
    g_names[slot][0] = 0;
    // With no slot selected, GetCurrentFolder falls back to the program folder.
    if (g_currentSlot == slot) g_currentSlot = kNoSlot;
    Save();
}

const char* TProfiles::GetCurrentFolder() {
    return IsSlot(g_currentSlot) ? g_slotFolders[g_currentSlot] : GetProgramFolder();
}

const char* TProfiles::GetSlotFolder(int slot) { return IsSlot(slot) ? g_slotFolders[slot] : ""; }

const char* TProfiles::GetProfilesPath() { return g_profilesPath; }

void SetupCrashReporter() {
    // This runs again on each Select, so the list is emptied first; otherwise the previous slot's
    // files would stay attached.
    CrashClearLogFiles();
    CrashInstallHandler();
    CrashSetAppName("Quorvel");
    CrashSetSupportEMail(QUORVEL_SUPPORT_EMAIL);
    CrashSetFlags(15);
    CrashSetActivityType(1);
    CrashSetReportFormat(2);
    static const char* const kFiles[] = {"profile.dat",   "autosave0.dat", "autosave1.dat",
                                         "autosave2.dat", "autosave3.dat", "autosave4.dat"};
    for (const char* file : kFiles) AddCrashReportFile(file);
    CrashAddLogFile(GetLogPath());
}

void AddCrashReportFile(const char* fileName) {
    char path[4096];
    JoinPath(path, sizeof path, TProfiles::GetCurrentFolder(), fileName);
    CrashAddLogFile(path);
}
