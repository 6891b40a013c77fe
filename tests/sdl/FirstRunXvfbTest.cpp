// The real game on a virtual X server, driven as a player would with xdotool: the first run asks
// for a name, the menu shows it, Quit ends the game; with a profile, New game opens the camp, the
// HUD's buttons open the journal (each tab shown) and the camp map, Escape closes them, a loss of
// focus opens the in-game menu over the camp, and Exit with "Yes" leaves for the main menu with
// the game saved. A screenshot of each screen is written into "<build>/play-frames/xvfb-first-run/"
// and "<build>/play-frames/xvfb-new-game/".
#include <gtest/gtest.h>

#if defined(QUORVEL_TEST_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/sdl/VirtualXServer.h"
#include "tests/support/TestSupport.h"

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

// The game's window within 30 s of start, focused, and where its client area lies on the screen.
bool FindGameWindow(const std::string& display, Clock::time_point start, int* left, int* top) {
    std::string id;
    while (id.empty() && Clock::now() - start < std::chrono::seconds(30)) {
        id = XRun(display, "xdotool search --name Quorvel");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (id.empty()) return false;
    id = id.substr(0, id.find('\n'));
    const std::string geometry = XRun(display, "xdotool getwindowgeometry --shell " + id);
    sscanf(geometry.c_str() + geometry.find("X="), "X=%d", left);
    sscanf(geometry.c_str() + geometry.find("Y="), "Y=%d", top);
    XRun(display, "xdotool windowfocus --sync " + id);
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
        ASSERT_TRUE(FindGameWindow(server.Name(), start, &left, &top)) << "no game window";
    }

    test::VirtualXServer server;
    Display* display = nullptr;
    std::string program, frames, said;
    pid_t pid = -1;
    Clock::time_point start;
    int left = 0, top = 0;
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
    while (shown != kNameInput && Clock::now() - start < std::chrono::seconds(120)) {
        const TScreen screen = Grab(display);
        shown = Classify(screen, left, top);
        if (shown == kLoading && !sawLoading) {
            sawLoading = true;
            test::WritePng(frames + "/2-loading.png", screen.pixels.data(), screen.width, screen.height, false);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(shown, kNameInput) << "the first run asks for a name";
    test::WritePng(frames + "/3-name-input.png", Grab(display).pixels.data(), 1280, 1024, false);

    XRun(server.Name(), "xdotool type --delay 60 Ann");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    test::WritePng(frames + "/4-name-typed.png", Grab(display).pixels.data(), 1280, 1024, false);
    // The game reads the keyboard once a frame: the key stays down for a few frames.
    XRun(server.Name(), "xdotool keydown Return sleep 0.2 keyup Return");
    while (shown != kMenu && Clock::now() - start < std::chrono::seconds(150)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shown = Classify(Grab(display), left, top);
    }
    ASSERT_EQ(shown, kMenu) << "the menu after the name";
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


// A player with a profile starts a new game: the camp shows, its first frame writes the profile
// save; another window taking the focus opens the in-game menu, whose Exit and "Yes" save the
// game and return to the main menu; the game then ends on a close request from outside.
TEST_F(FirstRunXvfbTest, NewGameOpensTheCamp) {
    test::WriteFile(program + "/profiles.xml",
                    "<profiles current_slot=\"0\"><profile name=\"Ann\" id=\"0\"/><profile name=\"\" id=\"1\"/>"
                    "<profile name=\"\" id=\"2\"/><profile name=\"\" id=\"3\"/><profile name=\"\" id=\"4\"/>"
                    "<profile name=\"\" id=\"5\"/><profile name=\"\" id=\"6\"/></profiles>");
    std::filesystem::create_directories(program + "/0");
    test::WriteFile(program + "/0/settings.xml", "<settings><fullscreen enabled=\"0\"/></settings>");
    Launch("xvfb-new-game");
    if (HasFatalFailure()) return;

    TShown shown = kOther;
    while (shown != kMenu && Clock::now() - start < std::chrono::seconds(120)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shown = Classify(Grab(display), left, top);
    }
    ASSERT_EQ(shown, kMenu) << "the menu with the profile";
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

}  // namespace
#endif
