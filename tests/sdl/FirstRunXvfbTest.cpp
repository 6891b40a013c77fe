// The real game on a virtual X server, driven as a player would with xdotool: the first run asks
// for a name, the menu shows it, Quit ends the game; with a profile, New game opens the camp, the
// HUD's buttons open the journal (each tab shown) and the camp map, Escape closes them, a loss of
// focus opens the in-game menu over the camp, and Exit with "Yes" leaves for the main menu with
// the game saved; the opening scene darkens the camp, shows its caption card, its bands and a
// balloon, and Space skips it; in the test's own process, a surveyor dragged onto a dig site
// surveys. A screenshot of each screen is written into "<build>/play-frames/xvfb-first-run/",
// "<build>/play-frames/xvfb-new-game/", "<build>/play-frames/xvfb-opening-scene/" and
// "<build>/play-frames/xvfb-camp-drag/".
#include <gtest/gtest.h>

#if defined(QUORVEL_TEST_X11)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/WinMain.h"
#include "core/MainWindowRef.h"
#include "engine/Input.h"
#include "platform/Window.h"
#include "screens/GameScreen.h"
#include "script/ScenarioTable.h"
#include "sim/CharacterQueries.h"
#include "sim/Characters.h"
#include "sim/DigSite.h"
#include "sim/MapObjects.h"
#include "sim/Session.h"
#include "tests/sdl/VirtualXServer.h"
#include "tests/support/TestSupport.h"
#include "ui/Avatars.h"
#include "ui/BuildingViews.h"
#include "ui/Camera.h"
#include "ui/MapInput.h"
#include "ui/MapObjectViews.h"
#include "ui/Selection.h"

// Last: Xlib's macros (None, DestroyAll) would clash with the game's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

// Runs a command line with the display set and gives its standard output.
std::string XRun(const std::string& display, const std::string& command) {
    const std::string line = "DISPLAY=" + display + " " + command + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(line.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    return out;
}

bool HaveXdotool() { return system("command -v xdotool > /dev/null 2>&1") == 0; }

// The root window's picture, 0xAARRGGBB.
struct TScreen {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<size_t>(y) * width + x] : 0;
    }
};

TScreen Grab(Display* display) {
    TScreen s;
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return s;
    s.width = attributes.width;
    s.height = attributes.height;
    s.pixels.resize(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.pixels[static_cast<size_t>(y) * s.width + x] = 0xFF000000u | XGetPixel(image, x, y);
    XDestroyImage(image);
    return s;
}

bool Near(uint32_t pixel, uint32_t rgb, int tolerance = 24) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((pixel >> shift) & 255), b = static_cast<int>((rgb >> shift) & 255);
        if (a - b > tolerance || b - a > tolerance) return false;
    }
    return true;
}

// Where the window `id`'s client area lies on the screen now; false when it cannot be read.
bool ReadWindowCorner(const std::string& display, const std::string& id, int* left, int* top) {
    const std::string geometry = XRun(display, "xdotool getwindowgeometry --shell " + id);
    const size_t x = geometry.find("X="), y = geometry.find("Y=");
    if (x == std::string::npos || y == std::string::npos) return false;
    return sscanf(geometry.c_str() + x, "X=%d", left) == 1 && sscanf(geometry.c_str() + y, "Y=%d", top) == 1;
}

