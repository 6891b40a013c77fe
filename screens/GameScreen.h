#pragma once
// The camp screen (state 7). Its enter builds the scene (views, interface modules, camera) for a
// new or continued game, but only right after the main menu asked for it (RequestReset): coming
// back from a state shown over the game re-runs the enter, which then does nothing. Its frame
// runs the interface's per-frame logic, fills the render lists pass by pass, draws and presents
// (only while the drawing flag is 1: the fast-speed step's second pass runs undrawn), writes the
// profile save on the first frame of a game and counts the rotating autosave down. Its leave
// tears the scene down when the game is left for quitting, the main menu or the credits.
//
// What runs and in which order is data: the scene's set-up steps, the frame's updates, the camp
// passes {name, queue, group, copied} and the tear-down steps are tables in
// screens/GameScreen_passes.cpp, one row per call; a row whose module is not built yet has no
// function and is passed over. Tests run the screen over tables of their own (UseTables).
//
// The four render lists: the world list (the camp in map coordinates), the screen list (panels
// and fade in screen coordinates), the backdrop list (a copy of the camp and the panel, filled on
// the frame that requests a state drawn over the game) and the map copy list (a copy of the camp
// for the camp map screen, filled when that is requested). Static objects; each frame only
// resets their counts. Main thread only.
#include <cstdint>

class TApplication;
class TRenderList;
class TSaveArchive;

constexpr int32_t kAutosaveFrames = 1500;        // frames of play between two autosaves
constexpr int32_t kGameScreenSaveVersion = 2;
// The screen's scene start puts the camera here on the camp map.
constexpr int32_t kCampMapWidth = 3263;
constexpr int32_t kCampMapHeight = 3720;
constexpr int32_t kCampStartX = 88;
constexpr int32_t kCampStartY = 216;

// Which of the four lists a pass is being queued into.
enum TGameList : int32_t {
    kWorldList = 0,
    kMapCopyList = 1,
    kBackdropList = 2,
    kScreenList = 3,
};

// One call of the scene set-up, the frame's updates or the tear-down. A row whose module is not
// built yet has no function. whileNoFade: the row runs only while no screen fade runs.
struct TGameStep {
    const char* name;
    void (*run)(TApplication* app);
    int32_t whileNoFade;
};

// One camp pass: queue adds its entries to the list it is given (which names the list, since a
// few passes queue differently into the copies). group: the entries are queued between
// BeginGroup and EndGroup of that list. copied: right after the world list, the pass is queued
// into the map copy list (when filled) and then the backdrop list (when filled).
struct TCampPass {
    const char* name;
    void (*queue)(TRenderList* list, int32_t which);
    int32_t group;
    int32_t copied;
};

// One pass into the screen list; backdropToo: queued again into the backdrop list when it is
// filled.
struct TScreenPass {
    const char* name;
    void (*queue)(TRenderList* list);
    int32_t backdropToo;
};

// The tables, each with its row count.
struct TGameScreenTables {
    const TGameStep* sceneInits;
    int32_t sceneInitCount;
    const TGameStep* frameUpdates;
    int32_t frameUpdateCount;
    const TCampPass* campPasses;
    int32_t campPassCount;
    const TScreenPass* screenPasses;
    int32_t screenPassCount;
    // After the lists are drawn and before the frame is presented (a state may be requested
    // there, and still gets its backdrop).
    const TGameStep* lateSteps;
    int32_t lateStepCount;
    // Every leave (a carry and a scroll end whatever comes next).
    const TGameStep* leaveSteps;
    int32_t leaveStepCount;
    // Leaving for quitting, the main menu or the credits, after the leave steps.
    const TGameStep* sceneTeardown;
    int32_t sceneTeardownCount;
};

class TGameScreen {
public:
    // Screen hooks of state 7.
    static void Enter(TApplication* app);
    static void Frame(TApplication* app);
    static void Leave(TApplication* app);
    // The frame with the context handed on to the scripts.
    static void RunFrame(TApplication* app, int32_t context);

    // The main menu, right before it enters the game for a new or continued game.
    static void RequestReset();
    static int32_t GetResetRequest();
    static void ClearResetRequest();
    static void EnableDrawing();
    static void DisableDrawing();
    static int IsDrawingEnabled();

    static TRenderList* GetWorldList();
    static TRenderList* GetScreenList();
    static TRenderList* GetBackdropList();
    static TRenderList* GetMapCopyList();
    // Whether this frame filled the copies (false before the first frame).
    static int32_t IsBackdropFilled();
    static int32_t IsMapCopyFilled();

    static int32_t GetProfileSavePending();
    // No profile save on the next frame (a continued game whose file was refused).
    static void DropProfileSave();
    static int32_t GetAutosaveCounter();
    static void SetAutosaveCounter(int32_t frames);

    // Version 2, drawing flag, profile-save-pending flag, fast-speed flag. The load takes the
    // fast-speed flag only from version 2 on; flags other than 0 and 1 and versions other than
    // 1 and 2 mark the archive damaged and change nothing.
    static void Save(TSaveArchive* archive);
    static void Load(TSaveArchive* archive);

    // The game's tables, and tests' tables in their place (null gives the game's back).
    static const TGameScreenTables& GetTables();
    static void UseTables(const TGameScreenTables* tables);
    // Whether the next state is one drawn over the game (gets a backdrop) or the camp map.
    static bool WantsBackdrop(int32_t nextState);
    static bool WantsMapCopy(int32_t nextState);
};

// The game's tables (screens/GameScreen_passes.cpp).
const TGameScreenTables& GetGameScreenTables();
// Whether a screen fade runs now.
bool IsFadeRunning();
