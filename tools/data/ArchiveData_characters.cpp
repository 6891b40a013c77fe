// The characters' placeholder pictures: every figure of the avatar tables (about 120 pixels
// tall, the hot spot at the feet, a shirt colour and a hat band per character, the eight
// walking directions with moving legs and a pose per work state), the dog, the shadow and ring
// under the feet, the two carry markers, the status icons above the head, the speech balloons
// and the portraits. What each id shows is read from the view tables (tools/data/CampRoles.h).
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/data/ArchiveCamp.h"
#include "tools/data/ArchivePaint.h"
#include "tools/data/CampRoles.h"
#include "tools/data/TextsLocalization.h"
#include "ui/Avatars.h"
#include "ui/Balloons.h"

namespace {

using archive_paint::Frames;
using archive_paint::Rgb;
using archive_paint::Shade;
using archive_paint::TCanvas;

// Figure canvas size and hot spot, which FigureAnimation hands to Frames. The drawing code below
// mostly uses literal coordinates in the same space (hips at x 31 and 41, centre at 36), so
// changing these values alone would not move the drawn body.
constexpr int kFigureW = 72, kFigureH = 132, kFeetX = 36, kFeetY = 127;

// The eight directions as screen vectors (x right, y down).
const int kDirX[8] = {2, 1, -1, -2, -2, -1, 1, 2};
// Paired with kDirX by index: 0 is (2, -1), 5 is (-1, 2). No component is zero and the two always
// differ in size, so the sign and abs comparisons in the drawing code never meet a tie.
const int kDirY[8] = {-1, -2, -2, -1, 1, 2, 2, 1};

// Turns a look number into a colour by stepping the hue 137 degrees per look, which keeps
// neighbouring looks far apart; the hue first repeats after 360 looks. Look 1 gives h = 2.28,
// sector 2, and ends as Rgb(85, 224, 124). Looks are expected to be zero or more, because % keeps
// a minus sign.
uint32_t Hue(int look) {
    const float h = static_cast<float>((look * 137) % 360) / 60.0f;
    // Saturation 0.62 and value 0.88 are fixed. c is the strongest channel's share, x the second
    // one's, and m is added to all three, so no channel falls below about 85.
    const float c = 0.62f * 0.88f, x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f)), m = 0.88f - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return Rgb(static_cast<int>((r + m) * 255), static_cast<int>((g + m) * 255), static_cast<int>((b + m) * 255));
}

const uint32_t kSkin = Rgb(232, 190, 150), kInk = Rgb(40, 28, 20), kKhaki = Rgb(196, 170, 112);

// The poses a figure's picture can show.
enum TPose {
    // The order matters: a pose's value is its index into kPoseLabels, so a pose added or moved
    // here needs the same change there.
    kPoseWalk, kPoseIdle, kPoseAwaiting, kPoseSurvey, kPoseDig, kPoseBrush, kPoseAnalyze, kPoseCook,
    kPoseTakeFood, kPoseEat, kPoseEnjoy, kPoseNap, kPoseCheer, kPoseFlower, kPoseTalk, kPosePoint, kPoseThink,
};
// One label per TPose, in the same order. The first two are never drawn, since FigureAnimation
// writes no label on walking or idle pictures.
const char* const kPoseLabels[] = {"", "IDLE", "HELD", "SURVEY", "DIG", "BRUSH", "LOOK", "COOK",
                                   "FOOD", "EAT", "PLAY", "NAP", "CHEER", "FLOWER", "TALK", "POINT", "THINK"};

// States not listed give the idle pose. State 2 is absent because FigureAnimation recognises
// walking rows itself, before asking here.
TPose PoseOfState(int state) {
    switch (state) {
        case 3: return kPoseAwaiting;
        // Two states share one picture here and in the next three cases, so either number of a
        // pair draws the same pose.
        case 4: case 8: return kPoseSurvey;
        case 5: case 9: return kPoseDig;
        case 6: case 10: return kPoseBrush;
        case 7: case 11: return kPoseAnalyze;
        case 13: return kPoseCook;
        case 14: return kPoseTakeFood;
        case 15: return kPoseEat;
        case 17: return kPoseEnjoy;
        case 19: return kPoseNap;
        case 23: case 30: return kPoseCheer;
        case 24: return kPoseFlower;
        case 26: return kPoseTalk;
        case 27: return kPosePoint;
        case 28: return kPoseThink;
        default: return kPoseIdle;
    }
}

struct TFigure {
    // Picks the shirt, trouser and hair colours and, modulo 20, the name whose initial is on the
    // chest.
    int look;
    int dir;       // 0..7
    TPose pose;
    // 0..3 when walking, 0..1 in every other pose; the drawing code tests it directly without
    // wrapping it.
    int frame;
};

