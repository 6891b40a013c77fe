#include "app/Profiles.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Log.h"
#include "app/SaveArchive.h"
#include "engine/ImageUtils.h"
#include "platform/CrashReporter.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/WorkArea.h"

namespace {
char g_workingFolder[kFolderPathBytes];
char g_programFolder[kFolderPathBytes];
char g_profilesPath[kFolderPathBytes];
char g_slotFolders[kProfileSlots][kFolderPathBytes];
char16_t g_names[kProfileSlots][kProfileNameUnits];
int32_t g_currentSlot = kNoSlot;

int32_t g_windowActive = 1;
int32_t g_windowed = kNoSlot;
int32_t g_windowShown = 1;
int32_t g_fastSpeed = 0;
bool g_canRunWindowed = false;

// Joins a folder and a name; a base that is empty, or a result that does not fit, gives an
// empty path, so a cut path never names another file or folder ("/0" at the root, say).
void JoinPath(char* out, size_t capacity, const char* base, const char* name) {
    if (!base[0] || !FormatPath(out, capacity, "%s/%s", base, name)) out[0] = 0;
}

bool IsSlot(int slot) { return slot >= 0 && slot < kProfileSlots; }

// Reads the current slot as a signed decimal (leading blanks and a sign accepted, digits up to the
// first non-digit, no digits giving 0); anything that is not a slot or the none value reads as none.
int32_t ParseCurrentSlot(const char* text) {
    if (!text) return kNoSlot;
    long long value = strtoll(text, nullptr, 10);
    if (value >= 0 && value < kProfileSlots) return static_cast<int32_t>(value);
    return kNoSlot;
}
}  // namespace

void FormProgramFolder(char* out, size_t capacity) {
    if (capacity == 0) return;
    char appData[kFolderPathBytes];
    if (!GetCommonAppDataPath(appData, sizeof appData)) appData[0] = 0;
    JoinPath(out, capacity, appData, "Quorvel");
    // No data folder, or a path that leaves no room in the buffers for what goes under it: keep
    // the files beside the game rather than under a cut or empty path ("/Quorvel" or
    // "/profile.dat" at the root).
    if (!out[0] || strlen(out) > kFolderPathBytes - 1 - kProgramFolderRoom) snprintf(out, capacity, "%s", "./Quorvel");
}

bool FitsWorkArea(int workWidth, int workHeight) {
    TRect window = AdjustWindowRectForFrame(TRect{0, 0, 1024, 768});
    return window.right - window.left <= workWidth && window.bottom - window.top <= workHeight;
}

void TProfiles::Init() {
    TRect work;
    GetDesktopWorkArea(&work);
    g_canRunWindowed = FitsWorkArea(work.right - work.left, work.bottom - work.top);

    GetWorkingFolderPath(g_workingFolder, sizeof g_workingFolder);
    FormProgramFolder(g_programFolder, sizeof g_programFolder);
    // The common application-data folder may not exist yet on a fresh account (~/.local/share).
    MakeFolderPath(g_programFolder);
    CrashSetReportFolder(g_programFolder);

    OpenLog();

    JoinPath(g_profilesPath, sizeof g_profilesPath, g_programFolder, "profiles.xml");
    g_currentSlot = kNoSlot;
    for (int i = 0; i < kProfileSlots; ++i) {
        g_names[i][0] = 0;
        const char digit[2] = {static_cast<char>('0' + i), 0};
        JoinPath(g_slotFolders[i], sizeof g_slotFolders[i], g_programFolder, digit);
        if (g_slotFolders[i][0]) MakeFolder(g_slotFolders[i]);
    }
    Load();
}

void TProfiles::Load() {
    TiXmlDocument doc;
    // A file that does not parse is read as no file at all: TinyXML keeps the part it read
    // before the error, which must not fill slots. A folder in the file's place opens as a
    // stream of impossible length, so it is not read either.
    bool parsed = !IsFolder(g_profilesPath) && doc.LoadFile(g_profilesPath, TIXML_ENCODING_UTF8);
    TiXmlElement* root = parsed ? doc.FirstChildElement("profiles") : nullptr;
    if (root) {
        g_currentSlot = ParseCurrentSlot(root->Attribute("current_slot"));
        int slot = 0;
        for (TiXmlElement* child = root->FirstChildElement(); child && slot < kProfileSlots;
             child = child->NextSiblingElement()) {
            const char* name = child->Attribute("name");
            if (name) Utf8ToUtf16(name, g_names[slot], kProfileNameUnits);
            ++slot;
        }
    }
    SetupCrashReporter();
}

void TProfiles::Save() {
    TiXmlDocument doc;
    TiXmlElement* root = new TiXmlElement("profiles");
    doc.LinkEndChild(root);
    root->SetAttribute("current_slot", g_currentSlot);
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
    SetupCrashReporter();
}

void TProfiles::Delete(int slot) {
    if (!IsSlot(slot)) return;
    DeleteFolderFiles(g_slotFolders[slot]);
    g_names[slot][0] = 0;
    if (g_currentSlot == slot) g_currentSlot = kNoSlot;
    Save();
}

const char* TProfiles::GetCurrentFolder() {
    return IsSlot(g_currentSlot) ? g_slotFolders[g_currentSlot] : g_programFolder;
}

const char* TProfiles::GetSlotFolder(int slot) { return IsSlot(slot) ? g_slotFolders[slot] : ""; }

const char* TProfiles::GetProfilesPath() { return g_profilesPath; }

const char* GetWorkingFolder() { return g_workingFolder; }
const char* GetProgramFolder() { return g_programFolder; }

void DeleteFolderFiles(const char* folder) {
    std::vector<TFolderEntry> entries;
    if (!ListFolder(folder, "*.*", &entries)) return;
    for (const TFolderEntry& e : entries) {
        char path[260];
        if (!FormatPath(path, sizeof path, "%s/%s", folder, e.name.c_str())) continue;
        DeleteFilePath(path);  // folders fail to delete and are passed over
    }
}

void SetupCrashReporter() {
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

void SaveFastSpeed(TSaveArchive* archive) {
    archive->WriteInt(1);
    archive->Write(&g_fastSpeed, 4);
}

void LoadFastSpeed(TSaveArchive* archive) {
    archive->SkipInt(1);
    archive->Read(&g_fastSpeed, 4);
}

int32_t IsWindowActive() { return g_windowActive; }
void SetWindowActive(int32_t value) { g_windowActive = value; }
int32_t GetWindowedFlag() { return g_windowed; }
void SetWindowedFlag(int32_t value) { g_windowed = value; }
int32_t GetWindowShown() { return g_windowShown; }
void SetWindowShown(int32_t value) { g_windowShown = value; }
int32_t GetFastSpeed() { return g_fastSpeed; }
void SetFastSpeed(int32_t value) { g_fastSpeed = value; }
bool CanRunWindowed() { return g_canRunWindowed; }