// The game's window within 30 s of start: shown, focused, and where its client area lies on the
// screen. The focus request gives up after 10 s (on a busy server the window may take the focus
// later, when the game's own input needs it).
bool FindGameWindow(const std::string& display, Clock::time_point start, int* left, int* top, std::string* found = nullptr) {
    std::string id;
    while (id.empty() && Clock::now() - start < std::chrono::seconds(30)) {
        id = XRun(display, "xdotool search --onlyvisible --name Quorvel");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (id.empty()) return false;
    id = id.substr(0, id.find('\n'));
    if (!ReadWindowCorner(display, id, left, top)) return false;
    XRun(display, "timeout 10 xdotool windowfocus --sync " + id);
    if (found) *found = id;
    return true;
}

// Waits for the game to end, at most until 300 s after start (a sanitizer build on a busy machine); a game still running then is
// killed and false returned.
bool WaitForEnd(pid_t pid, Clock::time_point start, int* status) {
    pid_t ended = 0;
    while (ended == 0 && Clock::now() - start < std::chrono::seconds(300)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ended = waitpid(pid, status, WNOHANG);
    }
    if (ended != 0) return true;
    kill(pid, SIGKILL);
    waitpid(pid, status, 0);
    return false;
}

enum TShown { kOther, kLoading, kNameInput, kMenu, kCamp };

bool IsGrey(uint32_t p) {
    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    return std::abs(r - g) < 12 && std::abs(g - b) < 12;
}

// The in-game menu: its paper panel in the middle of the camp turned grey.
bool ShowsInGameMenu(const TScreen& s, int left, int top) {
    auto at = [&](int x, int y) { return s.At(left + x, top + y); };
    return Near(at(512, 230), 0xEEE0C0, 30) && IsGrey(at(100, 100)) && IsGrey(at(900, 700)) && IsGrey(at(60, 400));
}

// The camp's sandy ground (no panel covers it yet) at a spread of points of the client area.
bool ShowsCamp(const TScreen& s, int left, int top) {
    // A scene shows the camp between the card's two bands, edged in gold: that is no camp yet.
    int edged = 0;
    for (int x : {100, 300, 700, 900}) edged += Near(s.At(left + x, top + 95), 0xD2AA5A, 12) ? 1 : 0;
    if (edged == 4) return false;
    int sandy = 0;
    for (int k = 0; k < 16; ++k) {
        const uint32_t p = s.At(left + 40 + (k % 4) * 300, top + 60 + (k / 4) * 200);
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (r > 140 && g > 110 && b < r - 30) ++sandy;
    }
    return sandy >= 12;
}

// Which screen the client area at (left, top) shows, by a few pixels of the placeholder art.
TShown Classify(const TScreen& s, int left, int top) {
    auto at = [&](int x, int y) { return s.At(left + x, top + y); };
    if (Near(at(396, 306), 0xF0DCB4) && Near(at(620, 318), 0x281E14, 40)) return kLoading;
    if (Near(at(330, 380), 0xFCFAF4, 12) && Near(at(512, 190), 0xEEE0C0, 30)) return kNameInput;
    if (Near(at(812, 580), 0x962C20, 40) && Near(at(600, 300), 0xF0E6CC, 30)) return kMenu;
    if (ShowsCamp(s, left, top)) return kCamp;
    return kOther;
}

// What both plays set up: a virtual X server and a connection to it, the game's data linked;
// Launch then starts the real game on it and finds its window.
class FirstRunXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveXdotool()) GTEST_SKIP() << "no xdotool";
        if (server.Name().empty()) GTEST_SKIP() << "no Xvfb to run an X server";
        display = XOpenDisplay(server.Name().c_str());
        ASSERT_NE(display, nullptr);
        test::LinkGameData();
        test::LinkArchive();
        program = test::AppDataDir() + "/Quorvel";
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
        // A play that failed half-way leaves its game running: it goes with the test.
        if (pid > 0 && !ended && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    // The frame folder "<build>/play-frames/<name>" emptied, the game spawned, its window found.
    // SDL's X11 driver loads input-method libraries that keep allocations until the process ends
    // (some from modules unloaded by then, so no suppression can name them): no leak check here,
    // the headless plays check the game's own memory. What the game says goes to a file, shown
    // when the test fails.
    void Launch(const std::string& name) {
        frames = test::BuildDir() + "/play-frames/" + name;
        std::filesystem::remove_all(frames);
        std::filesystem::create_directories(frames);
        said = test::TestFolder() + "/game-output.txt";
        pid = test::SpawnGame({"ASAN_OPTIONS=detect_leaks=0", "DISPLAY=" + server.Name(), "SDL_VIDEODRIVER=x11",
                               "SDL_AUDIODRIVER=dummy"},
                              {"DISPLAY=", "SDL_", "ASAN_OPTIONS="}, said);
        ASSERT_GT(pid, 0);
        // The window, and where its client area lies on the screen.
        start = Clock::now();
        ASSERT_TRUE(FindGameWindow(server.Name(), start, &left, &top, &window)) << "no game window";
        found = Clock::now();
    }

    // The screen as it is now, the window's corner read again first (the game may have moved it).
    TScreen Look() {
        ReadWindowCorner(server.Name(), window, &left, &top);
        return last = Grab(display);
    }

    // Whether the game is still running; once it has ended, its status is kept.
    bool Running() {
        if (pid > 0 && !ended && waitpid(pid, &endStatus, WNOHANG) == pid) ended = true;
        return pid > 0 && !ended;
    }

    // What a failed wait tells: when the window came, whether the game still runs, what it said;
    // the last screen looked at is kept as "failed.png" beside the play's frames.
    std::string Why() {
        auto seconds = [&](Clock::time_point t) { return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(t - start).count() / 1000.0); };
        std::string why = "window found after " + seconds(found) + " s, now " + seconds(Clock::now()) + " s; corner (" +
                          std::to_string(left) + ", " + std::to_string(top) + "); ";
        why += Running() ? "the game still runs" : "the game ended with status " + std::to_string(endStatus);
        if (!last.pixels.empty()) test::WritePng(frames + "/failed.png", last.pixels.data(), last.width, last.height, false);
        return why + "\nthe game said:\n" + test::ReadFile(said);
    }

    test::VirtualXServer server;
    Display* display = nullptr;
    std::string program, frames, said;
    pid_t pid = -1;
    Clock::time_point start, found;
    std::string window;
    TScreen last;
    int left = 0, top = 0;
    int endStatus = 0;
    bool ended = false;   // the game's end seen (and its status kept) by Running
};