// Where the hands go, by pose and frame (the figure's own coordinates, feet at (36, 127)).
void Hands(const TFigure& f, int bob, int* lx, int* ly, int* rx, int* ry) {
    // Mirrors the arm swing and the talking and pointing hand; the other poses put the hands at
    // the same place whatever the direction.
    const int side = kDirX[f.dir] > 0 ? 1 : -1;
    *lx = 25, *ly = 82 + bob, *rx = 47, *ry = 82 + bob;
    // Each case overrides only the hands it moves, and the others keep the resting place set
    // above. DrawFigure passes bob plus crouch as bob, so while brushing the left hand rests at 82
    // + 12 = 94.
    switch (f.pose) {
        case kPoseWalk: {
            // Frames 0 and 2 swing opposite ways, 1 and 3 pass through the middle. Facing right,
            // frame 0 gives x 28 and 44 and frame 2 gives 22 and 50; both hands rise 3 pixels at
            // either extreme.
            const int swing = (f.frame == 0 ? 6 : f.frame == 2 ? -6 : 0);
            *lx += swing * side / 2, *rx -= swing * side / 2;
            *ly -= std::abs(swing) / 2, *ry -= std::abs(swing) / 2;
            break;
        }
        case kPoseAwaiting: *lx = 20, *ly = 28, *rx = 52, *ry = 28; break;
        // These hands add bob so that they go up with the 8-pixel jump of frame 1, from y 24 to
        // 16.
        case kPoseCheer: case kPoseEnjoy: *lx = 16, *ly = 24 + bob, *rx = 56, *ry = 24 + bob; break;
        case kPoseSurvey: *lx = 46, *ly = 52, *rx = 54, *ry = 56; break;
        // Both hands rise 12 pixels in frame 1, in step with the shovel blade that Tool lifts in
        // the same frame.
        case kPoseDig: *lx = 42, *ly = f.frame ? 50 : 62, *rx = 48, *ry = f.frame ? 62 : 74; break;
        case kPoseBrush: *rx = f.frame ? 58 : 52, *ry = 92; break;
        case kPoseAnalyze: *rx = 46, *ry = 36; break;
        case kPoseCook: *rx = 54, *ry = f.frame ? 74 : 78; break;
        // Only frame 0 of eating raises the right hand, to (40, 30) at the face; in frame 1, and
        // in both frames of taking food, it is back at the tray at (42, 64).
        case kPoseTakeFood: case kPoseEat: *lx = 30, *ly = 64, *rx = f.pose == kPoseEat && f.frame == 0 ? 40 : 42, *ry = f.pose == kPoseEat && f.frame == 0 ? 30 : 64; break;
        case kPoseFlower: *rx = 56, *ry = 98; break;
        case kPoseTalk: *rx = 36 + side * 20, *ry = 44 - f.frame * 4; break;
        case kPosePoint: *rx = 36 + side * 28, *ry = 52; break;
        case kPoseThink: *rx = 40, *ry = 34; *lx = 40, *ly = 66; break;
        // Reached by the idle pose, whose hands sink one pixel in frame 1. Napping never gets here
        // because DrawFigure returns earlier.
        default: *ly += f.frame; *ry += f.frame; break;
    }
}

// The tool a pose holds, at the right hand.
void Tool(TCanvas& c, const TFigure& f, int hx, int hy) {
    const uint32_t wood = Rgb(140, 96, 52), metal = Rgb(170, 176, 182);
    switch (f.pose) {
        // The tripod and its instrument stand at fixed coordinates, so the hands that Hands sets
        // for this pose, (46, 52) and (54, 56), must stay beside the box that starts at x 56.
        case kPoseSurvey:
            c.Line(62, 62, 56, 126, 2, wood);
            c.Line(62, 62, 68, 126, 2, wood);
            c.Line(62, 62, 62, 126, 2, wood);
            c.Rect(56, 52, 70, 62, Rgb(60, 70, 90));
            c.Rect(68, 55, 71, 59, Rgb(200, 230, 255));
            break;
        case kPoseDig: {
            // Frame 0 puts the blade at the ground, its lower edge at 118 + 8 = 126, just above
            // the feet line; frame 1 lifts it 14 pixels and moves it 4 to the right.
            const int bx = f.frame ? 62 : 58, by = f.frame ? 104 : 118;
            c.Line(hx - 6, hy - 10, bx, by, 3, wood);
            c.Rect(bx - 5, by - 2, bx + 6, by + 8, metal);
            break;
        }
        case kPoseBrush:
            c.Rect(hx - 2, hy - 10, hx + 2, hy, wood);
            c.Rect(hx - 4, hy, hx + 4, hy + 5, Rgb(230, 210, 120));
            break;
        case kPoseAnalyze:
            c.Line(hx, hy, hx + 6, hy - 8, 2, kInk);
            // Plots the lens rim as 36 dots on a circle of radius 7. With the hand at (46, 36) its
            // centre is (56, 22), and the handle ends at (52, 28), about 7 pixels away, so it
            // meets the rim.
            for (int a = 0; a < 360; a += 10) {
                const float r = a * 3.14159f / 180;
                c.Set(hx + 10 + static_cast<int>(7 * std::cos(r)), hy - 14 + static_cast<int>(7 * std::sin(r)), kInk);
            }
            break;
        case kPoseCook:
            c.Line(hx, hy, hx + 4, hy + 18, 2, metal);
            c.Disc(hx + 5, hy + 20, 3, metal);
            break;
        case kPoseTakeFood:
        case kPoseEat:
            // The tray ignores hx and hy so that it stays put while the eating hand goes up to the
            // face.
            c.Rect(26, 62, 46, 70, Rgb(150, 90, 40));
            c.Rect(28, 60, 44, 62, Rgb(240, 230, 200));
            break;
        case kPoseFlower:
            c.Rect(hx - 6, hy - 4, hx + 6, hy + 8, Rgb(70, 130, 180));
            c.Line(hx + 6, hy, hx + 12, hy + 4, 2, Rgb(70, 130, 180));
            break;
        default: break;
    }
}