TEST_F(FirstRunXvfbTest, APlayerNamesTheProfileAndQuits) {
    // No profile yet; the program folder's settings ask for a window.
    test::WriteFile(program + "/settings.xml", "<settings><fullscreen enabled=\"0\"/></settings>");
    Launch("xvfb-first-run");
    if (HasFatalFailure()) return;

    // Screens as they come: the splashes, the loading screen, then the name input.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    test::WritePng(frames + "/1-splash.png", Grab(display).pixels.data(), 1280, 1024, false);
    bool sawLoading = false;
    TShown shown = kOther;
    while (shown != kNameInput && Running() && Clock::now() - start < std::chrono::seconds(200)) {
        const TScreen screen = Look();
        shown = Classify(screen, left, top);
        if (shown == kLoading && !sawLoading) {
            sawLoading = true;
            test::WritePng(frames + "/2-loading.png", screen.pixels.data(), screen.width, screen.height, false);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(shown, kNameInput) << "the first run asks for a name; " << Why();
    test::WritePng(frames + "/3-name-input.png", Grab(display).pixels.data(), 1280, 1024, false);

    XRun(server.Name(), "xdotool type --delay 60 Ann");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    test::WritePng(frames + "/4-name-typed.png", Grab(display).pixels.data(), 1280, 1024, false);
    // The game reads the keyboard once a frame: the key stays down for a few frames.
    XRun(server.Name(), "xdotool keydown Return sleep 0.2 keyup Return");
    while (shown != kMenu && Running() && Clock::now() - start < std::chrono::seconds(230)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shown = Classify(Look(), left, top);
    }
    ASSERT_EQ(shown, kMenu) << "the menu after the name; " << Why();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    test::WritePng(frames + "/5-menu.png", Grab(display).pixels.data(), 1280, 1024, false);
    EXPECT_NE(test::ReadFile(program + "/profiles.xml").find("name=\"Ann\""), std::string::npos);

    // Quit: onto the button, then a click.
    const std::string quit = std::to_string(left + 880) + " " + std::to_string(top + 580);
    XRun(server.Name(), "xdotool mousemove " + quit);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XRun(server.Name(), "xdotool mousedown 1 sleep 0.2 mouseup 1");
    int status = -1;
    if (!WaitForEnd(pid, start, &status)) {
        FAIL() << "Quit did not end the game";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << test::ReadFile(said);
}

// A profile "Ann" that plays windowed, in the program folder.
void WriteWindowedProfile(const std::string& program) {
    test::WriteFile(program + "/profiles.xml",
                    "<profiles current_slot=\"0\"><profile name=\"Ann\" id=\"0\"/><profile name=\"\" id=\"1\"/>"
                    "<profile name=\"\" id=\"2\"/><profile name=\"\" id=\"3\"/><profile name=\"\" id=\"4\"/>"
                    "<profile name=\"\" id=\"5\"/><profile name=\"\" id=\"6\"/></profiles>");
    std::filesystem::create_directories(program + "/0");
    test::WriteFile(program + "/0/settings.xml", "<settings><fullscreen enabled=\"0\"/></settings>");
}

// For a game run in this process: the game's data linked, the windowed profile, and an empty
// frame folder "<build>/play-frames/<folder>", whose path is answered.
std::string LinkDataWithAProfile(const char* folder) {
    test::LinkGameData();
    test::LinkArchive();
    WriteWindowedProfile(test::AppDataDir() + "/Quorvel");
    const std::string frames = test::BuildDir() + "/play-frames/" + folder;
    std::filesystem::remove_all(frames);
    std::filesystem::create_directories(frames);
    return frames;
}

// A player with a profile starts a new game: the camp shows, its first frame writes the profile
// save; another window taking the focus opens the in-game menu, whose Exit and "Yes" save the
// game and return to the main menu; the game then ends on a close request from outside.
TEST_F(FirstRunXvfbTest, NewGameOpensTheCamp) {
    WriteWindowedProfile(program);
    Launch("xvfb-new-game");
    if (HasFatalFailure()) return;

    TShown shown = kOther;
    while (shown != kMenu && Running() && Clock::now() - start < std::chrono::seconds(120)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shown = Classify(Look(), left, top);
    }
    ASSERT_EQ(shown, kMenu) << "the menu with the profile; " << Why();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    test::WritePng(frames + "/1-menu.png", Grab(display).pixels.data(), 1280, 1024, false);

    const std::string newGame = std::to_string(left + 870) + " " + std::to_string(top + 348);
    XRun(server.Name(), "xdotool mousemove " + newGame);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XRun(server.Name(), "xdotool mousedown 1 sleep 0.2 mouseup 1");
    // The storyline opens with its scenes over a darkened camp: a player skips each at its card
    // with Space, until the camp shows in daylight for two seconds in a row.
    bool sawScene = false;
    Clock::time_point campSince = Clock::now(), lastSpace = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(240)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const TScreen screen = Grab(display);
        const TShown now = Classify(screen, left, top);
        if (now == kCamp && shown != kCamp) campSince = Clock::now();
        shown = now;
        if (shown == kCamp && Clock::now() - campSince > std::chrono::seconds(2)) break;
        if (shown != kCamp && !sawScene && Clock::now() - lastSpace > std::chrono::seconds(1)) {
            sawScene = true;
            test::WritePng(frames + "/2-opening-scene.png", screen.pixels.data(), screen.width, screen.height, false);
        }
        if (shown != kCamp && Clock::now() - lastSpace > std::chrono::milliseconds(2500)) {
            XRun(server.Name(), "xdotool keydown space sleep 0.2 keyup space");
            lastSpace = Clock::now();
        }
    }
    ASSERT_EQ(shown, kCamp) << "New game shows the camp once its opening scenes are skipped";
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    test::WritePng(frames + "/3-camp.png", Grab(display).pixels.data(), 1280, 1024, false);
    EXPECT_TRUE(test::Exists(program + "/0/profile.dat")) << "the camp's first frame writes the profile save";
    const auto firstSave = std::filesystem::last_write_time(program + "/0/profile.dat");

    // The HUD's journal button opens the book over the greyed camp on its Upgrade tab; each tab
    // label turns to its page; Escape returns to the camp. Then the HUD's map button and Escape.
    auto press = [&](int x, int y, int settleMs) {
        XRun(server.Name(), "xdotool mousemove " + std::to_string(left + x) + " " + std::to_string(top + y));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        XRun(server.Name(), "xdotool mousedown 1 sleep 0.2 mouseup 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    };
    auto backToCamp = [&](const char* from) {
        XRun(server.Name(), "xdotool keydown Escape sleep 0.2 keyup Escape");
        bool camp = false;
        const Clock::time_point asked = Clock::now();
        while (!camp && Clock::now() - asked < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            camp = ShowsCamp(Grab(display), left, top);
        }
        EXPECT_TRUE(camp) << "Escape closes " << from;
        XRun(server.Name(), "xdotool mousemove " + std::to_string(left + 500) + " " + std::to_string(top + 400));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    };
    // The keys go to the focused window.
    std::string id = XRun(server.Name(), "xdotool search --name Quorvel");
    id = id.substr(0, id.find('\n'));
    XRun(server.Name(), "xdotool windowfocus --sync " + id);
    struct Page {
        const char* file;
        int tabX;   // the tab's label to press; 0: the page the journal opens on
    };
    const Page kPages[] = {{"/4-journal-upgrade.png", 0},
                           {"/5-journal-storyline.png", 204},
                           {"/6-journal-collections.png", 411},
                           {"/7-journal-hire.png", 618}};
    // Before the hiring lesson the journal shows its tip, and its first press takes the player
    // back to the camp: each tab label is pressed there, and the book opened again shows that page.
    auto campAgain = [&]() {
        bool camp = false;
        const Clock::time_point asked = Clock::now();
        while (!camp && Clock::now() - asked < std::chrono::seconds(10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            camp = ShowsCamp(Grab(display), left, top);
        }
        return camp;
    };
    press(815, 630, 1500);
    std::vector<std::vector<uint32_t>> pages;
    for (const Page& page : kPages) {
        if (page.tabX != 0) {
            press(page.tabX, 84, 300);
            EXPECT_TRUE(campAgain()) << page.file << ": the journal's first press goes back to the camp";
            press(815, 630, 1500);
        }
        const TScreen shot = Grab(display);
        EXPECT_FALSE(ShowsCamp(shot, left, top)) << page.file << ": the book covers the camp";
        test::WritePng(frames + page.file, shot.pixels.data(), 1280, 1024, false);
        pages.push_back(shot.pixels);
    }
    for (size_t a = 0; a < pages.size(); ++a)
        for (size_t b = a + 1; b < pages.size(); ++b) EXPECT_NE(pages[a], pages[b]) << kPages[a].file << " " << kPages[b].file;
    backToCamp("the journal");
    press(808, 693, 2500);
    const TScreen map = Grab(display);
    EXPECT_FALSE(ShowsCamp(map, left, top)) << "the camp map covers the camp";
    test::WritePng(frames + "/8-camp-map.png", map.pixels.data(), 1280, 1024, false);
    backToCamp("the camp map");

    // Another window takes the focus: the in-game menu opens over the camp.
    Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 40, 40, 0, 0, 0);
    XMapWindow(display, other);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XSetInputFocus(display, other, RevertToParent, CurrentTime);
    XSync(display, False);
    bool menu = false;
    while (!menu && Clock::now() - start < std::chrono::seconds(260)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        menu = ShowsInGameMenu(Grab(display), left, top);
    }
    EXPECT_TRUE(menu) << "a loss of focus opens the in-game menu";
    test::WritePng(frames + "/9-in-game-menu.png", Grab(display).pixels.data(), 1280, 1024, false);

    // Back in focus, Exit and then "Yes": the game is saved and the main menu shows.
    XRun(server.Name(), "xdotool windowfocus --sync " + id);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    press(615, 508, 600);
    test::WritePng(frames + "/10-exit-question.png", Grab(display).pixels.data(), 1280, 1024, false);
    press(407, 508, 600);
    shown = kOther;
    while (shown != kMenu && Clock::now() - start < std::chrono::seconds(280)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shown = Classify(Grab(display), left, top);
    }
    EXPECT_EQ(shown, kMenu) << "Exit and Yes leave for the main menu";
    test::WritePng(frames + "/11-main-menu.png", Grab(display).pixels.data(), 1280, 1024, false);
    EXPECT_GT(std::filesystem::last_write_time(program + "/0/profile.dat"), firstSave) << "the game was saved on the way";
    XDestroyWindow(display, other);

    kill(pid, SIGTERM);
    int status = -1;
    if (!WaitForEnd(pid, start, &status)) {
        FAIL() << "the close request did not end the game";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << test::ReadFile(said);
}

// The client area alone (1024 x 768), as the player sees the game, for the saved frames.
std::vector<uint32_t> ClientArea(const TScreen& s, int left, int top) {
    std::vector<uint32_t> out(static_cast<size_t>(1024) * 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) out[static_cast<size_t>(y) * 1024 + x] = s.At(left + x, top + y);
    return out;
}

int Brightest(uint32_t p) { return std::max({static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)}); }

// Nine in ten of a grid of points over the client area are nearly black.
bool MostlyDark(const TScreen& s, int left, int top) {
    int dark = 0, all = 0;
    for (int y = 16; y < 768; y += 32)
        for (int x = 16; x < 1024; x += 32, ++all) dark += Brightest(s.At(left + x, top + y)) < 40 ? 1 : 0;
    return dark * 10 >= all * 9;
}

// The scene card: its two dark bands edged in gold, with the camp lit between them.
bool ShowsBands(const TScreen& s, int left, int top) {
    auto at = [&](int x, int y) { return s.At(left + x, top + y); };
    int edged = 0, banded = 0, lit = 0;
    for (int x : {100, 300, 700, 900}) {
        edged += (Near(at(x, 95), 0xD2AA5A, 16) ? 1 : 0) + (Near(at(x, 672), 0xD2AA5A, 16) ? 1 : 0);
        banded += (Brightest(at(x, 20)) < 30 ? 1 : 0) + (Brightest(at(x, 745)) < 30 ? 1 : 0);
    }
    for (int y = 140; y < 640; y += 100)
        for (int x = 60; x < 1000; x += 120) lit += Brightest(at(x, y)) > 90 ? 1 : 0;
    return edged == 8 && banded == 8 && lit >= 30;
}

// A speech balloon between the bands: a row of its paper at least 100 pixels long.
bool ShowsBalloon(const TScreen& s, int left, int top) {
    if (!ShowsBands(s, left, top)) return false;
    for (int y = 100; y < 668; ++y) {
        int run = 0;
        for (int x = 0; x < 1024; ++x) {
            run = Near(s.At(left + x, top + y), 0xFFFDF0, 6) ? run + 1 : 0;
            if (run >= 100) return true;
        }
    }
    return false;
}

// The caption card: the parchment card on its dark ground, the caption's text on the line at
// (260, 430) (its letters stand above it), and the portrait filling its place at (184, 138).
bool ShowsCaptionCard(const TScreen& s, int left, int top) {
    auto at = [&](int x, int y) { return s.At(left + x, top + y); };
    for (const auto& p : {std::make_pair(120, 620), std::make_pair(900, 120), std::make_pair(700, 560)})
        if (!Near(at(p.first, p.second), 0xEEE0C0, 16)) return false;
    if (!Near(at(30, 30), 0x281A0E, 16) || !Near(at(1010, 740), 0x281A0E, 16)) return false;
    int ink = 0, covered = 0;
    for (int y = 400; y < 445; ++y)
        for (int x = 260; x < 900; ++x) ink += Brightest(at(x, y)) < 100 ? 1 : 0;
    for (int y = 148; y < 378; y += 5)
        for (int x = 194; x < 374; x += 5) covered += Near(at(x, y), 0xEEE0C0, 16) ? 0 : 1;
    return ink >= 200 && covered * 10 >= 36 * 46 * 9;
}

// A player starts a new game from the menu and watches the opening scene: the camp goes dark,
// the caption card shows its text under the narrator's portrait, the scene's bands frame the
// camp and a balloon speaks; Space skips the scene and the camp shows without the bands.
TEST_F(FirstRunXvfbTest, TheOpeningSceneDarkensShowsItsCaptionAndBalloonsAndSpaceSkipsIt) {
    WriteWindowedProfile(program);
    Launch("xvfb-opening-scene");
    if (HasFatalFailure()) return;
    auto save = [&](const char* file, const TScreen& screen) {
        test::WritePng(frames + file, ClientArea(screen, left, top).data(), 1024, 768, false);
    };
    // Polls the screen until `shows` holds, at most `seconds`; `meanwhile` runs on each frame
    // that does not show it yet. The frame that showed it is kept in `screen`.
    TScreen screen;
    auto waitFor = [&](auto shows, int seconds, auto meanwhile) {
        const Clock::time_point begin = Clock::now();
        while (Clock::now() - begin < std::chrono::seconds(seconds)) {
            screen = Grab(display);
            if (shows(screen, left, top)) return true;
            meanwhile();
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        return false;
    };
    auto nothing = [] {};
    ASSERT_TRUE(waitFor([](const TScreen& s, int l, int t) { return Classify(s, l, t) == kMenu; }, 120, nothing))
        << "the menu with the profile";

    // New game: onto the button and a click; clicked again while the menu still shows (a busy
    // machine may lose the first).
    const std::string newGame = std::to_string(left + 870) + " " + std::to_string(top + 348);
    Clock::time_point clicked = Clock::now() - std::chrono::seconds(10);
    auto clickNewGame = [&] {
        if (Clock::now() - clicked < std::chrono::seconds(6)) return;
        if (Classify(screen, left, top) != kMenu) return;
        XRun(server.Name(), "xdotool mousemove " + newGame);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        XRun(server.Name(), "xdotool mousedown 1 sleep 0.2 mouseup 1");
        clicked = Clock::now();
    };
    // Each frame is saved as it was found, or as the last one seen when it did not come.
    bool found = waitFor(MostlyDark, 90, clickNewGame);
    save("/1-darkened.png", screen);
    ASSERT_TRUE(found) << "the opening scene darkens the screen";
    found = waitFor(ShowsCaptionCard, 60, nothing);
    save("/2-caption.png", screen);
    ASSERT_TRUE(found) << "the caption card with its text and portrait";
    found = waitFor(ShowsBands, 60, nothing);
    save("/3-scene-card.png", screen);
    ASSERT_TRUE(found) << "the scene's card: its bands over the camp";
    found = waitFor(ShowsBalloon, 60, nothing);
    save("/4-balloon.png", screen);
    ASSERT_TRUE(found) << "a balloon speaks in the opening scene";

    // Space skips the scene at once: the bands go (the scene itself would run for many seconds
    // more). The key is pressed again when the game has not taken it.
    Clock::time_point spaced = Clock::now() - std::chrono::seconds(10);
    auto pressSpace = [&] {
        if (Clock::now() - spaced < std::chrono::milliseconds(2500)) return;
        XRun(server.Name(), "xdotool keydown space sleep 0.2 keyup space");
        spaced = Clock::now();
    };
    ASSERT_TRUE(waitFor([](const TScreen& s, int l, int t) { return !ShowsBands(s, l, t); }, 10, pressSpace))
        << "Space ends the opening scene";
    // The camp, without the bands. The next scene may begin at once and darken it again: its
    // card is skipped with Space too, as a player would, until the camp shows.
    spaced = Clock::now();
    found = waitFor(ShowsCamp, 90, [&] {
        if (ShowsBands(screen, left, top)) pressSpace();
    });
    save("/5-camp-after-space.png", screen);
    ASSERT_TRUE(found) << "the camp after the scene";
    EXPECT_FALSE(ShowsBands(screen, left, top));

    kill(pid, SIGTERM);
    int status = -1;
    if (!WaitForEnd(pid, start, &status)) {
        FAIL() << "the close request did not end the game";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << test::ReadFile(said);
}

// What the game's turns and the player's thread share in the drag play.
struct TDragPlay {
    std::atomic<int> phase{0};        // 0 menu, 1 camp entered, 2 staged, 3 done
    std::atomic<int> characterX{-1}, characterY{-1};  // the surveyor's hit point, client pixels
    std::atomic<int> targetX{-1}, targetY{-1};        // the pointer that carries it onto the site
    std::atomic<int> surveying{0};
    std::atomic<int> menuOpened{0};
    std::atomic<int> closeWanted{0};
    std::atomic<int> pressX{-1}, pressY{-1};  // where the game saw the left press, client pixels
    std::atomic<int> selected{0}, carried{0};
    std::atomic<int> held{0};  // the surveyor pressed and the button still down
    std::atomic<int> pointerX{-1}, pointerY{-1};  // the game's pointer at its last poll
    int turns = 0;
    int site = kNone;
    int siteX = 0, siteY = 0;         // the site's hit point, map pixels
    bool closed = false;
};
TDragPlay g_drag;

// A point of the site's view inside the open zone where no building is hit.
bool FindSitePoint(int32_t site, int32_t* x, int32_t* y) {
    const TPackedPosition p = TMapObjects::Get(site)->GetPosition(nullptr);
    for (int32_t dy = -200; dy <= 200; dy += 4)
        for (int32_t dx = -200; dx <= 200; dx += 4)
            if (TMapObjectViews::HitTest(p.x + dx, p.y + dy) == site && TBuildingViews::HitTest(p.x + dx, p.y + dy) == kNone &&
                IsInCurrentZone(TPackedPosition(static_cast<int16_t>(p.x + dx), static_cast<int16_t>(p.y + dy)))) {
                *x = p.x + dx;
                *y = p.y + dy;
                return true;
            }
    return false;
}

// Once a turn of the game's main loop, on the main thread.
void DragTurn() {
    TDragPlay& d = g_drag;
    ++d.turns;
    const int32_t state = g_application.GetState();
    if (state == StateInGameMenu) d.menuOpened = 1;
    if (d.phase == 0 && state == StateMainMenu && g_application.GetNextState() == StateMainMenu) {
        TSession::RequestNewGame();
        TGameScreen::RequestReset();
        g_application.SetNextState(StateGame);
        d.phase = 1;
    } else if (d.phase == 1 && state == StateGame && g_application.GetTicksInState() > 5) {
        // A surveyor hired as the storyline hires, set down beside an undiscovered dig site.
        for (int32_t slot = 0; slot < TMapObjects::Count() && d.site == kNone; ++slot) {
            TMapObject* o = TMapObjects::Get(slot);
            TDigSite* site = o->GetType() == kObjectDigSite ? o->As<TDigSite>() : nullptr;
            if (site && !site->IsDiscovered() && FindSitePoint(slot, &d.siteX, &d.siteY)) d.site = slot;
        }
        if (d.site == kNone) {
            d.closeWanted = 1;
        } else {
            TCharacterSpec spec;
            spec.id = 9;  // a figure with a picture of surveying
            spec.startNode = 107;
            spec.firstSkillType = 0;
            spec.firstSkillLevel = 2;
            spec.hired = 1;
            TCharacter* c = TCharacters::Get(TCharacters::Create(spec));
            c->position = TFloatPoint(static_cast<float>(d.siteX - 250), static_cast<float>(d.siteY + 60));
            c->lookAt = c->position;
            TCamera::SetX(d.siteX - 600);
            TCamera::SetY(d.siteY - 400);
            d.phase = 2;
        }
    } else if (d.phase == 2 && state == StateGame) {
        TCharacter* c = TCharacters::Get(0);
        // It stands where it was set down until the hand has it (it would walk off meanwhile).
        if (d.held == 0) {
            c->position = TFloatPoint(static_cast<float>(d.siteX - 250), static_cast<float>(d.siteY + 60));
            c->lookAt = c->position;
        }
        const TPackedPosition p = c->GetPos();
        // Where it stands now: it may wander until it is pressed. The hand aims at the middle
        // of the points that take it, so a pointer a pixel off still lands on the figure.
        int32_t hits = 0, sumX = 0, sumY = 0;
        for (int32_t dy = -10; dy >= -60; --dy)
            for (int32_t dx = -12; dx <= 12; ++dx)
                if (TAvatars::HitTest(p.x + dx, p.y + dy) == 0) {
                    ++hits;
                    sumX += dx;
                    sumY += dy;
                }
        if (hits > 0 && TAvatars::HitTest(p.x + sumX / hits, p.y + sumY / hits) == 0) {
            d.characterX = p.x + sumX / hits - TCamera::GetX();
            d.characterY = p.y + sumY / hits - TCamera::GetY();
        }
        d.targetX = d.siteX - TCamera::GetX() - kCarryOffsetX;
        d.targetY = d.siteY - TCamera::GetY() - kCarryOffsetY;
        if (c->GetState() == kStateSurveying) d.surveying = 1;
        d.pointerX = TInput::GetMouseX();
        d.pointerY = TInput::GetMouseY();
        if (TInput::WasLeftPressed()) {
            d.pressX = TInput::GetMouseX();
            d.pressY = TInput::GetMouseY();
        }
        if (TSelection::GetSelected() == 0) d.selected = 1;
        if (TSelection::GetSelected() == 0 && TMapInput::IsPressed()) d.held = 1;
        if (TSelection::IsPicking()) d.carried = 1;
    }
    // The play's own end, and a bound on it (three minutes of frames).
    if ((d.closeWanted || d.turns > 25 * 180) && !d.closed && *GetMainWindowRef()) {
        d.closed = true;
        PostCloseRequest(*GetMainWindowRef());
    }
}

// The player's hand: focuses the window, waits for the camp, presses on the surveyor, moves in
// steps with the button held and lets go over the dig site.
void PlayerDrags(const std::string& display, const std::string& frames) {
    TDragPlay& d = g_drag;
    const Clock::time_point start = Clock::now();
    // Waits at most `seconds` from the call for the game to be ready.
    auto waitFor = [&](auto ready, int seconds) {
        const Clock::time_point begin = Clock::now();
        while (!ready() && !d.closeWanted && Clock::now() - begin < std::chrono::seconds(seconds))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ready();
    };
    int left = 0, top = 0;
    if (!FindGameWindow(display, start, &left, &top) ||
        !waitFor([&] { return d.phase == 2 && d.characterX >= 0; }, 120)) {
        d.closeWanted = 1;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Display* x = XOpenDisplay(display.c_str());
    if (x) test::WritePng(frames + "/1-staged.png", Grab(x).pixels.data(), 1280, 1024, false);
    // The game may draw its own cursor and move it by the mouse's motion: the hand moves until
    // the game's pointer is where it wants it.
    auto pointAt = [&](int tx, int ty, int tries) {
        XRun(display, "xdotool mousemove " + std::to_string(left + tx) + " " + std::to_string(top + ty));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        for (int i = 0; i < tries; ++i) {
            const int dx = tx - d.pointerX, dy = ty - d.pointerY;
            if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) return;
            XRun(display, "xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy));
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    };
    // The hand aims where the surveyor stands now, presses, and lets go to aim again when the
    // press missed it. A busy machine can draw a frame a second: the press is given a few.
    int fromX = 0, fromY = 0;
    for (int attempt = 0; attempt < 8 && d.held == 0; ++attempt) {
        fromX = d.characterX;
        fromY = d.characterY;
        pointAt(fromX, fromY, 15);
        XRun(display, "xdotool mousedown 1");
        waitFor([&] { return d.held == 1; }, 6);
        if (d.held == 0) {
            XRun(display, "xdotool mouseup 1");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    const int toX = d.targetX, toY = d.targetY;
    for (int step = 1; step < 6; ++step)
        pointAt(fromX + (toX - fromX) * step / 6, fromY + (toY - fromY) * step / 6, 1);
    pointAt(toX, toY, 15);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (x) test::WritePng(frames + "/2-carried.png", Grab(x).pixels.data(), 1280, 1024, false);
    XRun(display, "xdotool mouseup 1");
    waitFor([&] { return d.surveying == 1; }, 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (x) {
        test::WritePng(frames + "/3-surveying.png", Grab(x).pixels.data(), 1280, 1024, false);
        XCloseDisplay(x);
    }
    d.closeWanted = 1;
}

TEST(CampDragXvfbTest, ASurveyorDraggedOntoADigSiteSurveys) {
    if (!HaveXdotool()) GTEST_SKIP() << "no xdotool";
    test::VirtualXServer server;
    if (server.Name().empty()) GTEST_SKIP() << "no Xvfb to run an X server";
    ShutdownWindowSystem();  // an earlier test of this process may have started the dummy driver
    setenv("DISPLAY", server.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const std::string frames = LinkDataWithAProfile("xvfb-camp-drag");

    // The bare camp: the storyline's opening would play over it.
    // No sound device, as the other tests run the game.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const TScenarioTable* storyline = GetScenarioTable();
    InstallScenarioTable(nullptr);
    std::thread player(PlayerDrags, server.Name(), frames);
    SetMainLoopTurnHook(DragTurn);
#if defined(__SANITIZE_ADDRESS__)
    // A library that SDL's X11 driver loads and unloads again in this process keeps 240 bytes
    // to the end, reported from an unnamed module; the other tests' games run in a child process
    // and take theirs with them. The leak check skips what this run allocates (the headless
    // plays check the game's own).
    __lsan_disable();
#endif
    const int code = WinMain();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    SetMainLoopTurnHook(nullptr);
    InstallScenarioTable(storyline);
    unsetenv("SDL_AUDIODRIVER");
    g_drag.closeWanted = 1;
    player.join();
    ShutdownWindowSystem();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_drag.phase.load(), 2) << "the camp with its surveyor";
    EXPECT_EQ(g_drag.menuOpened.load(), 0) << "the focused game never opened its menu";
    EXPECT_EQ(g_drag.selected.load(), 1) << "pressed at " << g_drag.pressX << "," << g_drag.pressY << ", aimed at "
                                          << g_drag.characterX << "," << g_drag.characterY;
    EXPECT_EQ(g_drag.carried.load(), 1);
    EXPECT_EQ(g_drag.surveying.load(), 1) << "the dropped surveyor surveys";
}

}  // namespace
#endif