// A standing figure (or lying, napping) of a look facing a direction, in a pose.
TCanvas DrawFigure(const TFigure& f) {
    TCanvas c(kFigureW, kFigureH);
    // Trousers take the hue of the look 11 places on, shaded by -90, so they differ from the
    // shirt. Only the red part of the hair varies, from 70 to 149: look 12 gives 70 + 84 % 80 =
    // 74.
    const uint32_t shirt = Hue(f.look), pants = Shade(Hue(f.look + 11), -90), hair = Rgb(70 + f.look * 7 % 80, 46, 30);
    const int dx = kDirX[f.dir], dy = kDirY[f.dir];
    // Both can be true: directions 0 and 3 are side views turned away, drawn with the pack at the
    // side and on the back, and no face. Only directions 5 and 6 show the chest initial.
    const bool back = dy < 0, sideView = std::abs(dx) > std::abs(dy);
    const int side = dx > 0 ? 1 : -1;

    // Returns before the upright body is drawn, so the direction has no effect on a sleeper;
    // between frames only the letters move, up by 6 pixels.
    if (f.pose == kPoseNap) {
        // Lying on the ground, head to the left, with the sleeper's letters above.
        c.RoundRect(14, 110, 64, 124, 5, shirt);
        c.Rect(44, 112, 66, 122, pants);
        c.Disc(12, 115, 9, kSkin);
        c.Rect(3, 106, 20, 110, kKhaki);
        c.Text(30, 84 - f.frame * 6, "z", 2, Rgb(255, 255, 255));
        c.Text(44, 72 - f.frame * 6, "Z", 2, Rgb(255, 255, 255));
        return c;
    }
    int bob = 0;
    // The body rises 2 pixels in frames 1 and 3, when the legs pass each other.
    if (f.pose == kPoseWalk) bob = (f.frame % 2) ? -2 : 0;
    // The jump moves the feet as well, through feetY. It also brings the top of the hat from y 8
    // to exactly 0, so a higher jump would leave the canvas.
    if ((f.pose == kPoseCheer || f.pose == kPoseEnjoy) && f.frame) bob = -8;
    const int crouch = f.pose == kPoseFlower || f.pose == kPoseBrush ? 12 : 0;
    // Offset for everything from the hips up; y grows downward, so crouching adds to it. The feet
    // do not use it, which keeps a crouching figure on the ground.
    const int top = bob + crouch;

    // Legs from the hips to the feet; walking moves them apart and lifts one.
    const int step = f.pose == kPoseWalk ? (f.frame == 0 ? 7 : f.frame == 2 ? -7 : 0) : 0;
    // A side view strides the full 7 pixels, front and back views only 7 / 3 = 2. The sign of step
    // chooses the lifted leg: the one from hip 31 in frame 0, the one from hip 41 in frame 2.
    const int stepX = sideView ? step * side : step / 3, lift = f.pose == kPoseWalk && f.frame % 2 == 0 ? 5 : 0;
    // An awaiting figure has its feet at 118, 9 pixels above the hot spot, so it hangs in the air
    // with its hands up.
    const int feetY = f.pose == kPoseAwaiting ? 118 : kFeetY + bob;
    // The hips sink to 86 + 12 = 98 while the lower ends are measured from kFeetY, so the legs
    // bend instead of going into the ground.
    if (crouch) {
        c.Line(31, 86 + top, 22, 110, 7, pants);
        c.Line(22, 110, 30, kFeetY - 4, 7, pants);
        c.Line(41, 86 + top, 48, kFeetY - 6, 7, pants);
        c.Rect(26, kFeetY - 3, 36, kFeetY + 1, kInk);
    } else {
        c.Line(31, 86 + top, 31 + stepX, feetY - 4 - (step > 0 ? lift : 0), 7, pants);
        c.Line(41, 86 + top, 41 - stepX, feetY - 4 - (step < 0 ? lift : 0), 7, pants);
        c.Rect(27 + stepX, feetY - 3 - (step > 0 ? lift : 0), 36 + stepX + (sideView ? 3 * side : 0), feetY + 1 - (step > 0 ? lift : 0), kInk);
        c.Rect(37 - stepX, feetY - 3 - (step < 0 ? lift : 0), 46 - stepX + (sideView ? 3 * side : 0), feetY + 1 - (step < 0 ? lift : 0), kInk);
    }

    // A pack on the back shows which way the figure faces.
    const uint32_t pack = Rgb(120, 84, 48);
    if (sideView) c.RoundRect(side > 0 ? 14 : 50, 50 + top, side > 0 ? 24 : 60, 78 + top, 3, pack);
    // Torso, with the wearer's initial on the chest when facing the viewer.
    const int tx0 = sideView ? 25 : 23, tx1 = sideView ? 47 : 49;
    c.RoundRect(tx0, 44 + top, tx1, 88 + top, 5, shirt);
    c.Frame(tx0, 44 + top, tx1, 88 + top, 1, Shade(shirt, -60));
    if (back) c.RoundRect(27, 48 + top, 45, 80 + top, 4, pack);
    if (!back && !sideView) {
        // The modulo lets looks from 20 upward reuse the names of 0..19; look 23 takes name 3. An
        // empty name shows a question mark instead of a blank chest.
        const std::string name = PlaceholderText(GetCharacterTypeNameTextId(f.look % 20));
        const std::string initial = name.empty() ? "?" : name.substr(0, 1);
        c.TextCentred(36, 58 + top, initial.c_str(), 2, Rgb(255, 255, 255));
    }
    // Arms and hands.
    int lx, ly, rx, ry;
    // Must run before the arms and Tool, because it fills the four coordinates they draw from. It
    // gets top, not bob, so that hands left at rest follow a crouch too.
    Hands(f, top, &lx, &ly, &rx, &ry);
    c.Line(26, 50 + top, lx, ly, 5, Shade(shirt, -25));
    c.Line(46, 50 + top, rx, ry, 5, Shade(shirt, -25));
    c.Disc(lx, ly, 3, kSkin);
    c.Disc(rx, ry, 3, kSkin);
    Tool(c, f, rx, ry);

    // Head: hair behind, the face toward the direction, a wide-brimmed hat with the band colour.
    const int hx = 36 + (sideView ? 2 * side : 0), hy = 28 + top;
    // Seen from behind, the head is a plain disc of hair and the whole face block is skipped.
    c.Disc(hx, hy, 12, back ? hair : kSkin);
    if (!back) {
        c.Rect(hx - 12, hy - 10, hx + 12, hy - 5, hair);
        if (sideView) {
            c.Disc(hx + 6 * side, hy, 2, kInk);
            // The extra 2 goes on the outer edge for either side, so x0 stays below x1: hx + 11 to
            // hx + 13 facing right, hx - 13 to hx - 11 facing left.
            c.Rect(hx + 11 * side - (side < 0 ? 2 : 0), hy + 2, hx + 11 * side + (side > 0 ? 2 : 0), hy + 5, Shade(kSkin, -40));
        } else {
            // In this branch dx is 1 or -1, so eyes and mouth shift one pixel toward the direction
            // of walking.
            c.Disc(hx - 5 + dx, hy, 2, kInk);
            c.Disc(hx + 5 + dx, hy, 2, kInk);
            c.Rect(hx - 3 + dx, hy + 6, hx + 4 + dx, hy + 8, Rgb(150, 70, 60));
        }
    }
    c.Rect(hx - 17, hy - 10, hx + 18, hy - 7, kKhaki);
    c.RoundRect(hx - 10, hy - 20, hx + 11, hy - 9, 4, kKhaki);
    // Painted after the crown, over its lowest 3 rows; drawn earlier, the band would be covered.
    c.Rect(hx - 10, hy - 12, hx + 11, hy - 9, shirt);
    return c;
}

// Reduces all rows that share this picture to one pose and direction, then draws that figure once
// per frame. A role without rows gives an idle figure facing direction 5.
TArchiveAnimation FigureAnimation(const TCampRole& role) {
    // What the picture shows: a walking direction when any row walks with it, else the first
    // state that shows it, else its pose and facing.
    const TCampUse* walk = nullptr;
    const TCampUse* state = nullptr;
    const TCampUse* posed = nullptr;
    for (const TCampUse& u : role.uses) {
        // Only the first walking row is kept. Later ones fall through to the state branch, which
        // has no effect because walk is tested first below.
        if (u.b == 2 && !walk) walk = &u;
        else if (u.b >= 26 && u.b <= 28 && u.c != kNone) { if (!posed) posed = &u; }
        else if (!state || u.b < state->b) state = &u;
    }
    TFigure f{role.owner, 5, kPoseIdle, 0};
    int frames = 2, ticks = 8;
    if (walk) {
        f.pose = kPoseWalk;
        // Used unchecked as an index into kDirX and kDirY, so the row must hold 0..7; the same
        // goes for the posed row below.
        f.dir = walk->c;
        frames = 4;
        ticks = 3;
    } else if (state) {
        // A row with d equal to 1 is drawn digging whatever its state number says.
        f.pose = state->d == 1 ? kPoseDig : PoseOfState(state->b);
        ticks = f.pose == kPoseIdle ? 12 : 6;
    } else if (posed) {
        f.pose = PoseOfState(posed->b);
        f.dir = posed->c;
    }
    std::vector<TCanvas> pictures;
    for (int k = 0; k < frames; ++k) {
        f.frame = k;
        TCanvas c = DrawFigure(f);
        // The work poses say what they are; standing idle needs no word.
        if (!walk && f.pose != kPoseIdle) c.TextCentred(kFeetX, 0, kPoseLabels[f.pose], 1, Rgb(255, 255, 255));
        pictures.push_back(std::move(c));
    }
    return Frames(std::move(pictures), kFeetX, kFeetY, ticks, 1);
}

// The dog, about 30 pixels tall; its states by the walkers' general table.
enum TDogPose { kDogWalk, kDogIdle, kDogSniff, kDogPetted, kDogReact, kDogFound, kDogWaiting, kDogSad };

// States repeat in groups of eight, so 4, 12 and 20 all mean petted. Remainders 1 and 2 give the
// idle dog; plain state 2 is caught earlier by WalkerAnimation.
TDogPose DogPoseOfState(int state) {
    switch (state % 8) {
        case 3: return kDogSniff;
        case 4: return kDogPetted;
        case 5: return kDogReact;
        case 6: return kDogFound;
        case 7: return kDogWaiting;
        case 0: return kDogSad;  // state 8 and 16: disappointed
        default: return kDogIdle;
    }
}

TCanvas DrawDog(TDogPose pose, int dir, int frame) {
    TCanvas c(64, 56);
    const uint32_t fur = Rgb(176, 120, 64), dark = Rgb(110, 70, 36);
    const int side = kDirX[dir] > 0 ? 1 : -1;
    // True for directions 5 and 6, as back is for 1 and 2; the remaining four are drawn from the
    // side.
    const bool front = kDirY[dir] > 0 && std::abs(kDirY[dir]) > std::abs(kDirX[dir]);
    const bool back = kDirY[dir] < 0 && std::abs(kDirY[dir]) > std::abs(kDirX[dir]);
    const int cx = 32, feet = 52;
    const int jump = pose == kDogReact && frame ? -6 : 0;
    // Lowers the body's top by the full amount and its bottom by half, which flattens it: seen
    // from the side, the sad dog spans y 38 to 48 instead of 30 to 44. Its legs are left out.
    const int low = pose == kDogSad ? 8 : pose == kDogWaiting ? 4 : 0;
    // Legs: four, trotting apart in turn while walking.
    const int trot = pose == kDogWalk ? (frame % 2 ? 3 : -3) : 0;
    if (pose != kDogSad) {
        for (int k = 0; k < 4; ++k) {
            // The first two legs belong to one end of the body, the last two to the other, and the
            // legs of a pair move in opposite directions. Walking gives x 24, 21, 44, 41 in frame
            // 0 and 18, 27, 38, 47 in frame 1.
            const int lx = cx + (k < 2 ? -11 : 9) + (k % 2) * 3 + (k % 2 ? trot : -trot);
            c.Line(lx, feet - 12 + jump, lx, feet + jump, 3, dark);
        }
    }
    // Body, tail and head.
    if (front || back) {
        c.RoundRect(cx - 10, feet - 24 + jump + low, cx + 10, feet - 6 + jump + low / 2, 6, fur);
    } else {
        c.RoundRect(cx - 16, feet - 22 + jump + low, cx + 16, feet - 8 + jump + low / 2, 6, fur);
    }
    const int wag = frame % 2 ? 3 : -3;
    if (!front) c.Line(cx - 16 * side, feet - 18 + jump + low, cx - 22 * side, feet - 28 + wag + jump, 3, dark);
    int headX = front || back ? cx : cx + 17 * side, headY = feet - 26 + jump + low;
    // Brings the nose down toward the ground, from y 26 to 38.
    if (pose == kDogSniff || pose == kDogFound) headY += 12;
    if (!back) {
        c.Disc(headX, headY, 8, fur);
        c.Rect(headX - 8, headY - 9, headX - 4, headY - 1, dark);  // ears
        c.Rect(headX + 4, headY - 9, headX + 8, headY - 1, dark);
        if (front) {
            c.Disc(headX - 3, headY - 1, 1, kInk);
            c.Disc(headX + 3, headY - 1, 1, kInk);
            c.Disc(headX, headY + 3, 2, kInk);
        } else {
            c.Disc(headX + 3 * side, headY - 1, 1, kInk);
            c.Disc(headX + 8 * side, headY + 1, 2, kInk);
        }
    } else {
        c.Disc(headX, headY, 7, dark);
    }
    const uint32_t note = Rgb(255, 255, 255);
    if (pose == kDogPetted) c.Text(cx - 3, 2 + frame * 2, "+", 2, Rgb(255, 90, 120));
    if (pose == kDogWaiting || pose == kDogReact) c.Text(cx + 10, 2, "!", 2, note);
    if (pose == kDogFound) {
        // Five specks of earth at heights 0, 3, 6, 0, 3 above the ground; adding the frame shifts
        // the pattern by one speck, so they seem to hop.
        for (int k = 0; k < 5; ++k) c.Disc(headX - 10 + k * 5, feet - 2 - (k + frame) % 3 * 3, 1, Rgb(120, 90, 50));
        c.Text(cx + 10, 2, "?", 2, Rgb(255, 230, 90));
    }
    return c;
}

// A walking row wins wherever it stands and ends the search. Without one, each row overwrites the
// pose, so the last row decides, and the dog keeps facing direction 6.
TArchiveAnimation WalkerAnimation(const TCampRole& role) {
    TDogPose pose = kDogIdle;
    int dir = 6;
    for (const TCampUse& u : role.uses) {
        if (u.b == 2) {
            pose = kDogWalk;
            dir = u.c;
            break;
        }
        pose = DogPoseOfState(u.b);
    }
    std::vector<TCanvas> frames;
    for (int k = 0; k < (pose == kDogWalk ? 4 : 2); ++k) frames.push_back(DrawDog(pose, dir, k));
    return Frames(std::move(frames), 32, 52, pose == kDogWalk ? 2 : 6, 1);
}

TArchiveAnimation Shadow() {
    TCanvas c(56, 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 56; ++x) {
            // 27.5 and 8.5 are the midpoints of columns 0..55 and rows 0..17, so the ellipse is
            // symmetrical; columns 0 and 55 fall just outside it.
            const float ex = (x - 27.5f) / 27.0f, ey = (y - 8.5f) / 8.0f;
            if (ex * ex + ey * ey <= 1.0f) c.Set(x, y, 0x55000000u);
        }
    return archive_paint::Still(std::move(c), 28, 9);
}

// An ellipse outline, pulsing between two colours.
TArchiveAnimation Ring() {
    std::vector<TCanvas> frames;
    for (int k = 0; k < 2; ++k) {
        TCanvas c(68, 26);
        const uint32_t colour = k ? Rgb(255, 230, 90) : Rgb(255, 180, 40);
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < 68; ++x) {
                const float ex = (x - 33.5f) / 33.0f, ey = (y - 12.5f) / 12.0f, d = ex * ex + ey * ey;
                // The inner limit 0.72 is a squared radius, about 0.85 of the full one. That
                // leaves a band some 5 pixels wide at the sides and 2 at the top and bottom, as
                // suits a circle seen at a slant.
                if (d <= 1.0f && d >= 0.72f) c.Set(x, y, colour);
            }
        frames.push_back(std::move(c));
    }
    return Frames(std::move(frames), 34, 13, 6, 1);
}

// Where a surveyor could look around: a blue sighting circle with a cross at the feet.
TArchiveAnimation SurveyMarker() {
    std::vector<TCanvas> frames;
    for (int k = 0; k < 2; ++k) {
        TCanvas c(60, 30);
        const uint32_t blue = k ? Rgb(120, 200, 255) : Rgb(60, 140, 230);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x) {
                const float ex = (x - 29.5f) / 29.0f, ey = (y - 14.5f) / 14.0f, d = ex * ex + ey * ey;
                // Cuts the circle into steps of a sixth of a radian. Adding 3.2 lifts the atan2
                // result above zero; a negative odd step would give -1 from % 2 and never match k.
                // The two frames draw alternate dashes.
                const int angle = static_cast<int>((std::atan2(ey, ex) + 3.2f) * 6);
                if (d <= 1.0f && d >= 0.75f && angle % 2 == k) c.Set(x, y, blue);
            }
        // Both bars are centred on (30, 15), the hot spot, so the crossing marks the exact spot.
        c.Rect(28, 6, 32, 24, blue);
        c.Rect(18, 13, 42, 17, blue);
        frames.push_back(std::move(c));
    }
    return Frames(std::move(frames), 30, 15, 8, 1);
}

// An arrow pointing down at the target, bobbing.
TArchiveAnimation TargetMarker() {
    std::vector<TCanvas> frames;
    for (int k = 0; k < 2; ++k) {
        TCanvas c(28, 40);
        const int up = k * 5;
        const uint32_t green = Rgb(70, 220, 90), edge = Rgb(20, 90, 30);
        c.Rect(9, 2 - up + 5, 19, 22 - up + 5, green);
        // The head narrows by one pixel on each side per row, from x 1..27 to nothing at x 14. In
        // frame 0 the point ends just above the hot spot at (14, 39), and in frame 1 the whole
        // arrow is 5 pixels higher.
        for (int y = 0; y < 14; ++y) c.Rect(1 + y, 22 + y - up + 3, 27 - y, 23 + y - up + 3, green);
        c.Frame(9, 7 - up, 19, 25 - up, 1, edge);
        frames.push_back(std::move(c));
    }
    return Frames(std::move(frames), 14, 39, 6, 1);
}

// A status icon: a round badge with a symbol, above the head. The carried finds show at the
// hands instead, so that they never cover a need icon.
TArchiveAnimation StatusIcon(int id) {
    constexpr int kSize = 30;
    TCanvas c(kSize, kSize);
    uint32_t badge = Rgb(250, 250, 240), ink = kInk;
    const char* text = "";
    bool carried = false;
    // An id not listed keeps the pale badge and the empty text, so it still gives a picture.
    switch (id) {
        case 1748: badge = Rgb(255, 210, 60); text = "UP"; break;
        case 1764: badge = Rgb(110, 200, 110); text = "NEW"; break;
        case 1763: badge = Rgb(220, 70, 60); text = "ZZ"; ink = Rgb(255, 255, 255); break;
        case 1766: badge = Rgb(120, 160, 230); text = "Z"; ink = Rgb(255, 255, 255); break;
        case 1754: badge = Rgb(240, 220, 170); text = "EAT"; break;
        case 1750: badge = Rgb(245, 150, 40); text = "!"; break;
        case 1760: badge = Rgb(255, 200, 220); text = "?"; break;
        case 1749: badge = Rgb(240, 60, 90); text = "LOVE"; ink = Rgb(255, 255, 255); break;
        case 1758: badge = Rgb(150, 150, 160); text = "SAD"; ink = Rgb(255, 255, 255); break;
        case 1755: carried = true; badge = Rgb(176, 130, 80); text = "FIND"; break;
        case 1757: carried = true; badge = Rgb(200, 170, 120); text = "BOX"; break;
        case 1756: carried = true; badge = Rgb(250, 140, 200); text = "*"; break;
        default: break;
    }
    if (carried) {
        c.RoundRect(1, 6, kSize - 1, kSize - 2, 4, badge);
        c.Frame(1, 6, kSize - 1, kSize - 2, 1, Shade(badge, -80));
    } else {
        // The darker disc of radius 14 goes first; the badge of radius 12 on top leaves a 2-pixel
        // rim.
        c.Disc(kSize / 2, kSize / 2, kSize / 2 - 1, Shade(badge, -70));
        c.Disc(kSize / 2, kSize / 2, kSize / 2 - 3, badge);
    }
    // With the hot spots below, a badge covers 126 to 156 pixels above the feet, clear of a
    // standing figure's hat top at 119. A carried find starts 10 pixels right of the feet and
    // covers 42 to 72 above them.
    c.TextCentred(kSize / 2, kSize / 2 - 3, text, 1, ink);
    // Above the head (the figure is about 120 pixels tall), or at the right hand for a carried find.
    return carried ? archive_paint::Still(std::move(c), -10, 72) : archive_paint::Still(std::move(c), kSize / 2, kSize + 126);
}

// A speech balloon for texts of lineFeeds + 1 lines of font 8 written from (70, 13): a rounded
// card 140 pixels wide with a tail down to the speaker's head; the hot spot is at the feet.
TArchiveAnimation Balloon(int lineFeeds) {
    constexpr int kWidth = 140, kLine = 12, kTail = 12;
    // One line needs 21 pixels and each line feed adds 12, so two line feeds give 45.
    const int card = 21 + kLine * lineFeeds;
    TCanvas c(kWidth, card + kTail);
    const uint32_t paper = Rgb(255, 253, 240), edge = Rgb(90, 80, 60);
    c.RoundRect(0, 0, kWidth, card, 8, edge);
    c.RoundRect(2, 2, kWidth - 2, card - 2, 7, paper);
    // The tail starts 2 pixels inside the card so that its paper wipes out the border there and
    // opens into the card. The left edge moves half as fast as the right, so the tip ends near x
    // 65, next to the hot spot's 66.
    for (int y = 0; y < kTail; ++y) {
        c.Rect(60 + y / 2, card - 2 + y, 76 - y, card - 1 + y, edge);
        c.Rect(62 + y / 2, card - 2 + y, 74 - y, card - 1 + y, paper);
    }
    return archive_paint::Still(std::move(c), 66, card + kTail + 116);
}

// A head-and-shoulders portrait of a character type for the panels (sets 1 and 2) and the
// journal (set 3).
TArchiveAnimation Portrait(int set, int type) {
    // Only these sizes depend on the set; the shoulders, head and hat below are derived from w and
    // h and scale with them. The head radius is 24 in the journal and 12 in both panel sets.
    const int w = set == 3 ? 96 : set == 2 ? 50 : 48, h = set == 3 ? 120 : set == 2 ? 64 : 52;
    TCanvas c(w, h, Rgb(70, 56, 40));
    const uint32_t shirt = Hue(type), hair = Rgb(70 + type * 7 % 80, 46, 30);
    c.Frame(0, 0, w, h, 2, Rgb(200, 170, 110));
    c.RoundRect(w / 6, h * 2 / 3, w - w / 6, h - 2, w / 8, shirt);
    const int r = w / 4;
    c.Disc(w / 2, h / 2 - r / 3, r, kSkin);
    c.Rect(w / 2 - r, h / 2 - r / 3 - r, w / 2 + r, h / 2 - r / 3 - r / 2, hair);
    c.Disc(w / 2 - r / 3, h / 2 - r / 3, std::max(1, r / 8), kInk);
    c.Disc(w / 2 + r / 3, h / 2 - r / 3, std::max(1, r / 8), kInk);
    c.Rect(w / 2 - r - 6, h / 2 - r / 3 - r + 2, w / 2 + r + 6, h / 2 - r / 3 - r + 5, kKhaki);
    const std::string name = PlaceholderText(GetCharacterTypeNameTextId(type));
    // The journal prints the whole name along the bottom edge; the smaller panel portraits carry
    // only the initial on the shirt.
    if (set == 3) c.TextCentred(w / 2, h - 12, name.c_str(), 1, Rgb(255, 255, 255));
    else c.TextCentred(w / 2, h * 2 / 3 + 4, name.substr(0, 1).c_str(), 1, Rgb(255, 255, 255));
    return archive_paint::Still(std::move(c));
}

}  // namespace

// Fills out and returns true for the kinds drawn here; for any other kind it returns false and
// leaves out untouched, so the caller must check the result before using the picture.
bool CharacterPicture(int id, TArchiveAnimation* out) {
    const TCampRole& role = GetCampRole(id);
    switch (role.kind) {
        case kRoleFigure: *out = FigureAnimation(role); return true;
        case kRoleWalker: *out = WalkerAnimation(role); return true;
        case kRoleShadow: *out = Shadow(); return true;
        case kRoleRing: *out = Ring(); return true;
        case kRoleSurveyMarker: *out = SurveyMarker(); return true;
        case kRoleTargetMarker: *out = TargetMarker(); return true;
        // Takes the picture id itself, since the badge is chosen by id and not by anything in the
        // role.
        case kRoleStatusIcon: *out = StatusIcon(id); return true;
        // The meaning of owner depends on the kind: the look for a figure, the number of line
        // feeds for a balloon, the set for a portrait.
        case kRoleBalloon: *out = Balloon(role.owner); return true;
        // The character type comes from the first row, so a portrait role must have at least one;
        // front() on an empty vector is undefined.
        case kRolePortrait: *out = Portrait(role.owner, role.uses.front().a); return true;
        default: return false;
    }
}
